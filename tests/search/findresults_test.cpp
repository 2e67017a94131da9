// The find-all records kept as runs: numbering, reading and the ranges of a
// window, against the records written out one by one.

// own
#include "search/findresults.h"

// standard
#include <cstdint>
#include <random>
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

}  // namespace
