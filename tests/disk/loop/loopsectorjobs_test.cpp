// The sector jobs and the command line between loop devices, with guard
// sectors around every written range, for 512- and 4096-byte sectors.

// own
#include "disk/copysectors.h"
#include "disk/drivelist.h"
#include "disk/restoresectors.h"
#include "disk/savesectors.h"
#include "resources/stringtable.h"
#include "jobs/headlessjobrunner.h"
#include "tests/cli/clirunner.h"
#include "tests/disk/loop/loopfixture.h"
#include "tests/disk/support/copyrequest.h"
#include "tests/support/scriptedmessages.h"

// standard
#include <filesystem>

using disktest::firstMismatch;

// Each test gets a job status, a headless runner bound to it and ScriptedMessages, so jobs run
// without a window and any message shown can be checked.
class LoopSectorJobs : public ::testing::TestWithParam<int>, protected LoopTest {
protected:
    JobStatus m_status;
    HeadlessJobRunner m_runner{m_status};
    ScriptedMessages m_messages;
};

TEST_P(LoopSectorJobs, SaveRestoreAndCopyMoveWholeSectorsBetweenGuards)
{
    SKIP_WITHOUT_LOOP_DEVICES();
    const int size = GetParam();
    // Source and target have different pattern tags, 1 and 2, so each sector read back shows which
    // device it came from.
    const disktest::LoopDevice* source = attach("src.img", 1, 3000, size);
    const disktest::LoopDevice* target = attach("dst.img", 2, 3000, size);
    ASSERT_TRUE(source != nullptr && target != nullptr);
    const DriveChoice from = confirmDevice(source->path(), false);
    const DriveChoice to = confirmDevice(target->path(), false);
    ASSERT_TRUE(from.accepted() && to.accepted());
    ASSERT_EQ(from.geometry.bytesPerSector, size);

    // Save 450 sectors from sector 7.
    SaveSectorsRequest save{from.target, from.geometry, 7, 456, m_dir.file("saved.bin")};
    // The range 7..456 is inclusive: 456 - 7 + 1 = 450 sectors, the count the status text reports.
    // An empty result means the request is accepted.
    ASSERT_TRUE(acceptSaveRequest(save).empty());
    const SectorJobResult saved = runSaveSectorsJob(m_runner, save);
    EXPECT_TRUE(saved.succeeded());
    EXPECT_EQ(saved.statusText, formatStringId(msg::SectorsSaved, int64_t{450}));
    // 450 sectors of 512 bytes make a 230400-byte file.
    EXPECT_EQ(std::filesystem::file_size(save.path), 450u * size);
    EXPECT_EQ(firstMismatch(save.path, 0, 450, 1, 7, size), -1);

    // Restore it onto the other device at sector 100.
    RestoreSectorsRequest restore;
    restore.device = to.target;
    restore.geometry = to.geometry;
    // The restore file is chosen before the start sector is set and the request is accepted; each
    // step must return an empty result.
    ASSERT_TRUE(chooseRestoreFile(restore, save.path).empty());
    restore.start = 100;
    ASSERT_TRUE(acceptRestoreRequest(restore).empty());
    EXPECT_TRUE(runRestoreSectorsJob(m_runner, restore).succeeded());
    // Guards: sectors 0..99 keep tag 2, sectors 100..549 hold source sectors 7..456, and sectors
    // 550..2999 keep tag 2 (550 + 2450 = 3000).
    EXPECT_EQ(firstMismatch(target->path(), 0, 100, 2, 0, size), -1);
    EXPECT_EQ(firstMismatch(target->path(), 100, 450, 1, 7, size), -1);
    EXPECT_EQ(firstMismatch(target->path(), 550, 2450, 2, 550, size), -1);

    // Copy 2500 sectors from sector 500 to sector 250.
    CopySectorsRequest copy;
    copy.source = from.target;
    copy.destination = to.target;
    copy.start = 500;
    copy.count = 2500;
    copy.destinationStart = 250;
    // Copies source sectors 500..2999 onto target sectors 250..2749, over the upper part of the
    // restored range.
    ASSERT_TRUE(acceptCopyRequest(copy).empty());
    const SectorJobResult copied = runCopySectorsJob(m_runner, copy);
    EXPECT_TRUE(copied.succeeded());
    EXPECT_EQ(copied.statusText, formatStringId(msg::SectorsCopied, int64_t{2500}));
    // Of the restored data, only target sectors 100..249 survive the copy; they hold source
    // sectors 7..156.
    EXPECT_EQ(firstMismatch(target->path(), 100, 150, 1, 7, size), -1);
    EXPECT_EQ(firstMismatch(target->path(), 250, 2500, 1, 500, size), -1);
    // Target sectors 2750..2999 lie past the copy and keep tag 2; the source must be unchanged.
    EXPECT_EQ(firstMismatch(target->path(), 2750, 250, 2, 2750, size), -1);
    EXPECT_EQ(firstMismatch(source->path(), 0, 3000, 1, 0, size), -1);
    EXPECT_TRUE(m_messages.shown().empty());
}

