#pragma once
// Naming and measuring drives and disks: the raw geometry a device reports,
// the DiskGeometry the documents and sector tools use, whether a physical disk
// can be opened, and volume labels.
//
// A device name is what DiskTarget::name holds: a kernel name ("sda1",
// "loop0"), a device path ("/dev/loop0") or the path of an image file;
// devicePath() (core/datasource.h) turns it into the path that is opened.
// An image file measures as a disk of 512-byte sectors.
//
// Threads: any. Each call opens and closes the device once (read-only).

// own
#include "core/disktarget.h"

// standard
#include <cstdint>
#include <string>

// The geometry a device reports, laid out as the classic 24-byte record.
// Linux knows no cylinders: a device reports one sector per track and per
// cylinder, so cylinders x tracks x sectors is its exact sector count.
struct RawDeviceGeometry {
    int64_t cylinders = 0;
    uint32_t mediaType = 0;          // 12 fixed media (11 removable is not told apart)
    uint32_t tracksPerCylinder = 0;
    uint32_t sectorsPerTrack = 0;
    uint32_t bytesPerSector = 0;
};

constexpr uint32_t kFixedMedia = 12;
constexpr int32_t kImageFileSectorSize = 512;

// Opens openPath for reading and fills raw and totalBytes. False (raw and
// totalBytes untouched) when it cannot be opened or measured.
bool ReadDeviceGeometry(const std::string& openPath, RawDeviceGeometry& raw, int64_t& totalBytes);

// The geometry of the device named deviceName; all zero and false when it
// cannot be read. Logical drives and physical disks are measured alike (the
// device's own size), so isLogicalDrive only states what the caller has.
bool QueryDiskGeometry(const std::string& deviceName, DiskGeometry& geometry, bool isLogicalDrive);

// True when physical disk n of the drive list can be opened for reading.
bool ProbePhysicalDisk(int n);

// The volume label of a drive (its device name), empty when it has none or
// it cannot be read.
std::string GetVolumeLabel(const std::string& rootName);
