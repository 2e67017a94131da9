// Every integer operation of the table against a reference written from the
// rules in 128-bit arithmetic: all pairs of values for the byte types, the
// boundary values and seeded random values for the wider ones, both byte
// orders.

// own
#include "operations/operationtable.h"
#include "resources/messageids.h"
#include "tests/operations/testseed.h"

// third party
#include <gtest/gtest.h>

// standard
#include <random>
#include <vector>

using namespace msg;

namespace {

using Int128 = __int128;
using UInt128 = unsigned __int128;

// A bits value of 0 marks a type with no integer reference here, which is how the float and double
// pairs are skipped.
struct IntegerType {
    int bits;
    bool isSigned;
};

IntegerType integerTypeOf(int typeId) {
    switch (typeId) {
    case TypeUnsignedByte: return {8, false};
    case TypeUnsignedShort: return {16, false};
    case TypeUnsignedLong: return {32, false};
    case TypeUnsignedQuad: return {64, false};
    case TypeSignedByte: return {8, true};
    case TypeSignedShort: return {16, true};
    case TypeSignedLong: return {32, true};
    case TypeSignedQuad: return {64, true};
    default: return {0, false};
    }
}

// The 64-bit case is separate because shifting a uint64_t by 64 is undefined.
uint64_t mask(const IntegerType& t) { return t.bits == 64 ? ~uint64_t(0) : (uint64_t(1) << t.bits) - 1; }

// The raw bits modulo 2^bits.
uint64_t rawOf(UInt128 value, const IntegerType& t) { return static_cast<uint64_t>(value) & mask(t); }

// Two's-complement sign extension: for a signed 8-bit type, raw 0xFF has its top bit set and gives
// 255 - 256 = -1; unsigned types keep 255.
Int128 valueOf(uint64_t raw, const IntegerType& t) {
    raw &= mask(t);
    if (t.isSigned && (raw >> (t.bits - 1)) & 1) return Int128(raw) - (Int128(1) << t.bits);
    return Int128(raw);
}

// Types narrower than 64 bits take the count modulo 32 and then fall to zero when it reaches their
// width. So for a 16-bit type, count 40 shifts by 8 and count 20 gives 0. 64-bit types use the
// count (at most 255) as is.
unsigned shiftCount(unsigned count, const IntegerType& t) { return t.bits < 64 ? count % 32 : count; }

// e is the element's raw bits, v the operand's raw bits, and count the operand's low byte.
// Wrapping arithmetic is done in 128 bits and then cut to the type's width by rawOf.
uint64_t reference(int nameId, uint64_t e, uint64_t v, const IntegerType& t) {
    const Int128 a = valueOf(e, t);
    const Int128 b = valueOf(v, t);
    const unsigned count = static_cast<unsigned>(v & 0xFF);
    switch (nameId) {
    case OperationAdd: return rawOf(UInt128(a) + UInt128(b), t);
    case OperationSubtract: return rawOf(UInt128(a) - UInt128(b), t);
    // The low bits of a product are the same whether the inputs are read as signed or unsigned, so
    // the raw bits are multiplied.
    case OperationMultiply: return rawOf(UInt128(e) * UInt128(v), t);
    // A zero divisor leaves the element unchanged. In 128 bits, INT64_MIN / -1 = 2^63 does not
    // overflow and wraps back to raw 0x8000000000000000.
    case OperationDivide: return b == 0 ? e : rawOf(UInt128(a / b), t);
    case OperationMod: return b == 0 ? e : rawOf(UInt128(a % b), t);
    case OperationAnd: return e & v;
    case OperationOr: return e | v;
    case OperationXor: return e ^ v;
    case OperationInvertBits: return ~e & mask(t);
    case OperationChangeSign: return rawOf(UInt128(-a), t);
    // Comparison is by the type's own value, so a signed byte 0xFF (-1) is below 1. UpperLimit
    // lowers an element above v to v, and LowerLimit raises one below v.
    case OperationUpperLimit: return a > b ? v : e;
    case OperationLowerLimit: return a < b ? v : e;
    case OperationShiftLeft: {
        const unsigned n = shiftCount(count, t);
        return n >= unsigned(t.bits) ? 0 : rawOf(UInt128(e) << n, t);
    }
    case OperationShiftRight: {
        const unsigned n = shiftCount(count, t);
        // e is unsigned raw bits, so the right shift is logical even for signed types.
        return n >= unsigned(t.bits) ? 0 : e >> n;
    }
    case OperationRotateLeft:
    case OperationRotateRight: {
        // Rotation uses the count modulo the width, and a right rotation by n is a left one by
        // bits - n: for 8 bits, right by 3 equals left by 5.
        unsigned n = count % unsigned(t.bits);
        if (n == 0) return e;
        if (nameId == OperationRotateRight) n = unsigned(t.bits) - n;
        return rawOf((UInt128(e) << n) | (UInt128(e) >> (t.bits - int(n))), t);
    }
    case OperationByteSwap: {
        uint64_t swapped = 0;
        // Byte i moves to byte bits/8 - 1 - i, so a 16-bit 0x1234 becomes 0x3412.
        for (int i = 0; i < t.bits / 8; ++i) swapped |= ((e >> (8 * i)) & 0xFF) << (t.bits - 8 - 8 * i);
        return swapped;
    }
    // Only the ASCII letters A-Z (0x41-0x5A) and a-z (0x61-0x7A) change, by 0x20; every other byte
    // value is left alone.
    case OperationUpperCase: return e >= 0x61 && e <= 0x7A ? e - 0x20 : e;
    case OperationLowerCase: return e >= 0x41 && e <= 0x5A ? e + 0x20 : e;
    case OperationInvertCase: return e >= 0x61 && e <= 0x7A ? e - 0x20 : e >= 0x41 && e <= 0x5A ? e + 0x20 : e;
    }
    // Reached only when the parameter list holds an operation with no case above.
    ADD_FAILURE() << "no reference for operation " << nameId;
    return e;
}

// Writes the low bytes of value, least significant first, or mirrored for big-endian; load reads
// them back the same way.
void store(uint64_t value, int bytes, bool bigEndian, uint8_t* out) {
    for (int i = 0; i < bytes; ++i) out[bigEndian ? bytes - 1 - i : i] = static_cast<uint8_t>(value >> (8 * i));
}

uint64_t load(const uint8_t* in, int bytes, bool bigEndian) {
    uint64_t value = 0;
    for (int i = 0; i < bytes; ++i) value |= uint64_t(in[bigEndian ? bytes - 1 - i : i]) << (8 * i);
    return value;
}

// For one-byte types all 256 values are used, so every (e, v) pair is checked, which is 65536 per
// byte order. Wider types get boundary values (small numbers, shift counts around 32 and 64, both
// sides of the sign bit and of the maximum, an alternating pattern) plus 40 random values. All are
// masked to the width, so duplicates can occur.
std::vector<uint64_t> interestingValues(const IntegerType& t, std::mt19937_64& random) {
    std::vector<uint64_t> values;
    if (t.bits == 8) {
        for (uint64_t v = 0; v < 256; ++v) values.push_back(v);
        return values;
    }
    const uint64_t m = mask(t);
    const uint64_t top = uint64_t(1) << (t.bits - 1);
    for (uint64_t v : {uint64_t(0), uint64_t(1), uint64_t(2), uint64_t(3), uint64_t(7), uint64_t(8), uint64_t(31),
                       uint64_t(32), uint64_t(33), uint64_t(63), uint64_t(64), uint64_t(65), uint64_t(255),
                       top - 1, top, top + 1, m, m - 1, m - 2, uint64_t(0x55AA55AA55AA55AA) & m}) {
        values.push_back(v & m);
    }
    // Every type draws from the same generator in turn, so the values depend on both the seed and
    // the table's type order.
    for (int i = 0; i < 40; ++i) values.push_back(random() & m);
    return values;
}

struct NamedOperation {
    int nameId;
    const char* label;
};

void PrintTo(const NamedOperation& operation, std::ostream* os) { *os << operation.label; }

class IntegerReference : public ::testing::TestWithParam<NamedOperation> {};

TEST_P(IntegerReference, MatchesReferenceForAllTypesAndByteOrders) {
    const int nameId = GetParam().nameId;
    const uint32_t seed = testSeed();
    // The seed goes into every failure message so that the random values of a failing run can be
    // identified.
    SCOPED_TRACE(::testing::Message() << "DRAVIK_TEST_SEED=" << seed);
    std::mt19937_64 random(seed);
    const OperationTable table;
    int next = table.firstOf(nameId);
    ASSERT_GE(next, 0);
    // Walks every type the table holds for the operation. Each type is checked in both byte
    // orders, over every pair of its values.
    while (next >= 0) {
        const DataOperation* op = table.nextOf(next, &next);
        const IntegerType t = integerTypeOf(op->typeId());
        // nextOf has already advanced next before this continue, so skipping a floating type
        // cannot loop forever.
        if (t.bits == 0) continue;  // float and double: not this test
        // The reference masks to t.bits, so the operation must read and write exactly that many
        // bytes.
        ASSERT_EQ(op->width() * 8, t.bits);
        const std::vector<uint64_t> values = interestingValues(t, random);
        for (bool bigEndian : {false, true}) {
            for (uint64_t v : values) {
                uint8_t operand[8] = {};
                // The operand is always eight little-endian bytes, whatever byte order the element
                // uses.
                store(v, 8, false, operand);
                for (uint64_t e : values) {
                    uint8_t element[8] = {};
                    store(e, op->width(), bigEndian, element);
                    op->applyElement(element, bigEndian, operand);
                    const uint64_t expected = reference(nameId, e, v, t);
                    const uint64_t actual = load(element, op->width(), bigEndian);
                    // FAIL ends the test at the first mismatch rather than reporting thousands of
                    // failures for one broken operation.
                    if (actual != expected) {
                        FAIL() << "type " << op->typeId() << (bigEndian ? " big" : " little") << "-endian: e=0x"
                               << std::hex << e << " v=0x" << v << " gives 0x" << actual << ", expected 0x"
                               << expected;
                    }
                }
            }
        }
    }
}

// Each label becomes the test name suffix through the lambda below, and is also printed by
// PrintTo.
const NamedOperation kIntegerOperations[] = {
    {OperationAdd, "Add"},
    {OperationSubtract, "Subtract"},
    {OperationMultiply, "Multiply"},
    {OperationDivide, "Divide"},
    {OperationMod, "Mod"},
    {OperationAnd, "And"},
    {OperationOr, "Or"},
    {OperationXor, "Xor"},
    {OperationShiftLeft, "ShiftLeft"},
    {OperationShiftRight, "ShiftRight"},
    {OperationRotateLeft, "RotateLeft"},
    {OperationRotateRight, "RotateRight"},
    {OperationInvertBits, "InvertBits"},
    {OperationByteSwap, "ByteSwap"},
    {OperationChangeSign, "ChangeSign"},
    {OperationUpperLimit, "UpperLimit"},
    {OperationLowerLimit, "LowerLimit"},
    {OperationUpperCase, "UpperCase"},
    {OperationLowerCase, "LowerCase"},
    {OperationInvertCase, "InvertCase"},
};
INSTANTIATE_TEST_SUITE_P(AllIntegerOperations, IntegerReference, ::testing::ValuesIn(kIntegerOperations),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
