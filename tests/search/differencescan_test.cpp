// Next and previous difference: where the stretches of differing bytes of
// two documents begin, across block edges and past the shorter one's end.

// own
#include "core/documentreader.h"
#include "core/hexeditmodel.h"
#include "jobs/jobstatus.h"
#include "search/differencescan.h"
#include "tests/support/tempdir.h"

// third party
#include <gtest/gtest.h>

namespace {

// Cases are written in block units, so they land on block edges whatever the block size is.
constexpr int64_t B = kDifferenceBlock;

struct Pair {
    TempDir dir;
    HexEditModel first;
    HexEditModel second;

    // Two documents of the sizes given; second differs at each of spots.
    Pair(int64_t size1, int64_t size2, const std::vector<int64_t>& spots)
    {
        std::vector<uint8_t> a(static_cast<size_t>(size1), 7);
        std::vector<uint8_t> b(static_cast<size_t>(size2), 7);
        // Both files are filled with 7 and the second gets a 9 at each spot, so every spot must
        // lie inside the second file.
        for (int64_t at : spots)
            b[static_cast<size_t>(at)] = 9;
        EXPECT_TRUE(first.openSource(dir.write("1.bin", a)));
        EXPECT_TRUE(second.openSource(dir.write("2.bin", b)));
    }

    int64_t find(int64_t from, bool forward)
    {
        const DocumentReader r1(first), r2(second);
        // Without a status nothing can cancel, and -1 means no stretch was found.
        return findDifference(r1, r2, from, forward, nullptr).offset;
    }
};

struct ScanCase {
    const char* name;
    int64_t size1, size2;
    std::vector<int64_t> spots;
    int64_t from;
    bool forward;
    int64_t expected;
};

class DifferenceScanTest : public ::testing::TestWithParam<ScanCase> {};

TEST_P(DifferenceScanTest, FindsTheStartOfTheNearestStretch)
{
    const ScanCase& c = GetParam();
    Pair pair(c.size1, c.size2, c.spots);
    EXPECT_EQ(pair.find(c.from, c.forward), c.expected);
}

// Sizes 12 against 10 count the bytes past the shorter end as differing. From inside a stretch,
// forward skips to the next stretch; backward goes to the start of the current one, or to the one
// before it when from is already at a start, as BackFromTheStart shows. A from of -1 forward
// starts before offset 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, DifferenceScanTest,
    ::testing::Values(
        ScanCase{"NoneInEqualFiles", 3 * B, 3 * B, {}, -1, true, -1},
        ScanCase{"FromBeforeTheStart", 100, 100, {0}, -1, true, 0},
        ScanCase{"FirstByteOfTheSecondBlock", 2 * B, 2 * B, {B}, 0, true, B},
        ScanCase{"LastByteOfTheFirstBlock", 2 * B, 2 * B, {B - 1}, 0, true, B - 1},
        ScanCase{"SkipsTheRestOfTheStretchAcrossABlockEdge", 3 * B, 3 * B, {B - 2, B - 1, B, B + 1, B + 5}, B - 2,
                 true, B + 5},
        ScanCase{"ThenTheLongerFilesTail", 12, 10, {3}, 3, true, 10},
        ScanCase{"TailThatGoesOnFromAStretch", 12, 10, {9}, 3, true, 9},
        ScanCase{"NothingAfterTheLastStretch", 2 * B, 2 * B, {5}, 5, true, -1},
        ScanCase{"BackToTheStartOfTheCurrentStretch", 2 * B, 2 * B, {B - 1, B, B + 1}, B + 1, false, B - 1},
        ScanCase{"BackAcrossEqualBlocks", 3 * B, 3 * B, {7}, 3 * B - 1, false, 7},
        ScanCase{"BackFromTheTailToItsStart", 10, 3 * B, {}, 3 * B - 1, false, 10},
        ScanCase{"BackFromTheStart", 100, 100, {0}, 0, false, -1},
        ScanCase{"BackToOffsetZero", 100, 100, {0, 1}, 50, false, 0}),
    [](const ::testing::TestParamInfo<ScanCase>& info) { return std::string(info.param.name); });

TEST(DifferenceScan, ACancelEndsTheScanWithoutAnOffset)
{
    // The only difference is the last byte, so a cancel set before the call ends the scan before
    // the difference is found.
    Pair pair(3 * B, 3 * B, {3 * B - 1});
    const DocumentReader r1(pair.first), r2(pair.second);
    JobStatus status;
    status.setCancel(true);
    const DifferenceScanResult result = findDifference(r1, r2, 0, true, &status);
    EXPECT_TRUE(result.cancelled);
    EXPECT_EQ(result.offset, -1);
}

TEST(DifferenceScan, ReportsProgressToTheEnd)
{
    Pair pair(4 * B, 4 * B, {});
    const DocumentReader r1(pair.first), r2(pair.second);
    JobStatus status;
    // Equal documents give no offset, yet the full scan still reports 100 percent.
    EXPECT_EQ(findDifference(r1, r2, 0, true, &status).offset, -1);
    EXPECT_EQ(status.percent(), 100);
}

}  // namespace