TEST_P(LoopSectorJobs, ARestorePastTheLastSectorIsRefusedBeforeAnythingIsWritten)
{
    SKIP_WITHOUT_LOOP_DEVICES();
    const int size = GetParam();
    // A 64-sector target, whose last sector is 63, and a 10-sector file of tag 5.
    const disktest::LoopDevice* target = attach("dst.img", 2, 64, size);
    ASSERT_NE(target, nullptr);
    const std::string file = m_dir.file("ten.bin");
    ASSERT_TRUE(disktest::writePatternImage(file, 5, 10, size));

    // Starting at 55 needs sectors 55..64, one past the end, so the command exits with 2 and the
    // guard check shows nothing was written.
    const CliResult result = runCli({"sectors", "restore", target->path(), "--start", "55", file, "--yes"});
    EXPECT_EQ(result.status, 2);
    EXPECT_NE(result.err.find(loadString(msg::RestoreRangeOutOfRange)), std::string::npos) << result.err;
    EXPECT_EQ(firstMismatch(target->path(), 0, 64, 2, 0, size), -1);

    // Starting at 54, the file fills sectors 54..63 exactly.
    const CliResult fits = runCli({"sectors", "restore", target->path(), "--start", "54", file, "--yes"});
    EXPECT_EQ(fits.status, 0) << fits.err;
    EXPECT_EQ(firstMismatch(target->path(), 53, 1, 2, 53, size), -1);
    EXPECT_EQ(firstMismatch(target->path(), 54, 10, 5, 0, size), -1);
}

TEST_P(LoopSectorJobs, TheCommandLineCopiesBetweenDevicesAndRefusesADeviceOntoItself)
{
    SKIP_WITHOUT_LOOP_DEVICES();
    const int size = GetParam();
    const disktest::LoopDevice* source = attach("src.img", 1, 2600, size);
    const disktest::LoopDevice* target = attach("dst.img", 2, 2600, size);
    ASSERT_TRUE(source != nullptr && target != nullptr);

    // The same device, given once by path and once by kernel name, is still refused as one disk.
    const CliResult same = runCli({"sectors", "copy", source->path(), source->name(), "--start", "0", "--count", "5",
                                   "--to", "10", "--yes"});
    EXPECT_EQ(same.status, 2);
    EXPECT_NE(same.err.find(loadString(msg::SameDisk)), std::string::npos) << same.err;

    // Source by name and target by path: sectors 1..2500 land on sectors 99..2598, with 98 and
    // 2599 as guards.
    const CliResult copy = runCli({"sectors", "copy", source->name(), target->path(), "--start", "1", "--count",
                                   "2500", "--to", "99", "--yes"});
    EXPECT_EQ(copy.status, 0) << copy.err;
    // On success, stdout holds only the status message and a newline.
    EXPECT_EQ(copy.out, formatStringId(msg::SectorsCopied, int64_t{2500}) + "\n");
    EXPECT_EQ(firstMismatch(target->path(), 98, 1, 2, 98, size), -1);
    EXPECT_EQ(firstMismatch(target->path(), 99, 2500, 1, 1, size), -1);
    EXPECT_EQ(firstMismatch(target->path(), 2599, 1, 2, 2599, size), -1);
}

INSTANTIATE_TEST_SUITE_P(SectorSizes, LoopSectorJobs, ::testing::Values(512, 4096));

// The same runner setup as LoopSectorJobs, for devices with different sector sizes.
class LoopMixedSectorSizes : public ::testing::Test, protected LoopTest {
protected:
    JobStatus m_status;
    HeadlessJobRunner m_runner{m_status};
    ScriptedMessages m_messages;
};

TEST_F(LoopMixedSectorSizes, ACopyIsPlacedAndCheckedInBytes)
{
    SKIP_WITHOUT_LOOP_DEVICES();
    const disktest::LoopDevice* small = attach("small.img", 1, 4096, 512);   // 2 MiB
    const disktest::LoopDevice* large = attach("large.img", 2, 64, 4096);    // 256 KiB
    ASSERT_TRUE(small != nullptr && large != nullptr);

    // 16 sectors of 512 bytes from sector 8 land on sectors 3 and 4 of 4096 bytes.
    CopySectorsRequest copy = disktest::copyRequest(small->path(), large->path(), 8, 16, 3);
    // 16 × 512 = 8192 bytes, which is two large sectors. Large sector 3 starts at byte 12288,
    // which is 512-byte sector 24, the 3 * 8 read back below.
    ASSERT_TRUE(acceptCopyRequest(copy).empty());
    ASSERT_TRUE(runCopySectorsJob(m_runner, copy).succeeded());
    // Large sectors 0..2 and 5..63 (5 + 59 = 64) must keep tag 2.
    EXPECT_EQ(firstMismatch(large->path(), 0, 3, 2, 0, 4096), -1);
    EXPECT_EQ(disktest::readSectors(large->path(), 3 * 8, 16, 512), disktest::readSectors(small->path(), 8, 16, 512));
    EXPECT_EQ(firstMismatch(large->path(), 5, 59, 2, 5, 4096), -1);

    // 512-byte sectors that would run past the 4096-byte disk's end are refused.
    copy.count = 8 * 62;
    copy.destinationStart = 3;
    EXPECT_EQ(acceptCopyRequest(copy).id, msg::StartSectorOutOfRange);
    copy.count = 8 * 61;
    EXPECT_TRUE(acceptCopyRequest(copy).empty());
}
