// own
#include "disk/devicegeometry.h"
#include "core/datasource.h"
#include "disk/drivelist.h"
#include "platform/blockdevices.h"
#include "platform/file.h"

bool ReadDeviceGeometry(const std::string& openPath, RawDeviceGeometry& raw, int64_t& totalBytes)
{
    platform::FileHandle device = platform::FileHandle::open(openPath, platform::Access::Read);
    if (!device.valid())
        return false;
    platform::FileStatus status;
    if (!device.status(status) || status.isDirectory)
        return false;
    const int64_t bytes = device.size();
    // Only a block device is asked for its sector size; a regular file is measured in
    // kImageFileSectorSize units. A negative size or a non-positive sector returns false before
    // raw is touched, so the division below never sees a zero sector.
    const int sector = status.isBlockDevice ? device.sectorSize() : kImageFileSectorSize;
    if (bytes < 0 || sector <= 0)
        return false;
    raw = RawDeviceGeometry();
    // Cylinders carry the whole sector count, truncated: a 1,000,000-byte image with 512-byte
    // sectors gives 1953 cylinders (999,936 bytes), and the remaining 64 bytes are dropped.
    raw.cylinders = bytes / sector;
    raw.mediaType = kFixedMedia;
    raw.tracksPerCylinder = 1;
    raw.sectorsPerTrack = 1;
    raw.bytesPerSector = static_cast<uint32_t>(sector);
    totalBytes = bytes;
    return true;
}

bool QueryDiskGeometry(const std::string& deviceName, DiskGeometry& geometry, bool /*isLogicalDrive*/)
{
    // Reset first, so that every false return leaves an all-zero geometry.
    geometry = DiskGeometry();
    RawDeviceGeometry raw;
    int64_t totalBytes = 0;
    if (!ReadDeviceGeometry(devicePath(deviceName), raw, totalBytes))
        return false;
    // Whole sectors only: an image file whose size is not a multiple of the
    // sector size ends at its last whole sector.
    geometry.bytesPerSector = static_cast<int32_t>(raw.bytesPerSector);
    geometry.totalSectors = raw.cylinders * raw.tracksPerCylinder * raw.sectorsPerTrack;
    geometry.totalBytes = geometry.totalSectors * geometry.bytesPerSector;
    return true;
}

bool ProbePhysicalDisk(int n)
{
    const DriveList list = DriveList::discover();
    const DriveItem* disk = list.find(kPhysicalDiskRoot + n);
    // The list is discovered again on each call, so n refers to the current numbering. A disk
    // absent from it, or one that is listed but cannot be opened, gives false.
    return disk != nullptr && platform::checkOpenForReading(disk->devicePath) == platform::OpenCheck::Opened;
}

std::string GetVolumeLabel(const std::string& rootName) { return platform::volumeLabel(devicePath(rootName)); }
