#pragma once
// ReplaceRunsEdit (kind 5): replace all, as one record. Each run of matches
// (start..end inclusive, repeated factor times back to back) is replaced by
// the replacement bytes repeated as often.
//
// The runs are kept packed (ReplaceRunTable, 24 bytes a run) and the chain
// gets no piece per run: applying takes the old pieces from the first run
// to the last out of the chain into a ReplaceRunsImage and links one
// ReplaceRunsPiece over it, O(log pieces + pieces there); the highlight
// ranges cost O(runs). Undoing swaps the old pieces back in and restores the
// highlight ranges kept at apply. Redo and replay apply again.
//
// The replace job makes the record on the model's thread, hands it its runs
// on the worker with prepare(), and the model's thread then adds it to the
// model. A cancel during prepare() drops the runs not yet reached (from the
// last run backwards) from the record; a redo or replay later applies
// exactly the runs the record kept.

// own
#include "core/bytesaction.h"
#include "core/modifyarealist.h"
#include "core/replaceruntable.h"

// standard
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

class ReplaceRunsImage;

class ReplaceRunsEdit : public BytesAction {
public:
    // replacement: the bytes of one replacement; foundLength: the length of one match.
    ReplaceRunsEdit(HexEditModel& window, std::vector<uint8_t> replacement, int64_t foundLength,
                    std::vector<ReplaceRun> runs = {});
    ~ReplaceRunsEdit() override;
    // Takes runs (ascending) as the record's runs, from the last run to the
    // first; once cancel (may be null) is set, the runs not yet reached are
    // left out of the record. Touches nothing of the window, so a long
    // job's worker may call it while the window's thread paints. O(runs).
    void prepare(const std::vector<ReplaceRun>& runs, const std::atomic<bool>* cancel);

    void apply() override;
    void revert() override;
    bool writeInPlace(DataSource& target) override;

    const ReplaceRunTable& runs() const { return m_runs; }
    // Bytes the document grew by (negative when it shrank).
    int64_t sizeChange() const;

private:
    // The highlight change of the run index places from the end.
    ModifyAreaList::Change highlightChange(size_t fromEnd) const;
    // Undo by handing the old pieces back; false when the chain no longer
    // shows exactly this record's stretch (the caller then replays).
    bool swapOut();
    // Writes the replacement count times at target offset at.
    bool writeRepeated(DataSource& target, int64_t count, int64_t at) const;

    ReplaceRunTable m_runs;
    // Set while the record is applied through its image.
    std::shared_ptr<ReplaceRunsImage> m_image;
    std::vector<ModifyArea> m_areasBefore;
};
