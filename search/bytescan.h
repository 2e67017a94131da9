#pragma once
// Byte scanning primitives of the search engine and the compare job: find the
// next (or previous) byte that belongs to a small set, measure a stretch of
// such bytes, count the positions at which two buffers differ. Each looks at
// 16 bytes per step with SSE2 where the processor has it (every x86-64), and
// falls back to plain loops elsewhere; results are the same either way.
// Pure functions; any thread.

// standard
#include <cstdint>

namespace detail {

// Up to four distinct byte values (the first bytes of a pattern and of its
// alternatives).
struct ByteSet {
    uint8_t bytes[4] = {0, 0, 0, 0};
    int count = 0;

    // Adds value unless present; false when the set is full.
    bool add(uint8_t value);
    bool contains(uint8_t value) const;
};

// The first byte of [from, to) that is in set, or null.
const uint8_t* findFirstOf(const uint8_t* from, const uint8_t* to, const ByteSet& set);
// The first p in [from, to) with p[0] == first and p[gap] == second, or
// null; the caller keeps p[gap] readable for every p < to. A pattern's first
// and last bytes together rule out nearly every place a search for its first
// byte alone would stop at (one in 65536 of random bytes, not one in 256).
const uint8_t* findPair(const uint8_t* from, const uint8_t* to, uint8_t first, uint8_t second, int64_t gap);
// The last byte of [from, to) that is in set, or null.
const uint8_t* findLastOf(const uint8_t* from, const uint8_t* to, const ByteSet& set);
// How many bytes at the start of [from, to) are in set.
int64_t spanOf(const uint8_t* from, const uint8_t* to, const ByteSet& set);
// The number of positions i < count at which a[i] != b[i].
int64_t countDifferences(const uint8_t* a, const uint8_t* b, int64_t count);

}  // namespace detail
