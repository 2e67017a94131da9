// CRC-32 by carry-less multiplication: the running remainder is kept as four
// 128-bit lanes that are folded forward over 64 bytes at a time, then folded
// into one lane, reduced to 64 bits and finished with a Barrett reduction.
// All constants are powers of x modulo the CRC polynomial in the reflected
// bit order:
//   k1 = x^(4*128+32), k2 = x^(4*128-32)   fold one lane over 512 bits
//   k3 = x^(128+32),   k4 = x^(128-32)     fold one lane over 128 bits
//   k5 = x^64                              fold 96 bits into 64
//   P' = the polynomial, mu = x^64 / P     Barrett reduction
// (each shifted left by one for the reflected multiply). Where the CPU has
// VPCLMULQDQ with AVX-512, four 512-bit lanes fold 256 bytes a step
// (distance 2048 bits) and are then narrowed to one 128-bit lane.

// own
#include "checksum/crc32.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define DRAVIK_CRC32_FOLDING 1
#endif

namespace checksum::detail {

#if DRAVIK_CRC32_FOLDING

namespace {

constexpr size_t kMinimumFold = 64;

#define DRAVIK_FOLDING_TARGET __attribute__((target("pclmul,sse4.1")))

DRAVIK_FOLDING_TARGET inline __m128i load(const uint8_t* p)
{
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}

// One lane moved forward over the distance encoded in k, plus the next block.
DRAVIK_FOLDING_TARGET inline __m128i fold(__m128i lane, __m128i k, __m128i next)
{
    __m128i low = _mm_clmulepi64_si128(lane, k, 0x00);
    __m128i high = _mm_clmulepi64_si128(lane, k, 0x11);
    return _mm_xor_si128(_mm_xor_si128(high, low), next);
}

// Folds the remaining 16-byte blocks into x1 and reduces it to the internal
// register. length is a multiple of 16.
DRAVIK_FOLDING_TARGET uint32_t finishFolding(__m128i x1, const uint8_t* data, size_t length)
{
    const __m128i k3k4 = _mm_set_epi64x(0x00ccaa009e, 0x01751997d0);
    const __m128i k5k0 = _mm_set_epi64x(0, 0x0163cd6124);
    const __m128i poly = _mm_set_epi64x(0x01f7011641, 0x01db710641);
    const __m128i low32 = _mm_setr_epi32(~0, 0, ~0, 0);

    while (length >= 16) {
        x1 = fold(x1, k3k4, load(data));
        data += 16;
        length -= 16;
    }

    // 128 bits to 64.
    __m128i t = _mm_clmulepi64_si128(x1, k3k4, 0x10);
    x1 = _mm_xor_si128(_mm_srli_si128(x1, 8), t);
    t = _mm_srli_si128(x1, 4);
    x1 = _mm_clmulepi64_si128(_mm_and_si128(x1, low32), k5k0, 0x00);
    x1 = _mm_xor_si128(x1, t);

    // Barrett reduction to 32 bits.
    t = _mm_clmulepi64_si128(_mm_and_si128(x1, low32), poly, 0x10);
    t = _mm_clmulepi64_si128(_mm_and_si128(t, low32), poly, 0x00);
    x1 = _mm_xor_si128(x1, t);
    return static_cast<uint32_t>(_mm_extract_epi32(x1, 1));
}

// Takes the internal register (not complemented), length >= 64 and a multiple
// of 16; returns the internal register.
DRAVIK_FOLDING_TARGET uint32_t foldBlocks(uint32_t reg, const uint8_t* data, size_t length)
{
    const __m128i k1k2 = _mm_set_epi64x(0x01c6e41596, 0x0154442bd4);
    const __m128i k3k4 = _mm_set_epi64x(0x00ccaa009e, 0x01751997d0);

    __m128i x1 = _mm_xor_si128(load(data), _mm_cvtsi32_si128(static_cast<int>(reg)));
    __m128i x2 = load(data + 16);
    __m128i x3 = load(data + 32);
    __m128i x4 = load(data + 48);
    data += 64;
    length -= 64;

    // Four independent lanes keep the multiplier busy.
    while (length >= 64) {
        x1 = fold(x1, k1k2, load(data));
        x2 = fold(x2, k1k2, load(data + 16));
        x3 = fold(x3, k1k2, load(data + 32));
        x4 = fold(x4, k1k2, load(data + 48));
        data += 64;
        length -= 64;
    }

    // Four lanes into one.
    x1 = fold(x1, k3k4, x2);
    x1 = fold(x1, k3k4, x3);
    x1 = fold(x1, k3k4, x4);
    return finishFolding(x1, data, length);
}

#define DRAVIK_WIDE_TARGET __attribute__((target("avx512f,avx512bw,avx512vl,vpclmulqdq,pclmul,sse4.1")))

constexpr size_t kMinimumWideFold = 256;

DRAVIK_WIDE_TARGET inline __m512i loadWide(const uint8_t* p) { return _mm512_loadu_si512(p); }

DRAVIK_WIDE_TARGET inline __m512i foldWide(__m512i lane, __m512i k, __m512i next)
{
    __m512i low = _mm512_clmulepi64_epi128(lane, k, 0x00);
    __m512i high = _mm512_clmulepi64_epi128(lane, k, 0x11);
    return _mm512_ternarylogic_epi64(low, high, next, 0x96);  // low ^ high ^ next
}

// As foldBlocks with 512-bit lanes; length >= 256 and a multiple of 16.
DRAVIK_WIDE_TARGET uint32_t foldBlocksWide(uint32_t reg, const uint8_t* data, size_t length)
{
    const __m512i k2048 = _mm512_set_epi64(0x01322d1430, 0x011542778a, 0x01322d1430, 0x011542778a,
                                           0x01322d1430, 0x011542778a, 0x01322d1430, 0x011542778a);
    const __m512i k512 = _mm512_set_epi64(0x01c6e41596, 0x0154442bd4, 0x01c6e41596, 0x0154442bd4,
                                          0x01c6e41596, 0x0154442bd4, 0x01c6e41596, 0x0154442bd4);

    __m512i x0 = _mm512_xor_si512(loadWide(data), _mm512_zextsi128_si512(_mm_cvtsi32_si128(static_cast<int>(reg))));
    __m512i x1 = loadWide(data + 64);
    __m512i x2 = loadWide(data + 128);
    __m512i x3 = loadWide(data + 192);
    data += 256;
    length -= 256;
    while (length >= 256) {
        x0 = foldWide(x0, k2048, loadWide(data));
        x1 = foldWide(x1, k2048, loadWide(data + 64));
        x2 = foldWide(x2, k2048, loadWide(data + 128));
        x3 = foldWide(x3, k2048, loadWide(data + 192));
        data += 256;
        length -= 256;
    }
    x0 = foldWide(x0, k512, x1);
    x0 = foldWide(x0, k512, x2);
    x0 = foldWide(x0, k512, x3);
    while (length >= 64) {
        x0 = foldWide(x0, k512, loadWide(data));
        data += 64;
        length -= 64;
    }

    // The four 128-bit lanes of x0 into one: each moved over the lanes after it.
    const __m128i k384 = _mm_set_epi64x(0x0174359406, 0x003db1ecdc);
    const __m128i k256 = _mm_set_epi64x(0x015a546366, 0x00f1da05aa);
    const __m128i k128 = _mm_set_epi64x(0x00ccaa009e, 0x01751997d0);
    alignas(64) __m128i lanes[4];
    _mm512_store_si512(lanes, x0);
    __m128i lane = fold(lanes[0], k384, lanes[3]);
    lane = _mm_xor_si128(lane, fold(lanes[1], k256, _mm_setzero_si128()));
    lane = _mm_xor_si128(lane, fold(lanes[2], k128, _mm_setzero_si128()));
    return finishFolding(lane, data, length);
}

bool wideFoldingAvailable()
{
    static const bool available = __builtin_cpu_supports("vpclmulqdq") && __builtin_cpu_supports("avx512f")
        && __builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512vl");
    return available;
}

}  // namespace

bool crc32FoldingAvailable()
{
    static const bool available = __builtin_cpu_supports("pclmul") && __builtin_cpu_supports("sse4.1");
    return available;
}

uint32_t crc32Folding(uint32_t crc, const uint8_t* data, size_t length)
{
    if (length < kMinimumFold || !crc32FoldingAvailable())
        return crc32Portable(crc, data, length);
    size_t bulk = length & ~static_cast<size_t>(15);
    crc = (bulk >= kMinimumWideFold && wideFoldingAvailable()) ? ~foldBlocksWide(~crc, data, bulk)
                                                               : ~foldBlocks(~crc, data, bulk);
    return crc32Portable(crc, data + bulk, length - bulk);
}

#else

bool crc32FoldingAvailable() { return false; }

uint32_t crc32Folding(uint32_t crc, const uint8_t* data, size_t length)
{
    return crc32Portable(crc, data, length);
}

#endif

}  // namespace checksum::detail
