// The find-all records kept as runs: numbering, reading and the ranges of a
// window, against the records written out one by one.

// own
#include "search/findresults.h"

// standard
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace {

using Ranges = std::vector<std::pair<int64_t, int64_t>>;

TEST(FindResults, RunsReadAsOneRecordPerMatch)
{
    auto* window = reinterpret_cast<SearchEngine*>(0x10);
    FindResults results(window);
    results.addRun(4, 2, 3);   // 4-5 6-7 8-9
    results.addRun(20, 1, 1);  // 20
    results.addRun(30, 3, 0);  // nothing
    ASSERT_EQ(results.size(), 4u);
    EXPECT_EQ(results[0].hit, (SearchHit{4, 5, 0}));
    EXPECT_EQ(results[2].hit, (SearchHit{8, 9, 0}));
    EXPECT_EQ(results[3].hit, (SearchHit{20, 20, 0}));
    EXPECT_EQ(results.back().window, window);
    Ranges read;
    for (const FindResult& result : results)
        read.emplace_back(result.hit.start, result.hit.end);
    EXPECT_EQ(read, (Ranges{{4, 5}, {6, 7}, {8, 9}, {20, 20}}));
    results.clear();
    EXPECT_TRUE(results.empty());
    EXPECT_EQ(results.begin(), results.end());
}

// rangesIn of random windows equals the records that share a byte with them.
TEST(FindResults, RangesOfAWindowMatchTheRecordsOneByOne)
{
    const auto seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937_64 random(seed);
    for (int round = 0; round < 200; ++round) {
        FindResults results;
        Ranges all;
        int64_t at = static_cast<int64_t>(random() % 5);
        const int runs = static_cast<int>(random() % 8);
        for (int r = 0; r < runs; ++r) {
            const int64_t length = 1 + static_cast<int64_t>(random() % 4);
            const int64_t count = 1 + static_cast<int64_t>(random() % 5);
            results.addRun(at, length, count);
            for (int64_t k = 0; k < count; ++k)
                all.emplace_back(at + k * length, at + (k + 1) * length - 1);
            at += length * count + static_cast<int64_t>(random() % 4);
        }
        for (int probe = 0; probe < 20; ++probe) {
            const int64_t first = static_cast<int64_t>(random() % (at + 3));
            const int64_t last = first + static_cast<int64_t>(random() % 12);
            Ranges expected;
            for (const auto& range : all)
                if (range.second >= first && range.first <= last)
                    expected.push_back(range);
            Ranges got;
            results.rangesIn(first, last, got);
            ASSERT_EQ(got, expected) << "round " << round << " window " << first << ".." << last;
        }
    }
}

// Seeds of the randomized tests: fixed unless DRAVIK_SEED names one.
uint64_t testSeed()
{
    const char* given = std::getenv("DRAVIK_SEED");
    return given != nullptr ? std::strtoull(given, nullptr, 10) : 20261213;
}

// The records, read one by one through the numbering.
Ranges recordsOf(const FindResults& results)
{
    Ranges out;
    for (size_t i = 0; i < results.size(); ++i)
        out.emplace_back(results[i].hit.start, results[i].hit.end);
    return out;
}

// Random runs of random lengths and gaps, enough of them to fill several
// chunks, then random edits: what dropTouching leaves equals the records
// outside the edited range, numbered from 0 again, and rangesIn agrees.
TEST(FindResults, DroppingTheRecordsAnEditTouchedKeepsTheOthersInOrder)
{
    const uint64_t seed = testSeed();
    SCOPED_TRACE("seed " + std::to_string(seed) + " (DRAVIK_SEED replays it)");
    std::mt19937_64 random(seed);
    for (int round = 0; round < 60; ++round) {
        FindResults results;
        Ranges all;
        int64_t at = static_cast<int64_t>(random() % 5);
        const int runs = 1 + static_cast<int>(random() % 900);
        for (int r = 0; r < runs; ++r) {
            const int64_t length = 1 + static_cast<int64_t>(random() % 3);
            const bool repeated = random() % 4 == 0;
            const int64_t count = repeated ? 1 + static_cast<int64_t>(random() % 40) : 1;
            results.addRun(at, length, count);
            for (int64_t k = 0; k < count; ++k)
                all.emplace_back(at + k * length, at + (k + 1) * length - 1);
            const uint64_t widest = random() % 8 == 0 ? 100000 : 4;
            at += length * count + static_cast<int64_t>(random() % widest);
        }
        for (int edit = 0; edit < 6 && !all.empty(); ++edit) {
            const int64_t first = static_cast<int64_t>(random() % static_cast<uint64_t>(at + 2));
            const bool toTheEnd = random() % 4 == 0;
            const int64_t last = toTheEnd ? -1 : first + static_cast<int64_t>(random() % 300);
            Ranges expected;
            for (const auto& range : all)
                if (range.second < first || (last != -1 && range.first > last))
                    expected.push_back(range);
            const int64_t dropped = results.dropTouching(first, last);
            ASSERT_EQ(dropped, static_cast<int64_t>(all.size() - expected.size()))
                << "round " << round << " edit " << first << ".." << last;
            all = expected;
            ASSERT_EQ(recordsOf(results), all) << "round " << round << " edit " << first << ".." << last;
            Ranges got;
            results.rangesIn(0, at, got);
            ASSERT_EQ(got, all);
        }
        // A copy reads the same, and more runs can follow what is left.
        const FindResults copy(results);
        EXPECT_EQ(recordsOf(copy), all);
        results.addRun(at + 10, 2, 3);
        EXPECT_EQ(results.size(), all.size() + 3);
        EXPECT_EQ(results.back().hit, (SearchHit{at + 14, at + 15, 0}));
    }
}

TEST(FindResults, AnEditInAGapOrAfterTheLastRecordDropsNothing)
{
    FindResults results;
    results.addRun(10, 2, 1);    // 10-11
    results.addRun(100, 1, 5);   // 100..104
    EXPECT_EQ(results.dropTouching(12, 99), 0);
    EXPECT_EQ(results.dropTouching(105, -1), 0);
    EXPECT_EQ(results.size(), 6u);
    // A byte inside a run of single-byte records takes out that record alone.
    EXPECT_EQ(results.dropTouching(102, 102), 1);
    EXPECT_EQ(recordsOf(results), (Ranges{{10, 11}, {100, 100}, {101, 101}, {103, 103}, {104, 104}}));
    // A length change from the middle of a two-byte record drops it and all after it.
    EXPECT_EQ(results.dropTouching(11, -1), 5);
    EXPECT_TRUE(results.empty());
}

// Ten million matches apart from each other (the worst case: one run each)
// are held in a few bytes each, not in a record apiece.
TEST(FindResults, TenMillionSeparateMatchesTakeAFewBytesEach)
{
    FindResults results;
    constexpr int64_t kMatches = 10000000;
    for (int64_t i = 0; i < kMatches; ++i)
        results.addRun(i * 5 + (i % 3), 2, 1);
    ASSERT_EQ(results.size(), static_cast<size_t>(kMatches));
    EXPECT_LT(results.bytesUsed(), static_cast<size_t>(kMatches) * 4);
    const int64_t last = kMatches - 1;
    EXPECT_EQ(results[kMatches - 1].hit.start, last * 5 + last % 3);
    EXPECT_EQ(results[1234567].hit.start, 1234567 * 5 + 1234567 % 3);
}

}  // namespace
