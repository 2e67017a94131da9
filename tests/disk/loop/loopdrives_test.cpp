// Drive discovery and geometry on loop devices, with 512- and 4096-byte sectors.

// own
#include "disk/devicegeometry.h"
#include "disk/drivelist.h"
#include "disk/formatsize.h"
#include "resources/stringtable.h"
#include "tests/cli/clirunner.h"
#include "tests/disk/loop/loopfixture.h"

// standard
#include <algorithm>

class LoopDrives : public ::testing::TestWithParam<int>, protected LoopTest {};

TEST_P(LoopDrives, AWholeLoopDeviceIsAPhysicalDiskWithItsGeometry)
{
    SKIP_WITHOUT_LOOP_DEVICES();
    const int sectorSize = GetParam();
    const int64_t sectors = 2 * 1024 * 1024 / sectorSize;
    const disktest::LoopDevice* loop = attach("whole.img", 1, sectors, sectorSize);
    ASSERT_NE(loop, nullptr);

    DiskGeometry geometry;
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
    const int n = it->itemData - 4096;
    ASSERT_GE(n, 0);
    ASSERT_LT(n, 256);
    EXPECT_EQ(it->text, formatString("PhysicalDisk%d ", n) + "2.10 MB");
    EXPECT_EQ(it->target.name, loop->name());
    EXPECT_EQ(it->target.isLogicalDrive, 0u);
    EXPECT_TRUE(ProbePhysicalDisk(n));

    const DriveChoice choice = list.confirm(static_cast<int>(it - items.begin()));
    ASSERT_TRUE(choice.accepted()) << choice.refusal.text;
    EXPECT_EQ(choice.geometry.bytesPerSector, sectorSize);
    EXPECT_EQ(choice.geometry.totalSectors, sectors);

    // The command line lists it with the same data, text and path.
    const CliResult drives = runCli({"drives"});
    EXPECT_EQ(drives.status, 0);
    EXPECT_NE(drives.out.find(std::to_string(it->itemData) + "\t" + it->text + "\t" + loop->path() + "\n"),
              std::string::npos)
        << drives.out;
}

INSTANTIATE_TEST_SUITE_P(SectorSizes, LoopDrives, ::testing::Values(512, 4096));

class LoopPartitions : public ::testing::Test, protected LoopTest {};

TEST_F(LoopPartitions, PartitionsAreLogicalDrivesOfTheirOwnSize)
{
    SKIP_WITHOUT_LOOP_DEVICES();
    if (disktest::runCommand("sfdisk --version") != 0)
        GTEST_SKIP() << "sfdisk (Debian package fdisk) is not installed";
    const std::string image = m_dir.file(std::string(disktest::kImagePrefix) + "parted.img");
    ASSERT_TRUE(disktest::writePatternImage(image, 1, 16384, 512));
    ASSERT_EQ(disktest::runCommand("printf 'label: dos\\nstart=2048, size=4096, type=83\\nstart=6144, size=10240, type=83\\n'"
                                   " | sfdisk -q '" + image + "'"),
              0);
    const disktest::LoopDevice* loop = attachImage(image, 512, true);
    ASSERT_NE(loop, nullptr);

    const DriveList list = DriveList::discover();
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
    EXPECT_EQ(first->text, " (" + loop->name() + "p1) 2.10 MB");
    EXPECT_EQ(second->text, " (" + loop->name() + "p2) 5.24 MB");
    EXPECT_EQ(second->itemData, first->itemData + 1);

    DiskGeometry geometry;
    ASSERT_TRUE(QueryDiskGeometry(first->target.name, geometry, true));
    EXPECT_EQ(geometry.totalSectors, 4096);
    // Sector 0 of the partition is sector 2048 of the disk.
    EXPECT_EQ(disktest::firstMismatch(loop->partitionPath(1), 0, 4, 1, 2048, 512), -1);
}
