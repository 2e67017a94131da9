#pragma once
// MD2 message digest (RFC 1319): 16-byte blocks, the 18-round substitution
// over a 48-byte buffer, and the checksum step with exclusive-or as in the
// reference implementation. Slow by design of the algorithm (about 900 table
// steps per block).

// own
#include "checksum/checksumalgorithm.h"

// standard
#include <array>

namespace checksum::detail {

class Md2 : public ChecksumAlgorithm {
public:
    Md2() : ChecksumAlgorithm(ChecksumMd2) {}
    void Update(const uint8_t* data, int64_t length) override;
    std::string GetText() override;

private:
    void transform(const uint8_t* block);

    std::array<uint8_t, 16> m_state{};
    std::array<uint8_t, 16> m_checksum{};
    std::array<uint8_t, 16> m_buffer{};
    size_t m_buffered = 0;
};

}  // namespace checksum::detail
