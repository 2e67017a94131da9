#pragma once
// ReplaceRunsEdit (kind 5): replace all, as one record. Each run of matches
// (start..end inclusive, repeated factor times back to back) is replaced by
// the replacement bytes repeated as often.
//
// The record is one compact structure whatever the number of runs (the runs
// in one array, one replacement buffer; see ReplacedStretch), and the chain
// shows it through one piece: applying exchanges the whole pieces around the
// runs for that piece, undo and redo exchange them back and forth
// (ChainSwap). Applying costs O(runs) for the highlight ranges and
// O(pieces of the stretch) for the chain; undo and redo of the chain cost
// O(log pieces).
//
// The replace job makes the record on the model's thread, hands it its runs
// on the worker with prepare(), and the model's thread then adds it to the
// model. A cancel during prepare() drops the runs not yet reached (from the
// last run backwards) from the record; a redo later applies exactly the runs
// the record kept.

// own
#include "core/bytesaction.h"
#include "core/replacedstretch.h"

// standard
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

class ReplaceRunsEdit : public BytesAction {
public:
    // replacement: the bytes of one replacement; foundLength: the length of one match.
    ReplaceRunsEdit(HexEditModel& window, std::vector<uint8_t> replacement, int64_t foundLength,
                    std::vector<ReplaceRun> runs = {});
    // Takes runs (ascending) as the record's runs and counts what they
    // change, from the last run to the first; once cancel (may be null) is
    // set, the runs not yet reached are left out of the record. Touches
    // nothing of the window, so a long job's worker may call it while the
    // window's thread paints. O(runs).
    void prepare(std::vector<ReplaceRun> runs, const std::atomic<bool>* cancel);

    void apply() override;
    void revert() override;
    bool writeInPlace(DataSource& target) override;
    std::pair<int64_t, int64_t> changedSpan() const override;

    const std::vector<ReplaceRun>& runs() const { return m_list->runs; }
    // Bytes the document grew by (negative when it shrank).
    int64_t sizeChange() const { return m_list->sizeChange(); }

private:
    // The replacement buffer and the growth before each run, once.
    void complete(const std::atomic<bool>* cancel);
    // The highlight changes of one apply, from the last run to the first.
    std::vector<ModifyAreaList::Change> changes() const;

    std::shared_ptr<ReplaceRunsList> m_list;
    bool m_completed = false;
};
