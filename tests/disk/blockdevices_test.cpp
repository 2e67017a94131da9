// The block-device list over a made-up sysfs tree and mountinfo text.

// own
#include "platform/blockdevices.h"
#include "tests/support/tempdir.h"

// third party
#include <gtest/gtest.h>

// standard
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// Builds a small sysfs-like tree in a temporary folder, with disk folders under devices/,
// partition folders nested inside them and symlinks to each in class/, plus mountinfo text, and
// checks what listBlockDevicesIn reads from it: which devices are kept, their kernel-name order,
// kinds, sizes, mount points and the model and name columns. addDisk must come before
// addPartition, because addPartition needs the disk's folder and the class/ folder that addDisk
// creates. The parsers mountPointIn, mountedFileSystemIn, udevProperty and kernelNameLess are
// checked alone on strings.
void writeAttribute(const fs::path& path, const std::string& text)
{
    fs::create_directories(path.parent_path());
    // Each value ends with a newline, as sysfs attributes do, so the reader has to trim it; the
    // temporary stream is flushed and closed at the end of the statement.
    std::ofstream(path) << text << "\n";
}

// A whole disk folder under devices/, linked from class/ as sysfs does.
fs::path addDisk(const fs::path& root, const std::string& name, const std::string& dev, int64_t sectors512,
                 int logicalBlock, bool removable)
{
    const fs::path folder = root / "devices" / name;
    writeAttribute(folder / "dev", dev);
    // size counts 512-byte units whatever the logical block size, so sda's 4096 means 4096 * 512 =
    // 2097152 bytes, the size the test expects.
    writeAttribute(folder / "size", std::to_string(sectors512));
    writeAttribute(folder / "removable", removable ? "1" : "0");
    writeAttribute(folder / "queue" / "logical_block_size", std::to_string(logicalBlock));
    fs::create_directories(root / "class");
    fs::create_directory_symlink(folder, root / "class" / name);
    return folder;
}

void addPartition(const fs::path& root, const fs::path& disk, const std::string& name, const std::string& dev,
                  int64_t sectors512)
{
    // The partition's folder sits inside its disk's folder and gets neither removable nor
    // queue/logical_block_size, yet sdb1 is expected to report 1 and 4096, its disk's values.
    const fs::path folder = disk / name;
    writeAttribute(folder / "dev", dev);
    writeAttribute(folder / "size", std::to_string(sectors512));
    writeAttribute(folder / "partition", "1");
    fs::create_directory_symlink(folder, root / "class" / name);
}

}  // namespace

// Two devices must be left out: loop2 has no loop/ folder, and nvme0c0n1 has hidden set to 1;
// loop10 has loop/ and stays. The disks are added out of order to show that the list is sorted.
TEST(BlockDeviceList, ClassifiesOrdersAndMeasuresWithoutOpeningAnything)
{
    TempDir dir;
    const fs::path root = dir.path();
    const fs::path sdb = addDisk(root, "sdb", "8:16", 2048, 4096, true);
    addPartition(root, sdb, "sdb1", "8:17", 1024);
    const fs::path sda = addDisk(root, "sda", "8:0", 4096, 512, false);
    addPartition(root, sda, "sda10", "8:10", 8);
    addPartition(root, sda, "sda2", "8:2", 16);
    addDisk(root, "loop10", "7:10", 64, 512, false);
    fs::create_directories(root / "devices" / "loop10" / "loop");
    addDisk(root, "loop2", "7:2", 0, 512, false);  // detached: no loop/ folder
    const fs::path dm = addDisk(root, "dm-0", "253:0", 100, 512, false);
    fs::create_directories(dm / "dm");
    const fs::path hidden = addDisk(root, "nvme0c0n1", "259:9", 100, 512, false);
    writeAttribute(hidden / "hidden", "1");

    // Each line holds the mount id, parent id, major:minor, the root inside the file system, the
    // mount point and options, then " - " and the type; "\\040" becomes the octal escape for a
    // space that mountinfo uses, so the point reads "/mnt/my disk".
    const std::string mountInfo =
        "30 1 8:2 /srv /mnt/bind rw - ext4 /dev/sda2 rw\n"
        "31 1 8:2 / /mnt/my\\040disk rw - ext4 /dev/sda2 rw\n"
        "32 1 8:17 / /media/card rw - vfat /dev/sdb1 rw\n";
    const std::string mountFile = dir.write("mountinfo", mountInfo);

    const auto devices = platform::detail::listBlockDevicesIn((root / "class").string(), mountFile);
    std::vector<std::string> names;
    for (const auto& device : devices)
        names.push_back(device.name);
    // Kernel-name order puts sda2 before sda10 and sda before its partitions, and only devices
    // kept survive.
    EXPECT_EQ(names, (std::vector<std::string>{"dm-0", "loop10", "sda", "sda2", "sda10", "sdb", "sdb1"}));

    auto find = [&](const std::string& name) {
        return *std::find_if(devices.begin(), devices.end(), [&](const auto& d) { return d.name == name; });
    };
    EXPECT_TRUE(find("dm-0").isVolume);
    EXPECT_FALSE(find("sda").isPartition);
    EXPECT_EQ(find("sda").sizeBytes, 4096 * 512);
    EXPECT_TRUE(find("sda2").isPartition);
    EXPECT_EQ(find("sda2").path, "/dev/sda2");
    EXPECT_EQ(find("sda2").mountPoint, "/mnt/my disk");  // the root mount wins over the bind mount
    EXPECT_EQ(find("sdb1").majorMinor, "8:17");
    EXPECT_TRUE(find("sdb1").removable);               // from its disk
    EXPECT_EQ(find("sdb1").logicalSectorSize, 4096);   // from its disk
    EXPECT_EQ(find("sdb1").mountPoint, "/media/card");
    EXPECT_EQ(find("sdb").mountPoint, "");
}

