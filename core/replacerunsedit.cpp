// own
#include "core/replacerunsedit.h"
#include "core/datasource.h"
#include "core/hexeditmodel.h"
#include "core/piece.h"

// standard
#include <algorithm>

ReplaceRunsEdit::ReplaceRunsEdit(HexEditModel& window, std::vector<uint8_t> replacement, int64_t foundLength,
                                 std::vector<ReplaceRun> runs, const std::atomic<bool>* cancel)
    : BytesAction(window, EditKind::ReplaceAll, 0, std::move(replacement), foundLength), m_runs(std::move(runs)),
      m_cancel(cancel)
{
    for (const ReplaceRun& run : m_runs)
        m_largestFactor = std::max(m_largestFactor, run.factor);
}

void ReplaceRunsEdit::apply()
{
    // The replacement is repeated once for the longest run; every run then
    // takes the first length x factor bytes. Done once, so redo and replay
    // find the same bytes.
    if (m_largestFactor > 1 && !m_repeated && m_length > 0) {
        std::vector<uint8_t> repeated;
        repeated.reserve(static_cast<size_t>(m_length * m_largestFactor));
        for (int64_t i = 0; i < m_largestFactor; ++i)
            repeated.insert(repeated.end(), m_data.begin(), m_data.begin() + m_length);
        m_data = std::move(repeated);
    }
    m_repeated = true;

    m_sizeChange = 0;
    // The chain takes every run in one step, and the highlight ranges are
    // added in one pass afterwards: one by one, each run would cost two
    // piece splits and tree inserts, and every range behind it would move.
    std::vector<PieceChain::Replacement> replacements(m_runs.size());
    std::vector<ModifyAreaList::Change> changes;
    changes.reserve(m_runs.size());
    // From the last run to the first: a cancel keeps the runs at the end,
    // and the changes reach the highlight list in the order it takes fastest.
    for (size_t i = m_runs.size(); i-- > 0;) {
        const ReplaceRun& run = m_runs[i];
        const int64_t found = run.end - run.start + 1;
        const int64_t removed = found * run.factor;
        const int64_t inserted = m_length * run.factor;
        m_sizeChange += inserted - removed;
        replacements[i] = {run.start, removed, inserted > 0 ? makePiece(0, inserted) : nullptr};
        changes.push_back({run.start, inserted > 0 ? run.start + inserted - 1 : -1, removed});
        if (m_cancel != nullptr && m_cancel->load() && i > 0) {
            m_runs.erase(m_runs.begin(), m_runs.begin() + static_cast<std::ptrdiff_t>(i));
            replacements.erase(replacements.begin(), replacements.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
    }
    m_window.chain().replaceRanges(std::move(replacements));
    m_window.modifyAreas().addAll(changes);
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
