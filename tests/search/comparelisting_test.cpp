// Listing the differences of two documents in both modes: applying the list
// to file 1 gives file 2 (checked with cmp), the aligned mode lists about
// what was planted, ends on unrelated data, and a cancel changes nothing.

// own
#include "core/documentreader.h"
#include "core/hexeditmodel.h"
#include "jobs/jobstatus.h"
#include "search/comparelisting.h"
#include "tests/support/tempdir.h"

// third party
#include <gtest/gtest.h>

// standard
#include <cstdlib>
#include <fstream>
#include <random>
#include <thread>

namespace {

using Bytes = std::vector<uint8_t>;

uint64_t seedFromEnvironment()
{
    // A set variable is read as a decimal number, and text that is not a number gives strtoull's
    // 0. Without it every run uses the same fixed seed.
    const char* text = std::getenv("DRAVIK_TEST_SEED");
    return text != nullptr ? std::strtoull(text, nullptr, 10) : 20261214;
}

Bytes randomBytes(std::mt19937_64& random, size_t count)
{
    Bytes bytes(count);
    // Each byte is the low eight bits of a 64-bit draw, so one draw is used per byte.
    for (uint8_t& byte : bytes)
        byte = static_cast<uint8_t>(random());
    return bytes;
}

// A pair of documents over two files of the test's folder.
struct DocumentPair {
    // dir must stay declared before path1 and path2: members are built in declaration order, and
    // the path initializers write into dir.
    TempDir dir;
    HexEditModel first;
    HexEditModel second;
    std::string path1, path2;

    DocumentPair(const Bytes& a, const Bytes& b) : path1(dir.write("1.bin", a)), path2(dir.write("2.bin", b))
    {
        EXPECT_TRUE(first.openSource(path1));
        EXPECT_TRUE(second.openSource(path2));
    }