TEST(BlockDeviceList, MountPointFallsBackToABindMountAndIgnoresOtherDevices)
{
    const std::string info = "40 1 8:1 /data /srv/data rw - ext4 /dev/sda1 rw\n"
                             "41 1 8:11 / /other rw - ext4 /dev/sda11 rw\n";
    // 8:1 has only a bind mount, so its point is used; the 8:11 line must not be taken as 8:1, and
    // neither 8:2, which has no line, nor an empty key matches anything.
    EXPECT_EQ(platform::detail::mountPointIn(info, "8:1"), "/srv/data");
    EXPECT_EQ(platform::detail::mountPointIn(info, "8:2"), "");
    EXPECT_EQ(platform::detail::mountPointIn(info, ""), "");
}

TEST(BlockDeviceList, TheTypeAMountedDeviceIsMountedAs)
{
    // Optional fields ("shared:1") come before the " - " that the type follows.
    const std::string info = "40 1 8:1 / /boot rw shared:1 master:2 - vfat /dev/sda1 rw\n"
                             "41 1 8:2 / / rw - ext4 /dev/sda2 rw\n";
    // The type is the field after the " - ", so the optional fields shared:1 and master:2 must be
    // skipped over to find vfat.
    EXPECT_EQ(platform::detail::mountedFileSystemIn(info, "8:1"), "vfat");
    EXPECT_EQ(platform::detail::mountedFileSystemIn(info, "8:2"), "ext4");
    EXPECT_EQ(platform::detail::mountedFileSystemIn(info, "8:3"), "");
}

// A pair whose first name must sort strictly before its second.
struct NameOrder {
    const char* first;
    const char* second;
};

class KernelNameOrder : public ::testing::TestWithParam<NameOrder> {};

// Both directions are checked, so each pair proves strict order, not just "not after".
TEST_P(KernelNameOrder, ComparesDigitRunsAsNumbers)
{
    EXPECT_TRUE(platform::detail::kernelNameLess(GetParam().first, GetParam().second));
    EXPECT_FALSE(platform::detail::kernelNameLess(GetParam().second, GetParam().first));
}

// Digit runs compare by value: loop2 before loop10, sda2 before sda10, nvme1n1 before nvme10n1. A
// name that is a prefix of the other comes first, as sda before sda1 and sda before sdaa, and
// other characters compare as characters, as dm-0 before loop0. md1 still sorts before md01x,
// whose run 01 has the same value as 1.
INSTANTIATE_TEST_SUITE_P(Cases, KernelNameOrder,
                         ::testing::Values(NameOrder{"loop2", "loop10"}, NameOrder{"sda", "sda1"},
                                           NameOrder{"sda2", "sda10"}, NameOrder{"sda9", "sdb1"},
                                           NameOrder{"nvme0n1p2", "nvme0n1p10"}, NameOrder{"nvme1n1", "nvme10n1"},
                                           NameOrder{"dm-0", "loop0"}, NameOrder{"sda", "sdaa"},
                                           NameOrder{"md1", "md01x"}));

