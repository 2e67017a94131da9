#pragma once
// ReplacedStretch: the bytes of the stretch a replace all changed, as the
// stretch's old bytes with the runs of matches replaced. One compact
// structure for any number of runs: the record's sorted runs (shared with
// it), one buffer with the replacement repeated for the longest run, the
// running growth before each run (only when the runs differ in length), and
// the old bytes as plain pieces of its own.
//
// The old bytes never read through another replaced stretch: where the old
// stretch held pieces of one, they are turned into plain pieces over that
// stretch's old bytes and replacement buffer (appendPlainPieces), so a read
// costs the same after any number of replace alls.
//
// Immutable once made; shared by the record and the pieces that show it
// (ReplaceRunsPiece). Threads: read() writes only into the caller's buffer
// and may run on several threads at once. Costs: read is O(log runs + runs
// and old pieces in the range); memory is the runs, the buffer, and the
// old stretch's pieces, whatever the document's size.

// own
#include "core/piece.h"
#include "core/piecechain.h"

// standard
#include <cstdint>
#include <memory>
#include <vector>

struct ReplaceRun {
    int64_t start = 0;
    int64_t end = 0;      // inclusive: one match
    int64_t factor = 1;   // matches back to back
};

// The runs of one replace all with what their bytes become.
struct ReplaceRunsList {
    std::vector<ReplaceRun> runs;  // ascending, not overlapping
    std::vector<uint8_t> replacement;  // one replacement, repeated for the longest run
    int64_t replacementLength = 0;
    int64_t foundLength = 0;
    // How far the runs before each one moved it, and the whole growth behind
    // the last; empty when every run is one match of foundLength bytes
    // (then run i moved by i times the difference of the lengths).
    std::vector<int64_t> growthBefore;

    int64_t growthUpTo(size_t run) const
    {
        return growthBefore.empty() ? static_cast<int64_t>(run) * (replacementLength - foundLength)
                                    : growthBefore[run];
    }
    // Where run i starts once the runs before it are replaced.
    int64_t newStart(size_t run) const { return runs[run].start + growthUpTo(run); }
    int64_t sizeChange() const { return growthUpTo(runs.size()); }
};

class ReplacedStretch {
public:
    // The stretch from..from+length-1 of chain (piece borders around every
    // run) with runs replaced; its old bytes are copied as plain pieces.
    // O(pieces of the stretch + runs inside replaced stretches among them).
    static std::shared_ptr<const ReplacedStretch> make(const PieceChain& chain, int64_t from, int64_t length,
                                                       std::shared_ptr<const ReplaceRunsList> runs);

    // Length after the replacement.
    int64_t length() const { return m_newLength; }
    // count bytes from offset (within the stretch) into out. False when an
    // old piece's store returned fewer bytes (a file cut short).
    bool read(int64_t offset, int64_t count, uint8_t* out) const;
    // Appends plain pieces that show count bytes from offset (none of them
    // reads through a replaced stretch).
    void appendPlainPieces(int64_t offset, int64_t count, PieceChain::PieceList& out) const;
    // The pieces that hold the old bytes.
    const PieceChain::PieceList& oldPieces() const { return m_old; }

private:
    // One visit per stretch of the range that is either replacement bytes
    // (from the buffer at within) or old bytes (old offset within the stretch).
    template <typename Visit>
    void walk(int64_t offset, int64_t count, Visit&& visit) const;
    bool readOld(int64_t oldOffset, int64_t count, uint8_t* out) const;
    void appendOldPieces(int64_t oldOffset, int64_t count, PieceChain::PieceList& out) const;

    int64_t m_from = 0;       // the stretch's start, before and after
    int64_t m_newLength = 0;
    std::shared_ptr<const ReplaceRunsList> m_runs;
    PieceChain::PieceList m_old;
    std::vector<int64_t> m_oldStarts;  // of each old piece, within the stretch
    // Stretches whose replacement buffers plain pieces of m_old point into.
    std::vector<std::shared_ptr<const ReplacedStretch>> m_keep;
};
