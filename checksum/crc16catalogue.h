#pragma once
// The CRC-16s known by their names in the catalogue of parametrised CRC
// algorithms (width 16: polynomial, initial register, reflection of input
// and output, final XOR). One table-driven class serves them all: a
// reflected algorithm keeps its register bit-reversed and uses the table of
// the reversed polynomial, so both directions cost one lookup a byte.
//
// The classic "CRC16" (id 0) is none of these: it shifts each byte in at the
// low end of the register without the trailing zeros that would flush it,
// so its results match no catalogue entry; it stays in crc16.h.

// own
#include "checksum/checksumalgorithm.h"

// standard
#include <array>

namespace checksum::detail {

struct Crc16Parameters {
    uint16_t polynomial;  // normal (most significant bit first) form
    uint16_t initial;
    bool reflected;       // input and output reflected together, as every listed variant does
    uint16_t finalXor;
};

// The parameters of a catalogue identifier, or nullptr for any other id.
const Crc16Parameters* crc16CatalogueParameters(int32_t id);

class Crc16Catalogue : public ChecksumAlgorithm {
public:
    // id must have catalogue parameters.
    Crc16Catalogue(int32_t id, const Crc16Parameters& parameters);
    void Update(const uint8_t* data, int64_t length) override;
    std::string GetText() override;

private:
    const Crc16Parameters& m_parameters;
    std::array<uint16_t, 256> m_table;
    uint16_t m_register;
};

}  // namespace checksum::detail
