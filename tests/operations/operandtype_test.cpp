// The operand converters: reading text in either base the way formatted
// scanning does, writing it back for the kind, and the stored bytes.

// own
#include "operations/operandtype.h"
#include "resources/stringtable.h"
#include "tests/operations/hexbytes.h"

// third party
#include <gtest/gtest.h>

namespace {

using K = OperandKind;

// One case fixes, for a single input text, both rewritten texts and all eight stored bytes.
struct TextCase {
    const char* name;
    OperandKind kind;
    const char* text;
    bool hex;               // base the text is read in
    const char* sameBase;   // normalise(text, hex)
    const char* otherBase;  // convertBase(text, hex)
    const char* stored;     // parse(text, hex): all 8 bytes
};

void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }

class OperandText : public ::testing::TestWithParam<TextCase> {};

TEST_P(OperandText, NormalisesConvertsAndStores) {
    const TextCase& c = GetParam();
    // of is called per case and its kind is checked, so each kind must map to a converter
    // reporting that same kind.
    const OperandType& type = OperandType::of(c.kind);
    EXPECT_EQ(type.kind(), c.kind);
    EXPECT_EQ(type.normalise(c.text, c.hex), c.sameBase);
    EXPECT_EQ(type.convertBase(c.text, c.hex), c.otherBase);
    uint8_t operand[8];
    // Every expected stored value has zeros in its unused bytes, so a parse that left any 0xCC
    // behind would fail the comparison.
    std::fill(operand, operand + 8, 0xCC);  // parse must write all 8 bytes
    type.parse(c.text, c.hex, operand);
    EXPECT_EQ(hexOf(operand, 8), hexOf(bytesOf(c.stored)));
}

// Decimal input wraps modulo 2^bits: "300" as a byte is 300 - 256 = 44 = 0x2C, and "70000" as a
// short is 4464 = 0x1170, stored 70 11. Hex input keeps the low digits ("1ff" gives FF). A "0x"
// prefix is taken in both bases, and one with no digits gives 0. A sign must be directly followed
// by digits. Hex output is padded to the type's width, but quads only to eight digits. Signed
// kinds show the wrapped value: 200 gives -56.
const TextCase kIntegers[] = {
    {"ByteKeepsLowBits", K::UnsignedByte, "300", false, "44", "2C", "2C 00 00 00 00 00 00 00"},
    {"ByteToHex", K::UnsignedByte, "255", false, "255", "FF", "FF 00 00 00 00 00 00 00"},
    {"ByteFromHex", K::UnsignedByte, "ff", true, "FF", "255", "FF 00 00 00 00 00 00 00"},
    {"ByteNegativeDecimal", K::UnsignedByte, "-1", false, "255", "FF", "FF 00 00 00 00 00 00 00"},
    {"ByteHexTooLong", K::UnsignedByte, "1ff", true, "FF", "255", "FF 00 00 00 00 00 00 00"},
    {"ByteHexPrefix", K::UnsignedByte, "0x1A", true, "1A", "26", "1A 00 00 00 00 00 00 00"},
    {"ByteHexPrefixWithoutDigits", K::UnsignedByte, "0xg", true, "00", "0", "00 00 00 00 00 00 00 00"},
    // "0x" means hexadecimal in the decimal base too.
    {"ByteHexPrefixInDecimal", K::UnsignedByte, "0x1A", false, "26", "1A", "1A 00 00 00 00 00 00 00"},
    {"LongHexPrefixInDecimal", K::UnsignedLong, "0X10000", false, "65536", "00010000", "00 00 01 00 00 00 00 00"},
    {"LeadingBlanksSkipped", K::UnsignedByte, " \t 12", false, "12", "0C", "0C 00 00 00 00 00 00 00"},
    {"StopsAtFirstNonDigit", K::UnsignedByte, "12abc", false, "12", "0C", "0C 00 00 00 00 00 00 00"},
    {"HexStopsAtFirstNonDigit", K::UnsignedByte, "1g2", true, "01", "1", "01 00 00 00 00 00 00 00"},
    {"NoDigitsIsZero", K::UnsignedByte, "abc", false, "0", "00", "00 00 00 00 00 00 00 00"},
    {"BlankAfterSignIsZero", K::UnsignedLong, "- 5", false, "0", "00000000", "00 00 00 00 00 00 00 00"},
    {"ShortKeepsLowBits", K::UnsignedShort, "70000", false, "4464", "1170", "70 11 00 00 00 00 00 00"},
    {"ShortHexPadsToFour", K::UnsignedShort, "1", true, "0001", "1", "01 00 00 00 00 00 00 00"},
    {"LongHexPadsToEight", K::UnsignedLong, "1", true, "00000001", "1", "01 00 00 00 00 00 00 00"},
    {"LongLargest", K::UnsignedLong, "4294967295", false, "4294967295", "FFFFFFFF", "FF FF FF FF 00 00 00 00"},
    {"LongMinusOne", K::UnsignedLong, "-1", false, "4294967295", "FFFFFFFF", "FF FF FF FF 00 00 00 00"},
    {"LongWrapsBeyond32Bits", K::UnsignedLong, "4294967296", false, "0", "00000000", "00 00 00 00 00 00 00 00"},
    {"QuadHexPadsToEightOnly", K::UnsignedQuad, "1", true, "00000001", "1", "01 00 00 00 00 00 00 00"},
    {"QuadLargest", K::UnsignedQuad, "18446744073709551615", false, "18446744073709551615", "FFFFFFFFFFFFFFFF",
     "FF FF FF FF FF FF FF FF"},
    {"QuadFullHex", K::UnsignedQuad, "123456789abcdef0", true, "123456789ABCDEF0", "1311768467463790320",
     "F0 DE BC 9A 78 56 34 12"},
    {"SignedByteWrapsToNegative", K::SignedByte, "200", false, "-56", "C8", "C8 00 00 00 00 00 00 00"},
    {"SignedByteFromHex", K::SignedByte, "80", true, "80", "-128", "80 00 00 00 00 00 00 00"},
    {"SignedByteMinusOne", K::SignedByte, "-1", false, "-1", "FF", "FF 00 00 00 00 00 00 00"},
    {"SignedShortMinusTwo", K::SignedShort, "-2", false, "-2", "FFFE", "FE FF 00 00 00 00 00 00"},
    {"SignedLongFromHex", K::SignedLong, "80000000", true, "80000000", "-2147483648", "00 00 00 80 00 00 00 00"},
    {"SignedLongPlusSign", K::SignedLong, "+42", false, "42", "0000002A", "2A 00 00 00 00 00 00 00"},
    {"SignedQuadSmallest", K::SignedQuad, "8000000000000000", true, "8000000000000000", "-9223372036854775808",
     "00 00 00 00 00 00 00 80"},
    {"SignedQuadMinusOne", K::SignedQuad, "-1", false, "-1", "FFFFFFFFFFFFFFFF", "FF FF FF FF FF FF FF FF"},
};
// Test names come from the name field of each case.
INSTANTIATE_TEST_SUITE_P(Integers, OperandText, ::testing::ValuesIn(kIntegers),
                         [](const auto& info) { return std::string(info.param.name); });

