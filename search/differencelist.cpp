// own
#include "search/differencelist.h"
#include "platform/replacefile.h"

// standard
#include <algorithm>
#include <new>

// A value outside the three kinds falls out of the switch and is named "changed" as well.
const char* differenceKindName(DifferenceKind kind)
{
    switch (kind) {
    case DifferenceKind::Changed: return "changed";
    case DifferenceKind::Deleted: return "deleted";
    case DifferenceKind::Inserted: return "inserted";
    }
    return "changed";
}

std::string differenceLine(const Difference& d)
{
    return std::string(differenceKindName(d.kind)) + '\t' + std::to_string(d.offset1) + '\t'
           + std::to_string(d.length1) + '\t' + std::to_string(d.offset2) + '\t' + std::to_string(d.length2);
}

// A region empty on both sides is dropped. One that starts exactly where the last one ends on both
// sides, with the same kind and byOffset, lengthens the last one instead: Changed 10+4/10+4
// followed by Changed 14+2/14+2 becomes Changed 10+6/10+6. The binary searches below need regions
// added in file order.
void DifferenceList::add(const Difference& difference)
{
    if (difference.length1 == 0 && difference.length2 == 0)
        return;
    if (!m_items.empty()) {
        Difference& last = m_items.back();
        if (last.kind == difference.kind && last.byOffset == difference.byOffset
            && last.offset1 + last.length1 == difference.offset1 && last.offset2 + last.length2 == difference.offset2) {
            last.length1 += difference.length1;
            last.length2 += difference.length2;
            return;
        }
    }
    m_items.push_back(difference);
}

int64_t DifferenceList::firstAfter(int side, int64_t offset) const
{
    const auto found = std::upper_bound(m_items.begin(), m_items.end(), offset,
                                        [side](int64_t at, const Difference& d) { return at < d.offset(side); });
    return found - m_items.begin();
}

int64_t DifferenceList::lastBefore(int side, int64_t offset) const
{
    const auto found = std::lower_bound(m_items.begin(), m_items.end(), offset,
                                        [side](const Difference& d, int64_t at) { return d.offset(side) < at; });
    // lower_bound stops at the first region starting at or after offset; the one before it is the
    // answer, giving -1 when that is the first.
    return (found - m_items.begin()) - 1;
}

int64_t DifferenceList::indexAt(int side, int64_t offset) const
{
    // Regions of length 0 on this side share their offset with the next
    // one; the last region beginning at or before offset is the candidate,
    // and an empty one at exactly offset counts.
    int64_t index = firstAfter(side, offset) - 1;
    // Walks back from that candidate. A zero-length region that is not at offset is stepped over.
    // A region with bytes on this side that does not hold offset ends the walk, since the regions
    // before it end before it begins.
    for (; index >= 0; --index) {
        const Difference& d = at(index);
        if (offset < d.offset(side) + d.length(side))
            return index;
        if (d.length(side) == 0 && d.offset(side) == offset)
            return index;
        if (d.length(side) > 0)
            break;
    }
    return -1;
}

int64_t DifferenceList::mapOffset(int side, int64_t offset) const
{
    const int other = 1 - side;
    const int64_t index = firstAfter(side, offset) - 1;
    if (index < 0)
        return offset;  // before the first region both files agree byte for byte
    const Difference& d = at(index);
    const int64_t into = offset - d.offset(side);
    // Take a region of 4 bytes at 100 in file 1 paired with 2 bytes at 200. It maps 103 to 201,
    // held to the last paired byte, and 106, in the equal data after it, to 204. A region with
    // nothing on the other side maps to its start there.
    if (into < d.length(side))
        return d.offset(other) + std::min(into, std::max<int64_t>(d.length(other) - 1, 0));
    // In the equal data after the region.
    return d.offset(other) + d.length(other) + (into - d.length(side));
}

int64_t DifferenceList::differingBytes() const
{
    int64_t total = 0;
    // Changed regions have equal lengths; a Deleted or Inserted region counts its only non-empty
    // side.
    for (const Difference& d : m_items)
        total += std::max(d.length1, d.length2);
    return total;
}

bool DifferenceList::anyByOffset() const
{
    return std::any_of(m_items.begin(), m_items.end(), [](const Difference& d) { return d.byOffset; });
}

std::string differenceListText(const DifferenceList& list)
{
    std::string text;
    for (const Difference& d : list.items()) {
        text += differenceLine(d);
        text += '\n';
    }
    return text;
}

bool writeDifferenceList(const DifferenceList& list, const std::string& path)
{
    try {
        return platform::replaceFileContents(path, differenceListText(list));
    } catch (const std::bad_alloc&) {
        return false;
    }
}
