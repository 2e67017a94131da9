// own
#include "checksum/crc16.h"

// standard
#include <array>
#include <cstdio>

namespace checksum::detail {

namespace {

// Builds the table for the polynomial 0x1021, most significant bit first. Each index is placed in
// the high byte and shifted eight times, and the polynomial is XORed in whenever bit 15 falls out.
// Index 1 starts as 0x0100, reaches 0x8000 after seven shifts, and the eighth shift gives 0x1021.
constexpr std::array<uint16_t, 256> makeTable()
{
    std::array<uint16_t, 256> table{};
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t value = i << 8;
        for (int bit = 0; bit < 8; ++bit)
            value = (value & 0x8000) ? (value << 1) ^ 0x1021 : value << 1;
        table[i] = static_cast<uint16_t>(value);
    }
    return table;
}

constexpr std::array<uint16_t, 256> kTable = makeTable();

std::string registerText(uint16_t value)
{
    char text[8];
    std::snprintf(text, sizeof text, "%04X", static_cast<unsigned>(value));
    return text;
}

}  // namespace

const uint16_t* crc16Table() { return kTable.data(); }

void Crc16::Update(const uint8_t* data, int64_t length)
{
    uint16_t reg = m_register;
    for (int64_t i = 0; i < length; ++i)
        reg = static_cast<uint16_t>(kTable[reg >> 8] ^ (reg << 8) ^ data[i]);
    m_register = reg;
}

std::string Crc16::GetText() { return registerText(m_register); }

void Crc16Ccitt::Update(const uint8_t* data, int64_t length)
{
    uint16_t reg = m_register;
    for (int64_t i = 0; i < length; ++i)
        reg = static_cast<uint16_t>((reg << 8) ^ kTable[(reg >> 8) ^ data[i]]);
    m_register = reg;
}

std::string Crc16Ccitt::GetText() { return registerText(m_register); }

}  // namespace checksum::detail
