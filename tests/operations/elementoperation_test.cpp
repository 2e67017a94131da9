// The element functions of the data operations on chosen values: byte order,
// wrap-around, the divide, shift, rotate and limit rules, the case changes.

// own
#include "operations/operationtable.h"
#include "resources/messageids.h"
#include "tests/operations/hexbytes.h"

// third party
#include <gtest/gtest.h>

using namespace msg;

namespace {

// One OperationTable is built on the first call and shared by every test in this file;
// initialisation of a function-local static is thread-safe in C++11.
const OperationTable& table() {
    static const OperationTable operations;
    return operations;
}

// One case for the element functions. The operand bytes are read little-endian even when bigEndian
// is set; bigEndian applies only to the input elements, as AddDoubleBigEndian shows.
struct ElementCase {
    const char* name;
    int nameId;
    int typeId;
    bool bigEndian;
    const char* input;    // whole elements
    const char* operand;  // little-endian bytes, padded to 8
    const char* expected;
};

// gtest uses this PrintTo, found by argument-dependent lookup, so failure messages show only the
// case name instead of the struct's raw bytes.
void PrintTo(const ElementCase& c, std::ostream* os) { *os << c.name; }

// Parameterised fixture shared by the five case arrays instantiated below.
class ElementOperation : public ::testing::TestWithParam<ElementCase> {};

// Each case runs through applyElement element by element and through
// applyBlock over the whole run; both must give the expected bytes.
TEST_P(ElementOperation, TransformsElements) {
    const ElementCase& c = GetParam();
    // find gives nullptr when no operation is registered for this name and type pair; the ASSERT
    // then ends the case before the pointer is used.
    const DataOperation* op = table().find(c.nameId, c.typeId);
    ASSERT_NE(op, nullptr);
    const std::vector<uint8_t> operand = operandOf(c.operand);
    const std::vector<uint8_t> input = bytesOf(c.input);
    // If the input were not a whole number of elements, the loop below would hand applyElement a
    // partial element that runs past the vector's end.
    ASSERT_EQ(input.size() % static_cast<size_t>(op->width()), 0u);

    std::vector<uint8_t> single = input;
    for (size_t i = 0; i < single.size(); i += static_cast<size_t>(op->width())) {
        op->applyElement(single.data() + i, c.bigEndian, operand.data());
    }
    EXPECT_EQ(hexOf(single), hexOf(bytesOf(c.expected)));

    std::vector<uint8_t> block = input;
    // With no context, offset 0 and the whole buffer as the range, the buffer starts at the range
    // start and holds only whole elements, so no element is cut. This checks that the block path
    // agrees with the element path.
    op->applyBlock(block.data(), nullptr, 0, nullptr, 0, 0, static_cast<int64_t>(block.size()), c.bigEndian,
                   operand.data());
    EXPECT_EQ(hexOf(block), hexOf(bytesOf(c.expected)));
}

// Integer results wrap modulo the element width. Examples: FF + 1 in a byte is 00. The bytes 00 FF
// big-endian are 0x00FF, and adding 1 gives 0x0100, written 01 00. Read little-endian they are
// 0xFF00, and adding 1 gives 0xFF01, written 01 FF. 0xFFFF * 0xFFFF = 0xFFFE0001 keeps 0x0001.
// 0x7FFF * 2 gives 0xFFFE. The signed minimum times -1 stays the minimum.
const ElementCase kArithmetic[] = {
    {"AddByteWraps", OperationAdd, TypeUnsignedByte, false, "FF 00 7F", "01", "00 01 80"},
    {"AddShortBigEndian", OperationAdd, TypeUnsignedShort, true, "00 FF", "01", "01 00"},
    {"AddShortLittleEndian", OperationAdd, TypeUnsignedShort, false, "00 FF", "01", "01 FF"},
    {"AddQuadCarriesAcrossBytes", OperationAdd, TypeUnsignedQuad, false, "FF FF FF FF FF FF FF 7F", "01",
     "00 00 00 00 00 00 00 80"},
    {"AddSignedLongOverflowWraps", OperationAdd, TypeSignedLong, false, "FF FF FF 7F", "01", "00 00 00 80"},
    {"SubtractByteWraps", OperationSubtract, TypeUnsignedByte, false, "00", "01", "FF"},
    {"SubtractSignedQuadBigEndian", OperationSubtract, TypeSignedQuad, true, "00 00 00 00 00 00 00 00", "01",
     "FF FF FF FF FF FF FF FF"},
    {"MultiplyUnsignedShortKeepsLowBits", OperationMultiply, TypeUnsignedShort, false, "FF FF", "FF FF", "01 00"},
    {"MultiplySignedShortWraps", OperationMultiply, TypeSignedShort, false, "FF 7F", "02", "FE FF"},
    {"MultiplySignedQuadMinByMinusOne", OperationMultiply, TypeSignedQuad, false, "00 00 00 00 00 00 00 80",
     "FF FF FF FF FF FF FF FF", "00 00 00 00 00 00 00 80"},
    {"AddFloat", OperationAdd, TypeFloat, false, "00 00 C0 3F", "00 00 C0 3F", "00 00 40 40"},               // 1.5 + 1.5 = 3
    {"AddDoubleBigEndian", OperationAdd, TypeDouble, true, "3F F8 00 00 00 00 00 00", "00 00 00 00 00 00 F8 3F",
     "40 08 00 00 00 00 00 00"},                                                                   // 1.5 + 1.5 = 3
    {"MultiplyFloat", OperationMultiply, TypeFloat, false, "00 00 40 40", "00 00 00 C0", "00 00 C0 C0"},     // 3 * -2 = -6
    {"SubtractDouble", OperationSubtract, TypeDouble, false, "00 00 00 00 00 00 F0 3F", "00 00 00 00 00 00 F0 3F",
     "00 00 00 00 00 00 00 00"},
};
// The lambda names each test after its case, so names within an array must be unique and use only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Arithmetic, ElementOperation, ::testing::ValuesIn(kArithmetic),
                         [](const auto& info) { return std::string(info.param.name); });

