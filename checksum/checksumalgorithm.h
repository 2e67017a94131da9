#pragma once
// ChecksumAlgorithm: one running checksum or message digest. Data arrives in
// pieces of any length through Update; the result depends only on the
// concatenation of the pieces. GetText finishes the computation once and
// returns the result as upper-case hexadecimal digits with leading zeros.
//
// Identifiers 0 to 10 are also the positions of the names in the checksum
// dialog's list; checksumName(id) gives that name.
//
// An object is made for one computation and used by one thread at a time.
// Update costs O(length); none keeps more than one block of input.

// standard
#include <cstdint>
#include <memory>
#include <string>

enum ChecksumId : int32_t {
    ChecksumCrc16 = 0,
    ChecksumCrc16Ccitt = 1,
    ChecksumCrc32 = 2,
    ChecksumMd2 = 3,
    ChecksumMd4 = 4,
    ChecksumMd5 = 5,
    ChecksumSha1 = 6,
    ChecksumSum8 = 7,
    ChecksumSum16 = 8,
    ChecksumSum32 = 9,
    ChecksumSum64 = 10,
    ChecksumCount = 11
};

class ChecksumAlgorithm {
public:
    explicit ChecksumAlgorithm(int32_t id) : m_id(id) {}
    virtual ~ChecksumAlgorithm() = default;
    ChecksumAlgorithm(const ChecksumAlgorithm&) = delete;
    ChecksumAlgorithm& operator=(const ChecksumAlgorithm&) = delete;

    // Feeds the next length bytes (length 0 is allowed; data may then be null).
    virtual void Update(const uint8_t* data, int64_t length) = 0;
    // Finishes and returns the result text. Call once; feed nothing afterwards.
    virtual std::string GetText() = 0;

    int32_t id() const { return m_id; }

private:
    int32_t m_id;
};

// A new algorithm of that identifier in its initial state, or nullptr for an
// identifier outside 0 to 10.
std::unique_ptr<ChecksumAlgorithm> CreateChecksum(int32_t id);

// The name in the checksum dialog's list ("CRC16" ... "Checksum(64bit)"), or
// an empty string for an unknown identifier.
const std::string& checksumName(int32_t id);

// The identifier of a list name, compared without regard to ASCII case, or -1.
int32_t checksumIdOfName(const std::string& name);

// Upper-case hexadecimal text of bytes in order ("%02X" each).
std::string hexDigits(const uint8_t* bytes, size_t count);
