// own
#include "checksum/evpdigest.h"

// third party
#include <openssl/evp.h>

namespace checksum::detail {

namespace {

// Maps an identifier to its EVP algorithm. Any other identifier gives nullptr, which is what
// isEvpDigest tests.
const EVP_MD* digestOf(int32_t id)
{
    switch (id) {
    case ChecksumSha224: return EVP_sha224();
    case ChecksumSha256: return EVP_sha256();
    case ChecksumSha384: return EVP_sha384();
    case ChecksumSha512: return EVP_sha512();
    case ChecksumSha3_256: return EVP_sha3_256();
    case ChecksumSha3_512: return EVP_sha3_512();
    case ChecksumBlake2b512: return EVP_blake2b512();
    default: return nullptr;
    }
}

}  // namespace

struct EvpDigest::Context {
    EVP_MD_CTX* value = EVP_MD_CTX_new();
    ~Context() { EVP_MD_CTX_free(value); }
};

bool isEvpDigest(int32_t id) { return digestOf(id) != nullptr; }

EvpDigest::EvpDigest(int32_t id) : ChecksumAlgorithm(id), m_context(std::make_unique<Context>())
{
    const EVP_MD* digest = digestOf(id);
    // A missing context, an unknown identifier or a failed init each mark the digest failed. After
    // that, Update does nothing and GetText gives an empty text.
    m_failed = m_context->value == nullptr || digest == nullptr
        || EVP_DigestInit_ex(m_context->value, digest, nullptr) != 1;
}

// Defined here, where Context is complete, because the unique_ptr's deleter needs the full type.
EvpDigest::~EvpDigest() = default;

void EvpDigest::Update(const uint8_t* data, int64_t length)
{
    // EVP takes a size_t; one call per piece is enough, pieces are buffers.
    if (!m_failed && length > 0)
        m_failed = EVP_DigestUpdate(m_context->value, data, static_cast<size_t>(length)) != 1;
}

std::string EvpDigest::GetText()
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    // EVP_MAX_MD_SIZE bounds every digest here. A failure at the final step also yields an empty
    // text.
    if (m_failed || EVP_DigestFinal_ex(m_context->value, digest, &size) != 1)
        return std::string();
    m_failed = true;  // finished: a second call has nothing left to give
    return hexDigits(digest, size);
}

}  // namespace checksum::detail
