#pragma once
// CRC-32 (ISO-HDLC: reflected polynomial 0xEDB88320, complemented before and
// after every run), so pieces chain exactly as one run.
//
// crc32Update picks the fastest path once, at first use: a carry-less
// multiplication folding kernel where the CPU has PCLMULQDQ, else zlib's
// table-driven crc32. Both give identical results for every input.

// own
#include "checksum/checksumalgorithm.h"

// standard
#include <cstddef>

namespace checksum::detail {

class Crc32 : public ChecksumAlgorithm {
public:
    Crc32() : ChecksumAlgorithm(ChecksumCrc32) {}
    void Update(const uint8_t* data, int64_t length) override;
    std::string GetText() override;

private:
    uint32_t m_value = 0;
};

// The stored CRC-32 value after feeding length more bytes (start value 0).
uint32_t crc32Update(uint32_t crc, const uint8_t* data, size_t length);

// The two paths, for tests that compare them. crc32Folding falls back to the
// portable path on a CPU without PCLMULQDQ.
uint32_t crc32Portable(uint32_t crc, const uint8_t* data, size_t length);
uint32_t crc32Folding(uint32_t crc, const uint8_t* data, size_t length);
bool crc32FoldingAvailable();

}  // namespace checksum::detail
