// own
#include "checksum/bytesum.h"

// standard
#include <cinttypes>
#include <cstdio>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace checksum::detail {

// Large inputs run through the SSE2 loop 32 bytes at a time, and the scalar loop adds the rest.
// For length 70, two blocks cover 64 bytes and the loop adds the last 6. Without SSE2, the scalar
// loop does all of it.
uint64_t sumBytes(const uint8_t* data, size_t length)
{
    uint64_t sum = 0;
    size_t i = 0;
#if defined(__SSE2__)
    // PSADBW against zero adds eight bytes into each 64-bit half; two
    // accumulators hide the latency of the add.
    const __m128i zero = _mm_setzero_si128();
    __m128i a = zero;
    __m128i b = zero;
    for (; i + 32 <= length; i += 32) {
        __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i));
        __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i + 16));
        a = _mm_add_epi64(a, _mm_sad_epu8(x, zero));
        b = _mm_add_epi64(b, _mm_sad_epu8(y, zero));
    }
    a = _mm_add_epi64(a, b);
    alignas(16) uint64_t halves[2];
    _mm_store_si128(reinterpret_cast<__m128i*>(halves), a);
    sum = halves[0] + halves[1];
#endif
    for (; i < length; ++i)
        sum += data[i];
    return sum;
}

// A length of zero or less adds nothing, so null data with length 0 is never read.
void ByteSum::Update(const uint8_t* data, int64_t length)
{
    if (length > 0)
        m_sum += sumBytes(data, static_cast<size_t>(length));
}

// Each width keeps only the low bits of the shared sum. Bytes FF and 02 sum to 0x101, shown as
// "01" for Sum8, "0101" for Sum16 and "00000101" for Sum32; the default covers Sum64.
std::string ByteSum::GetText()
{
    char text[24];
    switch (id()) {
    case ChecksumSum8: std::snprintf(text, sizeof text, "%02X", static_cast<unsigned>(m_sum & 0xFF)); break;
    case ChecksumSum16: std::snprintf(text, sizeof text, "%04X", static_cast<unsigned>(m_sum & 0xFFFF)); break;
    case ChecksumSum32: std::snprintf(text, sizeof text, "%08X", static_cast<unsigned>(m_sum & 0xFFFFFFFFu)); break;
    default: std::snprintf(text, sizeof text, "%016" PRIX64, m_sum); break;
    }
    return text;
}

}  // namespace checksum::detail
