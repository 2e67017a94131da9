#pragma once
// DifferenceMarks: what a compare window marks, the bytes on screen that
// differ from its partner document at the same offset. Only the stretch on
// screen is ever compared (a pair of 4 GiB files shows its first screen at
// once), and the runs of the last stretch are kept until the window moves or
// either document's bytes change, so repaints without scrolling compare
// nothing. UI thread (it reads both models).

// standard
#include <cstdint>
#include <utility>
#include <vector>

class HexEditModel;

using ByteRuns = std::vector<std::pair<int64_t, int64_t>>;

// The inclusive ranges of [first, first + ownCount) at which own differs
// from partner (partner holds partnerCount <= ownCount bytes from first),
// ascending. The bytes the partner does not have form one run at the end.
void differenceRuns(int64_t first, const uint8_t* own, int64_t ownCount, const uint8_t* partner, int64_t partnerCount,
                    ByteRuns& runs);

class DifferenceMarks {
public:
    // The runs of [first, first + count) of own against partner, count cut
    // at the end of own.
    const ByteRuns& runs(HexEditModel& own, HexEditModel& partner, int64_t first, int64_t count);
    // Forgets the kept runs (the partner went away or changed).
    void clear() { m_valid = false; }

private:
    struct Key {
        int64_t first = 0;
        int64_t count = 0;
        uint64_t ownRevision = 0;
        uint64_t partnerRevision = 0;
        const HexEditModel* partner = nullptr;
        bool operator==(const Key&) const = default;
    };
    Key m_key;
    bool m_valid = false;
    ByteRuns m_runs;
    std::vector<uint8_t> m_own;
    std::vector<uint8_t> m_partner;
};
