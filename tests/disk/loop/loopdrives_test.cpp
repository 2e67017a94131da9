// Drive discovery and geometry on loop devices, with 512- and 4096-byte sectors.

// own
#include "disk/devicegeometry.h"
#include "disk/drivelist.h"
#include "disk/formatsize.h"
#include "disk/mountedwarning.h"
#include "resources/messageids.h"
#include "resources/stringtable.h"
#include "tests/cli/clirunner.h"
#include "tests/disk/loop/loopfixture.h"
#include "tests/disk/support/mountguard.h"

// standard
#include <algorithm>

// Runs once for each sector size in the instantiation below; LoopTest supplies attach, the
// temporary folder and the attached devices.
class LoopDrives : public ::testing::TestWithParam<int>, protected LoopTest {};

TEST_P(LoopDrives, AWholeLoopDeviceIsAPhysicalDiskWithItsGeometry)
{
    SKIP_WITHOUT_LOOP_DEVICES();
    const int sectorSize = GetParam();
    // Always a 2 MiB device: 4096 sectors of 512 bytes or 512 sectors of 4096 bytes.
    const int64_t sectors = 2 * 1024 * 1024 / sectorSize;
    const disktest::LoopDevice* loop = attach("whole.img", 1, sectors, sectorSize);
    ASSERT_NE(loop, nullptr);

    DiskGeometry geometry;
    // The third argument is false here for a whole device, and true further down for a partition.
    ASSERT_TRUE(QueryDiskGeometry(loop->path(), geometry, false));
    EXPECT_EQ(geometry.bytesPerSector, sectorSize);
    EXPECT_EQ(geometry.totalSectors, sectors);
    EXPECT_EQ(geometry.totalBytes, 2 * 1024 * 1024);
    // The kernel name opens the same device.
    DiskGeometry byName;
    ASSERT_TRUE(QueryDiskGeometry(loop->name(), byName, false));
    EXPECT_EQ(byName.totalSectors, sectors);

    const DriveList list = DriveList::discover();
    const auto& items = list.items();
    const auto it = std::find_if(items.begin(), items.end(), [&](const DriveItem& i) { return i.devicePath == loop->path(); });
    ASSERT_NE(it, items.end());
    // A whole disk carries itemData 4096 plus its disk number. That number must be in 0..255, and
    // it feeds both the expected text and ProbePhysicalDisk.
    const int n = it->itemData - 4096;
    ASSERT_GE(n, 0);
    ASSERT_LT(n, 256);
    // 2097152 bytes divided by 1000000 is 2.097, shown as 2.10 MB after the space that ends the
    // disk name.
    EXPECT_EQ(it->text, formatString("PhysicalDisk%d ", n) + "2.10 MB");
    EXPECT_EQ(it->target.name, loop->name());
    EXPECT_EQ(it->target.isLogicalDrive, 0u);
    EXPECT_TRUE(ProbePhysicalDisk(n));

    // confirm takes the row index in items(), so the iterator is turned back into a position.
    const DriveChoice choice = list.confirm(static_cast<int>(it - items.begin()));
    ASSERT_TRUE(choice.accepted()) << choice.refusal.text;
    EXPECT_EQ(choice.geometry.bytesPerSector, sectorSize);
    EXPECT_EQ(choice.geometry.totalSectors, sectors);

    // The command line lists it with the same data, text and path.
    const CliResult drives = runCli({"drives"});
    EXPECT_EQ(drives.status, 0);
    // Each drive line of the command-line output is itemData, text and device path, separated by
    // tabs.
    EXPECT_NE(drives.out.find(std::to_string(it->itemData) + "\t" + it->text + "\t" + loop->path() + "\n"),
              std::string::npos)
        << drives.out;
}

INSTANTIATE_TEST_SUITE_P(SectorSizes, LoopDrives, ::testing::Values(512, 4096));

class LoopPartitions : public ::testing::Test, protected LoopTest {};

