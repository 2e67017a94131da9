// The drive list's items, texts and item data over given devices, and the
// checks of the open-drive dialog's OK on image files.

// own
#include "disk/devicegeometry.h"
#include "disk/drivelist.h"
#include "resources/stringtable.h"
#include "tests/disk/support/diskimage.h"
#include "tests/support/tempdir.h"

// third party
#include <gtest/gtest.h>

namespace {

// Builds platform::BlockDevice values by hand with device(), so DriveList is checked over known
// devices without reading the system. fromDevices turns them into rows: a Logical Drives root and
// the logical drives with item data from 256, then a Physical Disks root and the disks from 4096,
// both roots carrying 0. The tests check each row's text, path and item data, the copy dialog's
// order, find(), and what confirm() and confirmDevice() accept or refuse. The geometry functions
// are checked against a pattern image, and fromDevicesWithFacts against per-device facts for the
// dialog's columns.
platform::BlockDevice device(const std::string& name, int64_t bytes, bool partition = false,
                             const std::string& mountPoint = std::string(), bool volume = false)
{
    platform::BlockDevice d;
    d.name = name;
    d.path = "/dev/" + name;
    d.sizeBytes = bytes;
    d.isPartition = partition;
    d.isVolume = volume;
    d.mountPoint = mountPoint;
    return d;
}

// Gives sda1 the label System and every other device none; the label leads a logical drive's text.
std::string labelOf(const platform::BlockDevice& d) { return d.name == "sda1" ? "System" : std::string(); }

}  // namespace

TEST(DriveList, ListsLogicalDrivesThenPhysicalDisksWithTheirTextsAndItemData)
{
    // Given out of order: the list is in kernel-name order.
    const DriveList list = DriveList::fromDevices(
        {device("sdb", 999), device("sda2", 1000, true), device("sda", 80000000000),
         device("sda1", 80000000000, true, "/"), device("dm-0", 0, false, "", true), device("vda", 2000000, false, "/srv")},
        labelOf);

    struct Expected {
        int itemData;
        const char* text;
        const char* path;
        bool root;
    };
    // Sizes use powers of 1000: 80000000000 bytes is 80.00 GB, 2000000 is 2.00 MB, 1000 is 1.00
    // KB, and 999 stays in bytes. vda is listed twice, as a logical drive for its mount and as a
    // disk, while sda and sdb, holding no mount, are disks only.
    const std::vector<Expected> expected = {
        {0, "Logical Drives", "", true},   // a root is no device: it shares no drive's data
        {256, " (dm-0) ", "/dev/dm-0", false},   // a volume of no size: empty size text
        {257, "System (sda1 /) 80.00 GB", "/dev/sda1", false},
        {258, " (sda2) 1.00 KB", "/dev/sda2", false},
        {259, " (vda /srv) 2.00 MB", "/dev/vda", false},   // a whole disk holding a mounted file system
        {0, "Physical Disks", "", true},
        {4096, "PhysicalDisk0 80.00 GB", "/dev/sda", false},
        {4097, "PhysicalDisk1 999 Bytes", "/dev/sdb", false},
        {4098, "PhysicalDisk2 2.00 MB", "/dev/vda", false},
    };
    ASSERT_EQ(list.items().size(), expected.size());
    for (size_t k = 0; k < expected.size(); ++k) {
        const DriveItem& item = list.items()[k];
        EXPECT_EQ(item.itemData, expected[k].itemData) << k;
        EXPECT_EQ(item.text, expected[k].text) << k;
        EXPECT_EQ(item.devicePath, expected[k].path) << k;
        EXPECT_EQ(item.isRoot(), expected[k].root) << k;
    }
    // Row 2 is sda1; its second name joins the device name and mount point.
    const DriveItem& system = list.items()[2];
    EXPECT_EQ(system.target.name, "sda1");
    EXPECT_EQ(system.target.secondName, "sda1 /");
    EXPECT_EQ(system.target.isLogicalDrive, 1u);
    EXPECT_EQ(list.items()[7].target.secondName, "PhysicalDisk1");
    EXPECT_EQ(list.items()[7].target.isLogicalDrive, 0u);

    // The copy dialog: physical disks first, then logical drives, no roots.
    std::vector<int> copyData;
    for (const DriveItem& item : list.copyListItems())
        copyData.push_back(item.itemData);
    EXPECT_EQ(copyData, (std::vector<int>{4096, 4097, 4098, 256, 257, 258, 259}));

    // find() never answers with a root.
    ASSERT_NE(list.find(4096), nullptr);
    EXPECT_EQ(list.find(4096)->text, "PhysicalDisk0 80.00 GB");
    // 4099 would be a fourth disk, and there are only three.
    EXPECT_EQ(list.find(4099), nullptr);
}

TEST(DriveList, ItemDataStaysWithinItsKind)
{
    std::vector<platform::BlockDevice> many;
    for (int k = 0; k < 300; ++k)
        many.push_back(device("loop" + std::to_string(k), 512));
    // Each loop device here is a whole disk with no mount, so all 300 would be physical disks,
    // sorted loop0, loop1, ... loop299.
    const DriveList list = DriveList::fromDevices(many, nullptr);
    // Two roots and the 256 disks that the item data can tell apart.
    ASSERT_EQ(list.items().size(), 2u + 256u);
    // Only loop0 to loop255 fit: the last gets 4096 + 255 = 4351, 0x10FF, whose 256 bit is clear;
    // loop299 would get 0x112B, with that bit set.
    EXPECT_EQ(list.items().back().itemData, 4096 + 255);
    EXPECT_EQ(list.items().back().devicePath, "/dev/loop255");
    EXPECT_EQ(list.items().back().itemData & 256, 0);
}