// Decimal text is a value, printed with six decimals, that overflows to inf and underflows to a
// signed zero. Hex text is the raw IEEE bit pattern, stored little-endian. Rounding shows the
// widths: 0.1 gives 3DCCCCCD as a float but keeps 3FB999999999999A as a double, and 16777217 =
// 2^24 + 1 is exact only as a double. Double patterns, like quads, pad only to eight digits.
const TextCase kFloating[] = {
    {"FloatToPattern", K::Float, "1.5", false, "1.500000", "3FC00000", "00 00 C0 3F 00 00 00 00"},
    {"FloatFromPattern", K::Float, "3FC00000", true, "3FC00000", "1.500000", "00 00 C0 3F 00 00 00 00"},
    {"FloatPatternPadsToEight", K::Float, "1", true, "00000001", "0.000000", "01 00 00 00 00 00 00 00"},
    {"FloatStopsAtFirstNonNumber", K::Float, " 2.5xyz", false, "2.500000", "40200000", "00 00 20 40 00 00 00 00"},
    {"FloatNoNumberIsZero", K::Float, "abc", false, "0.000000", "00000000", "00 00 00 00 00 00 00 00"},
    {"FloatNegativeZero", K::Float, "-0", false, "-0.000000", "80000000", "00 00 00 80 00 00 00 00"},
    {"FloatExponentWithoutDigits", K::Float, "1e", false, "1.000000", "3F800000", "00 00 80 3F 00 00 00 00"},
    {"FloatExponent", K::Float, "-2.5e2", false, "-250.000000", "C37A0000", "00 00 7A C3 00 00 00 00"},
    {"FloatPointFirst", K::Float, ".5", false, "0.500000", "3F000000", "00 00 00 3F 00 00 00 00"},
    {"FloatTooLargeIsInfinity", K::Float, "1e40", false, "inf", "7F800000", "00 00 80 7F 00 00 00 00"},
    {"FloatTooSmallIsZero", K::Float, "-1e-50", false, "-0.000000", "80000000", "00 00 00 80 00 00 00 00"},
    {"FloatNaNPattern", K::Float, "7FC00000", true, "7FC00000", "nan", "00 00 C0 7F 00 00 00 00"},
    {"FloatSingleRounding", K::Float, "0.1", false, "0.100000", "3DCCCCCD", "CD CC CC 3D 00 00 00 00"},
    {"DoubleToPattern", K::Double, "1.5", false, "1.500000", "3FF8000000000000", "00 00 00 00 00 00 F8 3F"},
    {"DoubleKeepsDoublePrecision", K::Double, "0.1", false, "0.100000", "3FB999999999999A",
     "9A 99 99 99 99 99 B9 3F"},
    {"DoubleBeyondSinglePrecision", K::Double, "16777217", false, "16777217.000000", "4170000010000000",
     "00 00 00 10 00 00 70 41"},
    {"DoubleFromPattern", K::Double, "c000000000000000", true, "C000000000000000", "-2.000000",
     "00 00 00 00 00 00 00 C0"},
    {"DoublePatternPadsToEight", K::Double, "7", true, "00000007", "0.000000", "07 00 00 00 00 00 00 00"},
    {"DoubleTooLargeIsInfinity", K::Double, "-1e400", false, "-inf", "FFF0000000000000", "00 00 00 00 00 00 F0 FF"},
    {"DoubleTooSmallIsZero", K::Double, "1e-400", false, "0.000000", "00000000", "00 00 00 00 00 00 00 00"},
    {"DoubleInfinityText", K::Double, "Infinity", false, "inf", "7FF0000000000000", "00 00 00 00 00 00 F0 7F"},
};
INSTANTIATE_TEST_SUITE_P(Floating, OperandText, ::testing::ValuesIn(kFloating),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(OperandType, EveryKindButNoneHasAnOperandOfItsSize) {
    // The loop casts 0 to 9 to kinds, so kinds 0 to 9 must be, in order, the four unsigned, the
    // four signed, float and double, with None outside that range.
    const int sizes[] = {1, 2, 4, 8, 1, 2, 4, 8, 4, 8};
    for (int i = 0; i < 10; ++i) {
        const OperandType& type = OperandType::of(static_cast<OperandKind>(i));
        EXPECT_TRUE(type.hasOperand()) << i;
        EXPECT_EQ(type.byteCount(), sizes[i]) << i;
    }
}

TEST(OperandType, NoneHasNoOperandAndNoText) {
    const OperandType& none = OperandType::of(OperandKind::None);
    EXPECT_FALSE(none.hasOperand());
    EXPECT_EQ(none.byteCount(), 0);
    EXPECT_EQ(none.normalise("12", false), "");
    EXPECT_EQ(none.convertBase("12", true), "");
    uint8_t operand[8];
    std::fill(operand, operand + 8, 0xCC);
    // Even the kind without an operand must clear all eight bytes on parse.
    none.parse("12", false, operand);
    EXPECT_EQ(hexOf(operand, 8), "00 00 00 00 00 00 00 00");
}

// What the operation takes when confirmed: the whole text must be a value
// of the kind; junk and values it cannot hold are refused with the reason.
struct ProblemCase {
    // A case for problem, which checks the whole text, unlike parse, which stops at the first
    // non-digit.
    const char* name;
    OperandKind kind;
    const char* text;
    bool hex;
    int message;  // 0 accepted, else the string id of the reason
};

void PrintTo(const ProblemCase& c, std::ostream* os) { *os << c.name; }

class OperandProblem : public ::testing::TestWithParam<ProblemCase> {};

// Only the not-a-number reason is compared exactly. Range reasons are only told apart from it
// here, because their text also names the element type, checked in OutOfRangeNamesTheElementType.
TEST_P(OperandProblem, AcceptedOrRefusedWithTheReason) {
    const ProblemCase& c = GetParam();
    const std::string problem = OperandType::of(c.kind).problem(c.text, c.hex);
    if (c.message == 0) {
        EXPECT_EQ(problem, "");
        return;
    }
    // Every refusal quotes the refused text.
    EXPECT_NE(problem.find(c.text), std::string::npos) << problem;
    if (c.message == msg::NotANumber) {
        EXPECT_EQ(problem, formatStringId(msg::NotANumber, c.text));
    } else {
        EXPECT_NE(problem, formatStringId(msg::NotANumber, c.text));
    }
}

TEST(OperandProblem, OutOfRangeNamesTheElementType) {
    // The type name in the message is loaded from the string table, so the expected text follows
    // the current UI language.
    EXPECT_EQ(OperandType::of(K::UnsignedByte).problem("300", false),
              formatStringId(msg::NumberOutOfRange, "300", loadString(msg::TypeUnsignedByte).c_str()));
    EXPECT_EQ(OperandType::of(K::Double).problem("1e400", false),
              formatStringId(msg::NumberOutOfRange, "1e400", loadString(msg::TypeDouble).c_str()));
}

// Junk that parse would stop at is refused: "12abc" stores 12 but is not a number here. Values
// parse would wrap are refused too: "300" stores 44 but is out of range. "-1" is still accepted
// for an unsigned byte. "0x100" in decimal is 256, too large for a byte. A full 16-digit hex
// pattern fits a signed quad, while 18446744073709551616 = 2^64 does not. Empty text counts as not
// a number.
INSTANTIATE_TEST_SUITE_P(
    Cases, OperandProblem,
    ::testing::Values(ProblemCase{"ByteValue", K::UnsignedByte, "255", false, 0},
                      ProblemCase{"ByteMinusOne", K::UnsignedByte, "-1", false, 0},
                      ProblemCase{"ByteHex", K::UnsignedByte, "ff", true, 0},
                      ProblemCase{"ByteHexPrefix", K::UnsignedByte, "0x1A", true, 0},
                      ProblemCase{"ByteHexPrefixInDecimal", K::UnsignedByte, "0x1A", false, 0},
                      ProblemCase{"ByteHexPrefixInDecimalTooLarge", K::UnsignedByte, "0x100", false, msg::NumberOutOfRange},
                      ProblemCase{"ByteLetters", K::UnsignedByte, "abc", false, msg::NotANumber},
                      ProblemCase{"ByteTooLarge", K::UnsignedByte, "300", false, msg::NumberOutOfRange},
                      ProblemCase{"ByteHexTooLong", K::UnsignedByte, "1ff", true, msg::NumberOutOfRange},
                      ProblemCase{"ByteFarTooLarge", K::UnsignedByte, "99999999999999999999999", false, msg::NumberOutOfRange},
                      ProblemCase{"ShortJunk", K::SignedShort, "12abc", false, msg::NotANumber},
                      ProblemCase{"QuadLargest", K::UnsignedQuad, "18446744073709551615", false, 0},
                      ProblemCase{"QuadHexLargest", K::SignedQuad, "FFFFFFFFFFFFFFFF", true, 0},
                      ProblemCase{"QuadTooLarge", K::SignedQuad, "18446744073709551616", false, msg::NumberOutOfRange},
                      ProblemCase{"FloatValue", K::Float, "1.5", false, 0},
                      ProblemCase{"FloatInfinity", K::Float, "-inf", false, 0},
                      ProblemCase{"FloatBitPattern", K::Float, "3FC00000", true, 0},
                      ProblemCase{"FloatBitPatternTooLong", K::Float, "13FC00000", true, msg::NumberOutOfRange},
                      ProblemCase{"FloatTooLarge", K::Float, "1e39", false, msg::NumberOutOfRange},
                      ProblemCase{"DoubleJunk", K::Double, "1.5.2", false, msg::NotANumber},
                      ProblemCase{"DoubleEmpty", K::Double, "", false, msg::NotANumber}),
    [](const ::testing::TestParamInfo<ProblemCase>& info) { return std::string(info.param.name); });

TEST(OperandProblem, NoOperandTakesAnything) {
    // With kind None nothing is read, so any text, including junk, raises no problem.
    EXPECT_EQ(OperandType::of(K::None).problem("junk", false), "");
}

TEST(OperandProblem, AnAcceptedTextIsStoredAsItsValue) {
    uint8_t operand[8];
    const OperandType& type = OperandType::of(K::SignedLong);
    ASSERT_EQ(type.problem("-2", false), "");
    type.parse("-2", false, operand);
    // -2 is stored in two's complement across the four bytes of a long, and the upper four operand
    // bytes stay zero.
    EXPECT_EQ(hexOf(operand, 8), "FE FF FF FF 00 00 00 00");
}

}  // namespace