TEST_F(LoopPartitions, PartitionsAreLogicalDrivesOfTheirOwnSize)
{
    SKIP_WITHOUT_LOOP_DEVICES();
    // sfdisk writes the partition table below, so the test cannot run without it.
    if (disktest::runCommand("sfdisk --version") != 0)
        GTEST_SKIP() << "sfdisk (Debian package fdisk) is not installed";
    const std::string image = m_dir.file(std::string(disktest::kImagePrefix) + "parted.img");
    // 16384 sectors of 512 bytes make an 8 MiB image with pattern tag 1.
    ASSERT_TRUE(disktest::writePatternImage(image, 1, 16384, 512));
    // Two DOS partitions: sectors 2048..6143 (2097152 bytes, 2.10 MB) and sectors 6144..16383
    // (5242880 bytes, 5.24 MB).
    ASSERT_EQ(disktest::runCommand("printf 'label: dos\\nstart=2048, size=4096, type=83\\nstart=6144, size=10240, type=83\\n'"
                                   " | sfdisk -q '" + image + "'"),
              0);
    // partitions is true so that the table's partitions get devices of their own, which
    // partitionPath names.
    const disktest::LoopDevice* loop = attachImage(image, 512, true);
    ASSERT_NE(loop, nullptr);

    const DriveList list = DriveList::discover();
    // Items for which isRoot() holds are skipped, so a path matches only a non-root entry.
    auto find = [&](const std::string& path) -> const DriveItem* {
        for (const DriveItem& item : list.items())
            if (!item.isRoot() && item.devicePath == path)
                return &item;
        return nullptr;
    };
    const DriveItem* first = find(loop->partitionPath(1));
    const DriveItem* second = find(loop->partitionPath(2));
    const DriveItem* whole = find(loop->path());
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    ASSERT_NE(whole, nullptr);
    EXPECT_TRUE(first->isLogical());
    EXPECT_TRUE(second->isLogical());
    EXPECT_FALSE(whole->isLogical());
    // With no label the text starts with a space, then the kernel partition name in parentheses.
    EXPECT_EQ(first->text, " (" + loop->name() + "p1) 2.10 MB");
    EXPECT_EQ(second->text, " (" + loop->name() + "p2) 5.24 MB");
    // Partitions of one disk take consecutive itemData values.
    EXPECT_EQ(second->itemData, first->itemData + 1);

    DiskGeometry geometry;
    ASSERT_TRUE(QueryDiskGeometry(first->target.name, geometry, true));
    EXPECT_EQ(geometry.totalSectors, 4096);
    // Sector 0 of the partition is sector 2048 of the disk.
    EXPECT_EQ(disktest::firstMismatch(loop->partitionPath(1), 0, 4, 1, 2048, 512), -1);
}

// The columns of the open-drive dialog on a GPT disk made by sfdisk: each
// partition's name in the table, the file system's label and type as blkid
// finds them, the loop device's backing file as its model; and, while the
// first partition is mounted, its mount point and the warning before writing
// to it or to its disk.
TEST_F(LoopPartitions, PartitionsShowTheirNameLabelFileSystemAndMountPoint)
{
    SKIP_WITHOUT_LOOP_DEVICES();
    const std::string image = m_dir.file(std::string(disktest::kImagePrefix) + "gpt.img");
    std::string reason;
    // writePartitionedImage fills in reason when it cannot build the image, and that reason
    // becomes the skip message.
    if (!disktest::writePartitionedImage(image, reason))
        GTEST_SKIP() << reason;
    const disktest::LoopDevice* loop = attachImage(image, 512, true);
    ASSERT_NE(loop, nullptr);

    // Takes the list as a parameter because the test discovers drives twice, before and after
    // mounting.
    auto find = [&](const DriveList& list, const std::string& path) -> const DriveItem* {
        for (const DriveItem& item : list.items())
            if (!item.isRoot() && item.devicePath == path)
                return &item;
        return nullptr;
    };
    {
        const DriveList list = DriveList::discover();
        const DriveItem* data = find(list, loop->partitionPath(1));
        const DriveItem* second = find(list, loop->partitionPath(2));
        const DriveItem* whole = find(list, loop->path());
        ASSERT_NE(data, nullptr);
        ASSERT_NE(second, nullptr);
        ASSERT_NE(whole, nullptr);
        EXPECT_EQ(data->partitionName, "DravikData");
        EXPECT_EQ(data->label, "DRAVIKFS");
        EXPECT_EQ(data->fileSystem, "ext2");
        EXPECT_EQ(data->model, image);
        EXPECT_EQ(data->mountPoint, "");
        EXPECT_EQ(second->partitionName, "Second");
        EXPECT_EQ(second->fileSystem, "");
        EXPECT_EQ(whole->model, image);
        EXPECT_EQ(whole->partitionName, "");
        // With a label the text becomes the label, then the kernel name in parentheses, then the
        // size.
        EXPECT_EQ(data->text, "DRAVIKFS (" + loop->name() + "p1) 2.10 MB");
    }
    // Nothing is mounted yet, so neither the partition nor its disk brings a question.
    EXPECT_EQ(mountedDeviceQuestion(loop->partitionPath(1)), "");
    EXPECT_EQ(mountedDeviceQuestion(loop->path()), "");

    const disktest::MountGuard mount(loop->partitionPath(1), m_dir.file("mounted"));
    // Mounting may fail where the test runs; the guard's reason then becomes the skip message.
    if (!mount.mounted())
        GTEST_SKIP() << mount.reason();
    const DriveList list = DriveList::discover();
    ASSERT_NE(find(list, loop->partitionPath(1)), nullptr);
    EXPECT_EQ(find(list, loop->partitionPath(1))->mountPoint, mount.folder());
    EXPECT_EQ(find(list, loop->partitionPath(2))->mountPoint, "");
    // The partition's question names its own path and the mount folder.
    EXPECT_EQ(mountedDeviceQuestion(loop->partitionPath(1)),
              formatStringId(msg::MountedDeviceWriteQuestion, loop->partitionPath(1).c_str(), mount.folder().c_str()));
    // The disk is mounted through its partition, which the question names.
    EXPECT_EQ(mountedDeviceQuestion(loop->path()),
              formatStringId(msg::MountedDeviceWriteQuestion, loop->path().c_str(),
                             (mount.folder() + " (" + loop->partitionPath(1) + ")").c_str()));
    // The second partition is not mounted, so it brings no question even though its disk has a
    // mounted partition.
    EXPECT_EQ(mountedDeviceQuestion(loop->partitionPath(2)), "");
}
