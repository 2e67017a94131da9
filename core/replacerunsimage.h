#pragma once
// ReplaceRunsImage: the bytes of a stretch of the document after a replace
// all, read through instead of made: the stretch's old pieces (taken out of
// the chain, from the first run's start to the last run's end) and the run
// table. A byte inside a run's replacement comes from the replacement
// bytes, any other from the old pieces, moved by the bytes the runs before
// it added or took away. So a replace all of a million runs costs the
// table and one piece in the chain, not two million pieces.
//
// Owned jointly by the ReplaceRunsPiece views over it and by the record
// that made it; the table and the replacement bytes belong to the record,
// which outlives every piece over them (as a memory piece's bytes do). The
// old pieces go back into the chain when the record is undone.
//
// Threads: read() writes only into the caller's buffer and reads the old
// pieces without their scratch buffers, so any thread may call it while
// nobody changes the chain. Cost: O(log runs + log pieces) to find the first
// byte, then O(runs and pieces met); the old bytes under a read are fetched
// in one piece read per old piece where they lie close together.

// own
#include "core/piece.h"
#include "core/replaceruntable.h"

// standard
#include <cstdint>
#include <memory>
#include <vector>

class ReplaceRunsImage {
public:
    // replacement: replacementLength bytes, one match's replacement.
    // oldPieces: in document order, covering table.front().start up to
    // table.oldEnd() exactly.
    ReplaceRunsImage(const ReplaceRunTable& table, const uint8_t* replacement, int64_t replacementLength,
                     std::vector<std::unique_ptr<Piece>> oldPieces);

    // Document offset of the first byte, the same before and after the replace.
    int64_t start() const { return m_oldStart; }
    // Bytes of the stretch after the replace.
    int64_t length() const { return m_newEnd - m_oldStart; }
    // count bytes from offset (0 = start()) into out; inside 0..length().
    void read(int64_t offset, int64_t count, uint8_t* out) const;
    // Hands the old pieces back (for the chain, when the record is undone).
    std::vector<std::unique_ptr<Piece>> takePieces();

private:
    // Where run index begins and ends after the replace (document offsets).
    int64_t newStart(size_t index) const;
    int64_t newEnd(size_t index) const;
    // What the runs up to index added (negative: took away) in front of the
    // bytes that follow run index.
    int64_t shiftAfter(size_t index) const;
    // The last run that begins at or before position (after the replace).
    size_t runAt(int64_t position) const;
    // The old offset where the old bytes needed from position (after the
    // replace) on begin, or, asEnd, where those needed up to it end.
    int64_t oldPosition(int64_t position, bool asEnd) const;
    // Old bytes from oldOffset (a document offset before the replace).
    void readOld(int64_t oldOffset, int64_t count, uint8_t* out) const;
    // count bytes of the replacement stream from phase on.
    void fillReplacement(int64_t phase, int64_t count, uint8_t* out) const;

    const ReplaceRunTable& m_table;
    const uint8_t* m_replacement;
    int64_t m_replacementLength;
    std::vector<std::unique_ptr<Piece>> m_pieces;
    std::vector<int64_t> m_pieceStarts;  // old offsets, one more than pieces
    int64_t m_oldStart;
    int64_t m_newEnd;
};
