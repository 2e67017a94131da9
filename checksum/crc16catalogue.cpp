// own
#include "checksum/crc16catalogue.h"

// standard
#include <cstdio>

namespace checksum::detail {

namespace {

struct CatalogueEntry {
    int32_t id;
    Crc16Parameters parameters;
};

// Polynomial, initial value, reflection and final XOR as the catalogue lists
// them; the check value of "123456789" is in the tests.
constexpr CatalogueEntry kCatalogue[] = {
    {ChecksumCrc16Arc, {0x8005, 0x0000, true, 0x0000}},
    {ChecksumCrc16Dnp, {0x3D65, 0x0000, true, 0xFFFF}},
    {ChecksumCrc16Genibus, {0x1021, 0xFFFF, false, 0xFFFF}},
    {ChecksumCrc16IbmSdlc, {0x1021, 0xFFFF, true, 0xFFFF}},
    {ChecksumCrc16Kermit, {0x1021, 0x0000, true, 0x0000}},
    {ChecksumCrc16MaximDow, {0x8005, 0x0000, true, 0xFFFF}},
    {ChecksumCrc16Mcrf4xx, {0x1021, 0xFFFF, true, 0x0000}},
    {ChecksumCrc16Modbus, {0x8005, 0xFFFF, true, 0x0000}},
    {ChecksumCrc16SpiFujitsu, {0x1021, 0x1D0F, false, 0x0000}},
    {ChecksumCrc16T10Dif, {0x8BB7, 0x0000, false, 0x0000}},
    {ChecksumCrc16Umts, {0x8005, 0x0000, false, 0x0000}},
    {ChecksumCrc16Usb, {0x8005, 0xFFFF, true, 0xFFFF}},
    {ChecksumCrc16Xmodem, {0x1021, 0x0000, false, 0x0000}},
};

// Mirrors the sixteen bits, moving bit n to bit 15−n. So 0x8005 becomes 0xA001, the polynomial
// form that a right-shifting register needs.
uint16_t reversed(uint16_t value)
{
    uint16_t result = 0;
    for (int bit = 0; bit < 16; ++bit)
        if (value & (1u << bit))
            result = static_cast<uint16_t>(result | (0x8000u >> bit));
    return result;
}

std::array<uint16_t, 256> makeTable(const Crc16Parameters& parameters)
{
    std::array<uint16_t, 256> table{};
    // A reflected table shifts right and tests bit 0, with the index as the register's low byte. A
    // normal table puts the index in the high byte, shifts left and tests bit 15. Each matches the
    // way Update indexes in that direction.
    if (parameters.reflected) {
        const uint16_t polynomial = reversed(parameters.polynomial);
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t value = i;
            for (int bit = 0; bit < 8; ++bit)
                value = (value & 1) ? (value >> 1) ^ polynomial : value >> 1;
            table[i] = static_cast<uint16_t>(value);
        }
    } else {
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t value = i << 8;
            for (int bit = 0; bit < 8; ++bit)
                value = (value & 0x8000) ? (value << 1) ^ parameters.polynomial : value << 1;
            table[i] = static_cast<uint16_t>(value);
        }
    }
    return table;
}

}  // namespace

// A linear search over the thirteen entries. The returned pointer addresses the constant table,
// which lasts as long as the program.
const Crc16Parameters* crc16CatalogueParameters(int32_t id)
{
    for (const CatalogueEntry& entry : kCatalogue)
        if (entry.id == id)
            return &entry.parameters;
    return nullptr;
}

// A reflected register holds the catalogue's register bit-reversed, so its
// initial value is reversed too; the output needs no reversal, since the
// catalogue's reflected output is exactly that register.
Crc16Catalogue::Crc16Catalogue(int32_t id, const Crc16Parameters& parameters)
    : ChecksumAlgorithm(id), m_parameters(parameters), m_table(makeTable(parameters)),
      m_register(parameters.reflected ? reversed(parameters.initial) : parameters.initial)
{
}

void Crc16Catalogue::Update(const uint8_t* data, int64_t length)
{
    uint16_t reg = m_register;
    if (m_parameters.reflected) {
        for (int64_t i = 0; i < length; ++i)
            reg = static_cast<uint16_t>((reg >> 8) ^ m_table[(reg ^ data[i]) & 0xFF]);
    } else {
        for (int64_t i = 0; i < length; ++i)
            reg = static_cast<uint16_t>((reg << 8) ^ m_table[(reg >> 8) ^ data[i]]);
    }
    m_register = reg;
}

std::string Crc16Catalogue::GetText()
{
    char text[8];
    // The final XOR is applied only here, so the register itself keeps chaining across Update
    // calls. For Kermit, with initial value and final XOR both 0, the text is the register as it
    // stands, printed as four upper-case hex digits; 0x0A prints as 000A.
    std::snprintf(text, sizeof text, "%04X", static_cast<unsigned>(m_register ^ m_parameters.finalXor));
    return text;
}

}  // namespace checksum::detail
