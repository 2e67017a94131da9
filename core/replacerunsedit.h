#pragma once
// ReplaceRunsEdit (kind 5): replace all, as one record. Each run of matches
// (start..end inclusive, repeated factor times back to back) is replaced by
// the replacement bytes repeated as often. Applying costs O(runs + pieces
// among them): the chain takes every run in one step
// (PieceChain::replaceRanges), two pieces per run (the kept bytes before it
// and its replacement).
//
// The replace job makes the record on the model's thread, hands it its runs
// on the worker with prepare(), which also makes the replacement pieces and
// highlight changes the first apply needs, and the model's thread then adds
// it to the model. A cancel during prepare() drops the runs not yet reached
// (from the last run backwards) from the record; a redo or replay later
// applies exactly the runs the record kept.

// own
#include "core/bytesaction.h"
#include "core/modifyarealist.h"
#include "core/piecechain.h"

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
                    std::vector<ReplaceRun> runs = {});
    // Takes runs (ascending) as the record's runs and makes what its first
    // apply needs, from the last run to the first; once cancel (may be null)
    // is set, the runs not yet reached are left out of the record. Touches
    // nothing of the window, so a long job's worker may call it while the
    // window's thread paints. O(runs).
    void prepare(std::vector<ReplaceRun> runs, const std::atomic<bool>* cancel);

    void apply() override;
    void revert() override;
    bool writeInPlace(DataSource& target) override;

    const std::vector<ReplaceRun>& runs() const { return m_runs; }
    // Bytes the document grew by (negative when it shrank).
    int64_t sizeChange() const { return m_sizeChange; }

private:
    // The replacement repeated for the longest run, once for the record's life.
    void repeatReplacement();
    // The pieces and highlight changes of one apply; see prepare().
    void makeReplacements(const std::atomic<bool>* cancel);

    std::vector<ReplaceRun> m_runs;
    bool m_repeated = false;
    int64_t m_sizeChange = 0;
    // Made by prepare() or apply(), used up by the apply that follows.
    bool m_prepared = false;
    std::vector<PieceChain::Replacement> m_replacements;
    std::vector<ModifyAreaList::Change> m_changes;
};
