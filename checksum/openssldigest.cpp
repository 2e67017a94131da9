// The MD4_*, MD5_* and SHA1_* calls are deprecated in OpenSSL 3 in favour of
// EVP, which needs the legacy provider for MD4; they remain supported.
#define OPENSSL_SUPPRESS_DEPRECATED 1

// own
#include "checksum/openssldigest.h"

// third party
#include <openssl/md4.h>
#include <openssl/md5.h>
#include <openssl/sha.h>

namespace checksum::detail {

// Each Context wraps the OpenSSL state so the header needs no OpenSSL type. The unique_ptr's
// defaulted destructor is defined in this file, where Context is complete.
struct Md4Digest::Context {
    MD4_CTX value;
};
struct Md5Digest::Context {
    MD5_CTX value;
};
struct Sha1Digest::Context {
    SHA_CTX value;
};

Md4Digest::Md4Digest() : ChecksumAlgorithm(ChecksumMd4), m_context(std::make_unique<Context>())
{
    // The context is initialised at construction, so Update can be called at once.
    MD4_Init(&m_context->value);
}
Md4Digest::~Md4Digest() = default;

void Md4Digest::Update(const uint8_t* data, int64_t length)
{
    // Lengths of zero or less are skipped, so a negative length never reaches the size_t cast.
    if (length > 0)
        MD4_Update(&m_context->value, data, static_cast<size_t>(length));
}

std::string Md4Digest::GetText()
{
    unsigned char digest[MD4_DIGEST_LENGTH];
    // MD4_Final finishes the digest over everything passed to Update, so GetText belongs after the
    // last Update, once.
    MD4_Final(digest, &m_context->value);
    return hexDigits(digest, sizeof digest);
}

Md5Digest::Md5Digest() : ChecksumAlgorithm(ChecksumMd5), m_context(std::make_unique<Context>())
{
    MD5_Init(&m_context->value);
}
Md5Digest::~Md5Digest() = default;

void Md5Digest::Update(const uint8_t* data, int64_t length)
{
    if (length > 0)
        MD5_Update(&m_context->value, data, static_cast<size_t>(length));
}

std::string Md5Digest::GetText()
{
    unsigned char digest[MD5_DIGEST_LENGTH];
    // MD5_Final ends the context as MD4_Final does above. The digest is 16 bytes, like MD4.
    MD5_Final(digest, &m_context->value);
    return hexDigits(digest, sizeof digest);
}

Sha1Digest::Sha1Digest() : ChecksumAlgorithm(ChecksumSha1), m_context(std::make_unique<Context>())
{
    SHA1_Init(&m_context->value);
}
Sha1Digest::~Sha1Digest() = default;

void Sha1Digest::Update(const uint8_t* data, int64_t length)
{
    if (length > 0)
        SHA1_Update(&m_context->value, data, static_cast<size_t>(length));
}

std::string Sha1Digest::GetText()
{
    // SHA_DIGEST_LENGTH is 20 bytes, against 16 for MD4 and MD5. hexDigits is given sizeof digest,
    // so each algorithm's text length follows its own array.
    unsigned char digest[SHA_DIGEST_LENGTH];
    SHA1_Final(digest, &m_context->value);
    return hexDigits(digest, sizeof digest);
}

}  // namespace checksum::detail
