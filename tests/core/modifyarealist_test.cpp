// The highlight list against the plain one-range-at-a-time algorithm it
// replaced: random single changes and replace-all batches (changes from the
// last offset to the first) must leave exactly the same ranges, touching
// ranges left by deletions included.

// own
#include "core/modifyarealist.h"

// third party
#include <gtest/gtest.h>

// standard
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace {

// The reference: every change walks the whole list.
class PlainAreaList {
public:
    void add(int64_t start, int64_t end, int64_t replaceCount)
    {
        // replaceEnd is the last old byte the change replaces. With replaceCount 0 it is start -
        // 1, so no insertion (end >= start) and no deletion (end == -1, start >= 0) can equal it.
        const int64_t replaceEnd = start + replaceCount - 1;
        // Equal only when as many bytes are written as replaced, i.e. an overwrite: nothing moves
        // and the written range is only merged in.
        if (end != replaceEnd) {
            if (replaceCount > 0)
                cutReplaced(start, replaceEnd, replaceCount);
            // A deletion writes nothing, so no room is made and no range is added, and ranges it
            // leaves touching stay separate. For example, [0,4],[10,12] with {5,-1,5} gives
            // [0,4],[5,7], not [0,9].
            if (end == -1)
                return;
            // The new bytes number end - start + 1; ranges at or after start are pushed back by
            // that count.
            makeRoom(start, end - start + 1);
        }
        merge(start, end);
    }
    // Kept sorted by start and never overlapping; neighbours may touch (end + 1 == next start)
    // after a deletion until a later merge joins them.
    std::vector<ModifyArea> areas;

private:
    // Walks from the last range backwards and stops at the first one ending before start, since
    // the sorted order means no earlier range can reach the replaced bytes. A range wholly inside
    // [start, replaceEnd] ends up with start > end and is erased; erasing at i leaves indices
    // below i valid for the loop. Example: cutting [2,7] (6 bytes) from [3,3],[5,6],[30,31] erases
    // the first two and turns [30,31] into [24,25].
    void cutReplaced(int64_t start, int64_t replaceEnd, int64_t replaceCount)
    {
        for (size_t i = areas.size(); i-- > 0;) {
            ModifyArea& area = areas[i];
            if (area.end < start)
                break;
            // A range after the cut moves back by the cut length, and a start inside the cut is
            // pulled to start. A range that began before the cut keeps its start.
            if (area.start > replaceEnd)
                area.start -= replaceCount;
            else if (area.start >= start)
                area.start = start;
            // An end inside the cut is clipped to the byte before it, leaving only the part in
            // front of start.
            if (area.end > replaceEnd)
                area.end -= replaceCount;
            else
                area.end = start - 1;
            if (area.start > area.end)
                areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    // Ranges starting at or after start shift by count. A range that straddles start (begins
    // before it, ends at or after it) has the insertion land inside it, so only its end grows. The
    // walk stops at the first range ending before start.
    void makeRoom(int64_t start, int64_t count)
    {
        for (size_t i = areas.size(); i-- > 0;) {
            ModifyArea& area = areas[i];
            if (area.start >= start) {
                area.start += count;
                area.end += count;
            } else if (area.end < start) {
                break;
            } else {
                area.end += count;
            }
        }
    }
    // Inserts [start,end] before the first range starting after start, then makes one pass joining
    // every pair where the second starts at or before first.end + 1. That pass covers the whole
    // list, so touching pairs left anywhere by earlier deletions are joined as well (see
    // LaterWriteJoinsTouching).
    void merge(int64_t start, int64_t end)
    {
        auto after = std::find_if(areas.begin(), areas.end(), [&](const ModifyArea& area) { return area.start > start; });
        // Nothing starts after start, so the new range only needs comparing with the last one.
        // Touching pairs left elsewhere are not joined on this path.
        if (after == areas.end()) {
            if (!areas.empty() && start <= areas.back().end + 1)
                areas.back().end = std::max(areas.back().end, end);
            else
                areas.push_back({start, end});
            return;
        }
        areas.insert(after, {start, end});
        for (size_t i = 0; i + 1 < areas.size();) {
            ModifyArea& first = areas[i];
            const ModifyArea& second = areas[i + 1];
            if (second.start <= first.end + 1) {
                first.end = std::max(first.end, second.end);
                areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(i) + 1);
            } else {
                ++i;
            }
        }
    }
};

// Turns ranges into text such as "[0,4][5,7]", so a failed ASSERT_EQ prints both lists readably.
std::string describe(const std::vector<ModifyArea>& areas)
{
    std::string text;
    for (const ModifyArea& area : areas)
        text += "[" + std::to_string(area.start) + "," + std::to_string(area.end) + "]";
    return text;
}

std::string describe(const ModifyAreaList::Change& change)
{
    return "(" + std::to_string(change.start) + "," + std::to_string(change.end) + "," +
           std::to_string(change.replaceCount) + ")";
}

// strtoul with base 0 accepts decimal, 0x hex or leading-0 octal. Each run uses base + run, so
// printing the failing run's seed lets it be replayed as the base.
uint32_t baseSeed()
{
    if (const char* text = std::getenv("DRAVIK_AREA_SEED"))
        return static_cast<uint32_t>(std::strtoul(text, nullptr, 0));
    return std::random_device{}();
}

// A document of `size` bytes and a change in it: an overwrite, an insertion,
// a deletion or a replacement of another length.
ModifyAreaList::Change randomChange(std::mt19937& random, int64_t size, int64_t start)
{
    // start may equal size (a change at the very end), which leaves no room and so nothing to
    // replace.
    const int64_t room = std::max<int64_t>(size - start, 0);
    const int64_t replaced = room == 0 ? 0 : std::uniform_int_distribution<int64_t>(0, std::min<int64_t>(room, 6))(random);
    switch (random() % 4) {
    case 0:  // overwrite (at least a byte)
        // At the document end replaced is 0, so an overwrite falls through to an insertion of 1 to
        // 5 bytes.
        if (replaced > 0)
            return {start, start + replaced - 1, replaced};
        [[fallthrough]];
    case 1:  // insertion
        return {start, start + static_cast<int64_t>(random() % 5), 0};
    case 2:  // deletion
        // With nothing to delete, {start,start,0} inserts a single byte instead.
        if (replaced > 0)
            return {start, -1, replaced};
        return {start, start, 0};
    default:  // replacement of another length
        // Writes 1 to 6 bytes over 0 to 6 replaced ones, so it may also come out as a plain
        // insertion or an overwrite.
        return {start, start + static_cast<int64_t>(random() % 6), replaced};
    }
}

// Bytes written minus bytes replaced, with a deletion writing none. For example, {5,7,2} gives +1
// and {5,-1,3} gives -3.
int64_t sizeChange(const ModifyAreaList::Change& change)
{
    return (change.end == -1 ? 0 : change.end - change.start + 1) - change.replaceCount;
}

// A replace-all batch: runs that do not overlap, all replaced by bytes of
// one length (possibly none), given from the last to the first.
std::vector<ModifyAreaList::Change> randomBatch(std::mt19937& random, int64_t size)
{
    // found is the matched length (1 to 4); length is the replacement length (0 to 5), where 0
    // turns each run into a deletion with end -1.
    const int64_t found = 1 + static_cast<int64_t>(random() % 4);
    const int64_t length = static_cast<int64_t>(random() % 6);
    std::vector<ModifyAreaList::Change> changes;
    // Offsets are in the document before the batch. Each next match begins 0 to 5 bytes after the
    // previous one ends, so runs never overlap but may touch.
    for (int64_t at = static_cast<int64_t>(random() % 4); at + found <= size; at += found + static_cast<int64_t>(random() % 6)) {
        // One run in five stands for two back-to-back matches: it replaces 2 * found bytes with 2
        // * length.
        const int64_t factor = random() % 5 == 0 ? 2 : 1;
        if (at + found * factor > size)
            break;
        changes.push_back({at, length > 0 ? at + length * factor - 1 : -1, found * factor});
        at += found * (factor - 1);
    }
    // Last to first, so every change's offsets still refer to bytes that the changes applied
    // before it have not moved.
    std::reverse(changes.begin(), changes.end());
    return changes;
}

TEST(ModifyAreaListTest, RandomChangesMatchThePlainAlgorithm)
{
    const uint32_t base = baseSeed();
    std::printf("modify area seed %u (replay with DRAVIK_AREA_SEED=%u)\n", base, base);
    std::fflush(stdout);
    for (uint32_t run = 0; run < 300 && !HasFailure(); ++run) {
        const uint32_t seed = base + run;
        std::mt19937 random(seed);
        ModifyAreaList list;
        PlainAreaList plain;
        int64_t size = 40 + static_cast<int64_t>(random() % 80);
        std::string log;
        for (int step = 0; step < 60 && !HasFailure(); ++step) {
            std::vector<ModifyAreaList::Change> changes;
            // One step in four is a batch; otherwise a single change anywhere from offset 0 to
            // size, appends included.
            if (random() % 4 == 0) {
                changes = randomBatch(random, size);
            } else {
                const int64_t start = std::uniform_int_distribution<int64_t>(0, size)(random);
                changes.push_back(randomChange(random, size, start));
            }
            log += "step " + std::to_string(step) + ":";
            for (const ModifyAreaList::Change& change : changes) {
                // The reference takes every change one at a time, while size follows the document
                // so later steps stay within it.
                plain.add(change.start, change.end, change.replaceCount);
                size += sizeChange(change);
                log += " " + describe(change);
            }
            log += "\n";
            // Batches go through addAll, so its batch path is what gets checked against
            // one-at-a-time adds.
            if (changes.size() == 1)
                list.add(changes[0].start, changes[0].end, changes[0].replaceCount);
            else
                list.addAll(changes);
            ASSERT_EQ(describe(list.areas()), describe(plain.areas))
                << "seed " << seed << " (replay with DRAVIK_AREA_SEED=" << seed << ")\n" << log;
        }
    }
}

// An undo record takes its change back from what before() kept (the
// ranges near the change) and how far the rest moved: changes are taken
// back newest first, a few at a time, and the list must be exactly what it
// was, touching ranges left by deletions included.
TEST(ModifyAreaListTest, TakingChangesBackRestoresTheListExactly)
{
    const uint32_t base = baseSeed();
    std::printf("modify area undo seed %u (replay with DRAVIK_AREA_SEED=%u)\n", base, base);
    std::fflush(stdout);
    for (uint32_t run = 0; run < 300 && !HasFailure(); ++run) {
        const uint32_t seed = base + run;
        std::mt19937 random(seed);
        ModifyAreaList list;
        int64_t size = 40 + static_cast<int64_t>(random() % 80);
        struct Step {
            std::vector<ModifyArea> areas;  // before the change
            int64_t size;
            ModifyAreaList::Undo undo;
        };
        std::vector<Step> history;
        for (int step = 0; step < 80 && !HasFailure(); ++step) {
            // When there is history, one step in four takes back the 1 to 4 newest changes,
            // comparing the list after each one with what it was before that change.
            if (!history.empty() && random() % 4 == 0) {
                for (int back = 1 + static_cast<int>(random() % 4); back > 0 && !history.empty(); --back) {
                    list.takeBack(history.back().undo);
                    ASSERT_EQ(describe(list.areas()), describe(history.back().areas))
                        << "seed " << seed << " step " << step << " taking back change " << history.size();
                    size = history.back().size;
                    history.pop_back();
                }
                continue;
            }
            std::vector<ModifyAreaList::Change> changes;
            if (random() % 4 == 0)
                changes = randomBatch(random, size);
            else
                changes.push_back(randomChange(random, size, std::uniform_int_distribution<int64_t>(0, size)(random)));
            // An empty batch changes nothing and leaves no record to take back.
            if (changes.empty())
                continue;
            // [first, last] is the span of old bytes the changes replace. last starts at first -
            // 1, so a pure insertion leaves the empty span [start, start - 1].
            int64_t first = changes.front().start;
            int64_t last = first - 1;
            int64_t grown = 0;
            for (const ModifyAreaList::Change& change : changes) {
                first = std::min(first, change.start);
                last = std::max(last, change.start + change.replaceCount - 1);
                grown += sizeChange(change);
            }
            // The areas and size are copied before the change, to compare with after it is taken
            // back.
            Step record{list.areas(), size, {}};
            // before() must run ahead of the change, while the ranges near [first, last] are still
            // as they were.
            ModifyAreaList::Before before = list.before(first, last);
            if (changes.size() == 1)
                list.add(changes[0].start, changes[0].end, changes[0].replaceCount);
            else
                list.addAll(changes);
            // The undo is built from the kept ranges plus grown, the total size change, by which
            // the ranges behind the change moved.
            record.undo = list.changeSince(std::move(before), grown);
            size += grown;
            history.push_back(std::move(record));
        }
    }
}

// Unordered batches take the slow path but must give the same ranges.
TEST(ModifyAreaListTest, BatchInAnyOrderMatchesOneByOne)
{
    const uint32_t base = baseSeed();
    for (uint32_t run = 0; run < 200 && !HasFailure(); ++run) {
        const uint32_t seed = base + run;
        std::mt19937 random(seed);
        ModifyAreaList batched;
        ModifyAreaList single;
        // Each change is drawn against the document as left by the ones before it, so the offsets
        // come in no particular order.
        int64_t size = 60;
        std::vector<ModifyAreaList::Change> changes;
        for (int i = 0; i < 25; ++i) {
            changes.push_back(randomChange(random, size, std::uniform_int_distribution<int64_t>(0, size)(random)));
            size += sizeChange(changes.back());
        }
        for (const ModifyAreaList::Change& change : changes)
            single.add(change.start, change.end, change.replaceCount);
        batched.addAll(changes);
        ASSERT_EQ(describe(batched.areas()), describe(single.areas())) << "seed " << seed;
    }
}

struct BatchCase {
    const char* name;
    std::vector<ModifyArea> before;
    std::vector<ModifyAreaList::Change> changes;
    std::vector<ModifyArea> after;
};

class ModifyAreaBatchTest : public ::testing::TestWithParam<BatchCase> {};

TEST_P(ModifyAreaBatchTest, AddAll)
{
    const BatchCase& c = GetParam();
    ModifyAreaList list;
    PlainAreaList plain;
    // Each starting range goes in as an overwrite of its own length, so it only merges and moves
    // nothing.
    for (const ModifyArea& area : c.before) {
        list.add(area.start, area.end, area.end - area.start + 1);
        plain.add(area.start, area.end, area.end - area.start + 1);
    }
    list.addAll(c.changes);
    for (const ModifyAreaList::Change& change : c.changes)
        plain.add(change.start, change.end, change.replaceCount);
    // The expected ranges are checked against both the list and the reference, so a wrong
    // hand-written case shows up as well.
    EXPECT_EQ(describe(list.areas()), describe(c.after));
    EXPECT_EQ(describe(plain.areas), describe(c.after));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ModifyAreaBatchTest,
    ::testing::Values(
        // Shorter replacements move the ranges behind back, per run.
        BatchCase{"Shrinking", {{50, 52}}, {{20, 20, 2}, {10, 10, 2}}, {{10, 10}, {19, 19}, {48, 50}}},
        // Longer replacements that end next to an old range join it.
        BatchCase{"GrowingJoins", {{11, 12}}, {{10, 12, 1}}, {{10, 14}}},
        // Deleting the bytes between two ranges leaves them touching...
        BatchCase{"DeletionLeavesTouching", {{0, 4}, {10, 12}}, {{5, -1, 5}}, {{0, 4}, {5, 7}}},
        // ...until a write among earlier ranges joins every touching pair.
        BatchCase{"LaterWriteJoinsTouching",
                  {{0, 2}, {10, 14}, {20, 22}},
                  {{15, -1, 5}, {6, 6, 1}},
                  {{0, 2}, {6, 6}, {10, 17}}},
        // A run that swallows whole ranges removes them.
        BatchCase{"RunSwallowsRanges", {{3, 3}, {5, 6}, {30, 31}}, {{2, 3, 6}}, {{2, 3}, {26, 27}}}),
    [](const ::testing::TestParamInfo<BatchCase>& info) { return std::string(info.param.name); });

}  // namespace
