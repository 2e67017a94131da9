#pragma once
// SectorPiece: a FilePiece over a disk. Every read is of whole, aligned
// sectors, as devices require.

// own
#include "core/disktarget.h"
#include "core/filepiece.h"

class SectorPiece : public FilePiece {
public:
    SectorPiece() = default;
    SectorPiece(platform::FileHandle* handle, const DiskGeometry& geometry, int64_t sourceBase, int64_t length);

    std::unique_ptr<Piece> cloneEmpty() const override;
    const uint8_t* getData(int64_t offset, int64_t count) override;
    bool readRaw(int64_t offset, int64_t count, uint8_t* out) const override;
    void initFrom(int64_t sourceOffset, int64_t length, const Piece& source) override;
    const DiskGeometry& geometry() const { return m_geometry; }

private:
    // Reads the aligned sectors that hold count bytes from device offset s
    // into buffer (grown as needed); returns the index of byte s in it.
    int64_t readAligned(int64_t s, int64_t count, std::vector<uint8_t>& buffer) const;

    DiskGeometry m_geometry;
    // A disk document has a single sector piece or a few: each keeps its own
    // aligned buffer.
    std::vector<uint8_t> m_alignedScratch;
};
