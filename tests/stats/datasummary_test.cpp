// The data summary against a plain byte vector: every block's figures and
// every range's counts equal a direct count of the bytes, after the first
// count and after any sequence of inserts, deletes and overwrites.

// own
#include "stats/datasummary.h"
#include "tests/operations/testseed.h"

// third party
#include <gtest/gtest.h>

// standard
#include <cmath>
#include <cstring>
#include <random>
#include <vector>

namespace {

ReadBytes readerOf(const std::vector<uint8_t>& bytes)
{
    return [&bytes](uint8_t* dest, int64_t count, int64_t offset) {
        if (offset < 0 || count < 0 || offset + count > static_cast<int64_t>(bytes.size()))
            return false;
        std::memcpy(dest, bytes.data() + offset, static_cast<size_t>(count));
        return true;
    };
}

ByteHistogram directCount(const std::vector<uint8_t>& bytes, int64_t from, int64_t to)
{
    ByteHistogram h;
    h.add(bytes.data() + from, to - from);
    return h;
}

// Mixed content: zeros, text, random, a run of one value.
std::vector<uint8_t> mixedBytes(size_t count, uint32_t seed)
{
    std::mt19937 random(seed);
    std::vector<uint8_t> bytes(count);
    for (size_t i = 0; i < count; ++i) {
        switch ((i / 5000) % 4) {
        case 0: bytes[i] = 0; break;
        case 1: bytes[i] = static_cast<uint8_t>('a' + random() % 26); break;
        case 2: bytes[i] = static_cast<uint8_t>(random()); break;
        default: bytes[i] = 0xCC; break;
        }
    }
    return bytes;
}

// Every counted block holds the figures of exactly its bytes, and the blocks
// tile the document without gap or overlap.
void expectBlocksMatch(const DataSummary& summary, const std::vector<uint8_t>& bytes)
{
    int64_t expectedStart = 0;
    summary.visitBlocks(0, summary.size(), [&](int64_t start, int64_t end, const DataSummary::Block& block) {
        ASSERT_EQ(start, expectedStart);
        ASSERT_LT(start, end);
        const ByteHistogram h = directCount(bytes, start, end);
        EXPECT_NEAR(block.entropy, h.entropy(), 1e-5) << "block at " << start;
        EXPECT_NEAR(block.zero, h.zeroShare(), 1e-6) << "block at " << start;
        EXPECT_NEAR(block.printable, h.printableShare(), 1e-6) << "block at " << start;
        expectedStart = end;
    });
    EXPECT_EQ(expectedStart, static_cast<int64_t>(bytes.size()));
}

TEST(DataSummary, FirstCountMatchesTheBytesInBlocksAndRanges)
{
    const std::vector<uint8_t> bytes = mixedBytes(3 * 1024 * 1024 + 777, 5);
    DataSummary summary(static_cast<int64_t>(bytes.size()));
    EXPECT_FALSE(summary.complete());
    ASSERT_TRUE(summary.countAll(readerOf(bytes)));
    EXPECT_TRUE(summary.complete());
    EXPECT_EQ(summary.uncountedBytes(), 0);
    expectBlocksMatch(summary, bytes);

    std::mt19937 random(9);
    for (int i = 0; i < 50; ++i) {
        int64_t a = random() % bytes.size();
        int64_t b = random() % (bytes.size() + 1);
        if (a > b)
            std::swap(a, b);
        ByteHistogram h;
        ASSERT_TRUE(summary.histogram(readerOf(bytes), a, b, h));
        EXPECT_EQ(h, directCount(bytes, a, b)) << a << ".." << b;
    }
}

TEST(DataSummary, RangeStatsWeighBlocksByTheBytesTheyShare)
{
    // Two blocks' worth: the first all zeros (0 bits), the second every value
    // sixteen times (8 bits). A range half in each averages them.
    std::vector<uint8_t> bytes(8192, 0);
    for (size_t i = 4096; i < bytes.size(); ++i)
        bytes[i] = static_cast<uint8_t>(i);
    DataSummary summary(static_cast<int64_t>(bytes.size()));
    ASSERT_TRUE(summary.countAll(readerOf(bytes)));
    const DataSummary::RangeStats half = summary.rangeStats(2048, 6144);
    EXPECT_NEAR(half.entropy, 4.0, 1e-6);
    EXPECT_NEAR(half.zero, 0.5 + 0.5 / 256, 1e-6);
    EXPECT_DOUBLE_EQ(half.known, 1.0);
    EXPECT_NEAR(summary.rangeStats(0, 10).entropy, 0.0, 1e-9);
    EXPECT_NEAR(summary.rangeStats(8000, 8192).entropy, 8.0, 1e-6);
}

TEST(DataSummary, NothingCountedIsNothingKnown)
{
    DataSummary summary(100000);
    EXPECT_DOUBLE_EQ(summary.rangeStats(0, 100000).known, 0.0);
    DataSummary empty(0);
    EXPECT_TRUE(empty.complete());
    EXPECT_TRUE(empty.takeWork(1 << 20).empty());
    ByteHistogram h;
    EXPECT_TRUE(empty.histogram(readerOf({}), 0, 0, h));
    EXPECT_EQ(h.total(), 0u);
}

TEST(DataSummary, AnInsertOrDeleteRecountsOnlyTheGroupsAtItsEnds)
{
    std::vector<uint8_t> bytes = mixedBytes(16 * 1024 * 1024, 2);
    DataSummary summary(static_cast<int64_t>(bytes.size()));
    ASSERT_TRUE(summary.countAll(readerOf(bytes)));
    const int64_t group = summary.blockSize() * DataSummary::kBlocksPerGroup;

    // Ten bytes in the middle: the group they land in is counted again, the
    // groups behind them move without a count.
    bytes.insert(bytes.begin() + 5000000, 10, 0x41);
    summary.replaceRange(5000000, 5000000, 5000010);
    EXPECT_LE(summary.uncountedBytes(), 2 * group + 10);
    ASSERT_TRUE(summary.countAll(readerOf(bytes)));
    expectBlocksMatch(summary, bytes);

    // A deletion of several megabytes: only the two partial groups remain to count.
    bytes.erase(bytes.begin() + 1000000, bytes.begin() + 9000000);
    summary.replaceRange(1000000, 9000000, 1000000);
    EXPECT_LE(summary.uncountedBytes(), 3 * group);
    ASSERT_TRUE(summary.countAll(readerOf(bytes)));
    expectBlocksMatch(summary, bytes);
}

// Runs the document knows (holes, fills) are counted without reading them,
// block by block exactly as if they had been read; the bytes around them
// are read as usual, including blocks that a run covers only in part.
TEST(DataSummary, KnownRunsAreCountedWithoutReadingThem)
{
    std::vector<uint8_t> bytes = mixedBytes(9 * 1024 * 1024 + 321, 6);
    struct Run {
        int64_t from, to;
        uint8_t value;
    };
    const Run runs[] = {{1000003, 7000001, 0}, {7500000, 8200000, 0xCC}};
    int64_t runBytes = 0;
    for (const Run& run : runs) {
        std::fill(bytes.begin() + run.from, bytes.begin() + run.to, run.value);
        runBytes += run.to - run.from;
    }
    const FindRun findRun = [&runs](int64_t offset) {
        for (const Run& run : runs) {
            if (offset >= run.from && offset < run.to)
                return ByteRun{run.to, run.value};
        }
        return ByteRun{offset, 0};
    };
    int64_t bytesRead = 0;
    const ReadBytes plain = readerOf(bytes);
    const ReadBytes counting = [&](uint8_t* dest, int64_t count, int64_t offset) {
        bytesRead += count;
        return plain(dest, count, offset);
    };
    DataSummary summary(static_cast<int64_t>(bytes.size()));
    ASSERT_TRUE(summary.countAll(counting, findRun));
    expectBlocksMatch(summary, bytes);
    ByteHistogram whole;
    ASSERT_TRUE(summary.histogram(readerOf(bytes), 0, summary.size(), whole));
    EXPECT_EQ(whole, directCount(bytes, 0, summary.size()));
    // Only the bytes outside the runs, and at most a buffer's worth past each run's start.
    EXPECT_LE(bytesRead, summary.size() - runBytes + 2 * (int64_t{1} << 20));
}

TEST(DataSummary, StaleCountsAreRefused)
{
    std::vector<uint8_t> bytes = mixedBytes(2 * 1024 * 1024, 4);
    DataSummary summary(static_cast<int64_t>(bytes.size()));
    std::vector<DataSummary::GroupWork> work = summary.takeWork(1 << 30);
    ASSERT_FALSE(work.empty());
    DataSummary::GroupCount count;
    ASSERT_TRUE(DataSummary::countGroup(readerOf(bytes), work.front(), summary.blockSize(), count));
    // An edit after the work was taken: the count describes bytes that moved.
    bytes.insert(bytes.begin(), 3, 0xFF);
    summary.replaceRange(0, 0, 3);
    EXPECT_FALSE(summary.store(std::move(count)));
    ASSERT_TRUE(summary.countAll(readerOf(bytes)));
    expectBlocksMatch(summary, bytes);
}

TEST(DataSummary, CancelStopsACount)
{
    const std::vector<uint8_t> bytes(1 << 20, 1);
    DataSummary summary(static_cast<int64_t>(bytes.size()));
    std::atomic<bool> cancel{true};
    DataSummary::GroupCount count;
    EXPECT_FALSE(DataSummary::countGroup(readerOf(bytes), summary.takeWork(1 << 30).front(), summary.blockSize(),
                                         count, &cancel));
}

// Seeded random edits against a byte vector; after every step the summary,
// brought up to date, equals one counted afresh over the same bytes.
TEST(DataSummary, RandomEditsEqualAFreshCount)
{
    const uint32_t seed = testSeed();
    SCOPED_TRACE("DRAVIK_TEST_SEED=" + std::to_string(seed));
    std::mt19937 random(seed);
    std::vector<uint8_t> bytes = mixedBytes(1500000, seed);
    DataSummary summary(static_cast<int64_t>(bytes.size()));
    ASSERT_TRUE(summary.countAll(readerOf(bytes)));
    for (int step = 0; step < 60; ++step) {
        const int64_t size = static_cast<int64_t>(bytes.size());
        const int64_t at = size == 0 ? 0 : static_cast<int64_t>(random() % (size + 1));
        const int kind = static_cast<int>(random() % 3);
        const int64_t length = static_cast<int64_t>(random() % (random() % 4 == 0 ? 600000 : 3000));
        if (kind == 0) {  // insert
            std::vector<uint8_t> fresh(static_cast<size_t>(length));
            for (uint8_t& b : fresh)
                b = static_cast<uint8_t>(random() % 7);
            bytes.insert(bytes.begin() + at, fresh.begin(), fresh.end());
            summary.replaceRange(at, at, at + length);
        } else if (kind == 1) {  // delete
            const int64_t count = std::min(length, size - at);
            bytes.erase(bytes.begin() + at, bytes.begin() + at + count);
            summary.replaceRange(at, at + count, at);
        } else {  // overwrite, possibly with a different length
            const int64_t count = std::min(length, size - at);
            const int64_t with = static_cast<int64_t>(random() % 2000);
            std::vector<uint8_t> fresh(static_cast<size_t>(with), static_cast<uint8_t>(random()));
            bytes.erase(bytes.begin() + at, bytes.begin() + at + count);
            bytes.insert(bytes.begin() + at, fresh.begin(), fresh.end());
            summary.replaceRange(at, at + count, at + with);
        }
        ASSERT_EQ(summary.size(), static_cast<int64_t>(bytes.size())) << "step " << step;
        ASSERT_TRUE(summary.countAll(readerOf(bytes)));
        expectBlocksMatch(summary, bytes);
        ByteHistogram whole;
        ASSERT_TRUE(summary.histogram(readerOf(bytes), 0, summary.size(), whole));
        ASSERT_EQ(whole, directCount(bytes, 0, static_cast<int64_t>(bytes.size()))) << "step " << step;
        if (HasFailure())
            return;
    }
}

TEST(DataSummary, MemoryStaysUnderOnePercentAndBlocksAreBounded)
{
    // A gigabyte of zeros read from nowhere: uniform parts count at memory speed.
    const int64_t size = int64_t{1} << 30;
    DataSummary summary(size);
    const ReadBytes zeros = [](uint8_t* dest, int64_t count, int64_t) {
        std::memset(dest, 0, static_cast<size_t>(count));
        return true;
    };
    ASSERT_TRUE(summary.countAll(zeros));
    EXPECT_LT(summary.memoryBytes(), size / 100);

    // Whatever the size, the block size grows so that blocks stay about a million.
    for (int64_t huge : {int64_t{100} << 30, int64_t{1} << 44, int64_t{1} << 50}) {
        DataSummary big(huge);
        EXPECT_LE(huge / big.blockSize(), DataSummary::kMaxBlocks) << huge;
        EXPECT_LE(big.groupCount(), DataSummary::kMaxBlocks / DataSummary::kBlocksPerGroup + 1) << huge;
    }
}

}  // namespace
