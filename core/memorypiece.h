#pragma once
// MemoryPiece: bytes held in memory, owned by the EditAction that made them
// (typed or pasted bytes). The piece points into them and never frees them.

// own
#include "core/piece.h"

class MemoryPiece : public Piece {
public:
    MemoryPiece() = default;
    // A piece over length bytes at data (not owned).
    MemoryPiece(const uint8_t* data, int64_t length);

    std::unique_ptr<Piece> cloneEmpty() const override;
    const uint8_t* getData(int64_t offset, int64_t count) override;
    bool readRaw(int64_t offset, int64_t count, uint8_t* out) const override;
    void initFrom(int64_t sourceOffset, int64_t length, const Piece& source) override;

private:
    const uint8_t* m_data = nullptr;
};
