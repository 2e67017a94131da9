// own
#include "core/differencemarks.h"
#include "core/hexeditmodel.h"

// standard
#include <algorithm>

void differenceRuns(int64_t first, const uint8_t* own, int64_t ownCount, const uint8_t* partner, int64_t partnerCount,
                    ByteRuns& runs)
{
    runs.clear();
    int64_t runStart = -1;
    // Only partnerCount bytes are compared. Each run is closed by the first equal byte after it.
    for (int64_t i = 0; i < partnerCount; ++i) {
        if (own[i] != partner[i]) {
            if (runStart < 0)
                runStart = i;
        } else if (runStart >= 0) {
            // Runs are inclusive: with first 100 and bytes 2..4 differing, i reaches 5 and the run
            // is (102, 104).
            runs.emplace_back(first + runStart, first + i - 1);
            runStart = -1;
        }
    }
    if (partnerCount < ownCount) {
        // The partner ends here: the rest is one difference with the open run.
        runs.emplace_back(first + (runStart >= 0 ? runStart : partnerCount), first + ownCount - 1);
        return;
    }
    if (runStart >= 0)
        runs.emplace_back(first + runStart, first + partnerCount - 1);
}

const ByteRuns& DifferenceMarks::runs(HexEditModel& own, HexEditModel& partner, int64_t first, int64_t count)
{
    // A first at or past own's end cuts count to 0.
    count = std::clamp<int64_t>(own.size() - first, 0, count);
    // Both revisions and the partner's address are in the key, so an edit of either document or a
    // different partner makes it compare again.
    const Key key{first, count, own.revision(), partner.revision(), &partner};
    if (m_valid && key == m_key)
        return m_runs;
    m_key = key;
    m_valid = true;
    m_runs.clear();
    if (count <= 0 || first < 0)
        return m_runs;
    const int64_t partnerCount = std::clamp<int64_t>(partner.size() - first, 0, count);
    m_own.resize(static_cast<size_t>(count));
    m_partner.resize(static_cast<size_t>(partnerCount));
    if (!own.readRange(m_own.data(), count, first) || !partner.readRange(m_partner.data(), partnerCount, first)) {
        // Runs stay empty but are not kept, so the next call reads again.
        m_valid = false;
        return m_runs;
    }
    differenceRuns(first, m_own.data(), count, m_partner.data(), partnerCount, m_runs);
    return m_runs;
}
