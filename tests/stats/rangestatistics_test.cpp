// The statistics pane's figures of a range against direct counts of a byte
// vector: the histogram, the steps of the entropy plot (they tile the range
// and each holds the figures of exactly its bytes), the bar heights and the
// table as the clipboard receives it.

// own
#include "stats/rangestatistics.h"

// third party
#include <gtest/gtest.h>

// standard
#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>
#include <sstream>
#include <vector>

namespace {

// 3000-byte stretches cycle through zeros, letters a to z by position, and random bytes, so the
// plot's steps see entropies from 0 to near 8.
std::vector<uint8_t> mixedBytes(size_t count, uint32_t seed)
{
    std::mt19937 random(seed);
    std::vector<uint8_t> bytes(count);
    for (size_t i = 0; i < count; ++i)
        bytes[i] = (i / 3000) % 3 == 0 ? 0 : (i / 3000) % 3 == 1 ? static_cast<uint8_t>('a' + i % 26)
                                                                 : static_cast<uint8_t>(random());
    return bytes;
}

// Returns false for a negative offset, a negative count or a read past the end. It holds the
// vector by reference, so the vector must outlive the reader.
ReadBytes readerOf(const std::vector<uint8_t>& bytes)
{
    return [&bytes](uint8_t* dest, int64_t count, int64_t offset) {
        if (offset < 0 || count < 0 || offset + count > static_cast<int64_t>(bytes.size()))
            return false;
        std::memcpy(dest, bytes.data() + offset, static_cast<size_t>(count));
        return true;
    };
}

// Entropy from the definition, -sum p log2 p.
double entropyOf(const std::vector<uint8_t>& bytes, int64_t from, int64_t to)
{
    // Counts as doubles over [from, to); an empty range leaves every count at zero and returns 0
    // without dividing.
    std::vector<double> counts(256, 0.0);
    for (int64_t i = from; i < to; ++i)
        counts[bytes[static_cast<size_t>(i)]] += 1;
    double h = 0;
    for (double c : counts) {
        if (c > 0)
            h -= c / static_cast<double>(to - from) * std::log2(c / static_cast<double>(to - from));
    }
    return h;
}

struct RangeCase {
    const char* name;
    int64_t from;
    int64_t to;
    int steps;
};

class RangeStatisticsCases : public ::testing::TestWithParam<RangeCase> {};

// Each case reads one 5 MiB + 17 byte vector and checks the range's histogram, the step count and
// every step's bounds and entropy.
TEST_P(RangeStatisticsCases, HistogramAndStepsMatchADirectCount)
{
    const RangeCase& c = GetParam();
    const std::vector<uint8_t> bytes = mixedBytes(5 * 1024 * 1024 + 17, 3);
    RangeStatistics statistics;
    std::atomic<int64_t> done{0};
    // An empty FindRun means no known runs, so every byte is read; done must end at the number of
    // bytes counted, to - from.
    ASSERT_TRUE(countRangeStatistics(readerOf(bytes), {}, c.from, c.to, c.steps, statistics, &done));
    EXPECT_EQ(done.load(), c.to - c.from);
    std::vector<uint64_t> expected(256, 0);
    for (int64_t i = c.from; i < c.to; ++i)
        ++expected[bytes[static_cast<size_t>(i)]];
    for (int v = 0; v < 256; ++v)
        ASSERT_EQ(statistics.histogram.count(v), expected[static_cast<size_t>(v)]) << v;
    const auto steps = static_cast<int64_t>(statistics.steps.size());
    // The step count is the least of the request, kMaxSteps and the byte count. Example: 10..300
    // asks for 512 but holds 290 bytes, so there are 290 one-byte steps; the empty case has 0.
    EXPECT_EQ(steps, std::min<int64_t>({c.steps, RangeStatistics::kMaxSteps, c.to - c.from}));
    ASSERT_EQ(statistics.stepStart(0), c.from);
    // stepStart at the step count equals to, so the steps tile [from, to) with no gap even when
    // there are none.
    ASSERT_EQ(statistics.stepStart(statistics.steps.size()), c.to);
    for (size_t i = 0; i < statistics.steps.size(); ++i) {
        const int64_t a = statistics.stepStart(i);
        const int64_t b = statistics.stepStart(i + 1);
        ASSERT_LT(a, b) << "step " << i;
        // Lengths may differ by one byte. For uneven_tail, 5242894 bytes over 512 steps allows at
        // most 10241 per step.
        EXPECT_LE(b - a, (c.to - c.from) / steps + 1) << "steps are equal to a byte";
        EXPECT_NEAR(statistics.steps[i].entropy, entropyOf(bytes, a, b), 1e-9) << "step " << i;
    }
}

// steps_above_the_cap asks for 100000 steps over 100000 bytes, so only kMaxSteps limits the count.
INSTANTIATE_TEST_SUITE_P(Table, RangeStatisticsCases,
                         ::testing::Values(RangeCase{"one_byte", 77, 78, 512}, RangeCase{"fewer_bytes_than_steps", 10, 300, 512},
                                           RangeCase{"steps_divide_evenly", 0, 512 * 40, 512},
                                           RangeCase{"uneven_tail", 3, 5 * 1024 * 1024 + 17, 512},
                                           RangeCase{"steps_above_the_cap", 0, 100000, 100000},
                                           RangeCase{"empty", 40, 40, 512}),
                         [](const auto& info) { return std::string(info.param.name); });

// Both the failed read and the cancel flag must make countRangeStatistics return false.
TEST(RangeStatistics, AFailedReadOrACancelEndsTheCount)
{
    const std::vector<uint8_t> bytes = mixedBytes(3 << 20, 4);
    RangeStatistics statistics;
    // The range ends one byte past the vector, so the reader refuses the last read.
    EXPECT_FALSE(countRangeStatistics(readerOf(bytes), {}, 0, (3 << 20) + 1, 16, statistics));
    std::atomic<bool> cancel{true};
    // The flag is already set when the count starts; nullptr stands in for the progress counter.
    EXPECT_FALSE(countRangeStatistics(readerOf(bytes), {}, 0, 3 << 20, 16, statistics, nullptr, &cancel));
}

// Known runs are taken as they are, without a read; the result is the same.
TEST(RangeStatistics, KnownRunsCountLikeTheirBytes)
{
    std::vector<uint8_t> bytes = mixedBytes(4 << 20, 5);
    // The bytes are zeroed over exactly the span findRun reports, so run answers and real content
    // agree.
    std::fill(bytes.begin() + 100000, bytes.begin() + 3000000, 0);
    // Inside the run it returns the run's end and value. Elsewhere the end equals the offset asked
    // about, which means no run starts there.
    const FindRun findRun = [](int64_t offset) {
        return offset >= 100000 && offset < 3000000 ? ByteRun{3000000, 0} : ByteRun{offset, 0};
    };
    int64_t bytesRead = 0;
    const ReadBytes plain = readerOf(bytes);
    const ReadBytes counting = [&](uint8_t* dest, int64_t count, int64_t offset) {
        bytesRead += count;
        return plain(dest, count, offset);
    };
    RangeStatistics withRuns;
    RangeStatistics without;
    ASSERT_TRUE(countRangeStatistics(counting, findRun, 0, 4 << 20, 300, withRuns));
    ASSERT_TRUE(countRangeStatistics(plain, {}, 0, 4 << 20, 300, without));
    // With and without runs, both the histogram and every step entropy must be the same.
    EXPECT_EQ(withRuns.histogram, without.histogram);
    ASSERT_EQ(withRuns.steps.size(), without.steps.size());
    for (size_t i = 0; i < withRuns.steps.size(); ++i)
        EXPECT_NEAR(withRuns.steps[i].entropy, without.steps[i].entropy, 1e-12) << i;
    // Reads are limited to the bytes outside the run (4 MiB - 2900000) plus one 1 MiB buffer.
    EXPECT_LE(bytesRead, (4 << 20) - 2900000 + (1 << 20));
}

TEST(RangeStatistics, BarHeights)
{
    // barHeight gives a fraction of the bar: zero counts are 0 on both scales, and a count equal
    // to the maximum is 1.
    EXPECT_EQ(barHeight(0, 1000, BarScale::Linear), 0.0);
    EXPECT_EQ(barHeight(0, 1000, BarScale::Logarithmic), 0.0);
    EXPECT_EQ(barHeight(1000, 1000, BarScale::Linear), 1.0);
    EXPECT_EQ(barHeight(1000, 1000, BarScale::Logarithmic), 1.0);
    EXPECT_DOUBLE_EQ(barHeight(250, 1000, BarScale::Linear), 0.25);
    // One occurrence among a billion: invisible on a linear scale of a
    // hundred pixels, a few pixels tall on the logarithmic one.
    EXPECT_LT(barHeight(1, 1000000000, BarScale::Linear) * 100, 0.5);
    EXPECT_GT(barHeight(1, 1000000000, BarScale::Logarithmic) * 100, 2.0);
    // A maximum of zero gives height 0 instead of a division by zero.
    EXPECT_EQ(barHeight(5, 0, BarScale::Logarithmic), 0.0);
}

TEST(RangeStatistics, TheTableHasEveryValueWithCountAndShare)
{
    ByteHistogram histogram;
    histogram.addValue(0x00, 3);
    histogram.addValue(0x41, 1);
    histogram.addValue(0xFF, 4);
    // Expects 256 lines, one per value in order: two uppercase hex digits, the count and the share
    // to four decimals with a percent sign, tab-separated.
    std::istringstream text(histogramTableText(histogram));
    std::string line;
    int value = 0;
    while (std::getline(text, line)) {
        char expected[64];
        // The total is 3 + 1 + 4 = 8; for 0x41, 1 * 100 / 8 gives 12.5000%.
        const uint64_t count = value == 0 ? 3 : value == 0x41 ? 1 : value == 0xFF ? 4 : 0;
        std::snprintf(expected, sizeof expected, "%02X\t%llu\t%.4f%%", value, static_cast<unsigned long long>(count),
                      static_cast<double>(count) * 100.0 / 8.0);
        EXPECT_EQ(line, expected);
        ++value;
    }
    EXPECT_EQ(value, 256);
    EXPECT_NE(histogramTableText(histogram).find("41\t1\t12.5000%\n"), std::string::npos);
    // An empty histogram still lists every value with 0.0000% rather than a division by a zero
    // total.
    EXPECT_NE(histogramTableText(ByteHistogram{}).find("00\t0\t0.0000%\n"), std::string::npos);
}

}  // namespace
