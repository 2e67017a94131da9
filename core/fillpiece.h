#pragma once
// FillPiece: length copies of one byte (an inserted block of a repeated
// value). Nothing backs it: reads make the bytes, so a block of a gigabyte
// costs no more memory than a block of ten. Cut like any other piece: a
// part keeps the byte and its share of the transforms.

// own
#include "core/piece.h"

class FillPiece : public Piece {
public:
    FillPiece() = default;
    FillPiece(uint8_t value, int64_t length);

    std::unique_ptr<Piece> cloneEmpty() const override;
    const uint8_t* getData(int64_t offset, int64_t count) override;
    bool readRaw(int64_t offset, int64_t count, uint8_t* out) const override;
    void initFrom(int64_t sourceOffset, int64_t length, const Piece& source) override;
    uint8_t value() const { return m_value; }

private:
    uint8_t m_value = 0;
};
