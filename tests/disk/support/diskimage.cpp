// own
#include "tests/disk/support/diskimage.h"

// standard
#include <fstream>

namespace disktest {

// Each byte mixes sector number, byte position and tag, so two sectors, or the same sector of two
// images, differ in content. Bytes 0 to 8 are then overwritten with the tag and the sector number
// in little-endian order. For example, tag 1 and sector 2 start with 01 02 00 00 00 00 00 00 00.
std::vector<uint8_t> sectorPattern(uint8_t tag, int64_t sector, int sectorSize)
{
    std::vector<uint8_t> bytes(static_cast<size_t>(sectorSize));
    for (int i = 0; i < sectorSize; ++i)
        bytes[i] = static_cast<uint8_t>((sector * 131 + i * 7 + tag * 29 + (i >> 8)) & 0xFF);
    // The first bytes spell out tag and sector, for readable failures.
    bytes[0] = tag;
    for (int b = 0; b < 8; ++b)
        bytes[1 + b] = static_cast<uint8_t>(sector >> (8 * b));
    return bytes;
}

// The trunc flag empties any existing file first. The loop stops at the first failed write, and
// the stream state reports whether every sector was written.
bool writePatternImage(const std::string& path, uint8_t tag, int64_t sectors, int sectorSize)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    for (int64_t k = 0; k < sectors && out; ++k) {
        const std::vector<uint8_t> bytes = sectorPattern(tag, k, sectorSize);
        out.write(reinterpret_cast<const char*>(bytes.data()), sectorSize);
    }
    return static_cast<bool>(out);
}

// The seek is a byte offset, first * sectorSize. Resizing to gcount makes a read that runs past
// the end of the file return fewer bytes instead of trailing zeros.
std::vector<uint8_t> readSectors(const std::string& path, int64_t first, int64_t count, int sectorSize)
{
    std::vector<uint8_t> bytes(static_cast<size_t>(count * sectorSize));
    std::ifstream in(path, std::ios::binary);
    in.seekg(first * sectorSize);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<size_t>(in.gcount()));
    return bytes;
}

// Sector `first + k` is compared with the pattern of `expectedFirst + k`. For example, first 10
// and expectedFirst 0 check that sector 10 holds the pattern of sector 0. The value returned is
// the absolute sector number.
int64_t firstMismatch(const std::string& path, int64_t first, int64_t count, uint8_t tag, int64_t expectedFirst,
                      int sectorSize)
{
    const std::vector<uint8_t> bytes = readSectors(path, first, count, sectorSize);
    for (int64_t k = 0; k < count; ++k) {
        const std::vector<uint8_t> expected = sectorPattern(tag, expectedFirst + k, sectorSize);
        const size_t at = static_cast<size_t>(k * sectorSize);
        // A short read counts as a mismatch at the first sector that is not fully present.
        if (bytes.size() < at + sectorSize
            || !std::equal(expected.begin(), expected.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at)))
            return first + k;
    }
    return -1;
}

}  // namespace disktest