    DifferenceListing list(CompareMode mode, JobStatus* status = nullptr)
    {
        // The readers exist only for this call; status may be null, and then nothing reports
        // progress or cancels.
        const DocumentReader r1(first), r2(second);
        return listDifferences(r1, r2, mode, status);
    }
};

// The list applied to a by its own rule, written independently of the
// lister: copy a up to each region, take the region's bytes from b, skip the
// region's bytes of a. Also checks the shape the contract promises.
Bytes applyList(const DifferenceList& list, const Bytes& a, const Bytes& b)
{
    Bytes out;
    int64_t at1 = 0, at2 = 0;
    for (const Difference& d : list.items()) {
        // Regions must come in file-1 order without overlapping, or the copy below would go
        // backwards.
        EXPECT_GE(d.offset1, at1);
        EXPECT_EQ(d.offset1 - at1, d.offset2 - at2) << "equal stretches have equal lengths";
        EXPECT_TRUE(d.length1 > 0 || d.length2 > 0);
        switch (d.kind) {
        case DifferenceKind::Changed: EXPECT_EQ(d.length1, d.length2); break;
        case DifferenceKind::Deleted: EXPECT_EQ(d.length2, 0); break;
        case DifferenceKind::Inserted: EXPECT_EQ(d.length1, 0); break;
        }
        // A region past either end is reported and stops the apply, so the vector copies below
        // never read outside a or b.
        if (d.offset1 + d.length1 > int64_t(a.size()) || d.offset2 + d.length2 > int64_t(b.size())) {
            ADD_FAILURE() << "region past the end: " << differenceLine(d);
            return out;
        }
        // Trace for a of 20 and b of 23, with regions changed at 3 (length 2), changed at 19
        // (length 1) and inserted at 20 (length 3): a[0,3), b[3,5), a[5,19), b[19], an empty
        // a[20,20), b[20,23), then the empty tail. That is 23 bytes, equal to b.
        out.insert(out.end(), a.begin() + at1, a.begin() + d.offset1);
        out.insert(out.end(), b.begin() + d.offset2, b.begin() + d.offset2 + d.length2);
        at1 = d.offset1 + d.length1;
        at2 = d.offset2 + d.length2;
    }
    // at1 is clamped to a's size so the tail copy never starts past a's end.
    out.insert(out.end(), a.begin() + std::min<int64_t>(at1, int64_t(a.size())), a.end());
    return out;
}

// Whether cmp finds the applied list equal to file 2.
bool appliedEqualsSecond(const DocumentPair& pair, const DifferenceList& list, const Bytes& a, const Bytes& b)
{
    const std::string applied = pair.dir.write("applied.bin", applyList(list, a, b));
    // cmp -s exits with 0 only when the files are equal. The paths are put in single quotes for
    // the shell, and cmp must be on the search path.
    return std::system(("cmp -s '" + applied + "' '" + pair.path2 + "'").c_str()) == 0;
}

// Planted edits on a copy of base: what they did, in bytes.
struct Planted {
    Bytes result;
    // The sum of the lengths of every edit, whatever its kind: a 5-byte insert and a 9-byte delete
    // give 14.
    int64_t bytes = 0;
};

// InsertSame inserts the same block (seeded on its own) wherever it is used.
enum class Edit { Change, Insert, Delete, InsertSame };

// Applies edits at the given offsets (descending, so earlier ones stay put).
Planted plant(const Bytes& base, std::vector<std::tuple<Edit, size_t, size_t>> edits, std::mt19937_64& random)
{
    // Highest offset first: an insert or delete only moves bytes after its own offset, so the
    // offsets of the edits still to come stay valid in the growing or shrinking copy.
    std::sort(edits.begin(), edits.end(), [](const auto& x, const auto& y) { return std::get<1>(x) > std::get<1>(y); });
    Planted planted{base, 0};
    for (const auto& [edit, at, length] : edits) {
        // Reseeded with 77 on every edit, so each InsertSame gets the same bytes and draws nothing
        // from the shared generator.
        std::mt19937_64 sameBlock(77);
        const Bytes fresh = randomBytes(edit == Edit::InsertSame ? sameBlock : random, length);
        switch (edit) {
        case Edit::Change:
            // A change overwrites in place and keeps the size, so at plus length must lie inside
            // the copy.
            std::copy(fresh.begin(), fresh.end(), planted.result.begin() + at);
            break;
        case Edit::Insert:
        case Edit::InsertSame: planted.result.insert(planted.result.begin() + at, fresh.begin(), fresh.end()); break;
        case Edit::Delete: planted.result.erase(planted.result.begin() + at, planted.result.begin() + at + length); break;
        }
        planted.bytes += int64_t(length);
    }
    return planted;
}

Bytes repeated(const Bytes& pattern, size_t count)
{
    Bytes bytes;
    while (bytes.size() < count)
        bytes.insert(bytes.end(), pattern.begin(), pattern.end());
    // Tiling can overshoot, so the result is cut back to exactly count bytes.
    bytes.resize(count);
    return bytes;
}

// --- applying the list gives file 2 --------------------------------------

struct PairCase {
    const char* name;
    // Makes the pair from the seeded generator.
    std::pair<Bytes, Bytes> (*make)(std::mt19937_64&);
};

std::pair<Bytes, Bytes> bothEmpty(std::mt19937_64&) { return {{}, {}}; }
std::pair<Bytes, Bytes> firstEmpty(std::mt19937_64& r) { return {{}, randomBytes(r, 5000)}; }
std::pair<Bytes, Bytes> secondEmpty(std::mt19937_64& r) { return {randomBytes(r, 70000), {}}; }
std::pair<Bytes, Bytes> identical(std::mt19937_64& r)
{
    Bytes a = randomBytes(r, 3 << 20);
    return {a, a};
}
std::pair<Bytes, Bytes> noCommonByte(std::mt19937_64&) { return {Bytes(100000, 0x00), Bytes(80000, 0xFF)}; }
// Two random files whose sizes differ by 777 bytes.
std::pair<Bytes, Bytes> unrelated(std::mt19937_64& r) { return {randomBytes(r, 3 << 20), randomBytes(r, (3 << 20) + 777)}; }
std::pair<Bytes, Bytes> oneByteEach(std::mt19937_64&) { return {{1}, {2}}; }
std::pair<Bytes, Bytes> plantedEdits(std::mt19937_64& r)
{
    const Bytes base = randomBytes(r, 2 << 20);
    std::vector<std::tuple<Edit, size_t, size_t>> edits;
    for (int k = 0; k < 40; ++k)
        edits.emplace_back(Edit(r() % 3), r() % ((2 << 20) - 140000), 1 + r() % 3000);
    return {base, plant(base, edits, r).result};
}
std::pair<Bytes, Bytes> structured(std::mt19937_64& r)
{
    // Records of a table with a counter: much alike, never quite equal.
    Bytes a, b;
    for (uint32_t i = 0; i < 40000; ++i) {
        for (Bytes* side : {&a, &b}) {
            // Every record is 6 bytes: the low two bytes of the value, then "REC" and a zero. On b
            // every 997th value is tripled; at i equal to 0 that still gives 0, so the first
            // changed record is i equal to 997.
            const uint32_t value = i * (side == &b && i % 997 == 0 ? 3 : 1);
            side->insert(side->end(), {uint8_t(value), uint8_t(value >> 8), 'R', 'E', 'C', 0});
        }
        // After records where i is a multiple of 5003, including 0, b gets 17 copies of one random
        // byte, so b runs longer than a's 240000 bytes.
        if (i % 5003 == 0)
            b.insert(b.end(), 17, uint8_t(r()));
    }
    return {a, b};
}
std::pair<Bytes, Bytes> zerosWithInsert(std::mt19937_64& r)
{
    Bytes a(1 << 20, 0), b = a;
    const Bytes fresh = randomBytes(r, 10);
    // Ten random bytes are inserted at offset 300000 of 1 MiB of zeros, so every stretch of a can
    // be matched against many places in b.
    b.insert(b.begin() + 300000, fresh.begin(), fresh.end());
    return {a, b};
}

class ApplyTheList : public ::testing::TestWithParam<std::tuple<PairCase, CompareMode>> {};

TEST_P(ApplyTheList, GivesTheSecondFileExactly)
{
    const auto& [pairCase, mode] = GetParam();
    const uint64_t seed = seedFromEnvironment();
    SCOPED_TRACE("seed " + std::to_string(seed) + " (DRAVIK_TEST_SEED replays it)");
    std::mt19937_64 random(seed);
    const auto [a, b] = pairCase.make(random);
    DocumentPair pair(a, b);
    const DifferenceListing listing = pair.list(mode);
    // A cancelled or unfinished listing is not applied; the test stops here.
    ASSERT_TRUE(listing.completed());
    EXPECT_TRUE(appliedEqualsSecond(pair, listing.list, a, b));
    // Identical inputs must give no region at all, not just a list that applies correctly.
    if (a == b) {
        EXPECT_TRUE(listing.list.empty());
    }
}

const PairCase kPairs[] = {
    {"BothEmpty", bothEmpty},   {"FirstEmpty", firstEmpty},     {"SecondEmpty", secondEmpty},
    {"Identical", identical},   {"NoCommonByte", noCommonByte}, {"Unrelated", unrelated},
    {"OneByteEach", oneByteEach}, {"PlantedEdits", plantedEdits}, {"Structured", structured},
    {"ZerosWithInsert", zerosWithInsert},
};

// Ten pairs times two modes make twenty cases, each named after its pair with the mode appended.
INSTANTIATE_TEST_SUITE_P(Pairs, ApplyTheList,
                         ::testing::Combine(::testing::ValuesIn(kPairs),
                                            ::testing::Values(CompareMode::ByOffset, CompareMode::Aligned)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name)
                                    + (std::get<1>(info.param) == CompareMode::Aligned ? "Aligned" : "ByOffset");
                         });

