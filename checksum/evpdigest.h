#pragma once
// The modern message digests through OpenSSL's EVP interface: SHA-224,
// SHA-256, SHA-384, SHA-512 (FIPS 180-4), SHA3-256, SHA3-512 (FIPS 202) and
// BLAKE2b-512 (RFC 7693). libcrypto's block functions are the same ones
// `openssl dgst` runs, with the CPU's SHA instructions chosen at run time.
//
// A digest whose context cannot be made (no memory, a provider without the
// algorithm) gives an empty result text instead of a wrong one.

// own
#include "checksum/checksumalgorithm.h"

// standard
#include <memory>

namespace checksum::detail {

class EvpDigest : public ChecksumAlgorithm {
public:
    // id is one of the EVP identifiers (isEvpDigest).
    explicit EvpDigest(int32_t id);
    ~EvpDigest() override;
    void Update(const uint8_t* data, int64_t length) override;
    std::string GetText() override;

private:
    struct Context;
    std::unique_ptr<Context> m_context;
    bool m_failed = false;
};

bool isEvpDigest(int32_t id);

}  // namespace checksum::detail
