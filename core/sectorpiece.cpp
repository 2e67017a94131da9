// own
#include "core/sectorpiece.h"
#include "core/datasource.h"

// standard
#include <cstring>

SectorPiece::SectorPiece(platform::FileHandle* handle, const DiskGeometry& geometry, int64_t sourceBase,
                         int64_t length)
    : FilePiece(handle, sourceBase, length), m_geometry(geometry)
{
}

std::unique_ptr<Piece> SectorPiece::cloneEmpty() const { return std::make_unique<SectorPiece>(); }

int64_t SectorPiece::readAligned(int64_t s, int64_t count, std::vector<uint8_t>& buffer) const
{
    // A geometry with no positive sector size falls back to 512-byte sectors.
    const int64_t sector = m_geometry.bytesPerSector > 0 ? m_geometry.bytesPerSector : 512;
    const int64_t r = s % sector;
    // r is the offset of s within its sector, and m rounds count + r up to whole sectors: with
    // 512-byte sectors, s 1000 and count 100 give r 488 and m 1024, read from 512.
    const int64_t m = (count + r + sector - 1) / sector * sector;
    // The buffer only grows, so repeated reads reuse it.
    if (static_cast<int64_t>(buffer.size()) < m)
        buffer.resize(static_cast<size_t>(m));
    readAtHandle(m_handle, buffer.data(), s - r, m);
    return r;
}

const uint8_t* SectorPiece::getData(int64_t offset, int64_t count)
{
    const int64_t r = readAligned(m_sourceBase + offset, count, m_alignedScratch);
    // The result points into m_alignedScratch, so the next getData on this piece overwrites it.
    applyTransforms(m_alignedScratch.data() + r, count, offset, -1);
    return m_alignedScratch.data() + r;
}

bool SectorPiece::readRaw(int64_t offset, int64_t count, uint8_t* out) const
{
    // readRaw is const and cannot use m_alignedScratch, so each call aligns into its own buffer.
    std::vector<uint8_t> aligned;
    const int64_t r = readAligned(m_sourceBase + offset, count, aligned);
    std::memcpy(out, aligned.data() + r, static_cast<size_t>(count));
    return true;
}

void SectorPiece::initFrom(int64_t sourceOffset, int64_t length, const Piece& source)
{
    // The geometry is copied before FilePiece::initFrom takes the handle and base from the same
    // source.
    m_geometry = static_cast<const SectorPiece&>(source).m_geometry;
    FilePiece::initFrom(sourceOffset, length, source);
}
