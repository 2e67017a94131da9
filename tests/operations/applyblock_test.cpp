// applyBlock: the part of a transformed range that one read buffer holds,
// with elements cut by the buffer's edges completed from the context.

// own
#include "operations/operationtable.h"
#include "resources/messageids.h"
#include "tests/operations/hexbytes.h"
#include "tests/operations/testseed.h"

// third party
#include <gtest/gtest.h>

// standard
#include <algorithm>
#include <random>

using namespace msg;

namespace {

const OperationTable& table() {
    static const OperationTable operations;
    return operations;
}

struct BlockCase {
    const char* name;
    int nameId;
    int typeId;
    bool bigEndian;
    const char* operand;
    const char* before;  // context just before the buffer
    const char* buffer;
    const char* after;   // context just after the buffer
    int64_t offset;      // buffer[0] relative to the range start
    int64_t length;      // range bytes the buffer holds
    const char* expected;
};

void PrintTo(const BlockCase& c, std::ostream* os) { *os << c.name; }

class ApplyBlock : public ::testing::TestWithParam<BlockCase> {};

TEST_P(ApplyBlock, WritesOnlyTheRangeBytesInsideTheBuffer) {
    const BlockCase& c = GetParam();
    const DataOperation* op = table().find(c.nameId, c.typeId);
    ASSERT_NE(op, nullptr);
    const std::vector<uint8_t> operand = operandOf(c.operand);
    const std::vector<uint8_t> before = bytesOf(c.before);
    const std::vector<uint8_t> after = bytesOf(c.after);
    std::vector<uint8_t> buffer = bytesOf(c.buffer);
    op->applyBlock(buffer.data(), before.data(), static_cast<int>(before.size()), after.data(),
                   static_cast<int>(after.size()), c.offset, c.length, c.bigEndian, operand.data());
    EXPECT_EQ(hexOf(buffer), hexOf(bytesOf(c.expected)));
}

// The element FF 00 00 00 plus FF is FE 01 00 00 (little-endian): the carry
// reaches byte 1 even when byte 1 is read alone.
const BlockCase kBlocks[] = {
    {"MiddleByteOfLittleEndianElement", OperationAdd, TypeUnsignedLong, false, "FF", "FF", "00", "00 00", 1, 1, "01"},
    {"MiddleByteOfBigEndianElement", OperationAdd, TypeUnsignedLong, true, "FF", "00 00", "00", "FF", 2, 1, "01"},
    {"LastByteNeedsWholeElementBefore", OperationAdd, TypeUnsignedLong, true, "01", "00 FF FF", "FF", "", 3, 1, "00"},
    // Shorts 11 22 | 33 44 | 55 66, the buffer holding 22 .. 55: the first
    // and last element are each half outside.
    {"BufferCutsElementsAtBothEnds", OperationByteSwap, TypeUnsignedShort, false, "", "11", "22 33 44 55", "66", 1, 4,
     "11 44 33 66"},
    {"RangeStartsInsideBuffer", OperationXor, TypeUnsignedShort, false, "FF FF", "", "AA BB CC DD EE", "FF", -1, 4,
     "AA 44 33 22 11"},
    {"RangeEndsInsideBufferWithCutTail", OperationXor, TypeUnsignedShort, false, "0F F0", "", "01 02 03 04 05", "06", -2, 3,
     "01 02 0C F4 0A"},
    {"OneByteElementsNeedNoContext", OperationInvertBits, TypeUnsignedByte, false, "", "", "00 0F F0", "", 5, 3,
     "FF F0 0F"},
    {"ZeroLengthChangesNothing", OperationAdd, TypeUnsignedByte, false, "01", "", "00 00", "", 0, 0, "00 00"},
};
INSTANTIATE_TEST_SUITE_P(Cuts, ApplyBlock, ::testing::ValuesIn(kBlocks),
                         [](const auto& info) { return std::string(info.param.name); });

// The naive reference: every whole element of the range transformed in a
// full copy of the data; a buffer anywhere inside one piece must read as the
// same bytes of that copy.
TEST(ApplyBlockDifferential, MatchesWholeElementReferenceForRandomCuts) {
    const uint32_t seed = testSeed();
    SCOPED_TRACE(::testing::Message() << "DRAVIK_TEST_SEED=" << seed);
    std::mt19937 random(seed);
    auto below = [&random](int64_t n) { return n <= 0 ? int64_t(0) : int64_t(random() % uint64_t(n)); };
    constexpr int kGuard = 8;
    constexpr uint8_t kGuardByte = 0xA5;

    for (int iteration = 0; iteration < 40000; ++iteration) {
        const DataOperation& op = table().at(static_cast<int>(below(table().size())));
        const int64_t width = op.width();
        const bool bigEndian = random() & 1;
        uint8_t operand[8];
        for (uint8_t& b : operand) b = static_cast<uint8_t>(random());
        if (random() & 1) {  // small operands: shift counts, small divisors
            std::fill(operand, operand + 8, 0);
            operand[0] = static_cast<uint8_t>(below(70));
        }

        const int64_t size = 1 + below(100);
        std::vector<uint8_t> data(static_cast<size_t>(size));
        for (uint8_t& b : data) b = static_cast<uint8_t>(random());
        // The range: whole elements from any start. The piece holding it and
        // the buffer read from that piece.
        const int64_t start = below(size);
        const int64_t end = start + width * below((size - start) / width + 1);
        const int64_t pieceStart = below(start + 1);
        const int64_t pieceEnd = end + below(size - end + 1);
        const int64_t bufferStart = pieceStart + below(pieceEnd - pieceStart + 1);
        const int64_t bufferEnd = bufferStart + below(pieceEnd - bufferStart + 1);
        const int64_t overlapStart = std::max(start, bufferStart);
        const int64_t overlapEnd = std::min(end, bufferEnd);
        if (overlapEnd <= overlapStart) continue;

        std::vector<uint8_t> expected = data;
        for (int64_t at = start; at < end; at += width) op.applyElement(expected.data() + at, bigEndian, operand);

        const int64_t beforeStart = std::max(pieceStart, bufferStart - 16);
        const int64_t afterEnd = std::min(pieceEnd, bufferEnd + 16);
        const std::vector<uint8_t> before(data.begin() + beforeStart, data.begin() + bufferStart);
        const std::vector<uint8_t> after(data.begin() + bufferEnd, data.begin() + afterEnd);
        std::vector<uint8_t> guarded(static_cast<size_t>(bufferEnd - bufferStart + 2 * kGuard), kGuardByte);
        std::copy(data.begin() + bufferStart, data.begin() + bufferEnd, guarded.begin() + kGuard);

        op.applyBlock(guarded.data() + kGuard, before.data(), static_cast<int>(before.size()), after.data(),
                      static_cast<int>(after.size()), bufferStart - start, overlapEnd - overlapStart, bigEndian,
                      operand);

        const std::vector<uint8_t> want(expected.begin() + bufferStart, expected.begin() + bufferEnd);
        const std::vector<uint8_t> got(guarded.begin() + kGuard, guarded.end() - kGuard);
        const bool guardsIntact =
            std::all_of(guarded.begin(), guarded.begin() + kGuard, [](uint8_t b) { return b == kGuardByte; }) &&
            std::all_of(guarded.end() - kGuard, guarded.end(), [](uint8_t b) { return b == kGuardByte; });
        if (got != want || !guardsIntact) {
            FAIL() << "iteration " << iteration << ": operation " << op.nameId() << "/" << op.typeId()
                   << (bigEndian ? " big" : " little") << "-endian, range " << start << ".." << end << ", piece "
                   << pieceStart << ".." << pieceEnd << ", buffer " << bufferStart << ".." << bufferEnd
                   << "\n  got      " << hexOf(got) << "\n  expected " << hexOf(want)
                   << (guardsIntact ? "" : "\n  bytes outside the buffer were written");
        }
    }
}

}  // namespace
