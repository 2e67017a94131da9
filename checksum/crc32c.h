#pragma once
// CRC-32C (Castagnoli; the catalogue's CRC-32/ISCSI): reflected polynomial
// 0x82F63B78, register starting at 0xFFFFFFFF, final complement. The stored
// value is kept complemented between pieces, as for CRC-32, so pieces chain
// exactly as one run.
//
// crc32cUpdate picks its path once, at first use: the SSE 4.2 CRC32
// instruction, which computes exactly this polynomial, where the CPU has it,
// else a slicing-by-8 table walk. Both give identical results.

// own
#include "checksum/checksumalgorithm.h"

// standard
#include <cstddef>

namespace checksum::detail {

class Crc32c : public ChecksumAlgorithm {
public:
    Crc32c() : ChecksumAlgorithm(ChecksumCrc32c) {}
    void Update(const uint8_t* data, int64_t length) override;
    std::string GetText() override;

private:
    uint32_t m_value = 0;
};

// The CRC-32C value after feeding length more bytes (start value 0).
uint32_t crc32cUpdate(uint32_t crc, const uint8_t* data, size_t length);

// The two paths, for tests that compare them. crc32cHardware falls back to
// the table on a CPU without SSE 4.2.
uint32_t crc32cTable(uint32_t crc, const uint8_t* data, size_t length);
uint32_t crc32cHardware(uint32_t crc, const uint8_t* data, size_t length);

}  // namespace checksum::detail
