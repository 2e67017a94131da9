// The fast paths against plain oracles on random data. Each case prints its
// seed so a failure can be replayed.

// own
#include "checksum/bytesum.h"
#include "checksum/crc32.h"

// third party
#include <gtest/gtest.h>

// standard
#include <random>
#include <vector>

using namespace checksum::detail;

namespace {

// Bit at a time, straight from the definition.
uint32_t crc32Oracle(uint32_t crc, const uint8_t* data, size_t length)
{
    // Complementing on entry and exit lets a call continue from a previous result, so chaining
    // pieces gives the CRC of the whole run.
    uint32_t reg = ~crc;
    for (size_t i = 0; i < length; ++i) {
        reg ^= data[i];
        for (int bit = 0; bit < 8; ++bit)
            reg = (reg & 1) ? (reg >> 1) ^ 0xEDB88320u : reg >> 1;
    }
    return ~reg;
}

std::vector<uint8_t> randomBytes(std::mt19937_64& random, size_t count)
{
    std::vector<uint8_t> bytes(count);
    // Each byte keeps the low 8 bits of one 64-bit draw.
    for (uint8_t& b : bytes)
        b = static_cast<uint8_t>(random());
    return bytes;
}

TEST(Crc32Paths, FoldingAndPortableMatchTheDefinitionAtEveryLengthAndAlignment)
{
    if (!crc32FoldingAvailable())
        GTEST_LOG_(INFO) << "no PCLMULQDQ here: the folding path is the portable one";
    const uint64_t seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937_64 random(seed);
    // The 64 spare bytes cover a shift of up to 63 plus a length of up to 4095.
    std::vector<uint8_t> data = randomBytes(random, 4096 + 64);
    // Every length around the folding thresholds, then random ones.
    std::vector<size_t> lengths;
    // Every length from 0 to 300 is tried, so each remainder after the folding blocks is reached.
    for (size_t n = 0; n <= 300; ++n)
        lengths.push_back(n);
    for (int i = 0; i < 200; ++i)
        lengths.push_back(random() % 4096);
    for (size_t length : lengths) {
        size_t shift = random() % 64;
        // A quarter of the cases start from 0. The rest start from a random CRC, which tests
        // continuing an earlier run.
        uint32_t start = (random() % 4 == 0) ? 0 : static_cast<uint32_t>(random());
        const uint8_t* p = data.data() + shift;
        uint32_t expected = crc32Oracle(start, p, length);
        ASSERT_EQ(crc32Portable(start, p, length), expected) << "length " << length;
        ASSERT_EQ(crc32Folding(start, p, length), expected) << "length " << length << " shift " << shift;
    }
}

TEST(Crc32Paths, PiecesChainAsOneRun)
{
    const uint64_t seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937_64 random(seed);
    std::vector<uint8_t> data = randomBytes(random, 300000);
    uint32_t whole = crc32Oracle(0, data.data(), data.size());
    uint32_t chained = 0;
    for (size_t at = 0; at < data.size();) {
        // Pieces of 1 to 5000 bytes are cut to what remains, so the last piece ends exactly at the
        // end of the data.
        size_t piece = std::min<size_t>(1 + random() % 5000, data.size() - at);
        chained = crc32Update(chained, data.data() + at, piece);
        at += piece;
    }
    EXPECT_EQ(chained, whole);
}

TEST(ByteSums, VectorSumMatchesPlainLoop)
{
    const uint64_t seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937_64 random(seed);
    std::vector<uint8_t> data = randomBytes(random, 70000);
    for (int i = 0; i < 300; ++i) {
        size_t shift = random() % 32;
        // The first 100 cases take lengths 0 to 99 exactly. Later lengths stay below size - 32, so
        // shift + length never passes the end.
        size_t length = (i < 100) ? static_cast<size_t>(i) : random() % (data.size() - 32);
        uint64_t expected = 0;
        for (size_t k = 0; k < length; ++k)
            expected += data[shift + k];
        ASSERT_EQ(sumBytes(data.data() + shift, length), expected) << "length " << length;
    }
}

}  // namespace
