// The marks of a compare window: the runs of differing bytes on screen.

// own
#include "core/differencemarks.h"
#include "core/hexeditmodel.h"
#include "tests/support/tempdir.h"

// third party
#include <gtest/gtest.h>

namespace {

struct RunsCase {
    const char* name;
    std::vector<uint8_t> own;
    std::vector<uint8_t> partner;
    ByteRuns expected;  // with the stretch starting at offset 100
};

class DifferenceRunsTest : public ::testing::TestWithParam<RunsCase> {};

TEST_P(DifferenceRunsTest, MarksEachRunAndThePartnersMissingBytes)
{
    const RunsCase& c = GetParam();
    ByteRuns runs{{1, 1}};  // left over from before: replaced
    differenceRuns(100, c.own.data(), int64_t(c.own.size()), c.partner.data(), int64_t(c.partner.size()), runs);
    EXPECT_EQ(runs, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DifferenceRunsTest,
    ::testing::Values(RunsCase{"Equal", {1, 2, 3}, {1, 2, 3}, {}},
                      RunsCase{"RunsInside", {1, 2, 3, 4, 5, 6}, {1, 0, 0, 4, 0, 6}, {{101, 102}, {104, 104}}},
                      RunsCase{"RunAtTheEnd", {1, 2, 3}, {1, 0, 0}, {{101, 102}}},
                      RunsCase{"PartnerShorter", {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1},
                               {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, {{110, 111}}},
                      RunsCase{"RunGoingOnIntoTheMissingBytes", {1, 2, 3, 4}, {1, 0}, {{101, 103}}},
                      RunsCase{"PartnerHasNothingHere", {1, 2}, {}, {{100, 101}}}),
    [](const ::testing::TestParamInfo<RunsCase>& info) { return std::string(info.param.name); });

TEST(DifferenceMarks, ComparesTheWindowAndFollowsEdits)
{
    TempDir dir;
    std::vector<uint8_t> bytes(5000, 0x41);
    HexEditModel own, partner;
    ASSERT_TRUE(own.openSource(dir.write("1.bin", bytes)));
    bytes[4000] = 0x42;
    ASSERT_TRUE(partner.openSource(dir.write("2.bin", std::vector<uint8_t>(bytes.begin(), bytes.begin() + 4500))));
    DifferenceMarks marks;
    EXPECT_EQ(marks.runs(own, partner, 0, 512), ByteRuns{});
    // The window is cut at own's end; past the partner's end all is marked.
    EXPECT_EQ(marks.runs(own, partner, 3968, 2048), (ByteRuns{{4000, 4000}, {4500, 4999}}));
    // An edit of the partner shows at the next paint of the same window.
    partner.clickAt(4001);
    partner.typeHexDigit('0');
    partner.commitPending();
    EXPECT_EQ(marks.runs(own, partner, 3968, 2048), (ByteRuns{{4000, 4001}, {4500, 4999}}));
}

}  // namespace
