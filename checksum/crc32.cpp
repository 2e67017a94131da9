// own
#include "checksum/crc32.h"

// third party
#include <zlib.h>

// standard
#include <cstdio>

namespace checksum::detail {

namespace {

using Crc32Function = uint32_t (*)(uint32_t, const uint8_t*, size_t);

Crc32Function chooseCrc32()
{
    return crc32FoldingAvailable() ? crc32Folding : crc32Portable;
}

}  // namespace

uint32_t crc32Portable(uint32_t crc, const uint8_t* data, size_t length)
{
    // An empty piece returns the value unchanged without calling zlib.
    if (length == 0)
        return crc;
    return static_cast<uint32_t>(::crc32_z(crc, data, length));
}

uint32_t crc32Update(uint32_t crc, const uint8_t* data, size_t length)
{
    // A function-local static is initialised once and thread-safely, so the CPU is probed only on
    // the first call.
    static const Crc32Function chosen = chooseCrc32();
    return chosen(crc, data, length);
}

void Crc32::Update(const uint8_t* data, int64_t length)
{
    // Negative lengths are ignored, so the cast to size_t never wraps.
    if (length > 0)
        m_value = crc32Update(m_value, data, static_cast<size_t>(length));
}

std::string Crc32::GetText()
{
    // Eight upper-case hex digits plus the terminator; 0x1234ABCD prints as 1234ABCD.
    char text[12];
    std::snprintf(text, sizeof text, "%08X", static_cast<unsigned>(m_value));
    return text;
}

}  // namespace checksum::detail
