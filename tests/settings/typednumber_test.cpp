// The one reading of a number typed into a field: the whole text, "0x" for
// hexadecimal in either base, refusals for junk and for values out of range.

// own
#include "resources/messageids.h"
#include "resources/stringtable.h"
#include "settings/typednumber.h"

// third party
#include <gtest/gtest.h>

// standard
#include <charconv>
#include <cstdint>
#include <limits>
#include <ostream>
#include <random>
#include <string>

namespace {

// Bounds that accept any int64.
constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
constexpr int64_t kMax = std::numeric_limits<int64_t>::max();

// name becomes the test's name suffix. value is checked only when problem is None.
struct TypedCase {
    const char* name;
    const char* text;
    bool hex;
    NumberProblem problem;
    int64_t value;  // when accepted
};

// gtest prints the case by its name.
void PrintTo(const TypedCase& c, std::ostream* out) { *out << c.name; }

class TypedNumber : public ::testing::TestWithParam<TypedCase> {};

TEST_P(TypedNumber, ReadsTheWholeText)
{
    const TypedCase& c = GetParam();
    // value is prefilled with 12345, so a refused read must leave it untouched.
    int64_t value = 12345;
    EXPECT_EQ(readTypedNumber(c.text, c.hex, kMin, kMax, value), c.problem) << '"' << c.text << '"';
    EXPECT_EQ(value, c.problem == NumberProblem::None ? c.value : 12345) << '"' << c.text << '"';
}

// "0x" or "0X" means hex in either field, while a hex field reads bare digits as hex. A leading
// zero stays decimal. Blanks are trimmed around the text but refused inside it. A sign may precede
// the prefix. Sixteen F digits give the 64-bit pattern read as signed, -1, while seventeen digits
// overflow. Decimal beyond int64 max is refused rather than wrapped.
INSTANTIATE_TEST_SUITE_P(
    Texts, TypedNumber,
    ::testing::Values(
        TypedCase{"Decimal", "4096", false, NumberProblem::None, 4096},
        TypedCase{"PrefixInDecimal", "0x1000", false, NumberProblem::None, 4096},
        TypedCase{"UpperPrefixInDecimal", "0X1f", false, NumberProblem::None, 31},
        TypedCase{"PrefixInHex", "0x1000", true, NumberProblem::None, 4096},
        TypedCase{"HexWithoutPrefix", "1000", true, NumberProblem::None, 4096},
        TypedCase{"BlanksAround", " \t42 ", false, NumberProblem::None, 42},
        TypedCase{"NegativeDecimal", "-20", false, NumberProblem::None, -20},
        TypedCase{"NegativePrefixed", "-0x10", false, NumberProblem::None, -16},
        TypedCase{"LeadingZeroIsNotOctal", "010", false, NumberProblem::None, 10},
        TypedCase{"HexPatternOfMinusOne", "FFFFFFFFFFFFFFFF", true, NumberProblem::None, -1},
        TypedCase{"PrefixedPatternInDecimal", "0xFFFFFFFFFFFFFFFF", false, NumberProblem::None, -1},
        TypedCase{"LargestDecimal", "9223372036854775807", false, NumberProblem::None, kMax},
        TypedCase{"SmallestDecimal", "-9223372036854775808", false, NumberProblem::None, kMin},
        TypedCase{"Empty", "", false, NumberProblem::NotANumber, 0},
        TypedCase{"OnlyBlanks", "   ", true, NumberProblem::NotANumber, 0},
        TypedCase{"Letters", "abc", false, NumberProblem::NotANumber, 0},
        TypedCase{"JunkAfterDigits", "12abc", false, NumberProblem::NotANumber, 0},
        TypedCase{"HexDigitInDecimal", "1A", false, NumberProblem::NotANumber, 0},
        TypedCase{"PrefixWithoutDigits", "0x", false, NumberProblem::NotANumber, 0},
        TypedCase{"PrefixWithJunk", "0xg", true, NumberProblem::NotANumber, 0},
        TypedCase{"LoneSign", "-", false, NumberProblem::NotANumber, 0},
        TypedCase{"BlankInside", "1 2", false, NumberProblem::NotANumber, 0},
        TypedCase{"DecimalBeyondSigned", "9223372036854775808", false, NumberProblem::OutOfRange, 0},
        TypedCase{"DecimalBeyond64Bits", "18446744073709551616", false, NumberProblem::OutOfRange, 0},
        TypedCase{"HexBeyond64Bits", "1FFFFFFFFFFFFFFFF", true, NumberProblem::OutOfRange, 0}),
    [](const ::testing::TestParamInfo<TypedCase>& info) { return std::string(info.param.name); });

// The bounds are inclusive: 0 and 100 pass, "0x65" is 101, and -1 is below 0. Both refusals leave
// value at the 100 read before them.
TEST(TypedNumber, TheFieldsRangeIsKept)
{
    int64_t value = 0;
    EXPECT_EQ(readTypedNumber("0", false, 0, 100, value), NumberProblem::None);
    EXPECT_EQ(readTypedNumber("100", false, 0, 100, value), NumberProblem::None);
    EXPECT_EQ(readTypedNumber("0x65", false, 0, 100, value), NumberProblem::OutOfRange);
    EXPECT_EQ(readTypedNumber("-1", false, 0, 100, value), NumberProblem::OutOfRange);
    EXPECT_EQ(value, 100);
}

// Any value written as the C library writes it, in decimal or as "0x" and
// hexadecimal digits, reads back as that value in either base.
TEST(TypedNumber, ReadsBackWhatTheLibraryWrites)
{
    // Fixed, so a failure replays; printed with it.
    const unsigned seed = 20261214;
    std::mt19937_64 random(seed);
    for (int i = 0; i < 2000; ++i) {
        // The random shift of 0–63 bits spreads values over every width, and the cast makes
        // top-bit values negative.
        const auto value = static_cast<int64_t>(random() >> (random() % 64));
        char digits[32];
        const std::string decimal(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
        // Negating in unsigned arithmetic avoids overflow at int64 min: 0 minus 2^63 as uint64 is
        // 2^63.
        const uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
        // The sign goes before the prefix, so -16 is written "-0x10".
        const std::string hex = std::string(value < 0 ? "-0x" : "0x")
                                + std::string(digits, std::to_chars(digits, digits + sizeof digits, magnitude, 16).ptr);
        for (const std::string& text : {decimal, hex})
            for (bool hexField : {false, true}) {
                if (text == decimal && hexField)
                    continue;  // decimal digits in a hexadecimal field are another number
                int64_t read = 0;
                ASSERT_EQ(readTypedNumber(text, hexField, kMin, kMax, read), NumberProblem::None)
                    << text << " seed " << seed;
                ASSERT_EQ(read, value) << text << " seed " << seed;
            }
    }
}

// scanLeadingInteger reads as far as the digits go. "0x" is taken as a prefix even in base 10,
// giving 4096. "0xg" gives 0 from its leading "0". "-1" wraps to UINT64_MAX. Text with no digit at
// all gives no value.
TEST(TypedNumber, LenientScanStopsAtTheFirstOtherCharacter)
{
    EXPECT_EQ(scanLeadingInteger("0x1000", 10), 4096u);
    EXPECT_EQ(scanLeadingInteger("  12abc", 10), 12u);
    EXPECT_EQ(scanLeadingInteger("0xg", 16), 0u);
    EXPECT_EQ(scanLeadingInteger("-1", 10), UINT64_MAX);
    EXPECT_FALSE(scanLeadingInteger("zz", 16).has_value());
}

// The refusal is the formatted message for the problem, with the typed text in it, and "" when the
// text is accepted. An out-of-range refusal also names the signed quad type.
TEST(TypedNumber, RefusalsAreTheOperationDialogsMessages)
{
    EXPECT_EQ(typedNumberRefusal("abc", false), formatStringId(msg::NotANumber, "abc"));
    EXPECT_EQ(typedNumberRefusal("0x10", false), "");
    EXPECT_EQ(typedNumberRefusal("99999999999999999999", false),
              formatStringId(msg::NumberOutOfRange, "99999999999999999999", loadString(msg::TypeSignedQuad).c_str()));
}

}  // namespace