// By offset, the regions are the runs of differing positions and the
// longer file's tail, as the compare job counts them.
TEST(ListByOffset, RunsAndTheTailAsTheCountHasThem)
{
    Bytes a(20, 7), b(23, 7);
    b[3] = b[4] = 1;
    b[19] = 2;
    DocumentPair pair(a, b);
    const DifferenceListing listing = pair.list(CompareMode::ByOffset);
    std::vector<std::string> lines;
    for (const Difference& d : listing.list.items())
        lines.push_back(differenceLine(d));
    // Each line is the kind, then offset and length in file 1, then offset and length in file 2,
    // separated by tabs. The tail of b is an insert at the end of a, at offset 20 with length 3.
    EXPECT_EQ(lines, (std::vector<std::string>{"changed\t3\t2\t3\t2", "changed\t19\t1\t19\t1", "inserted\t20\t0\t20\t3"}));
    // 2 + 1 + 3: each region counts its longer side, and here every region's file-1 length is no
    // larger than its file-2 length.
    EXPECT_EQ(listing.list.differingBytes(), 6);
}

// --- the aligned list stays near what was planted ------------------------

struct QualityCase {
    const char* name;
    Bytes (*base)(std::mt19937_64&);
    std::vector<std::tuple<Edit, size_t, size_t>> edits;
};

