// The pair scan (a pattern's first and last byte together) finds the first
// place a plain loop over the bytes finds, whatever the gap, the start and
// end of the range within the vector steps, and where the pair sits in them.

// own
#include "search/bytescan.h"

// third party
#include <gtest/gtest.h>

// standard
#include <random>
#include <vector>

namespace {

const uint8_t* plainPair(const uint8_t* from, const uint8_t* to, uint8_t first, uint8_t second, int64_t gap)
{
    for (; from < to; ++from) {
        if (from[0] == first && from[gap] == second)
            return from;
    }
    return nullptr;
}

}  // namespace

TEST(ByteScan, FindPairFindsWhatAPlainLoopFinds)
{
    std::mt19937 random(7);
    std::uniform_int_distribution<int> letter(0, 2);
    for (int round = 0; round < 400; ++round) {
        // Three letters: pairs are frequent, misses of one side too.
        std::vector<uint8_t> bytes(static_cast<size_t>(1 + round % 150));
        for (uint8_t& b : bytes)
            b = static_cast<uint8_t>('a' + letter(random));
        const int64_t gap = 1 + round % 40;
        const auto size = static_cast<int64_t>(bytes.size());
        if (gap >= size)
            continue;
        std::uniform_int_distribution<int64_t> place(0, size - gap - 1);
        int64_t from = place(random);
        int64_t to = place(random) + 1;
        if (from > to)
            std::swap(from, to);
        const uint8_t first = static_cast<uint8_t>('a' + letter(random));
        const uint8_t second = static_cast<uint8_t>('a' + letter(random));
        const uint8_t* data = bytes.data();
        EXPECT_EQ(detail::findPair(data + from, data + to, first, second, gap),
                  plainPair(data + from, data + to, first, second, gap))
            << "round " << round << ", range " << from << ".." << to << ", gap " << gap;
    }
    // Nothing to find in an empty range.
    const std::vector<uint8_t> two = {'a', 'b'};
    EXPECT_EQ(detail::findPair(two.data(), two.data(), 'a', 'b', 1), nullptr);
}
