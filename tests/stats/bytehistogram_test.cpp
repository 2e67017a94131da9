// The byte counts and entropy against a reference written from the
// definitions: H = -sum p log2 p over the values that occur.

// own
#include "stats/bytehistogram.h"

// third party
#include <gtest/gtest.h>

// standard
#include <cmath>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

// Reference figures worked out in long double straight from the definitions, independent of
// ByteHistogram, so each test compares the class against a separate calculation. All three stay
// zero for empty input.
struct Reference {
    // Bits per byte, from 0 for a single value up to 8 when all 256 values are equally common.
    long double entropy = 0;
    long double zero = 0;
    // Summed share of the values 32 through 126, space to tilde, so it lies between 0 and 1.
    long double printable = 0;
};

// Counts each value in a map, so only values that occur enter the sum and log2 is never taken of
// zero. With no bytes the map stays empty and every figure is zero, which matches the expected 0
// entropy of the "nothing" case.
Reference referenceOf(const std::vector<uint8_t>& bytes)
{
    Reference r;
    if (bytes.empty())
        return r;
    std::map<int, long double> seen;
    for (uint8_t b : bytes)
        seen[b] += 1;
    const long double n = static_cast<long double>(bytes.size());
    for (const auto& [value, count] : seen) {
        // Example: "abababab" gives two values with p = 0.5; each adds -0.5 * log2 0.5 = 0.5, for
        // 1 bit in total, as the two_values_halved case expects.
        const long double p = count / n;
        r.entropy -= p * std::log2(p);
        // Value 0 appears at most once in the map, so this assigns the share rather than adding to
        // it.
        if (value == 0)
            r.zero = p;
        if (value >= 32 && value <= 126)
            r.printable += p;
    }
    return r;
}

// Keeps the low eight bits of each 32-bit mt19937 draw. A fixed seed gives the same bytes on every
// run, so the untabled cases still compare deterministically.
std::vector<uint8_t> randomBytes(size_t count, uint32_t seed)
{
    std::mt19937 random(seed);
    std::vector<uint8_t> bytes(count);
    for (uint8_t& b : bytes)
        b = static_cast<uint8_t>(random());
    return bytes;
}

// Each of the 256 values once: p = 1/256 each, and 256 * (1/256 * 8) = 8 bits, the maximum.
std::vector<uint8_t> everyValueOnce()
{
    std::vector<uint8_t> bytes(256);
    for (int i = 0; i < 256; ++i)
        bytes[static_cast<size_t>(i)] = static_cast<uint8_t>(i);
    return bytes;
}

// Converts each char to uint8_t, so escapes such as "\xff" become 255 even where char is signed.
std::vector<uint8_t> text(const std::string& s) { return {s.begin(), s.end()}; }

struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    // A tabled exact value is checked to 1e-12, and the reference comparison runs for every case.
    double entropy;  // NaN: only against the reference
};

class HistogramCases : public ::testing::TestWithParam<Case> {};

TEST_P(HistogramCases, FiguresMatchTheDefinitions)
{
    const Case& c = GetParam();
    ByteHistogram histogram;
    // The length is an int64_t count; for the empty case data() goes in with a length of zero.
    histogram.add(c.bytes.data(), static_cast<int64_t>(c.bytes.size()));
    const Reference r = referenceOf(c.bytes);
    EXPECT_EQ(histogram.total(), c.bytes.size());
    // Every one of the 256 counts must equal a direct std::count; the value is streamed so a
    // failure names it.
    for (int v = 0; v < 256; ++v)
        EXPECT_EQ(histogram.count(v), static_cast<uint64_t>(std::count(c.bytes.begin(), c.bytes.end(), v))) << v;
    EXPECT_NEAR(histogram.entropy(), static_cast<double>(r.entropy), 1e-9);
    // NaN never compares equal, so isnan is the only test for "no tabled value".
    if (!std::isnan(c.entropy)) {
        EXPECT_NEAR(histogram.entropy(), c.entropy, 1e-12);
    }
    EXPECT_NEAR(histogram.zeroShare(), static_cast<double>(r.zero), 1e-12);
    EXPECT_NEAR(histogram.printableShare(), static_cast<double>(r.printable), 1e-12);
}