Bytes randomBase(std::mt19937_64& r) { return randomBytes(r, 4 << 20); }
Bytes zerosBase(std::mt19937_64&) { return Bytes(4 << 20, 0); }
Bytes patternBase(std::mt19937_64& r) { return repeated(randomBytes(r, 4096), 4 << 20); }

// kEnd is the 4 MiB size of every base, so edits at kEnd minus n touch the last n bytes.
const size_t kEnd = 4 << 20;

const QualityCase kQuality[] = {
    {"AtBothEnds", randomBase, {{Edit::Insert, 0, 5}, {Edit::Delete, kEnd - 9, 9}}},
    {"ChangeAtBothEnds", randomBase, {{Edit::Change, 0, 3}, {Edit::Change, kEnd - 4, 4}}},
    {"Adjacent", randomBase, {{Edit::Delete, 100000, 50}, {Edit::Insert, 100050, 30}, {Edit::Change, 100080, 20}}},
    {"BlockInsertedTwice", randomBase, {{Edit::InsertSame, 1000000, 20000}, {Edit::InsertSame, 3000000, 20000}}},
    {"LargeInsert", randomBase, {{Edit::Insert, 2000000, 300000}}},
    {"LargeDelete", randomBase, {{Edit::Delete, 1000000, 250000}}},
    {"Zeros", zerosBase, {{Edit::Insert, 1234, 7}, {Edit::Change, 2000000, 16}, {Edit::Delete, 3000000, 100}}},
    {"RepeatedPattern", patternBase, {{Edit::Insert, 5000, 3}, {Edit::Change, 1500000, 40}, {Edit::Delete, 3333333, 12}}},
};

class AlignedQuality : public ::testing::TestWithParam<QualityCase> {};

TEST_P(AlignedQuality, ListsAtMostATenthMoreThanPlanted)
{
    const QualityCase& c = GetParam();
    const uint64_t seed = seedFromEnvironment();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937_64 random(seed);
    const Bytes a = c.base(random);
    const Planted planted = plant(a, c.edits, random);
    DocumentPair pair(a, planted.result);
    const DifferenceListing listing = pair.list(CompareMode::Aligned);
    ASSERT_TRUE(listing.completed());
    EXPECT_TRUE(appliedEqualsSecond(pair, listing.list, a, planted.result));
    // Integer form of "at most 10 percent more": 100 planted bytes allow up to 110 listed.
    EXPECT_LE(listing.list.differingBytes() * 10, planted.bytes * 11)
        << listing.list.differingBytes() << " listed for " << planted.bytes << " planted";
    // None of the regions may come from falling back to the by-offset comparison.
    EXPECT_FALSE(listing.list.anyByOffset());
}

