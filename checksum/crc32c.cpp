// own
#include "checksum/crc32c.h"

// standard
#include <array>
#include <cstdio>
#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#define DRAVIK_CRC32C_HARDWARE 1
#endif

namespace checksum::detail {

namespace {

constexpr uint32_t kPolynomial = 0x82F63B78;

// Slicing by 8: table[k][b] is the register contribution of byte b followed
// by k zero bytes, so eight bytes cost eight independent lookups.
using SliceTables = std::array<std::array<uint32_t, 256>, 8>;

SliceTables makeTables()
{
    SliceTables tables{};
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t value = i;
        for (int bit = 0; bit < 8; ++bit)
            value = (value & 1) ? (value >> 1) ^ kPolynomial : value >> 1;
        tables[0][i] = value;
    }
    for (size_t k = 1; k < 8; ++k)
        for (uint32_t i = 0; i < 256; ++i)
            tables[k][i] = (tables[k - 1][i] >> 8) ^ tables[0][tables[k - 1][i] & 0xFF];
    return tables;
}

const SliceTables& tables()
{
    static const SliceTables value = makeTables();
    return value;
}

// The raw register (not complemented) through the tables.
uint32_t registerByTable(uint32_t reg, const uint8_t* data, size_t length)
{
    const SliceTables& t = tables();
    while (length >= 8) {
        uint32_t low;
        uint32_t high;
        std::memcpy(&low, data, 4);
        std::memcpy(&high, data + 4, 4);
        low ^= reg;  // little-endian: the first byte is the register's low byte
        reg = t[7][low & 0xFF] ^ t[6][(low >> 8) & 0xFF] ^ t[5][(low >> 16) & 0xFF] ^ t[4][low >> 24]
            ^ t[3][high & 0xFF] ^ t[2][(high >> 8) & 0xFF] ^ t[1][(high >> 16) & 0xFF] ^ t[0][high >> 24];
        data += 8;
        length -= 8;
    }
    while (length-- > 0)
        reg = (reg >> 8) ^ t[0][(reg ^ *data++) & 0xFF];
    return reg;
}

#if DRAVIK_CRC32C_HARDWARE

__attribute__((target("sse4.2"))) uint32_t registerByInstruction(uint32_t reg, const uint8_t* data, size_t length)
{
    // Three independent streams hide the instruction's three-cycle latency
    // only with a combination step; one stream already runs several times
    // faster than the disk or page cache deliver, so it stays one.
    uint64_t wide = reg;
    while (length >= 8) {
        uint64_t word;
        std::memcpy(&word, data, 8);
        wide = _mm_crc32_u64(wide, word);
        data += 8;
        length -= 8;
    }
    uint32_t narrow = static_cast<uint32_t>(wide);
    while (length-- > 0)
        narrow = _mm_crc32_u8(narrow, *data++);
    return narrow;
}

bool hardwareAvailable()
{
    static const bool available = __builtin_cpu_supports("sse4.2");
    return available;
}

#endif

}  // namespace

uint32_t crc32cTable(uint32_t crc, const uint8_t* data, size_t length)
{
    return ~registerByTable(~crc, data, length);
}

uint32_t crc32cHardware(uint32_t crc, const uint8_t* data, size_t length)
{
#if DRAVIK_CRC32C_HARDWARE
    if (hardwareAvailable())
        return ~registerByInstruction(~crc, data, length);
#endif
    return crc32cTable(crc, data, length);
}

uint32_t crc32cUpdate(uint32_t crc, const uint8_t* data, size_t length)
{
    return crc32cHardware(crc, data, length);
}

void Crc32c::Update(const uint8_t* data, int64_t length)
{
    if (length > 0)
        m_value = crc32cUpdate(m_value, data, static_cast<size_t>(length));
}

std::string Crc32c::GetText()
{
    char text[12];
    std::snprintf(text, sizeof text, "%08X", static_cast<unsigned>(m_value));
    return text;
}

}  // namespace checksum::detail
