#pragma once
// Image files for the disk tests: each sector filled with a pattern that names
// the image and the sector, so a sector that lands in the wrong place, or a
// guard sector that is touched, shows which one it was.

// standard
#include <cstdint>
#include <string>
#include <vector>

namespace disktest {

// Prefix of every image file the disk tests make; the ctest clean-up detaches
// loop devices whose backing file carries it.
constexpr const char* kImagePrefix = "dravik-disk-test-";

// The bytes of one sector of pattern `tag`.
std::vector<uint8_t> sectorPattern(uint8_t tag, int64_t sector, int sectorSize);
// Writes an image of `sectors` sectors, each sectorPattern(tag, k, sectorSize).
bool writePatternImage(const std::string& path, uint8_t tag, int64_t sectors, int sectorSize);
// Reads count sectors from sector first of a file or device.
std::vector<uint8_t> readSectors(const std::string& path, int64_t first, int64_t count, int sectorSize);
// The first sector in [first, first+count) of path that is not
// sectorPattern(tag, expectedFirst + (k - first)), or -1 when all match.
int64_t firstMismatch(const std::string& path, int64_t first, int64_t count, uint8_t tag, int64_t expectedFirst,
                      int sectorSize);

}  // namespace disktest
