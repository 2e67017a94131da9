#pragma once
// FilePiece: bytes read on demand from a file through a handle that the piece
// does not own (the document's source, or an EditAction's duplicated handle).
// sourceBase is the file offset of the piece's first byte.

// own
#include "core/piece.h"

class FilePiece : public Piece {
public:
    FilePiece() = default;
    FilePiece(platform::FileHandle* handle, int64_t sourceBase, int64_t length);

    std::unique_ptr<Piece> cloneEmpty() const override;
    const uint8_t* getData(int64_t offset, int64_t count) override;
    bool readRaw(int64_t offset, int64_t count, uint8_t* out) const override;
    void initFrom(int64_t sourceOffset, int64_t length, const Piece& source) override;
    platform::FileHandle* handle() const override { return m_handle; }
    void setHandle(platform::FileHandle* handle) override { m_handle = handle; }
    int64_t sourceOffset(int64_t offset) const override { return offset + m_sourceBase; }
    void setSourceBase(int64_t sourceBase) { m_sourceBase = sourceBase; }
    int64_t sourceBase() const { return m_sourceBase; }

protected:
    platform::FileHandle* m_handle = nullptr;
    int64_t m_sourceBase = 0;
};
