// The number fields of the sector dialogs: reading a typed text the way a
// "%I64d" scan does, and what the read-only fields show.

// own
#include "disk/sectorfields.h"

// third party
#include <gtest/gtest.h>

// standard
#include <limits>
#include <string>

namespace {

// The 64-bit limits that reads and sums are held at.
constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
constexpr int64_t kMin = std::numeric_limits<int64_t>::min();

struct ReadCase {
    const char* text;
    // The field's value before typing. It is returned when the text holds no number.
    int64_t previous;
    int64_t expected;
};

class ReadSectorField : public testing::TestWithParam<ReadCase> {};

TEST_P(ReadSectorField, ReadsLikeADecimalScan)
{
    const ReadCase& c = GetParam();
    EXPECT_EQ(readSectorField(c.text, c.previous), c.expected) << '"' << c.text << '"';
}

// Leading blanks and one sign are read, and reading stops at the first non-digit, so "15abc" gives
// 15 and "1 2" gives 1. A sign followed by a blank reads nothing. Numbers beyond the 64-bit range
// give kMax or kMin rather than wrapping or keeping the previous value.
INSTANTIATE_TEST_SUITE_P(Texts, ReadSectorField,
                         testing::Values(ReadCase{"0", 5, 0}, ReadCase{"  42", 5, 42}, ReadCase{"+7", 5, 7},
                                         ReadCase{"-12", 5, -12}, ReadCase{"15abc", 5, 15},
                                         ReadCase{"1 2", 5, 1},
                                         // Nothing to read keeps the field's former value.
                                         ReadCase{"", 5, 5}, ReadCase{"abc", 5, 5}, ReadCase{"-", 9, 9},
                                         ReadCase{" + 3", 9, 9},
                                         // At and past the 64-bit limits.
                                         ReadCase{"9223372036854775807", 0, kMax},
                                         ReadCase{"9223372036854775808", 0, kMax},
                                         ReadCase{"-9223372036854775808", 0, kMin},
                                         ReadCase{"99999999999999999999999", 0, kMax},
                                         ReadCase{"-99999999999999999999999", 0, kMin}));

TEST(SectorFieldText, WritesWhatReadGivesBack)
{
    for (int64_t value : {int64_t{0}, int64_t{-1}, int64_t{450}, kMax, kMin}) {
        const std::string text = sectorFieldText(value);
        // 123 is not among the values, so a failed read would show up as a mismatch.
        EXPECT_EQ(readSectorField(text, 123), value) << text;
    }
    EXPECT_EQ(sectorFieldText(-35), "-35");
}

struct SaveCase {
    int64_t start;
    int64_t end;
    int64_t count;
};

class SaveSectorCount : public testing::TestWithParam<SaveCase> {};

TEST_P(SaveSectorCount, CountsInclusiveAndNeverNegative)
{
    const SaveCase& c = GetParam();
    // The count is end - start + 1 when end >= start, and 0 otherwise. For -5..4 that gives 10.
    // For kMin..kMax the true count would overflow, so it is held at kMax.
    EXPECT_EQ(saveSectorCount(c.start, c.end), c.count);
}

INSTANTIATE_TEST_SUITE_P(Ranges, SaveSectorCount,
                         testing::Values(SaveCase{0, 0, 1}, SaveCase{0, 449, 450}, SaveCase{10, 5, 0},
                                         SaveCase{7, 6, 0}, SaveCase{-5, 4, 10}, SaveCase{0, kMax, kMax},
                                         SaveCase{kMin, kMax, kMax}));

struct RunCase {
    int64_t start;
    int64_t count;
    int64_t bytesPerSector;
    SectorRunFields expected;
};

class SectorRun : public testing::TestWithParam<RunCase> {};

TEST_P(SectorRun, ShowsEndCountAndBytes)
{
    const RunCase& c = GetParam();
    const SectorRunFields fields = sectorRunFields(c.start, c.count, c.bytesPerSector);
    EXPECT_EQ(fields.end, c.expected.end);
    EXPECT_EQ(fields.count, c.expected.count);
    EXPECT_EQ(fields.bytes, c.expected.bytes);
}

// The end is start + count - 1 and the bytes are count * bytesPerSector. For {100, 450} that is
// 549 and 230400. For kMax + 2, the end is held at kMax.
INSTANTIATE_TEST_SUITE_P(Runs, SectorRun,
                         testing::Values(RunCase{0, 1, 512, {0, 1, 512}}, RunCase{100, 450, 512, {549, 450, 230400}},
                                         RunCase{3, 10, 4096, {12, 10, 40960}},
                                         // An empty run shows end 0, not start - 1.
                                         RunCase{17, 0, 512, {0, 0, 0}},
                                         // Sums and products held at the limit instead of wrapping.
                                         RunCase{kMax, 2, 512, {kMax, 2, 1024}},
                                         RunCase{0, kMax, 512, {kMax - 1, kMax, kMax}}));

TEST(SectorBytes, HoldsAtTheLimits)
{
    // The product is held at kMax or kMin, by sign, when it would overflow.
    EXPECT_EQ(sectorBytes(1000, 512), 512000);
    EXPECT_EQ(sectorBytes(kMax / 2, 4096), kMax);
    EXPECT_EQ(sectorBytes(-(kMax / 2), 4096), kMin);
}

}  // namespace
