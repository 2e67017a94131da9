// own
#include "core/replacerunspiece.h"

// standard
#include <utility>

ReplaceRunsPiece::ReplaceRunsPiece(std::shared_ptr<const ReplacedStretch> stretch) : m_stretch(std::move(stretch))
{
    // A new piece starts at window 0 and spans the whole stretch; split pieces get their window
    // and length from initFrom instead.
    setLength(m_stretch->length());
}

// The empty clone has no stretch, so initFrom must fill it before any read.
std::unique_ptr<Piece> ReplaceRunsPiece::cloneEmpty() const { return std::make_unique<ReplaceRunsPiece>(); }

const uint8_t* ReplaceRunsPiece::getData(int64_t offset, int64_t count)
{
    // Raw bytes land in the piece's scratch and the transforms are applied there in place, so
    // readRaw stays free of transforms.
    uint8_t* buffer = scratch(count);
    readRaw(offset, count, buffer);
    applyTransforms(buffer, count, offset, -1);
    return buffer;
}

bool ReplaceRunsPiece::readRaw(int64_t offset, int64_t count, uint8_t* out) const
{
    // The offset is relative to the piece, so m_window maps it into the stretch: a piece with
    // window 100 reading offset 5 reads stretch byte 105.
    return m_stretch->read(m_window + offset, count, out);
}

void ReplaceRunsPiece::initFrom(int64_t sourceOffset, int64_t length, const Piece& source)
{
    const auto& runs = static_cast<const ReplaceRunsPiece&>(source);
    m_stretch = runs.m_stretch;
    // Windows add up, so splitting a split piece still points at the right part of the shared
    // stretch.
    m_window = runs.m_window + sourceOffset;
    setLength(length);
    copyTransformsFrom(source, sourceOffset, length);
}

void ReplaceRunsPiece::appendPlainPieces(PieceChain::PieceList& out) const
{
    // Marks where this piece's plain pieces begin in out, so the loop below touches only those.
    const size_t first = out.size();
    m_stretch->appendPlainPieces(m_window, length(), out);
    // The piece's own transforms apply over the stretch's bytes: each plain
    // piece takes the part of them that covers it, after its own.
    int64_t at = 0;
    for (size_t i = first; i < out.size(); ++i) {
        out[i]->copyTransformsFrom(*this, at, out[i]->length());
        at += out[i]->length();
    }
}
