#pragma once
// Block devices as the kernel lists them under /sys/class/block: whole disks,
// their partitions, and mapped or assembled volumes (device-mapper, md), with
// what can be learnt about each without opening it (size, sector size,
// removable, mount point) and, where the user may read it, the volume label.
// Nothing here writes to a device.
//
// Threads: any; nothing is cached. Costs: listBlockDevices() reads a few small
// sysfs files per device and /proc/self/mountinfo once.

// standard
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

struct BlockDevice {
    std::string name;            // kernel name: "sda", "sda1", "nvme0n1p2", "dm-0", "loop3"
    std::string path;            // "/dev/<name>"
    std::string majorMinor;      // "8:1"
    bool isPartition = false;    // a numbered part of a whole disk
    bool isVolume = false;       // a mapped or assembled volume (dm-*, md*)
    bool removable = false;      // the whole disk reports removable media
    int64_t sizeBytes = 0;       // from sysfs (512-byte units); 0 for no medium
    int logicalSectorSize = 0;   // queue/logical_block_size of the device or its disk; 0 when unknown
    std::string mountPoint;      // first mount point of the device, empty when not mounted
    std::string mountedFileSystem;  // the type it is mounted as ("ext4"), empty when not mounted
    std::string parentName;      // a partition's whole disk ("sda" for "sda1"); empty otherwise
    // The whole disk's vendor and model from sysfs ("ATA Samsung SSD 860"), a
    // partition's those of its disk; for a loop device the file behind it.
    std::string model;
    std::string partitionName;   // a GPT partition's own name (PARTNAME), empty when it has none
};

// What a probe of the data on a device tells: the file system's label and
// type ("ext4", "vfat", "swap", "crypto_LUKS").
struct VolumeFacts {
    std::string label;
    std::string fileSystem;
    std::string partitionName;  // a partition's name in its disk's table (GPT), when the probe found one
};

// Every block device that exists, ordered by kernel name with digit runs
// compared as numbers (loop2 before loop10, sda1 before sda10). Detached loop
// devices and hidden devices are left out.
std::vector<BlockDevice> listBlockDevices();

// The volume label of a partition or volume: probed with libblkid when the
// device can be read, else taken from /dev/disk/by-label. Empty when it has
// none or it cannot be found.
std::string volumeLabel(const std::string& devicePath);

// The label and file system of a device (and a partition's name in its
// table, which partitions added without the kernel's scan do not report in
// sysfs): probed with libblkid when the device can be read, else what udev recorded of it (/run/udev/data), else
// the label from /dev/disk/by-label. Empty fields when nothing is known.
VolumeFacts probeVolume(const BlockDevice& device);

// The device and every partition of it that is mounted now (a whole disk
// counts as mounted while any of its partitions is), with their mount points;
// empty when none is, or when path is no block device.
std::vector<BlockDevice> mountedParts(const std::string& path);

// How opening a device for reading went.
enum class OpenCheck {
    Opened,    // it can be read
    Denied,    // the user lacks the permission (EACCES, EPERM)
    NoMedium,  // a removable drive without a medium (ENOMEDIUM, ENXIO)
    Failed     // missing or another error
};
OpenCheck checkOpenForReading(const std::string& path);

// True when both paths name the same device or file (same device number for
// block devices, same file otherwise), whatever links or spellings lead there.
bool sameDeviceOrFile(const std::string& first, const std::string& second);

namespace detail {
// listBlockDevices() over another sysfs class folder and mountinfo file (tests).
std::vector<BlockDevice> listBlockDevicesIn(const std::string& classFolder, const std::string& mountInfoPath);
// The value of KEY in the text of a udev data file ("E:KEY=value" lines).
std::string udevProperty(const std::string& udevData, const std::string& key);
// The file system type majorMinor is mounted as in the text of a mountinfo file ("" when none).
std::string mountedFileSystemIn(const std::string& mountInfo, const std::string& majorMinor);
// Mount point of majorMinor in the text of a mountinfo file ("" when none).
// A mount of the file system's root is preferred over a bind mount of a folder.
std::string mountPointIn(const std::string& mountInfo, const std::string& majorMinor);
// Byte order, except that runs of digits compare as numbers: "loop2" < "loop10".
bool kernelNameLess(const std::string& first, const std::string& second);
}  // namespace detail

}  // namespace platform