INSTANTIATE_TEST_SUITE_P(Cases, AlignedQuality, ::testing::ValuesIn(kQuality),
                         [](const auto& info) { return std::string(info.param.name); });

// Many random edits of random kinds and sizes in one file.
TEST(AlignedQualityRandom, ManyMixedEdits)
{
    const uint64_t seed = seedFromEnvironment();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937_64 random(seed);
    const Bytes a = randomBytes(random, 8 << 20);
    std::vector<std::tuple<Edit, size_t, size_t>> edits;
    for (size_t k = 0; k < 200; ++k)  // one per 40 KiB stretch: the edits do not overlap
        edits.emplace_back(Edit(random() % 3), k * 40960 + random() % 30000, 1 + random() % 64);
    const Planted planted = plant(a, edits, random);
    DocumentPair pair(a, planted.result);
    const DifferenceListing listing = pair.list(CompareMode::Aligned);
    ASSERT_TRUE(listing.completed());
    EXPECT_TRUE(appliedEqualsSecond(pair, listing.list, a, planted.result));
    EXPECT_LE(listing.list.differingBytes() * 10, planted.bytes * 11);
}

// Two unrelated files give no chunk to pair: the aligned mode compares them
// by offset, says so, and lists what the by-offset mode lists.
TEST(AlignedUnrelated, FallsBackToOffsetAndSaysSo)
{
    std::mt19937_64 random(seedFromEnvironment());
    // Two independent 6 MiB random files of equal size, so the two modes can be compared on
    // differing bytes alone.
    const Bytes a = randomBytes(random, 6 << 20), b = randomBytes(random, 6 << 20);
    DocumentPair pair(a, b);
    const DifferenceListing aligned = pair.list(CompareMode::Aligned);
    const DifferenceListing byOffset = pair.list(CompareMode::ByOffset);
    ASSERT_TRUE(aligned.completed());
    EXPECT_TRUE(aligned.list.anyByOffset());
    // The fallback must list the same number of differing bytes as the by-offset mode does.
    EXPECT_EQ(aligned.list.differingBytes(), byOffset.list.differingBytes());
}

// --- a cancel midway ------------------------------------------------------

class CancelMidway : public ::testing::TestWithParam<CompareMode> {};

