#pragma once
// The two CRC-16 checksums over the polynomial 0x1021, most significant bit
// first, register starting at 0xFFFF, no reflection and no final XOR. They
// differ in where the byte enters: Crc16 shifts the byte in at the low end
// after the table step (the byte-wise "augmented" form), Crc16Ccitt folds it
// into the table index (CRC-16/CCITT-FALSE). Table-driven, one byte a step.

// own
#include "checksum/checksumalgorithm.h"

namespace checksum::detail {

class Crc16 : public ChecksumAlgorithm {
public:
    Crc16() : ChecksumAlgorithm(ChecksumCrc16) {}
    void Update(const uint8_t* data, int64_t length) override;
    std::string GetText() override;

private:
    uint16_t m_register = 0xFFFF;
};

class Crc16Ccitt : public ChecksumAlgorithm {
public:
    Crc16Ccitt() : ChecksumAlgorithm(ChecksumCrc16Ccitt) {}
    void Update(const uint8_t* data, int64_t length) override;
    std::string GetText() override;

private:
    uint16_t m_register = 0xFFFF;
};

// Entry i: the register after shifting i·256 left eight times through 0x1021.
const uint16_t* crc16Table();

}  // namespace checksum::detail
