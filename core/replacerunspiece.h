#pragma once
// ReplaceRunsPiece: a piece over part of a ReplacedStretch (the bytes a
// replace all made), so that a million replaced runs cost one piece rather
// than two million. Splitting it shares the stretch.
//
// Threads and scratch as for every piece (core/piece.h).

// own
#include "core/piece.h"
#include "core/replacedstretch.h"

// standard
#include <memory>

class ReplaceRunsPiece : public Piece {
public:
    ReplaceRunsPiece() = default;
    // The whole stretch.
    explicit ReplaceRunsPiece(std::shared_ptr<const ReplacedStretch> stretch);

    std::unique_ptr<Piece> cloneEmpty() const override;
    const uint8_t* getData(int64_t offset, int64_t count) override;
    bool readRaw(int64_t offset, int64_t count, uint8_t* out) const override;
    void initFrom(int64_t sourceOffset, int64_t length, const Piece& source) override;

    // Plain pieces showing this piece's bytes, its transforms included.
    void appendPlainPieces(PieceChain::PieceList& out) const;
    const std::shared_ptr<const ReplacedStretch>& stretch() const { return m_stretch; }

private:
    std::shared_ptr<const ReplacedStretch> m_stretch;
    int64_t m_window = 0;  // where the piece starts within the stretch
};
