// own
#include "core/replaceruntable.h"

void ReplaceRunTable::assign(const std::vector<ReplaceRun>& runs, size_t from)
{
    // A from at or past the end gives an empty table whose running totals each hold a single zero.
    const size_t count = from < runs.size() ? runs.size() - from : 0;
    // Exact sizes: a growing vector would keep up to twice what it holds.
    m_starts.clear();
    m_starts.shrink_to_fit();
    m_starts.reserve(count);
    m_matchesBefore.assign(count + 1, 0);
    m_matchesBefore.shrink_to_fit();
    m_removedBefore.assign(count + 1, 0);
    m_removedBefore.shrink_to_fit();
    for (size_t i = 0; i < count; ++i) {
        const ReplaceRun& run = runs[from + i];
        m_starts.push_back(run.start);
        // Running totals, e.g. runs {10..12, factor 2} and {20..20, factor 1} give matchesBefore
        // 0,2,3 and removedBefore 0,6,7.
        m_matchesBefore[i + 1] = m_matchesBefore[i] + run.factor;
        m_removedBefore[i + 1] = m_removedBefore[i] + (run.end - run.start + 1) * run.factor;
    }
}

ReplaceRun ReplaceRunTable::operator[](size_t index) const
{
    // Per-run values come back by differencing neighbouring totals; the match length is removed
    // bytes over factor, so the second run above gives 1 and end 20.
    const int64_t factor = m_matchesBefore[index + 1] - m_matchesBefore[index];
    const int64_t removed = m_removedBefore[index + 1] - m_removedBefore[index];
    const int64_t found = factor > 0 ? removed / factor : 0;
    return ReplaceRun{m_starts[index], m_starts[index] + found - 1, factor};
}

int64_t ReplaceRunTable::oldEnd() const
{
    if (empty())
        return 0;
    const size_t last = size() - 1;
    // The last run's start plus its removed bytes: 20 + 1 = 21 in the example above.
    return m_starts[last] + m_removedBefore[last + 1] - m_removedBefore[last];
}