// Unsigned F9 is 249, and 249 / 2 = 124 = 7C. Signed F9 is -7, and -7 / 2 truncates to -3 = FD. 7
// / -2 is also -3, and -7 / -2 is 3. The signed minimum divided by -1 stays the minimum, and its
// remainder is 0. A remainder takes the element's sign: -7 mod -2 = -1 = FF. An empty operand is
// all zero bytes. An integer element divided by zero is left unchanged, while a float 1.0 / 0
// gives +infinity (7F800000) and -1.0 gives -infinity.
const ElementCase kDivision[] = {
    {"UnsignedByteFloors", OperationDivide, TypeUnsignedByte, false, "F9 07", "02", "7C 03"},
    {"SignedByteTruncatesTowardsZero", OperationDivide, TypeSignedByte, false, "F9 07", "02", "FD 03"},
    {"SignedByteByNegative", OperationDivide, TypeSignedByte, false, "07 F9", "FE", "FD 03"},
    {"SignedByteMinByMinusOne", OperationDivide, TypeSignedByte, false, "80", "FF", "80"},
    {"SignedShortMinByMinusOne", OperationDivide, TypeSignedShort, false, "00 80", "FF FF", "00 80"},
    {"SignedLongMinByMinusOne", OperationDivide, TypeSignedLong, false, "00 00 00 80", "FF FF FF FF", "00 00 00 80"},
    {"SignedQuadMinByMinusOne", OperationDivide, TypeSignedQuad, false, "00 00 00 00 00 00 00 80", "FF FF FF FF FF FF FF FF",
     "00 00 00 00 00 00 00 80"},
    {"SignedLongBigEndian", OperationDivide, TypeSignedLong, true, "FF FF FF F6", "02", "FF FF FF FB"},  // -10 / 2
    {"UnsignedQuadLargest", OperationDivide, TypeUnsignedQuad, false, "FF FF FF FF FF FF FF FF", "02",
     "FF FF FF FF FF FF FF 7F"},
    {"UnsignedByteModulo", OperationMod, TypeUnsignedByte, false, "F9 07", "02", "01 01"},
    {"SignedByteModuloTakesSignOfElement", OperationMod, TypeSignedByte, false, "F9 07", "FE", "FF 01"},
    {"SignedByteMinModMinusOne", OperationMod, TypeSignedByte, false, "80", "FF", "00"},
    {"SignedLongMinModMinusOne", OperationMod, TypeSignedLong, false, "00 00 00 80", "FF FF FF FF", "00 00 00 00"},
    {"SignedQuadMinModMinusOne", OperationMod, TypeSignedQuad, false, "00 00 00 00 00 00 00 80", "FF FF FF FF FF FF FF FF",
     "00 00 00 00 00 00 00 00"},
    // A zero divisor is refused by the dialog and the model; should it
    // reach the element function, elements stay as they are.
    {"ZeroDivisorLeavesUnsignedLong", OperationDivide, TypeUnsignedLong, false, "0A 00 00 00", "", "0A 00 00 00"},
    {"ZeroDivisorLeavesSignedByte", OperationDivide, TypeSignedByte, false, "80 7F", "", "80 7F"},
    {"ZeroModulusLeavesSignedQuad", OperationMod, TypeSignedQuad, true, "00 00 00 00 00 00 00 80", "",
     "00 00 00 00 00 00 00 80"},
    {"FloatByZeroIsInfinity", OperationDivide, TypeFloat, false, "00 00 80 3F", "", "00 00 80 7F"},
    {"DoubleByZeroIsNegativeInfinity", OperationDivide, TypeDouble, false, "00 00 00 00 00 00 F0 BF", "",
     "00 00 00 00 00 00 F0 FF"},
};
INSTANTIATE_TEST_SUITE_P(Division, ElementOperation, ::testing::ValuesIn(kDivision),
                         [](const auto& info) { return std::string(info.param.name); });

