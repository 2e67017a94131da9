// own
#include "search/bytescan.h"

// standard
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
// Every 16-byte path below is guarded by this macro. Without __SSE2__ it stays undefined, #if
// reads it as 0, and only the byte loops are compiled.
#define DRAVIK_SCAN_SSE2 1
#endif
#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace detail {

bool ByteSet::add(uint8_t value)
{
    // A value already present counts as added and uses no slot. At four distinct values the set
    // refuses with false and stays unchanged.
    if (contains(value))
        return true;
    if (count == 4)
        return false;
    bytes[count++] = value;
    return true;
}

bool ByteSet::contains(uint8_t value) const
{
    // Only the first count slots are compared, so the unused slots are never members.
    for (int i = 0; i < count; ++i) {
        if (bytes[i] == value)
            return true;
    }
    return false;
}

namespace {

#if DRAVIK_SCAN_SSE2
// The set as broadcast registers; unused slots repeat the first value so
// every compare can be done without a branch on the count.
struct WideSet {
    explicit WideSet(const ByteSet& set)
    {
        // For example, the set {0x41, 0x42} gives registers {0x41, 0x42, 0x41, 0x41}; the repeated
        // value only ORs the same lanes again.
        for (int i = 0; i < 4; ++i)
            v[i] = _mm_set1_epi8(static_cast<char>(set.bytes[i < set.count ? i : 0]));
    }
    // Bit k set when byte k of the 16 loaded is in the set.
    unsigned members(const uint8_t* at) const
    {
        // This is an unaligned load of 16 bytes, so the caller must have 16 readable bytes at at.
        // Every caller checks that before calling.
        const __m128i data = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
        __m128i hit = _mm_or_si128(_mm_cmpeq_epi8(data, v[0]), _mm_cmpeq_epi8(data, v[1]));
        hit = _mm_or_si128(hit, _mm_or_si128(_mm_cmpeq_epi8(data, v[2]), _mm_cmpeq_epi8(data, v[3])));
        // Each compare lane is 0xFF or 0, and movemask takes the top bit of each lane, so the
        // result fits in 16 bits.
        return static_cast<unsigned>(_mm_movemask_epi8(hit));
    }
    __m128i v[4];
};
#endif

}  // namespace

const uint8_t* findFirstOf(const uint8_t* from, const uint8_t* to, const ByteSet& set)
{
    // An empty range or an empty set returns null without reading any byte.
    if (from >= to || set.count == 0)
        return nullptr;
    // The C library's memchr is already vectorised (and wider than SSE2).
    if (set.count == 1)
        return static_cast<const uint8_t*>(std::memchr(from, set.bytes[0], static_cast<size_t>(to - from)));
#if DRAVIK_SCAN_SSE2
    const WideSet wide(set);
    // The loop takes whole 16-byte steps only, so no load passes to. ctz picks the lowest set bit,
    // which is the earliest member: members at bytes 3 and 9 give mask 0x208 and ctz 3.
    for (; to - from >= 16; from += 16) {
        if (unsigned mask = wide.members(from))
            return from + __builtin_ctz(mask);
    }
#endif
    // This loop checks the tail of fewer than 16 bytes, or the whole range when SSE2 is absent,
    // one byte at a time.
    for (; from < to; ++from) {
        if (set.contains(*from))
            return from;
    }
    return nullptr;
}

namespace {

#if defined(__x86_64__)
// 32 places a step where the processor has AVX2 (chosen once at run time).
__attribute__((target("avx2"))) const uint8_t* findPairWide(const uint8_t* from, const uint8_t* to, uint8_t first,
                                                           uint8_t second, int64_t gap)
{
    const __m256i wantFirst = _mm256_set1_epi8(static_cast<char>(first));
    const __m256i wantSecond = _mm256_set1_epi8(static_cast<char>(second));
    for (; to - from >= 32; from += 32) {
        const __m256i heads = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from));
        // The second load reaches from + gap + 31; this relies on the caller keeping p[gap]
        // readable for every p < to.
        const __m256i tails = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from + gap));
        // A lane is set only where the head byte equals first and the byte gap further on equals
        // second.
        const __m256i both = _mm256_and_si256(_mm256_cmpeq_epi8(heads, wantFirst), _mm256_cmpeq_epi8(tails, wantSecond));
        if (const auto mask = static_cast<unsigned>(_mm256_movemask_epi8(both)))
            return from + __builtin_ctz(mask);
    }
    // This loop handles the last fewer than 32 places.
    for (; from < to; ++from) {
        if (from[0] == first && from[gap] == second)
            return from;
    }
    return nullptr;
}

