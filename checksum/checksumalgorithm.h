#pragma once
// ChecksumAlgorithm: one running checksum or message digest. Data arrives in
// pieces of any length through Update; the result depends only on the
// concatenation of the pieces. GetText finishes the computation once and
// returns the result as upper-case hexadecimal digits with leading zeros.
//
// Identifiers are also the positions of the names in the checksum dialog's
// list; checksumName(id) gives that name. The first eleven (0 to 10) are the
// classic set whose names and results never change; the modern digests and
// the CRCs known by their catalogue names follow, so a remembered choice of
// list positions keeps meaning the same algorithms.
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
    ChecksumClassicCount = 11,
    ChecksumSha224 = 11,
    ChecksumSha256 = 12,
    ChecksumSha384 = 13,
    ChecksumSha512 = 14,
    ChecksumSha3_256 = 15,
    ChecksumSha3_512 = 16,
    ChecksumBlake2b512 = 17,
    ChecksumCrc32c = 18,
    // The CRC-16s by their catalogue names, in the catalogue's order.
    ChecksumCrc16Arc = 19,
    ChecksumCrc16Dnp = 20,
    ChecksumCrc16Genibus = 21,
    ChecksumCrc16IbmSdlc = 22,
    ChecksumCrc16Kermit = 23,
    ChecksumCrc16MaximDow = 24,
    ChecksumCrc16Mcrf4xx = 25,
    ChecksumCrc16Modbus = 26,
    ChecksumCrc16SpiFujitsu = 27,
    ChecksumCrc16T10Dif = 28,
    ChecksumCrc16Umts = 29,
    ChecksumCrc16Usb = 30,
    ChecksumCrc16Xmodem = 31,
    ChecksumCount = 32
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
// identifier outside 0 to ChecksumCount - 1.
std::unique_ptr<ChecksumAlgorithm> CreateChecksum(int32_t id);

// The name in the checksum dialog's list ("CRC16" ... "Checksum(64bit)",
// "SHA-256", "CRC-16/MODBUS" ...), or an empty string for an unknown
// identifier.
const std::string& checksumName(int32_t id);

// What the name stands for where the name alone does not say it (the
// parameters of a CRC, the standard of a digest), in the interface's
// language; empty for the plain sums.
std::string checksumDescription(int32_t id);

// The identifier of a list name, compared without regard to ASCII case, or -1.
int32_t checksumIdOfName(const std::string& name);

// Upper-case hexadecimal text of bytes in order ("%02X" each).
std::string hexDigits(const uint8_t* bytes, size_t count);