// Equal names are not less either way, as sorting needs a strict order.
TEST(KernelNameOrder, EqualNamesAreNotLess)
{
    EXPECT_FALSE(platform::detail::kernelNameLess("sda1", "sda1"));
}

// What the open-drive dialog's columns show beside the path: a partition's
// disk and its GPT name, the disk's vendor and model (a partition's those of
// its disk), a loop device's backing file.
TEST(BlockDeviceList, NamesThePartitionsDiskModelAndPartitionName)
{
    TempDir dir;
    const fs::path root = dir.path();
    const fs::path nvme = addDisk(root, "nvme0n1", "259:0", 4096, 512, false);
    // The model comes padded with trailing spaces and is expected trimmed.
    writeAttribute(nvme / "device" / "model", "Samsung SSD 970 EVO Plus 1TB          ");
    addPartition(root, nvme, "nvme0n1p2", "259:2", 1024);
    // A partition's own name is read from the PARTNAME line of its uevent.
    writeAttribute(nvme / "nvme0n1p2" / "uevent", "MAJOR=259\nMINOR=2\nDEVNAME=nvme0n1p2\nPARTN=2\nPARTNAME=Linux home");
    const fs::path sda = addDisk(root, "sda", "8:0", 4096, 512, false);
    // Vendor and model are both trimmed and joined with one space, giving "ATA WDC WD10EZEX-00B".
    writeAttribute(sda / "device" / "vendor", "ATA     ");
    writeAttribute(sda / "device" / "model", "WDC WD10EZEX-00B");
    const fs::path vda = addDisk(root, "vda", "254:0", 64, 512, false);
    writeAttribute(vda / "device" / "vendor", "0x1af4");
    const fs::path loop = addDisk(root, "loop3", "7:3", 64, 512, false);
    // For a loop device the backing file's path takes the model column, spaces and all.
    writeAttribute(loop / "loop" / "backing_file", "/home/me/disk image.img");
    // An empty mountinfo, so nothing here is mounted.
    const std::string mountFile = dir.write("mountinfo", std::string());

    const auto devices = platform::detail::listBlockDevicesIn((root / "class").string(), mountFile);
    auto find = [&](const std::string& name) {
        return *std::find_if(devices.begin(), devices.end(), [&](const auto& d) { return d.name == name; });
    };
    EXPECT_EQ(find("nvme0n1").model, "Samsung SSD 970 EVO Plus 1TB");
    EXPECT_EQ(find("nvme0n1").parentName, "");
    EXPECT_EQ(find("nvme0n1p2").parentName, "nvme0n1");
    EXPECT_EQ(find("nvme0n1p2").model, "Samsung SSD 970 EVO Plus 1TB");
    EXPECT_EQ(find("nvme0n1p2").partitionName, "Linux home");
    EXPECT_EQ(find("sda").model, "ATA WDC WD10EZEX-00B");
    EXPECT_EQ(find("vda").model, "");  // a bus's vendor number names no make
    EXPECT_EQ(find("loop3").model, "/home/me/disk image.img");
    EXPECT_EQ(find("loop3").partitionName, "");
}

TEST(BlockDeviceList, ReadsUdevsRecordOfAProbe)
{
    // Properties are "E:" lines of key=value; ID_FS must not match ID_FS_TYPE or ID_FS_LABEL by
    // prefix, and a key that is absent gives an empty string.
    const std::string data = "S:disk/by-label/DATA\nE:ID_FS_TYPE=ext4\nE:ID_FS_LABEL=DATA\nE:ID_FS_LABEL_ENC=DATA\n";
    EXPECT_EQ(platform::detail::udevProperty(data, "ID_FS_TYPE"), "ext4");
    EXPECT_EQ(platform::detail::udevProperty(data, "ID_FS_LABEL"), "DATA");
    EXPECT_EQ(platform::detail::udevProperty(data, "ID_FS"), "");
    EXPECT_EQ(platform::detail::udevProperty(data, "ID_PART_ENTRY_NAME"), "");
}
