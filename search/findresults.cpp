// own
#include "search/findresults.h"

// standard
#include <algorithm>

void FindResults::addRun(int64_t start, int64_t matchLength, int64_t count)
{
    if (count <= 0 || matchLength <= 0)
        return;
    m_runs.push_back(Run{start, matchLength, count, m_size});
    m_size += count;
}

void FindResults::clear()
{
    m_runs.clear();
    m_size = 0;
}

FindResult FindResults::record(const Run& run, int64_t k) const
{
    const int64_t start = run.start + k * run.matchLength;
    return FindResult{SearchHit{start, start + run.matchLength - 1, 0}, m_window};
}

FindResult FindResults::operator[](size_t index) const
{
    const auto number = static_cast<int64_t>(index);
    // The last run whose first record is at or before index.
    auto run = std::upper_bound(m_runs.begin(), m_runs.end(), number,
                                [](int64_t n, const Run& r) { return n < r.firstIndex; });
    --run;
    return record(*run, number - run->firstIndex);
}

void FindResults::rangesIn(int64_t first, int64_t last, std::vector<std::pair<int64_t, int64_t>>& ranges) const
{
    // Runs ascend and never overlap, so their ends ascend too.
    auto run = std::partition_point(m_runs.begin(), m_runs.end(), [first](const Run& r) {
        return r.start + r.count * r.matchLength - 1 < first;
    });
    for (; run != m_runs.end() && run->start <= last; ++run) {
        // The run's first record that reaches first.
        int64_t k = first > run->start ? (first - run->start) / run->matchLength : 0;
        for (; k < run->count; ++k) {
            const int64_t start = run->start + k * run->matchLength;
            if (start > last)
                return;
            ranges.emplace_back(start, start + run->matchLength - 1);
        }
    }
}
