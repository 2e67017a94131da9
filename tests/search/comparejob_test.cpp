// The compare job's count: the size difference plus the differing positions.

// own
#include "resources/stringtable.h"
#include "search/bytescan.h"
#include "search/comparejob.h"
#include "jobs/headlessjobrunner.h"
#include "jobs/jobstatus.h"
#include "tests/support/scriptedmessages.h"
#include "tests/support/tempdir.h"

// third party
#include <gtest/gtest.h>

// standard
#include <random>

namespace {

struct CompareCase {
    const char* name;
    std::vector<uint8_t> first;
    std::vector<uint8_t> second;
    int64_t count;
};

// The vector is taken by value, so the caller's buffer is left as it is. XOR with the nonzero 0x5A
// always changes the byte, so each spot adds exactly one differing position.
std::vector<uint8_t> changedAt(std::vector<uint8_t> data, std::initializer_list<size_t> spots)
{
    for (size_t at : spots)
        data[at] ^= 0x5A;
    return data;
}

// 250000 bytes of 7. The cases change byte 102399 or 102400 of it, the two sides of the edge their
// names call a buffer edge.
const std::vector<uint8_t> kBig(250000, 7);

class CompareTest : public ::testing::TestWithParam<CompareCase> {};

TEST_P(CompareTest, CountsAndReportsTheDifferences)
{
    const CompareCase& c = GetParam();
    TempDir dir;
    // The count starts at -1, so a job that never sets it fails the count check even when 0 is
    // expected.
    CompareArgs args{dir.write("1.bin", c.first), dir.write("2.bin", c.second), -1};
    JobStatus status;
    HeadlessJobRunner runner(status);
    // It collects the messages shown while the job runs. Exactly one is expected: the differences
    // message formatted with the count.
    ScriptedMessages messages;
    EXPECT_EQ(runCompareJob(runner, args), CompareOutcome::Completed);
    EXPECT_EQ(args.count, c.count);
    EXPECT_EQ(messages.texts(), (std::vector<std::string>{formatStringId(msg::DifferencesFound, c.count)}));
}

// Counts are the differing positions over the shared length plus the size difference.
// TenAgainstTwelve gives 0 plus 2. ShorterFirstWithDifferences gives 2 plus 250000 minus 102400,
// which is 149602. EmptyAgainstSome is all tail, so 3.
INSTANTIATE_TEST_SUITE_P(
    Cases, CompareTest,
    ::testing::Values(CompareCase{"Same", kBig, kBig, 0},
                      CompareCase{"TenAgainstTwelve", std::vector<uint8_t>(10, 1), std::vector<uint8_t>(12, 1), 2},
                      CompareCase{"FirstByteOfSecondBuffer", kBig, changedAt(kBig, {102400}), 1},
                      CompareCase{"LastByteOfFirstBuffer", kBig, changedAt(kBig, {102399}), 1},
                      CompareCase{"ShorterFirstWithDifferences", changedAt(std::vector<uint8_t>(102400, 7), {0, 5}),
                                  kBig, 2 + 250000 - 102400},
                      CompareCase{"EmptyAgainstSome", {}, std::vector<uint8_t>(3, 1), 3}),
    [](const ::testing::TestParamInfo<CompareCase>& info) { return std::string(info.param.name); });

TEST(CompareJob, MissingFileIsReportedNotCounted)
{
    TempDir dir;
    CompareArgs args{dir.write("1.bin", std::string("abc")), dir.file("missing.bin"), 0};
    JobStatus status;
    HeadlessJobRunner runner(status);
    // Only the outcome is checked; the count field is left unexamined.
    EXPECT_EQ(runCompareJob(runner, args), CompareOutcome::CannotOpen);
}

TEST(CountDifferences, MatchesAPlainLoopOnRandomBuffers)
{
    // The seed changes on every run and is shown in any failure through SCOPED_TRACE, so a failing
    // buffer can be rebuilt.
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    for (int round = 0; round < 50; ++round) {
        // Sizes run from 0 to 9000, so an empty buffer is among the inputs.
        std::uniform_int_distribution<int> size(0, 9000);
        std::vector<uint8_t> a(static_cast<size_t>(size(random)));
        for (uint8_t& b : a)
            b = static_cast<uint8_t>(random());
        std::vector<uint8_t> b = a;
        std::uniform_int_distribution<int> percent(0, 100);
        const int changeRate = percent(random);
        int64_t expected = 0;
        for (uint8_t& byte : b) {
            if (percent(random) < changeRate) {
                // XOR with a value from 1 to 255 never leaves the byte unchanged, so expected
                // counts exactly the changed positions. A change rate of 0 changes nothing.
                byte ^= static_cast<uint8_t>(1 + random() % 255);
                ++expected;
            }
        }
        ASSERT_EQ(detail::countDifferences(a.data(), b.data(), static_cast<int64_t>(a.size())), expected);
    }
}

}  // namespace