TEST(DriveList, ConfirmRefusesRootsNothingMissingAndEmptyDevices)
{
    TempDir dir;
    const std::string empty = dir.write(std::string(disktest::kImagePrefix) + "empty.img", std::string());
    const std::string small = dir.write(std::string(disktest::kImagePrefix) + "small.img", std::string(1000, 'x'));
    const DriveList list = DriveList::fromDevices({device("sdq", 512), device("sdq9", 512, true)}, nullptr);
    // Rows: 0 root, 1 sdq9, 2 root, 3 sdq.
    const std::string chooseDrive = loadString(msg::ChooseDrive);
    const std::string driveEmpty = loadString(msg::DriveEmpty);
    // Row indices below 0 or past the end are refused like the roots, with the same text.
    EXPECT_EQ(list.confirm(-1).refusal.text, chooseDrive);
    EXPECT_EQ(list.confirm(0).refusal.text, chooseDrive);
    EXPECT_EQ(list.confirm(2).refusal.text, chooseDrive);
    EXPECT_EQ(list.confirm(99).refusal.text, chooseDrive);
    EXPECT_EQ(list.confirm(0).refusal.kind, 1);
    EXPECT_EQ(list.confirm(1).refusal.text, driveEmpty);  // no such device here
    EXPECT_EQ(list.confirm(3).refusal.text, driveEmpty);

    // Devices named by path: an empty one is refused, a 1000-byte one is one sector.
    EXPECT_EQ(confirmDevice(empty, false).refusal.text, driveEmpty);
    // 1000 bytes make one whole 512-byte sector, since 1000 / 512 rounds down; the total in bytes
    // is 512, not 1000.
    const DriveChoice choice = confirmDevice(small, false);
    ASSERT_TRUE(choice.accepted());
    EXPECT_EQ(choice.target.name, small);
    EXPECT_EQ(choice.geometry.bytesPerSector, 512);
    EXPECT_EQ(choice.geometry.totalSectors, 1);
    EXPECT_EQ(choice.geometry.totalBytes, 512);
}

TEST(DeviceGeometry, ImageFilesMeasureInWholeSectorsAndFailuresLeaveZero)
{
    TempDir dir;
    const std::string image = dir.file(std::string(disktest::kImagePrefix) + "g.img");
    ASSERT_TRUE(disktest::writePatternImage(image, 1, 7, 512));

    RawDeviceGeometry raw;
    int64_t total = 0;
    ASSERT_TRUE(ReadDeviceGeometry(image, raw, total));
    EXPECT_EQ(total, 7 * 512);
    // The image is 7 sectors, so whatever cylinders, tracks and sectors per track are reported
    // must multiply back to 7.
    EXPECT_EQ(raw.cylinders * raw.tracksPerCylinder * raw.sectorsPerTrack, 7);
    EXPECT_EQ(raw.bytesPerSector, 512u);

    // Nonzero values going in show that a failed query sets every field back to zero.
    DiskGeometry geometry{1, 2, 3};
    EXPECT_FALSE(QueryDiskGeometry(dir.file("missing.img"), geometry, true));
    EXPECT_EQ(geometry.totalBytes, 0);
    EXPECT_EQ(geometry.totalSectors, 0);
    EXPECT_EQ(geometry.bytesPerSector, 0);
    EXPECT_FALSE(QueryDiskGeometry(dir.path(), geometry, false));   // a folder is no disk
    ASSERT_TRUE(QueryDiskGeometry(image, geometry, false));
    EXPECT_EQ(geometry.totalSectors, 7);
}

TEST(DriveList, EachDeviceCarriesTheDialogsColumns)
{
    platform::BlockDevice part = device("nvme0n1p2", 2000000, true, "/home");
    part.parentName = "nvme0n1";
    part.model = "Samsung SSD";
    platform::BlockDevice disk = device("nvme0n1", 80000000000);
    disk.model = "Samsung SSD";
    platform::BlockDevice loop = device("loop0p1", 1000, true);
    loop.parentName = "loop0";
    // The callback returns label, file system and partition name for each device; devices it does
    // not know get empty facts.
    const DriveList list = DriveList::fromDevicesWithFacts({part, disk, loop}, [](const platform::BlockDevice& d) {
        if (d.name == "nvme0n1p2")
            return platform::VolumeFacts{"HOME", "ext4", "Linux home"};
        if (d.name == "loop0p1")
            return platform::VolumeFacts{"", "vfat", "EFI"};
        return platform::VolumeFacts{};
    });
    // ADD_FAILURE does not stop the test, so a row is still returned to keep the reference valid.
    auto find = [&](const std::string& path) -> const DriveItem& {
        for (const DriveItem& item : list.items())
            if (item.devicePath == path)
                return item;
        ADD_FAILURE() << path << " is not listed";
        return list.items().front();
    };
    const DriveItem& home = find("/dev/nvme0n1p2");
    EXPECT_EQ(home.model, "Samsung SSD");
    EXPECT_EQ(home.partitionName, "Linux home");
    EXPECT_EQ(home.label, "HOME");
    EXPECT_EQ(home.fileSystem, "ext4");
    EXPECT_EQ(home.mountPoint, "/home");
    EXPECT_EQ(home.text, "HOME (nvme0n1p2 /home) 2.00 MB");  // the label comes from the same probe
    // A whole disk without a file system shows no file system and no mount point, and its text is
    // its disk name and size.
    const DriveItem& whole = find("/dev/nvme0n1");
    EXPECT_EQ(whole.text, "PhysicalDisk0 80.00 GB");
    EXPECT_EQ(whole.fileSystem, "");
    EXPECT_EQ(whole.mountPoint, "");
    // The partition name comes from the facts even when the device record has none.
    EXPECT_EQ(find("/dev/loop0p1").partitionName, "EFI");
}
