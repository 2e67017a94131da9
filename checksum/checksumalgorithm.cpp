// own
#include "checksum/checksumalgorithm.h"
#include "checksum/bytesum.h"
#include "checksum/crc16.h"
#include "checksum/crc32.h"
#include "checksum/md2.h"
#include "checksum/openssldigest.h"

// standard
#include <array>
#include <cctype>

namespace {

const std::array<std::string, ChecksumCount> kNames = {
    "CRC16", "CRC16/CCITT", "CRC32", "MD2", "MD4", "MD5", "SHA1",
    "Checksum(8bit)", "Checksum(16bit)", "Checksum(32bit)", "Checksum(64bit)",
};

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
    default: return nullptr;
    }
}

const std::string& checksumName(int32_t id)
{
    static const std::string none;
    return id >= 0 && id < ChecksumCount ? kNames[static_cast<size_t>(id)] : none;
}

int32_t checksumIdOfName(const std::string& name)
{
    for (int32_t id = 0; id < ChecksumCount; ++id) {
        if (sameIgnoringCase(name, kNames[static_cast<size_t>(id)]))
            return id;
    }
    return -1;
}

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