bool wideScanAvailable()
{
    // The function-local static runs the CPU check once, on the first call, and the language makes
    // that initialisation thread-safe.
    static const bool available = __builtin_cpu_supports("avx2");
    return available;
}
#endif

}  // namespace

const uint8_t* findPair(const uint8_t* from, const uint8_t* to, uint8_t first, uint8_t second, int64_t gap)
{
    if (from >= to)
        return nullptr;
#if defined(__x86_64__)
    // When AVX2 is available, the wide routine covers the whole range, its tail included, so the
    // SSE2 loop runs only without AVX2.
    if (wideScanAvailable())
        return findPairWide(from, to, first, second, gap);
#endif
#if DRAVIK_SCAN_SSE2
    const __m128i wantFirst = _mm_set1_epi8(static_cast<char>(first));
    const __m128i wantSecond = _mm_set1_epi8(static_cast<char>(second));
    for (; to - from >= 16; from += 16) {
        const __m128i heads = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
        const __m128i tails = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + gap));
        const __m128i both = _mm_and_si128(_mm_cmpeq_epi8(heads, wantFirst), _mm_cmpeq_epi8(tails, wantSecond));
        if (const auto mask = static_cast<unsigned>(_mm_movemask_epi8(both)))
            return from + __builtin_ctz(mask);
    }
#endif
    for (; from < to; ++from) {
        if (from[0] == first && from[gap] == second)
            return from;
    }
    return nullptr;
}

const uint8_t* findLastOf(const uint8_t* from, const uint8_t* to, const ByteSet& set)
{
    if (from >= to || set.count == 0)
        return nullptr;
    // memrchr is a GNU extension; it searches the range from its end.
    if (set.count == 1)
        return static_cast<const uint8_t*>(memrchr(from, set.bytes[0], static_cast<size_t>(to - from)));
#if DRAVIK_SCAN_SSE2
    const WideSet wide(set);
    // Each step looks at the 16 bytes that end at to. 31 - clz gives the highest set bit, the
    // latest member: mask 0x208 gives 9, so the result is to - 16 + 9.
    for (; to - from >= 16; to -= 16) {
        if (unsigned mask = wide.members(to - 16))
            return to - 16 + (31 - __builtin_clz(mask));
    }
#endif
    // This loop scans the head bytes left at the front, from the back.
    while (to > from) {
        --to;
        if (set.contains(*to))
            return to;
    }
    return nullptr;
}

int64_t spanOf(const uint8_t* from, const uint8_t* to, const ByteSet& set)
{
    const uint8_t* at = from;
#if DRAVIK_SCAN_SSE2
    // With an empty set, the byte loop below returns 0 at once, because contains is always false.
    if (set.count > 0) {
        const WideSet wide(set);
        for (; to - at >= 16; at += 16) {
            // The ~ also sets the upper 16 bits, hence the mask. Members 0x00FF give outside
            // 0xFF00 and ctz 8, so the span grows by 8.
            const unsigned outside = ~wide.members(at) & 0xFFFFu;
            if (outside != 0)
                return (at - from) + __builtin_ctz(outside);
        }
    }
#endif
    while (at < to && set.contains(*at))
        ++at;
    return at - from;
}

int64_t countDifferences(const uint8_t* a, const uint8_t* b, int64_t count)
{
    int64_t differences = 0;
    int64_t i = 0;
#if DRAVIK_SCAN_SSE2
    // Equal bytes give 0xFF lanes; subtracting them from a counter adds one
    // per equal byte. Lanes are summed before they can overflow (255 steps).
    while (count - i >= 16) {
        __m128i equal = _mm_setzero_si128();
        // Steps are capped at 255 because a byte lane can count up to 255 equal bytes without
        // wrapping.
        const int64_t steps = (count - i) / 16 < 255 ? (count - i) / 16 : 255;
        for (int64_t s = 0; s < steps; ++s, i += 16) {
            const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + i));
            const __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + i));
            equal = _mm_sub_epi8(equal, _mm_cmpeq_epi8(x, y));
        }
        // sad against zero sums the eight counters in each 64-bit half, and the line below adds
        // the two halves together.
        const __m128i sums = _mm_sad_epu8(equal, _mm_setzero_si128());
        const int64_t same = _mm_cvtsi128_si64(sums) + _mm_cvtsi128_si64(_mm_unpackhi_epi64(sums, sums));
        // For example, 2 steps compare 32 bytes; with 30 equal bytes this adds 2 differences.
        differences += steps * 16 - same;
    }
#endif
    for (; i < count; ++i)
        differences += a[i] != b[i] ? 1 : 0;
    return differences;
}

}  // namespace detail