TEST_P(CancelMidway, StopsAndLeavesBothDocumentsUntouched)
{
    TempDir dir;
    const int64_t size = int64_t(256) << 20;
    std::string paths[2] = {dir.file("1.bin"), dir.file("2.bin")};
    // Seeking to the last byte and writing it leaves files of 256 MiB whose earlier bytes read as
    // zeros; they differ only in the last byte, so a scan has to run through almost all of them.
    for (const std::string& path : paths) {
        std::ofstream file(path, std::ios::binary);
        file.seekp(size - 1);
        file.put(path == paths[0] ? 'a' : 'b');
    }
    HexEditModel first, second;
    ASSERT_TRUE(first.openSource(paths[0]));
    ASSERT_TRUE(second.openSource(paths[1]));
    const uint64_t revisions[2] = {first.revision(), second.revision()};
    JobStatus status;
    // Waits on another thread until the job reports at least 1 percent, then asks it to stop, so
    // the cancel lands while the job is running.
    std::thread canceller([&status] {
        while (status.percent() < 1)
            std::this_thread::yield();
        status.setCancel(true);
    });
    DifferenceListing listing;
    {
        // The readers are scoped to this block and are gone before the models and files are
        // checked below.
        const DocumentReader r1(first), r2(second);
        listing = listDifferences(r1, r2, GetParam(), &status);
    }
    canceller.join();
    EXPECT_TRUE(listing.cancelled);
    // A cancel must leave each model unmodified, at its full size and at the revision it had
    // before the job.
    for (HexEditModel* model : {&first, &second}) {
        EXPECT_FALSE(model->isModified());
        EXPECT_EQ(model->size(), size);
    }
    EXPECT_EQ(first.revision(), revisions[0]);
    EXPECT_EQ(second.revision(), revisions[1]);
    // On disk each file still has its size and its own last byte.
    for (const std::string& path : paths) {
        std::ifstream file(path, std::ios::binary | std::ios::ate);
        EXPECT_EQ(int64_t(file.tellg()), size);
        file.seekg(-1, std::ios::end);
        EXPECT_EQ(file.get(), path == paths[0] ? 'a' : 'b');
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, CancelMidway, ::testing::Values(CompareMode::ByOffset, CompareMode::Aligned));

// --- the list's lookups ----------------------------------------------------

TEST(DifferenceListLookups, StepsAndMapsAcrossRegions)
{
    DifferenceList list;
    // Regions as offset and length in file 1, then in file 2: an insert of 3 at 10/10, a change of
    // 2 at 20/23, and a delete of 5 at 40/43.
    list.add({DifferenceKind::Inserted, 10, 0, 10, 3, false});
    list.add({DifferenceKind::Changed, 20, 2, 23, 2, false});
    list.add({DifferenceKind::Deleted, 40, 5, 43, 0, false});
    // firstAfter is strict: from offset 10 on side 0 it skips the region starting at 10 and gives
    // index 1, while from 9 it gives index 0.
    EXPECT_EQ(list.firstAfter(0, 10), 1);
    EXPECT_EQ(list.firstAfter(0, 9), 0);
    EXPECT_EQ(list.lastBefore(0, 20), 0);
    // The zero-length insert still counts as at offset 10 on side 0; on side 1 it covers 10 to 12.
    EXPECT_EQ(list.indexAt(0, 10), 0);
    EXPECT_EQ(list.indexAt(1, 12), 0);
    EXPECT_EQ(list.indexAt(0, 21), 1);
    // Offset 30 lies between regions, so the result is -1.
    EXPECT_EQ(list.indexAt(0, 30), -1);
    EXPECT_EQ(list.mapOffset(0, 5), 5);
    // Past the 3-byte insert, side 0 maps 15 to 18, and side 1 maps back. Past the delete the
    // shift becomes 3 minus 5, which is -2, so 50 maps to 48.
    EXPECT_EQ(list.mapOffset(0, 15), 18);
    EXPECT_EQ(list.mapOffset(1, 18), 15);
    EXPECT_EQ(list.mapOffset(0, 50), 48);
    EXPECT_EQ(list.mapOffset(1, 48), 50);
}



// The exported list is the text dravik-cli prints, one line per region.
TEST(DifferenceListExport, WritesOneLinePerRegion)
{
    DifferenceList list;
    list.add({DifferenceKind::Changed, 3, 2, 3, 2, false});
    list.add({DifferenceKind::Inserted, 9, 0, 9, 4, false});
    // The last field is true for this region, yet its line below has the same five fields as the
    // others.
    list.add({DifferenceKind::Deleted, 20, 1, 24, 0, true});
    TempDir dir;
    const std::string path = dir.file("list.txt");
    ASSERT_TRUE(writeDifferenceList(list, path));
    const Bytes written = TempDir::read(path);
    EXPECT_EQ(std::string(written.begin(), written.end()),
              "changed\t3\t2\t3\t2\ninserted\t9\t0\t9\t4\ndeleted\t20\t1\t24\t0\n");
    // A path in folders that do not exist makes the write return false.
    EXPECT_FALSE(writeDifferenceList(list, dir.file("no/such/folder/list.txt")));
}

}  // namespace
