#pragma once
// MD4 (RFC 1320), MD5 (RFC 1321) and SHA-1 (FIPS 180-1) from OpenSSL's
// libcrypto, whose block functions are hand-written assembly and choose the
// CPU's SHA instructions at run time where present. The low-level interfaces
// are used because MD4 is only reachable through them in OpenSSL 3 without
// loading the legacy provider.

// own
#include "checksum/checksumalgorithm.h"

// standard
#include <memory>

namespace checksum::detail {

class Md4Digest : public ChecksumAlgorithm {
public:
    Md4Digest();
    ~Md4Digest() override;
    void Update(const uint8_t* data, int64_t length) override;
    std::string GetText() override;

private:
    struct Context;
    std::unique_ptr<Context> m_context;
};

class Md5Digest : public ChecksumAlgorithm {
public:
    Md5Digest();
    ~Md5Digest() override;
    void Update(const uint8_t* data, int64_t length) override;
    std::string GetText() override;

private:
    struct Context;
    std::unique_ptr<Context> m_context;
};

class Sha1Digest : public ChecksumAlgorithm {
public:
    Sha1Digest();
    ~Sha1Digest() override;
    void Update(const uint8_t* data, int64_t length) override;
    std::string GetText() override;

private:
    struct Context;
    std::unique_ptr<Context> m_context;
};

}  // namespace checksum::detail
