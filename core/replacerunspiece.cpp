// own
#include "core/replacerunspiece.h"
#include "core/replacerunsimage.h"

ReplaceRunsPiece::ReplaceRunsPiece(std::shared_ptr<const ReplaceRunsImage> image, int64_t imageOffset,
                                   int64_t length)
    : m_image(std::move(image)), m_imageOffset(imageOffset)
{
    setLength(length);
}

std::unique_ptr<Piece> ReplaceRunsPiece::cloneEmpty() const { return std::make_unique<ReplaceRunsPiece>(); }

const uint8_t* ReplaceRunsPiece::getData(int64_t offset, int64_t count)
{
    uint8_t* buffer = scratch(count);
    readRaw(offset, count, buffer);
    applyTransforms(buffer, count, offset, -1);
    return buffer;
}

void ReplaceRunsPiece::readRaw(int64_t offset, int64_t count, uint8_t* out) const
{
    m_image->read(m_imageOffset + offset, count, out);
}

void ReplaceRunsPiece::initFrom(int64_t sourceOffset, int64_t length, const Piece& source)
{
    const auto& view = static_cast<const ReplaceRunsPiece&>(source);
    m_image = view.m_image;
    m_imageOffset = view.m_imageOffset + sourceOffset;
    setLength(length);
    copyTransformsFrom(source, sourceOffset, length);
}
