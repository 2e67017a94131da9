#pragma once
// ReplaceRunsEdit (kind 5): replace all, as one record. Each run of matches
// (start..end inclusive, repeated factor times back to back) is replaced by
// the replacement bytes repeated as often. The replace job may set the cancel
// flag; runs not yet processed (from the last run backwards) are then
// dropped from the record. Applying costs O(runs + pieces among them): the
// chain takes every run in one step (PieceChain::replaceRanges), two pieces
// per run (the kept bytes before it and its replacement).

// own
#include "core/bytesaction.h"

// standard
#include <atomic>
#include <cstdint>
#include <vector>

struct ReplaceRun {
    int64_t start = 0;
    int64_t end = 0;      // inclusive: one match
    int64_t factor = 1;   // matches back to back
};

class ReplaceRunsEdit : public BytesAction {
public:
    // replacement: the bytes of one replacement; foundLength: the length of one match.
    ReplaceRunsEdit(HexEditModel& window, std::vector<uint8_t> replacement, int64_t foundLength,
                    std::vector<ReplaceRun> runs, const std::atomic<bool>* cancel = nullptr);
    void apply() override;
    void revert() override;
    bool writeInPlace(DataSource& target) override;

    const std::vector<ReplaceRun>& runs() const { return m_runs; }
    // Bytes the document grew by (negative when it shrank).
    int64_t sizeChange() const { return m_sizeChange; }

private:
    std::vector<ReplaceRun> m_runs;
    int64_t m_largestFactor = 1;
    bool m_repeated = false;
    const std::atomic<bool>* m_cancel;
    int64_t m_sizeChange = 0;
};