// XOR with operand 0xFF changes the low-order byte, which comes first little-endian and last
// big-endian. AND of 0x1234 with 0x000F gives 0x0004. Rotate counts wrap at the width: 0x85 =
// 10000101 rotated left 1 is 0x0B and right 1 is 0xC2, so 8 is identity and 9 acts as 1. A short
// rotated by 17 moves 1 bit, and a quad rotated by 255 moves 63. For byte, short and long shifts,
// the count is reduced modulo 32, so 33 shifts a long by 1 and 32 leaves it unchanged, while 8 to
// 31 empty a byte or short. Quad shifts of 64 or more give zero. Byte swap ignores the byte-order
// flag.
const ElementCase kBitwise[] = {
    {"XorLongLittleEndian", OperationXor, TypeUnsignedLong, false, "00 00 00 00", "FF", "FF 00 00 00"},
    {"XorLongBigEndian", OperationXor, TypeUnsignedLong, true, "00 00 00 00", "FF", "00 00 00 FF"},
    {"AndShortBigEndian", OperationAnd, TypeUnsignedShort, true, "12 34", "0F 00", "00 04"},
    {"OrQuad", OperationOr, TypeUnsignedQuad, false, "00 00 00 00 00 00 00 00", "01 02 03 04 05 06 07 08",
     "01 02 03 04 05 06 07 08"},
    {"InvertBits", OperationInvertBits, TypeUnsignedByte, false, "55 00", "", "AA FF"},
    {"RotateLeftByte", OperationRotateLeft, TypeUnsignedByte, false, "85", "01", "0B"},
    {"RotateRightByte", OperationRotateRight, TypeUnsignedByte, false, "85", "01", "C2"},
    {"RotateByteByEightIsIdentity", OperationRotateLeft, TypeUnsignedByte, false, "85", "08", "85"},
    {"RotateRightByteByNine", OperationRotateRight, TypeUnsignedByte, false, "85", "09", "C2"},
    {"RotateShortCountModuloSixteen", OperationRotateLeft, TypeUnsignedShort, false, "01 80", "11", "03 00"},
    {"RotateLongBigEndian", OperationRotateRight, TypeUnsignedLong, true, "00 00 00 01", "01", "80 00 00 00"},
    {"RotateQuadBy255", OperationRotateLeft, TypeUnsignedQuad, false, "01 00 00 00 00 00 00 00", "FF",
     "00 00 00 00 00 00 00 80"},
    {"ShiftLeftByteByEightIsZero", OperationShiftLeft, TypeUnsignedByte, false, "FF", "08", "00"},
    {"ShiftLeftByteBySeven", OperationShiftLeft, TypeUnsignedByte, false, "FF", "07", "80"},
    {"ShiftLeftByteCountModulo32", OperationShiftLeft, TypeUnsignedByte, false, "01", "21", "02"},
    {"ShiftLeftShortBySixteenIsZero", OperationShiftLeft, TypeUnsignedShort, false, "FF FF", "10", "00 00"},
    {"ShiftLeftShortBy31IsZero", OperationShiftLeft, TypeUnsignedShort, false, "FF FF", "1F", "00 00"},
    {"ShiftLeftLongBy33ShiftsByOne", OperationShiftLeft, TypeUnsignedLong, false, "01 00 00 00", "21", "02 00 00 00"},
    {"ShiftLeftLongBy32IsIdentity", OperationShiftLeft, TypeUnsignedLong, false, "01 00 00 00", "20", "01 00 00 00"},
    {"ShiftLeftQuadBy63", OperationShiftLeft, TypeUnsignedQuad, false, "01 00 00 00 00 00 00 00", "3F",
     "00 00 00 00 00 00 00 80"},
    {"ShiftLeftQuadBy64IsZero", OperationShiftLeft, TypeUnsignedQuad, false, "01 00 00 00 00 00 00 00", "40",
     "00 00 00 00 00 00 00 00"},
    {"ShiftLeftQuadBy65IsZero", OperationShiftLeft, TypeUnsignedQuad, false, "01 00 00 00 00 00 00 00", "41",
     "00 00 00 00 00 00 00 00"},
    {"ShiftRightFillsZeros", OperationShiftRight, TypeUnsignedLong, false, "00 00 00 80", "01", "00 00 00 40"},
    {"ShiftRightShortBigEndian", OperationShiftRight, TypeUnsignedShort, true, "80 00", "04", "08 00"},
    {"ShiftRightQuadBy255IsZero", OperationShiftRight, TypeUnsignedQuad, false, "FF FF FF FF FF FF FF FF", "FF",
     "00 00 00 00 00 00 00 00"},
    {"ByteSwapShort", OperationByteSwap, TypeUnsignedShort, false, "55 AA", "", "AA 55"},
    {"ByteSwapShortIgnoresByteOrder", OperationByteSwap, TypeUnsignedShort, true, "55 AA", "", "AA 55"},
    {"ByteSwapLongBigEndian", OperationByteSwap, TypeUnsignedLong, true, "11 22 33 44", "", "44 33 22 11"},
    {"ByteSwapQuad", OperationByteSwap, TypeUnsignedQuad, false, "01 02 03 04 05 06 07 08", "", "08 07 06 05 04 03 02 01"},
};
INSTANTIATE_TEST_SUITE_P(Bitwise, ElementOperation, ::testing::ValuesIn(kBitwise),
                         [](const auto& info) { return std::string(info.param.name); });

