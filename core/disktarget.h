#pragma once
// DiskTarget and DiskGeometry: the drive or disk a sector document shows, and
// its size. Plain records; the open-drive dialog fills the target, the
// geometry query fills the geometry, and each document keeps its own copies.

// standard
#include <cstdint>
#include <string>

struct DiskTarget {
    std::string name;        // device name: "sda1", "/dev/sda" or an image file's path
    std::string secondName;  // kept with the name (shown by the drive list)
    uint32_t isLogicalDrive = 0;  // 1 for a logical drive (partition), 0 for a physical disk
};

struct DiskGeometry {
    int64_t totalBytes = 0;
    int64_t totalSectors = 0;
    int32_t bytesPerSector = 0;
};
