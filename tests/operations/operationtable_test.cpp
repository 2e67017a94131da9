// The operation table: its order, the walk over one operation's types, the
// operand each pair takes, and the names from the string table.

// own
#include "operations/operationtable.h"
#include "resources/stringtable.h"

// third party
#include <gtest/gtest.h>

// standard
#include <utility>
#include <vector>

using namespace msg;

namespace {

// Listed in element-type order. A type's position here is its OperandKind value, which kindOf
// relies on, and the three slices below cut this list.
const std::vector<int> kAllTen = {TypeUnsignedByte, TypeUnsignedShort, TypeUnsignedLong, TypeUnsignedQuad, TypeSignedByte,
                                  TypeSignedShort,  TypeSignedLong,    TypeSignedQuad,   TypeFloat,       TypeDouble};
const std::vector<int> kIntegers(kAllTen.begin(), kAllTen.begin() + 8);
const std::vector<int> kUnsigned(kAllTen.begin(), kAllTen.begin() + 4);
const std::vector<int> kSignedAndFloating(kAllTen.begin() + 4, kAllTen.end());

// The table order: operation by operation, types in element-type order.
const std::vector<std::pair<int, std::vector<int>>> kExpectedOrder = {
    {OperationAdd, kAllTen},
    {OperationAnd, kUnsigned},
    {OperationByteSwap, {TypeUnsignedShort, TypeUnsignedLong, TypeUnsignedQuad}},
    {OperationUpperLimit, kAllTen},
    {OperationChangeSign, kSignedAndFloating},
    {OperationDivide, kAllTen},
    {OperationLowerLimit, kAllTen},
    {OperationInvertBits, {TypeUnsignedByte}},
    {OperationMod, kIntegers},
    {OperationMultiply, kAllTen},
    {OperationOr, kUnsigned},
    {OperationRotateLeft, kUnsigned},
    {OperationRotateRight, kUnsigned},
    {OperationShiftLeft, kUnsigned},
    {OperationShiftRight, kUnsigned},
    {OperationSubtract, kAllTen},
    {OperationInvertCase, {TypeUnsignedByte}},
    {OperationLowerCase, {TypeUnsignedByte}},
    {OperationUpperCase, {TypeUnsignedByte}},
    {OperationXor, kUnsigned},
};

// The default case covers both quads and double.
int widthOf(int typeId) {
    switch (typeId) {
    case TypeUnsignedByte:
    case TypeSignedByte: return 1;
    case TypeUnsignedShort:
    case TypeSignedShort: return 2;
    case TypeUnsignedLong:
    case TypeSignedLong:
    case TypeFloat: return 4;
    default: return 8;
    }
}

// A type id not in the list gives index 10, past the ten element kinds.
OperandKind kindOf(int typeId) {
    const int index = static_cast<int>(std::find(kAllTen.begin(), kAllTen.end(), typeId) - kAllTen.begin());
    return static_cast<OperandKind>(index);
}

// Six operations have all 10 types (60 pairs) and seven have the 4 unsigned ones (28). ByteSwap
// adds 3, ChangeSign 6, Mod 8 and the four byte-only operations 4, giving 109. indexOf must invert
// at for each entry.
TEST(OperationTable, HoldsThe109PairsInTableOrderWithTheirWidths) {
    const OperationTable table;
    ASSERT_EQ(table.size(), 109);
    int index = 0;
    for (const auto& [nameId, types] : kExpectedOrder) {
        for (int typeId : types) {
            ASSERT_LT(index, table.size());
            const DataOperation& op = table.at(index);
            EXPECT_EQ(op.nameId(), nameId) << "index " << index;
            EXPECT_EQ(op.typeId(), typeId) << "index " << index;
            EXPECT_EQ(op.width(), widthOf(typeId)) << "index " << index;
            EXPECT_EQ(table.indexOf(&op), index);
            ++index;
        }
    }
    EXPECT_EQ(index, 109);
}

// firstOf gives an operation's first index or -1. nextOf returns the pair at an index and stores
// the index of the same operation's next pair, or -1. An id that names no operation, or an index
// outside 0 to 108, gives null or -1 and still sets next to -1.
TEST(OperationTable, FirstOfAndNextOfWalkOneOperationsTypesInOrder) {
    const OperationTable table;
    for (const auto& [nameId, types] : kExpectedOrder) {
        std::vector<int> walked;
        int next = table.firstOf(nameId);
        while (next >= 0) {
            const DataOperation* op = table.nextOf(next, &next);
            ASSERT_NE(op, nullptr);
            EXPECT_EQ(op->nameId(), nameId);
            walked.push_back(op->typeId());
        }
        EXPECT_EQ(walked, types) << "operation " << nameId;
    }
    EXPECT_EQ(table.firstOf(msg::CannotOpenCompareFile), -1);
    int next = 7;
    EXPECT_EQ(table.nextOf(-1, &next), nullptr);
    EXPECT_EQ(next, -1);
    next = 7;
    EXPECT_EQ(table.nextOf(109, &next), nullptr);
    EXPECT_EQ(next, -1);
}

TEST(OperationTable, FindMatchesNameAndTypeOrAnyType) {
    const OperationTable table;
    const DataOperation* xorLong = table.find(OperationXor, TypeUnsignedLong);
    ASSERT_NE(xorLong, nullptr);
    EXPECT_EQ(xorLong->width(), 4);
    EXPECT_TRUE(xorLong->matches(OperationXor, TypeUnsignedLong));
    EXPECT_TRUE(xorLong->matches(OperationXor, -1));
    EXPECT_FALSE(xorLong->matches(OperationXor, TypeUnsignedByte));
    EXPECT_FALSE(xorLong->matches(OperationAnd, -1));
    // Type -1 matches any type, so find returns the operation's first pair in table order.
    // ChangeSign has no unsigned types, so that is the signed byte.
    ASSERT_NE(table.find(OperationChangeSign, -1), nullptr);
    EXPECT_EQ(table.find(OperationChangeSign, -1)->typeId(), TypeSignedByte);
    EXPECT_EQ(table.find(OperationMod, TypeFloat), nullptr);
    EXPECT_EQ(table.find(OperationInvertCase, TypeUnsignedShort), nullptr);
}

// Value operations take an operand of their element type, shifts and
// rotations a one-byte count, the rest none.
TEST(OperationTable, EachPairNamesItsOperandKind) {
    const OperationTable table;
    for (int i = 0; i < table.size(); ++i) {
        const DataOperation& op = table.at(i);
        // Value operations default to the kind of their element type, found through its position
        // in kAllTen.
        OperandKind expected = kindOf(op.typeId());
        switch (op.nameId()) {
        case OperationShiftLeft:
        case OperationShiftRight:
        case OperationRotateLeft:
        case OperationRotateRight: expected = OperandKind::UnsignedByte; break;
        case OperationInvertBits:
        case OperationByteSwap:
        case OperationChangeSign:
        case OperationInvertCase:
        case OperationLowerCase:
        case OperationUpperCase: expected = OperandKind::None; break;
        default: break;
        }
        EXPECT_EQ(op.operandType().kind(), expected) << "index " << i;
        EXPECT_EQ(op.operandType().hasOperand(), expected != OperandKind::None) << "index " << i;
    }
}

// Only integer divide and mod refuse, and only a zero in the bytes the
// element type reads.
TEST(OperationTable, IntegerDivideAndModRefuseZero) {
    const OperationTable table;
    const uint8_t zero[8] = {};
    const uint8_t highByteOnly[8] = {0, 1, 0, 0, 0, 0, 0, 0};
    const uint8_t one[8] = {1};
    // Only the element's first width bytes are read. highByteOnly therefore reads as zero for
    // one-byte types and is refused, but as 256 for wider ones.
    for (int i = 0; i < table.size(); ++i) {
        const DataOperation& op = table.at(i);
        const bool integerDivision = (op.nameId() == OperationDivide || op.nameId() == OperationMod) &&
                                     op.typeId() != TypeFloat && op.typeId() != TypeDouble;
        EXPECT_EQ(op.refusesOperand(zero), integerDivision) << "index " << i;
        EXPECT_FALSE(op.refusesOperand(one)) << "index " << i;
        EXPECT_EQ(op.refusesOperand(highByteOnly), integerDivision && op.width() == 1) << "index " << i;
    }
}

TEST(OperationTable, NamesComeFromTheStringTable) {
    // Skipped when the string table is not built in. The expected names are literal entries of
    // that table.
    if (!hasString(OperationAdd)) GTEST_SKIP() << "string table not built in";
    const OperationTable table;
    const DataOperation* addQuad = table.find(OperationAdd, TypeUnsignedQuad);
    ASSERT_NE(addQuad, nullptr);
    EXPECT_EQ(addQuad->operationName(), "add");
    EXPECT_EQ(addQuad->typeName(), "unsigned quad");
    EXPECT_EQ(table.find(OperationShiftLeft, TypeUnsignedByte)->typeName(), "无符号的字节");
    EXPECT_EQ(table.find(OperationDivide, TypeDouble)->operationName(), "devide");
}

}  // namespace
