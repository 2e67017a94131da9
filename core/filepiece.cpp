// own
#include "core/filepiece.h"
#include "core/datasource.h"

FilePiece::FilePiece(platform::FileHandle* handle, int64_t sourceBase, int64_t length)
    : m_handle(handle), m_sourceBase(sourceBase)
{
    setLength(length);
}

std::unique_ptr<Piece> FilePiece::cloneEmpty() const { return std::make_unique<FilePiece>(); }

const uint8_t* FilePiece::getData(int64_t offset, int64_t count)
{
    // The scratch only grows; bytes a short read leaves untouched keep their
    // old value (zero when newly grown).
    uint8_t* buffer = scratch(count);
    readAtHandle(m_handle, buffer, m_sourceBase + offset, count);
    applyTransforms(buffer, count, offset, -1);
    return buffer;
}

bool FilePiece::readRaw(int64_t offset, int64_t count, uint8_t* out) const
{
    // Unlike getData, this skips the transforms and reports a short read as failure.
    return readAtHandle(m_handle, out, m_sourceBase + offset, count) == count;
}

void FilePiece::initFrom(int64_t sourceOffset, int64_t length, const Piece& source)
{
    const auto& file = static_cast<const FilePiece&>(source);
    m_handle = file.m_handle;
    // A part starting sourceOffset bytes into source reads the same file further on: a source with
    // base 100 cut at 20 gives base 120. The handle is shared, not owned.
    m_sourceBase = file.m_sourceBase + sourceOffset;
    setLength(length);
    copyTransformsFrom(source, sourceOffset, length);
}