// A change of sign leaves the signed minimum as it is, turns 1 into -1 = FF, and turns float +0
// into -0 by setting the top bit. With limit 100 (0x64), signed FB = -5 stays and 0x65 is capped
// to 0x64, while unsigned FB = 251 is capped. In the big-endian long case the limit is 255:
// 0x00000100 = 256 becomes 0x000000FF, and 0xFFFFFFFF = -1 stays. A lower limit of 0 raises -128
// to 0.
const ElementCase kSignAndLimits[] = {
    {"ChangeSignSignedByteMinStays", OperationChangeSign, TypeSignedByte, false, "80 01", "", "80 FF"},
    {"ChangeSignSignedQuadMinStays", OperationChangeSign, TypeSignedQuad, false, "00 00 00 00 00 00 00 80", "",
     "00 00 00 00 00 00 00 80"},
    {"ChangeSignSignedShortBigEndian", OperationChangeSign, TypeSignedShort, true, "00 01", "", "FF FF"},
    {"ChangeSignFloatZero", OperationChangeSign, TypeFloat, false, "00 00 00 00", "", "00 00 00 80"},
    {"ChangeSignDoubleBigEndian", OperationChangeSign, TypeDouble, true, "3F F0 00 00 00 00 00 00", "",
     "BF F0 00 00 00 00 00 00"},
    {"UpperLimitSignedKeepsNegative", OperationUpperLimit, TypeSignedByte, false, "FB 65 64", "64", "FB 64 64"},
    {"UpperLimitUnsignedCapsLarge", OperationUpperLimit, TypeUnsignedByte, false, "FB 63", "64", "64 63"},
    {"UpperLimitSignedLongBigEndian", OperationUpperLimit, TypeSignedLong, true, "00 00 01 00 FF FF FF FF", "FF",
     "00 00 00 FF FF FF FF FF"},
    {"LowerLimitSigned", OperationLowerLimit, TypeSignedByte, false, "80 05", "00", "00 05"},
    {"LowerLimitUnsignedQuad", OperationLowerLimit, TypeUnsignedQuad, false, "05 00 00 00 00 00 00 00", "10",
     "10 00 00 00 00 00 00 00"},
    // 2.0 limits: 3.0 capped, NaN stays, -inf stays.
    {"UpperLimitFloatKeepsNaN", OperationUpperLimit, TypeFloat, false, "00 00 40 40 00 00 C0 7F 00 00 80 FF", "00 00 00 40",
     "00 00 00 40 00 00 C0 7F 00 00 80 FF"},
    // 2.0 limits: 1.0 raised, NaN replaced, 3.0 stays.
    {"LowerLimitFloatReplacesNaN", OperationLowerLimit, TypeFloat, false, "00 00 80 3F 00 00 C0 7F 00 00 40 40",
     "00 00 00 40", "00 00 00 40 00 00 00 40 00 00 40 40"},
    {"UpperLimitNaNLimitChangesNothing", OperationUpperLimit, TypeDouble, false, "00 00 00 00 00 00 F0 3F",
     "00 00 00 00 00 00 F8 7F", "00 00 00 00 00 00 F0 3F"},
    {"LowerLimitNaNLimitReplacesOnlyNaN", OperationLowerLimit, TypeDouble, false,
     "00 00 00 00 00 00 F0 3F 00 00 00 00 00 00 F8 FF", "00 00 00 00 00 00 F8 7F",
     "00 00 00 00 00 00 F0 3F 00 00 00 00 00 00 F8 7F"},
};
INSTANTIATE_TEST_SUITE_P(SignAndLimits, ElementOperation, ::testing::ValuesIn(kSignAndLimits),
                         [](const auto& info) { return std::string(info.param.name); });

// "Test" and the letter borders @ [ ` { ; 81 61 stands for a double-byte
// character whose second byte is a letter: every byte is treated alone.
const ElementCase kCase[] = {
    {"UpperCase", OperationUpperCase, TypeUnsignedByte, false, "54 65 73 74 40 5B 60 7B 81 61", "",
     "54 45 53 54 40 5B 60 7B 81 41"},
    {"LowerCase", OperationLowerCase, TypeUnsignedByte, false, "54 65 73 74 40 5B 60 7B 81 41", "",
     "74 65 73 74 40 5B 60 7B 81 61"},
    {"InvertCase", OperationInvertCase, TypeUnsignedByte, false, "54 65 73 74 41 5A 61 7A 40 5B 60 7B", "",
     "74 45 53 54 61 7A 41 5A 40 5B 60 7B"},
};
// Each byte is changed only inside 41..5A or 61..7A, by flipping bit 0x20: 65 73 74 become 45 53
// 54. The neighbours 40, 5B, 60 and 7B stay as they are. 81 is outside both ranges, but the 61
// after it is still changed.
INSTANTIATE_TEST_SUITE_P(Case, ElementOperation, ::testing::ValuesIn(kCase),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
