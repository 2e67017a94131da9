#pragma once
// DifferenceList: the differences of two documents as a list of regions, in
// file order. Each region names a stretch of file 1 and a stretch of file 2:
// replacing the first by the second, region after region, turns file 1 into
// file 2 exactly. Between two regions both files hold equal bytes of equal
// length. A region made by pairing bytes by offset (the by-offset mode, or a
// stretch where the aligned mode found nothing to align on) says so.
//
// Plain data: any thread may read a list no one changes. Costs: lookups by
// offset are binary searches, O(log regions).

// standard
#include <cstdint>
#include <string>
#include <vector>

// How a comparison pairs the bytes (kept in the profile as 0 and 1).
enum class CompareMode : int {
    ByOffset = 0,  // byte i of one file against byte i of the other
    Aligned = 1,   // inserted and deleted blocks found; equal data paired again after them
};

enum class DifferenceKind : int {
    Changed,   // bytes of both files, of equal length
    Deleted,   // bytes only file 1 has (length2 is 0)
    Inserted,  // bytes only file 2 has (length1 is 0)
};

struct Difference {
    DifferenceKind kind = DifferenceKind::Changed;
    int64_t offset1 = 0;
    int64_t length1 = 0;
    int64_t offset2 = 0;
    int64_t length2 = 0;
    // Paired by offset because the aligned mode found no alignment here.
    bool byOffset = false;

    int64_t offset(int side) const { return side == 0 ? offset1 : offset2; }
    int64_t length(int side) const { return side == 0 ? length1 : length2; }
    bool operator==(const Difference&) const = default;
};

// "changed", "deleted" or "inserted": the kind as dravik-cli prints it.
const char* differenceKindName(DifferenceKind kind);
// KIND<TAB>OFF1<TAB>LEN1<TAB>OFF2<TAB>LEN2, decimal, without a line end.
std::string differenceLine(const Difference& difference);

class DifferenceList {
public:
    std::vector<Difference>& items() { return m_items; }
    const std::vector<Difference>& items() const { return m_items; }
    int64_t count() const { return static_cast<int64_t>(m_items.size()); }
    const Difference& at(int64_t index) const { return m_items[static_cast<size_t>(index)]; }
    bool empty() const { return m_items.empty(); }

    // Appends a region, joining it to the last one when they touch and are
    // of the same kind and origin.
    void add(const Difference& difference);

    // The first region that begins after offset on side (0: file 1, 1: file
    // 2); count() when none does.
    int64_t firstAfter(int side, int64_t offset) const;
    // The last region that begins before offset on side; -1 when none does.
    int64_t lastBefore(int side, int64_t offset) const;
    // The region that holds offset on side, or the one that begins there
    // (a region of length 0 on that side); -1 when offset is in equal data.
    int64_t indexAt(int side, int64_t offset) const;
    // The offset on the other side that pairs with offset on side: equal
    // data maps byte for byte; inside a region, its start plus the same
    // distance, held to the region's end.
    int64_t mapOffset(int side, int64_t offset) const;

    // The bytes the regions name: the longer of the two lengths, summed.
    int64_t differingBytes() const;
    // Whether any region was paired by offset for want of an alignment.
    bool anyByOffset() const;

private:
    std::vector<Difference> m_items;
};

// The list as text, one differenceLine per region, each ended by '\n'.
std::string differenceListText(const DifferenceList& list);
// Writes that text to path through a new file renamed over it (a failure
// leaves no half-written file). False on any failure.
bool writeDifferenceList(const DifferenceList& list, const std::string& path);
