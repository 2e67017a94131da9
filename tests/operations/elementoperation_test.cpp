// The element functions of the data operations on chosen values: byte order,
// wrap-around, the divide, shift, rotate and limit rules, the case changes.

// own
#include "operations/operationids.h"
#include "operations/operationtable.h"
#include "tests/operations/hexbytes.h"

// third party
#include <gtest/gtest.h>

using namespace OperationIds;

namespace {

const OperationTable& table() {
    static const OperationTable operations;
    return operations;
}

struct ElementCase {
    const char* name;
    int nameId;
    int typeId;
    bool bigEndian;
    const char* input;    // whole elements
    const char* operand;  // little-endian bytes, padded to 8
    const char* expected;
};

void PrintTo(const ElementCase& c, std::ostream* os) { *os << c.name; }

class ElementOperation : public ::testing::TestWithParam<ElementCase> {};

// Each case runs through applyElement element by element and through
// applyBlock over the whole run; both must give the expected bytes.
TEST_P(ElementOperation, TransformsElements) {
    const ElementCase& c = GetParam();
    const DataOperation* op = table().find(c.nameId, c.typeId);
    ASSERT_NE(op, nullptr);
    const std::vector<uint8_t> operand = operandOf(c.operand);
    const std::vector<uint8_t> input = bytesOf(c.input);
    ASSERT_EQ(input.size() % static_cast<size_t>(op->width()), 0u);

    std::vector<uint8_t> single = input;
    for (size_t i = 0; i < single.size(); i += static_cast<size_t>(op->width())) {
        op->applyElement(single.data() + i, c.bigEndian, operand.data());
    }
    EXPECT_EQ(hexOf(single), hexOf(bytesOf(c.expected)));

    std::vector<uint8_t> block = input;
    op->applyBlock(block.data(), nullptr, 0, nullptr, 0, 0, static_cast<int64_t>(block.size()), c.bigEndian,
                   operand.data());
    EXPECT_EQ(hexOf(block), hexOf(bytesOf(c.expected)));
}

const ElementCase kArithmetic[] = {
    {"AddByteWraps", kAdd, kUnsignedByte, false, "FF 00 7F", "01", "00 01 80"},
    {"AddShortBigEndian", kAdd, kUnsignedShort, true, "00 FF", "01", "01 00"},
    {"AddShortLittleEndian", kAdd, kUnsignedShort, false, "00 FF", "01", "01 FF"},
    {"AddQuadCarriesAcrossBytes", kAdd, kUnsignedQuad, false, "FF FF FF FF FF FF FF 7F", "01", "00 00 00 00 00 00 00 80"},
    {"AddSignedLongOverflowWraps", kAdd, kSignedLong, false, "FF FF FF 7F", "01", "00 00 00 80"},
    {"SubtractByteWraps", kSubtract, kUnsignedByte, false, "00", "01", "FF"},
    {"SubtractSignedQuadBigEndian", kSubtract, kSignedQuad, true, "00 00 00 00 00 00 00 00", "01",
     "FF FF FF FF FF FF FF FF"},
    {"MultiplyUnsignedShortKeepsLowBits", kMultiply, kUnsignedShort, false, "FF FF", "FF FF", "01 00"},
    {"MultiplySignedShortWraps", kMultiply, kSignedShort, false, "FF 7F", "02", "FE FF"},
    {"MultiplySignedQuadMinByMinusOne", kMultiply, kSignedQuad, false, "00 00 00 00 00 00 00 80",
     "FF FF FF FF FF FF FF FF", "00 00 00 00 00 00 00 80"},
    {"AddFloat", kAdd, kFloat, false, "00 00 C0 3F", "00 00 C0 3F", "00 00 40 40"},               // 1.5 + 1.5 = 3
    {"AddDoubleBigEndian", kAdd, kDouble, true, "3F F8 00 00 00 00 00 00", "00 00 00 00 00 00 F8 3F",
     "40 08 00 00 00 00 00 00"},                                                                   // 1.5 + 1.5 = 3
    {"MultiplyFloat", kMultiply, kFloat, false, "00 00 40 40", "00 00 00 C0", "00 00 C0 C0"},     // 3 * -2 = -6
    {"SubtractDouble", kSubtract, kDouble, false, "00 00 00 00 00 00 F0 3F", "00 00 00 00 00 00 F0 3F",
     "00 00 00 00 00 00 00 00"},
};
INSTANTIATE_TEST_SUITE_P(Arithmetic, ElementOperation, ::testing::ValuesIn(kArithmetic),
                         [](const auto& info) { return std::string(info.param.name); });

const ElementCase kDivision[] = {
    {"UnsignedByteFloors", kDivide, kUnsignedByte, false, "F9 07", "02", "7C 03"},
    {"SignedByteTruncatesTowardsZero", kDivide, kSignedByte, false, "F9 07", "02", "FD 03"},
    {"SignedByteByNegative", kDivide, kSignedByte, false, "07 F9", "FE", "FD 03"},
    {"SignedByteMinByMinusOne", kDivide, kSignedByte, false, "80", "FF", "80"},
    {"SignedShortMinByMinusOne", kDivide, kSignedShort, false, "00 80", "FF FF", "00 80"},
    {"SignedLongMinByMinusOne", kDivide, kSignedLong, false, "00 00 00 80", "FF FF FF FF", "00 00 00 80"},
    {"SignedQuadMinByMinusOne", kDivide, kSignedQuad, false, "00 00 00 00 00 00 00 80", "FF FF FF FF FF FF FF FF",
     "00 00 00 00 00 00 00 80"},
    {"SignedLongBigEndian", kDivide, kSignedLong, true, "FF FF FF F6", "02", "FF FF FF FB"},  // -10 / 2
    {"UnsignedQuadLargest", kDivide, kUnsignedQuad, false, "FF FF FF FF FF FF FF FF", "02",
     "FF FF FF FF FF FF FF 7F"},
    {"UnsignedByteModulo", kMod, kUnsignedByte, false, "F9 07", "02", "01 01"},
    {"SignedByteModuloTakesSignOfElement", kMod, kSignedByte, false, "F9 07", "FE", "FF 01"},
    {"SignedByteMinModMinusOne", kMod, kSignedByte, false, "80", "FF", "00"},
    {"SignedLongMinModMinusOne", kMod, kSignedLong, false, "00 00 00 80", "FF FF FF FF", "00 00 00 00"},
    {"SignedQuadMinModMinusOne", kMod, kSignedQuad, false, "00 00 00 00 00 00 00 80", "FF FF FF FF FF FF FF FF",
     "00 00 00 00 00 00 00 00"},
    // A zero divisor is refused by the dialog and the model; should it
    // reach the element function, elements stay as they are.
    {"ZeroDivisorLeavesUnsignedLong", kDivide, kUnsignedLong, false, "0A 00 00 00", "", "0A 00 00 00"},
    {"ZeroDivisorLeavesSignedByte", kDivide, kSignedByte, false, "80 7F", "", "80 7F"},
    {"ZeroModulusLeavesSignedQuad", kMod, kSignedQuad, true, "00 00 00 00 00 00 00 80", "",
     "00 00 00 00 00 00 00 80"},
    {"FloatByZeroIsInfinity", kDivide, kFloat, false, "00 00 80 3F", "", "00 00 80 7F"},
    {"DoubleByZeroIsNegativeInfinity", kDivide, kDouble, false, "00 00 00 00 00 00 F0 BF", "",
     "00 00 00 00 00 00 F0 FF"},
};
INSTANTIATE_TEST_SUITE_P(Division, ElementOperation, ::testing::ValuesIn(kDivision),
                         [](const auto& info) { return std::string(info.param.name); });

const ElementCase kBitwise[] = {
    {"XorLongLittleEndian", kXor, kUnsignedLong, false, "00 00 00 00", "FF", "FF 00 00 00"},
    {"XorLongBigEndian", kXor, kUnsignedLong, true, "00 00 00 00", "FF", "00 00 00 FF"},
    {"AndShortBigEndian", kAnd, kUnsignedShort, true, "12 34", "0F 00", "00 04"},
    {"OrQuad", kOr, kUnsignedQuad, false, "00 00 00 00 00 00 00 00", "01 02 03 04 05 06 07 08",
     "01 02 03 04 05 06 07 08"},
    {"InvertBits", kInvertBits, kUnsignedByte, false, "55 00", "", "AA FF"},
    {"RotateLeftByte", kRotateLeft, kUnsignedByte, false, "85", "01", "0B"},
    {"RotateRightByte", kRotateRight, kUnsignedByte, false, "85", "01", "C2"},
    {"RotateByteByEightIsIdentity", kRotateLeft, kUnsignedByte, false, "85", "08", "85"},
    {"RotateRightByteByNine", kRotateRight, kUnsignedByte, false, "85", "09", "C2"},
    {"RotateShortCountModuloSixteen", kRotateLeft, kUnsignedShort, false, "01 80", "11", "03 00"},
    {"RotateLongBigEndian", kRotateRight, kUnsignedLong, true, "00 00 00 01", "01", "80 00 00 00"},
    {"RotateQuadBy255", kRotateLeft, kUnsignedQuad, false, "01 00 00 00 00 00 00 00", "FF",
     "00 00 00 00 00 00 00 80"},
    {"ShiftLeftByteByEightIsZero", kShiftLeft, kUnsignedByte, false, "FF", "08", "00"},
    {"ShiftLeftByteBySeven", kShiftLeft, kUnsignedByte, false, "FF", "07", "80"},
    {"ShiftLeftByteCountModulo32", kShiftLeft, kUnsignedByte, false, "01", "21", "02"},
    {"ShiftLeftShortBySixteenIsZero", kShiftLeft, kUnsignedShort, false, "FF FF", "10", "00 00"},
    {"ShiftLeftShortBy31IsZero", kShiftLeft, kUnsignedShort, false, "FF FF", "1F", "00 00"},
    {"ShiftLeftLongBy33ShiftsByOne", kShiftLeft, kUnsignedLong, false, "01 00 00 00", "21", "02 00 00 00"},
    {"ShiftLeftLongBy32IsIdentity", kShiftLeft, kUnsignedLong, false, "01 00 00 00", "20", "01 00 00 00"},
    {"ShiftLeftQuadBy63", kShiftLeft, kUnsignedQuad, false, "01 00 00 00 00 00 00 00", "3F",
     "00 00 00 00 00 00 00 80"},
    {"ShiftLeftQuadBy64IsZero", kShiftLeft, kUnsignedQuad, false, "01 00 00 00 00 00 00 00", "40",
     "00 00 00 00 00 00 00 00"},
    {"ShiftLeftQuadBy65IsZero", kShiftLeft, kUnsignedQuad, false, "01 00 00 00 00 00 00 00", "41",
     "00 00 00 00 00 00 00 00"},
    {"ShiftRightFillsZeros", kShiftRight, kUnsignedLong, false, "00 00 00 80", "01", "00 00 00 40"},
    {"ShiftRightShortBigEndian", kShiftRight, kUnsignedShort, true, "80 00", "04", "08 00"},
    {"ShiftRightQuadBy255IsZero", kShiftRight, kUnsignedQuad, false, "FF FF FF FF FF FF FF FF", "FF",
     "00 00 00 00 00 00 00 00"},
    {"ByteSwapShort", kByteSwap, kUnsignedShort, false, "55 AA", "", "AA 55"},
    {"ByteSwapShortIgnoresByteOrder", kByteSwap, kUnsignedShort, true, "55 AA", "", "AA 55"},
    {"ByteSwapLongBigEndian", kByteSwap, kUnsignedLong, true, "11 22 33 44", "", "44 33 22 11"},
    {"ByteSwapQuad", kByteSwap, kUnsignedQuad, false, "01 02 03 04 05 06 07 08", "", "08 07 06 05 04 03 02 01"},
};
INSTANTIATE_TEST_SUITE_P(Bitwise, ElementOperation, ::testing::ValuesIn(kBitwise),
                         [](const auto& info) { return std::string(info.param.name); });

const ElementCase kSignAndLimits[] = {
    {"ChangeSignSignedByteMinStays", kChangeSign, kSignedByte, false, "80 01", "", "80 FF"},
    {"ChangeSignSignedQuadMinStays", kChangeSign, kSignedQuad, false, "00 00 00 00 00 00 00 80", "",
     "00 00 00 00 00 00 00 80"},
    {"ChangeSignSignedShortBigEndian", kChangeSign, kSignedShort, true, "00 01", "", "FF FF"},
    {"ChangeSignFloatZero", kChangeSign, kFloat, false, "00 00 00 00", "", "00 00 00 80"},
    {"ChangeSignDoubleBigEndian", kChangeSign, kDouble, true, "3F F0 00 00 00 00 00 00", "",
     "BF F0 00 00 00 00 00 00"},
    {"UpperLimitSignedKeepsNegative", kUpperLimit, kSignedByte, false, "FB 65 64", "64", "FB 64 64"},
    {"UpperLimitUnsignedCapsLarge", kUpperLimit, kUnsignedByte, false, "FB 63", "64", "64 63"},
    {"UpperLimitSignedLongBigEndian", kUpperLimit, kSignedLong, true, "00 00 01 00 FF FF FF FF", "FF",
     "00 00 00 FF FF FF FF FF"},
    {"LowerLimitSigned", kLowerLimit, kSignedByte, false, "80 05", "00", "00 05"},
    {"LowerLimitUnsignedQuad", kLowerLimit, kUnsignedQuad, false, "05 00 00 00 00 00 00 00", "10",
     "10 00 00 00 00 00 00 00"},
    // 2.0 limits: 3.0 capped, NaN stays, -inf stays.
    {"UpperLimitFloatKeepsNaN", kUpperLimit, kFloat, false, "00 00 40 40 00 00 C0 7F 00 00 80 FF", "00 00 00 40",
     "00 00 00 40 00 00 C0 7F 00 00 80 FF"},
    // 2.0 limits: 1.0 raised, NaN replaced, 3.0 stays.
    {"LowerLimitFloatReplacesNaN", kLowerLimit, kFloat, false, "00 00 80 3F 00 00 C0 7F 00 00 40 40",
     "00 00 00 40", "00 00 00 40 00 00 00 40 00 00 40 40"},
    {"UpperLimitNaNLimitChangesNothing", kUpperLimit, kDouble, false, "00 00 00 00 00 00 F0 3F",
     "00 00 00 00 00 00 F8 7F", "00 00 00 00 00 00 F0 3F"},
    {"LowerLimitNaNLimitReplacesOnlyNaN", kLowerLimit, kDouble, false,
     "00 00 00 00 00 00 F0 3F 00 00 00 00 00 00 F8 FF", "00 00 00 00 00 00 F8 7F",
     "00 00 00 00 00 00 F0 3F 00 00 00 00 00 00 F8 7F"},
};
INSTANTIATE_TEST_SUITE_P(SignAndLimits, ElementOperation, ::testing::ValuesIn(kSignAndLimits),
                         [](const auto& info) { return std::string(info.param.name); });

// "Test" and the letter borders @ [ ` { ; 81 61 stands for a double-byte
// character whose second byte is a letter: every byte is treated alone.
const ElementCase kCase[] = {
    {"UpperCase", kUpperCase, kUnsignedByte, false, "54 65 73 74 40 5B 60 7B 81 61", "",
     "54 45 53 54 40 5B 60 7B 81 41"},
    {"LowerCase", kLowerCase, kUnsignedByte, false, "54 65 73 74 40 5B 60 7B 81 41", "",
     "74 65 73 74 40 5B 60 7B 81 61"},
    {"InvertCase", kInvertCase, kUnsignedByte, false, "54 65 73 74 41 5A 61 7A 40 5B 60 7B", "",
     "74 45 53 54 61 7A 41 5A 40 5B 60 7B"},
};
INSTANTIATE_TEST_SUITE_P(Case, ElementOperation, ::testing::ValuesIn(kCase),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