// The summary's one-pass count of a block: the same counts added to the
// histogram it is given, and the same figures as the reference.
TEST_P(HistogramCases, CountBlockGivesTheSameCountsAndFigures)
{
    const Case& c = GetParam();
    ByteHistogram histogram;
    histogram.addValue(7, 3);  // counts already there stay
    const ByteFigures figures = countBlock(c.bytes.data(), static_cast<int64_t>(c.bytes.size()), histogram);
    const Reference r = referenceOf(c.bytes);
    for (int v = 0; v < 256; ++v) {
        // The expected count adds the three occurrences of 7 seeded before countBlock, and only
        // for that value.
        const auto expected = static_cast<uint64_t>(std::count(c.bytes.begin(), c.bytes.end(), v)) + (v == 7 ? 3 : 0);
        EXPECT_EQ(histogram.count(v), expected) << v;
    }
    // The returned figures describe the block's bytes alone: the three seeded 7s leave entropy,
    // zero share and printable share untouched.
    EXPECT_NEAR(figures.entropy, static_cast<double>(r.entropy), 1e-9);
    EXPECT_NEAR(figures.zero, static_cast<double>(r.zero), 1e-12);
    EXPECT_NEAR(figures.printable, static_cast<double>(r.printable), 1e-12);

    // A fresh histogram's figures() must give the same three numbers, which ties countBlock's one
    // pass to the plain path.
    ByteHistogram alone;
    alone.add(c.bytes.data(), static_cast<int64_t>(c.bytes.size()));
    const ByteFigures same = alone.figures();
    EXPECT_NEAR(same.entropy, static_cast<double>(r.entropy), 1e-9);
    EXPECT_NEAR(same.zero, static_cast<double>(r.zero), 1e-12);
    EXPECT_NEAR(same.printable, static_cast<double>(r.printable), 1e-12);
}

const double kAny = std::nan("");

// The test names come from Case::name. control_and_high puts values on both sides of the printable
// bounds (0x1f, 0x7f out; space and 0x7e in), giving a printable share of 2/7.
INSTANTIATE_TEST_SUITE_P(
    Table, HistogramCases,
    ::testing::Values(Case{"nothing", {}, 0.0}, Case{"zeros", std::vector<uint8_t>(100000, 0), 0.0},
                      Case{"one_run_of_A", std::vector<uint8_t>(4097, 'A'), 0.0},
                      Case{"every_value_once", everyValueOnce(), 8.0}, Case{"two_values_halved", text("abababab"), 1.0},
                      Case{"text", text("The quick brown fox jumps over the lazy dog.\n"), kAny},
                      Case{"random_seed_7", randomBytes(1 << 20, 7), kAny},
                      Case{"odd_length_tail", randomBytes(1027, 11), kAny},
                      Case{"control_and_high", text("\x01\x1f\x7f\x80\xff \x7e"), kAny}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ByteHistogram, CountRangeReadsInPartsAndReportsAFailedRead)
{
    // 3 MiB plus 5 bytes, so countRange has to read the range in several parts ending in a short
    // tail.
    const std::vector<uint8_t> bytes = randomBytes(3 * (1 << 20) + 5, 3);
    const ReadBytes read = [&](uint8_t* dest, int64_t count, int64_t offset) {
        // Refuses any read that starts before the vector or runs past its end, which is what turns
        // the second call into a failure.
        if (offset < 0 || offset + count > static_cast<int64_t>(bytes.size()))
            return false;
        std::memcpy(dest, bytes.data() + offset, static_cast<size_t>(count));
        return true;
    };
    ByteHistogram whole;
    whole.add(bytes.data(), static_cast<int64_t>(bytes.size()));
    ByteHistogram counted;
    ASSERT_TRUE(countRange(read, 0, static_cast<int64_t>(bytes.size()), counted));
    // Counting by parts through the reader must give the same histogram as one add over the whole
    // vector.
    EXPECT_EQ(counted, whole);

    ByteHistogram past;
    // The same length started 10 bytes in runs 10 bytes past the vector, so a read fails and
    // countRange returns false.
    EXPECT_FALSE(countRange(read, 10, static_cast<int64_t>(bytes.size()), past));
}

}  // namespace
