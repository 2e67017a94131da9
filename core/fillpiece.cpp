// own
#include "core/fillpiece.h"

// standard
#include <cstring>

FillPiece::FillPiece(uint8_t value, int64_t length) : m_value(value) { setLength(length); }

std::unique_ptr<Piece> FillPiece::cloneEmpty() const { return std::make_unique<FillPiece>(); }

const uint8_t* FillPiece::getData(int64_t offset, int64_t count)
{
    // The shared scratch keeps whatever another piece left in it: fill every time.
    uint8_t* buffer = scratch(count);
    std::memset(buffer, m_value, static_cast<size_t>(count));
    applyTransforms(buffer, count, offset, -1);
    return buffer;
}

bool FillPiece::readRaw(int64_t, int64_t count, uint8_t* out) const
{
    // The offset does not matter, since every byte is the same value. No transforms are applied,
    // and the call cannot fail.
    std::memset(out, m_value, static_cast<size_t>(count));
    return true;
}

void FillPiece::initFrom(int64_t sourceOffset, int64_t length, const Piece& source)
{
    // source must be a FillPiece; the cast does not check.
    m_value = static_cast<const FillPiece&>(source).m_value;
    setLength(length);
    copyTransformsFrom(source, sourceOffset, length);
}
