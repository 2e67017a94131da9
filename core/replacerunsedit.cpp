// own
#include "core/replacerunsedit.h"
#include "core/datasource.h"
#include "core/hexeditmodel.h"
#include "core/piece.h"

// standard
#include <algorithm>
#include <utility>

ReplaceRunsEdit::ReplaceRunsEdit(HexEditModel& window, std::vector<uint8_t> replacement, int64_t foundLength,
                                 std::vector<ReplaceRun> runs)
    : BytesAction(window, EditKind::ReplaceAll, 0, std::move(replacement), foundLength), m_runs(std::move(runs))
{
}

void ReplaceRunsEdit::prepare(std::vector<ReplaceRun> runs, const std::atomic<bool>* cancel)
{
    m_runs = std::move(runs);
    makeReplacements(cancel);
}

void ReplaceRunsEdit::repeatReplacement()
{
    // Every run takes the first length x factor bytes. Done once, so redo
    // and replay find the same bytes (the pieces point into them).
    if (m_repeated)
        return;
    m_repeated = true;
    int64_t largestFactor = 1;
    for (const ReplaceRun& run : m_runs)
        largestFactor = std::max(largestFactor, run.factor);
    if (largestFactor <= 1 || m_length <= 0)
        return;
    std::vector<uint8_t> repeated;
    repeated.reserve(static_cast<size_t>(m_length * largestFactor));
    for (int64_t i = 0; i < largestFactor; ++i)
        repeated.insert(repeated.end(), m_data.begin(), m_data.begin() + m_length);
    m_data = std::move(repeated);
}

void ReplaceRunsEdit::makeReplacements(const std::atomic<bool>* cancel)
{
    repeatReplacement();
    m_sizeChange = 0;
    // The chain takes every run in one step, and the highlight ranges are
    // added in one pass afterwards: one by one, each run would cost two
    // piece splits and tree inserts, and every range behind it would move.
    m_replacements = std::vector<PieceChain::Replacement>(m_runs.size());
    m_changes.clear();
    m_changes.reserve(m_runs.size());
    // From the last run to the first: a cancel keeps the runs at the end,
    // and the changes reach the highlight list in the order it takes fastest.
    for (size_t i = m_runs.size(); i-- > 0;) {
        const ReplaceRun& run = m_runs[i];
        const int64_t found = run.end - run.start + 1;
        const int64_t removed = found * run.factor;
        const int64_t inserted = m_length * run.factor;
        m_sizeChange += inserted - removed;
        m_replacements[i] = {run.start, removed, inserted > 0 ? makePiece(0, inserted) : nullptr};
        m_changes.push_back({run.start, inserted > 0 ? run.start + inserted - 1 : -1, removed});
        if (cancel != nullptr && cancel->load() && i > 0) {
            m_runs.erase(m_runs.begin(), m_runs.begin() + static_cast<std::ptrdiff_t>(i));
            m_replacements.erase(m_replacements.begin(), m_replacements.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
    }
    m_prepared = true;
}

void ReplaceRunsEdit::apply()
{
    if (!m_prepared)
        makeReplacements(nullptr);
    // A redo or replay makes them afresh: the chain took these pieces over.
    m_prepared = false;
    m_window.chain().replaceRanges(std::exchange(m_replacements, {}));
    m_window.modifyAreas().addAll(m_changes);
    m_changes = {};
    m_window.syncSizeWithChain();
    m_window.refreshCache();
    m_window.noteChange(m_runs.empty() ? 0 : m_runs.front().start, -1);
}

void ReplaceRunsEdit::revert() { m_window.rebuild(); }

bool ReplaceRunsEdit::writeInPlace(DataSource& target)
{
    if (target.disk() != nullptr) {
        bool copied = true;
        bool written = rewriteSector(target, [&](uint8_t* sector, int64_t sectorSize) {
            for (const ReplaceRun& run : m_runs) {
                const int64_t count = std::min((run.end - run.start + 1) * run.factor, sectorSize - run.start);
                if (count > 0 && !copyBytes(0, count, sector + run.start))
                    copied = false;
            }
        });
        return written && copied;
    }
    for (const ReplaceRun& run : m_runs) {
        if (!writeBytes(target, 0, (run.end - run.start + 1) * run.factor, run.start + m_base))
            return false;
    }
    return true;
}
