#pragma once
// DriveList: the drives and disks the open-drive dialog and the copy-sectors
// dialog offer, as a flat list of tree items.
//
// Logical drives are partitions and volumes (device-mapper, md) and whole
// disks that hold a mounted file system directly; physical disks are the whole
// disks. Each kind is numbered from 0 in kernel-name order, so the item data
// of a device stays the same while the set of devices does not change:
//   0              root "Logical Drives"     256 + i   logical drive i
//   0              root "Physical Disks"     4096 + n  physical disk n
// Bit 8 (256) tells a logical drive from a physical disk; the low 8 bits give
// i or n, so each kind lists at most 256 devices. A root stands for no
// device: its item data is 0, so that no device's data (logical drive 0's
// 256, physical disk 0's 4096) can be taken for a root's.
//
// Texts: "%s (%s) " with the label and the display name (the kernel name and,
// when mounted, the mount point: "sda1 /boot") followed by FormatSize (short);
// "PhysicalDisk%d " followed by FormatSize (short). Sizes come from sysfs, so
// devices the user may not open are listed with their size all the same;
// confirm() refuses them with a clear message.
//
// Besides its text, each device's item carries what the open-drive dialog
// shows in its columns: the device path, the disk's model, the size text,
// the partition's name, the file system's label and type, and the mount
// point.
//
// Threads: any. discover() reads sysfs and probes labels and file systems
// (a few ms).

// own
#include "core/disktarget.h"
#include "disk/diskmessage.h"
#include "platform/blockdevices.h"

// standard
#include <functional>
#include <string>
#include <vector>

constexpr int kLogicalDriveRoot = 256;
constexpr int kPhysicalDiskRoot = 4096;
constexpr int kRootItemData = 0;
constexpr int kMaxDrivesPerKind = 256;
constexpr const char* kLogicalDrivesText = "Logical Drives";
constexpr const char* kPhysicalDisksText = "Physical Disks";

struct DriveItem {
    int itemData = 0;
    std::string text;
    std::string devicePath;   // "/dev/sda1"; empty for a root
    DiskTarget target;        // name: kernel name; secondName: display name
    int64_t sizeBytes = 0;
    bool root = false;
    // The dialog's columns besides the path (empty when unknown).
    std::string model;
    std::string partitionName;
    std::string label;
    std::string fileSystem;
    std::string mountPoint;

    bool isRoot() const { return root; }
    bool isLogical() const { return (itemData & kLogicalDriveRoot) != 0; }
};

// What confirming a choice gives: the target and its geometry, or the message
// that refuses it (the dialog then stays open).
struct DriveChoice {
    DiskMessage refusal;
    DiskTarget target;
    DiskGeometry geometry;

    bool accepted() const { return refusal.empty(); }
};

class DriveList {
public:
    using LabelLookup = std::function<std::string(const platform::BlockDevice&)>;
    using FactsLookup = std::function<platform::VolumeFacts(const platform::BlockDevice&)>;

    // The devices of this machine, labels and file systems probed once each.
    static DriveList discover();
    // The list over given devices (in any order), labels from labelOf.
    static DriveList fromDevices(std::vector<platform::BlockDevice> devices, const LabelLookup& labelOf);
    // The same with the label and file system of each device from factsOf.
    static DriveList fromDevicesWithFacts(std::vector<platform::BlockDevice> devices, const FactsLookup& factsOf);

    // The open-drive dialog's items: root "Logical Drives", its drives, root
    // "Physical Disks", its disks.
    const std::vector<DriveItem>& items() const { return m_items; }
    // The copy dialog's entries: the physical disks, then the logical drives (no roots).
    std::vector<DriveItem> copyListItems() const;
    // The drive or disk (never a root) with this item data, or null.
    const DriveItem* find(int itemData) const;

    // The checks of the dialog's OK for the selected row of items() (-1 when
    // nothing is selected): nothing or a root -> 61505; a device the user may
    // not open -> the access message; no medium, unreadable or empty -> 61506.
    DriveChoice confirm(int row) const;

private:
    std::vector<DriveItem> m_items;
};

// The same checks for a device named directly (a path or kernel name), as the
// command line gives it. isLogicalDrive is kept in the target.
DriveChoice confirmDevice(const std::string& deviceName, bool isLogicalDrive);
