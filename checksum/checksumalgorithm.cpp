// own
#include "checksum/checksumalgorithm.h"
#include "checksum/bytesum.h"
#include "checksum/crc16.h"
#include "checksum/crc16catalogue.h"
#include "checksum/crc32.h"
#include "checksum/crc32c.h"
#include "checksum/evpdigest.h"
#include "checksum/md2.h"
#include "checksum/openssldigest.h"
#include "resources/stringtable.h"
#include "resources/uilanguage.h"

// standard
#include <array>
#include <cctype>

namespace {

// Indexed by identifier, so the order must follow ChecksumId: checksumName and checksumIdOfName
// index it directly, and list positions are remembered by number.
const std::array<std::string, ChecksumCount> kNames = {
    "CRC16", "CRC16/CCITT", "CRC32", "MD2", "MD4", "MD5", "SHA1",
    "Checksum(8bit)", "Checksum(16bit)", "Checksum(32bit)", "Checksum(64bit)",
    "SHA-224", "SHA-256", "SHA-384", "SHA-512", "SHA3-256", "SHA3-512", "BLAKE2b-512", "CRC-32C",
    "CRC-16/ARC", "CRC-16/DNP", "CRC-16/GENIBUS", "CRC-16/IBM-SDLC", "CRC-16/KERMIT", "CRC-16/MAXIM-DOW",
    "CRC-16/MCRF4XX", "CRC-16/MODBUS", "CRC-16/SPI-FUJITSU", "CRC-16/T10-DIF", "CRC-16/UMTS", "CRC-16/USB",
    "CRC-16/XMODEM",
};

// Bytes are compared after std::tolower; casting to unsigned char keeps bytes above 127 from
// reaching tolower as negative values.
bool sameIgnoringCase(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

}  // namespace

// The classic ids and CRC-32C map to fixed classes, with the four sums sharing ByteSum keyed by
// id. Other ids go to EvpDigest when isEvpDigest accepts them, then to the CRC-16 catalogue;
// anything left gets nullptr.
std::unique_ptr<ChecksumAlgorithm> CreateChecksum(int32_t id)
{
    using namespace checksum::detail;
    switch (id) {
    case ChecksumCrc16: return std::make_unique<Crc16>();
    case ChecksumCrc16Ccitt: return std::make_unique<Crc16Ccitt>();
    case ChecksumCrc32: return std::make_unique<Crc32>();
    case ChecksumMd2: return std::make_unique<Md2>();
    case ChecksumMd4: return std::make_unique<Md4Digest>();
    case ChecksumMd5: return std::make_unique<Md5Digest>();
    case ChecksumSha1: return std::make_unique<Sha1Digest>();
    case ChecksumSum8:
    case ChecksumSum16:
    case ChecksumSum32:
    case ChecksumSum64: return std::make_unique<ByteSum>(id);
    case ChecksumCrc32c: return std::make_unique<Crc32c>();
    default: break;
    }
    if (isEvpDigest(id))
        return std::make_unique<EvpDigest>(id);
    // The parameters are non-null only for an id the catalogue holds, and the new object receives
    // its own copy of them.
    if (const Crc16Parameters* parameters = crc16CatalogueParameters(id))
        return std::make_unique<Crc16Catalogue>(id, *parameters);
    return nullptr;
}

// The static empty string lets a reference be returned for any id, including negative ones and ids
// from ChecksumCount up.
const std::string& checksumName(int32_t id)
{
    static const std::string none;
    return id >= 0 && id < ChecksumCount ? kNames[static_cast<size_t>(id)] : none;
}

// Checked in order: the fixed CRCs with set texts, then catalogue CRC-16s with their parameters
// formatted, then the standards of the digests. The sums and unknown ids get an empty string.
std::string checksumDescription(int32_t id)
{
    using checksum::detail::crc16CatalogueParameters;
    if (id == ChecksumCrc16)
        return localized("多项式 0x1021，初值 FFFF，字节移入寄存器低端，不补零：不是目录中的任何 CRC-16",
                         "Polynomial 0x1021, initial FFFF, each byte shifted in at the low end without "
                         "flushing zeros: matches no catalogue CRC-16");
    if (id == ChecksumCrc16Ccitt)
        return localized("CRC-16/IBM-3740（又称 CRC-16/CCITT-FALSE）", "CRC-16/IBM-3740 (also called CRC-16/CCITT-FALSE)");
    if (id == ChecksumCrc32)
        return "CRC-32/ISO-HDLC";
    if (id == ChecksumCrc32c)
        return localized("CRC-32/ISCSI（Castagnoli）", "CRC-32/ISCSI (Castagnoli)");
    if (const auto* parameters = crc16CatalogueParameters(id)) {
        return formatString(localized("多项式 0x%04X，初值 %04X，%s，结果异或 %04X",
                                      "Polynomial 0x%04X, initial %04X, %s, final XOR %04X"),
                            parameters->polynomial, parameters->initial,
                            parameters->reflected ? localized("反射", "reflected") : localized("不反射", "not reflected"),
                            parameters->finalXor);
    }
    switch (id) {
    case ChecksumMd2: return "RFC 1319";
    case ChecksumMd4: return "RFC 1320";
    case ChecksumMd5: return "RFC 1321";
    case ChecksumSha1: return "FIPS 180-1";
    case ChecksumSha224:
    case ChecksumSha256:
    case ChecksumSha384:
    case ChecksumSha512: return "FIPS 180-4";
    case ChecksumSha3_256:
    case ChecksumSha3_512: return "FIPS 202";
    case ChecksumBlake2b512: return "RFC 7693";
    default: return std::string();
    }
}

// Searches all 32 names in identifier order and returns the first match, or -1 when none matches.
int32_t checksumIdOfName(const std::string& name)
{
    for (int32_t id = 0; id < ChecksumCount; ++id) {
        if (sameIgnoringCase(name, kNames[static_cast<size_t>(id)]))
            return id;
    }
    return -1;
}

// Each byte becomes two digits, high nibble first: {0x0A, 0xFF} gives "0AFF", and a count of 0
// gives an empty string.
std::string hexDigits(const uint8_t* bytes, size_t count)
{
    static const char kDigits[] = "0123456789ABCDEF";
    std::string text(count * 2, '0');
    for (size_t i = 0; i < count; ++i) {
        text[2 * i] = kDigits[bytes[i] >> 4];
        text[2 * i + 1] = kDigits[bytes[i] & 0x0F];
    }
    return text;
}
