#pragma once
// The 8-, 16-, 32- and 64-bit sums of bytes (identifiers 7 to 10): every byte,
// as a value 0-255, is added and the sum wraps at the width. All four keep
// the same 64-bit running sum and cut it to their width in GetText, which is
// exact because 2^8, 2^16 and 2^32 divide 2^64.

// own
#include "checksum/checksumalgorithm.h"

// standard
#include <cstddef>

namespace checksum::detail {

class ByteSum : public ChecksumAlgorithm {
public:
    // id: one of ChecksumSum8 .. ChecksumSum64.
    explicit ByteSum(int32_t id) : ChecksumAlgorithm(id) {}
    void Update(const uint8_t* data, int64_t length) override;
    std::string GetText() override;

private:
    uint64_t m_sum = 0;
};

// Sum of the bytes modulo 2^64, vectorised where the CPU allows.
uint64_t sumBytes(const uint8_t* data, size_t length);

}  // namespace checksum::detail
