// The sector jobs on image files, killed with SIGKILL at drawn moments of
// their file calls and failed at each of them in turn. Save replaces its
// output file: afterwards it is the complete old file or the complete new
// image. Restore writes onto the disk itself, where nothing can be swapped in
// whole: afterwards every sector of the range is whole, the ones written form
// a run from its start (written in order), and the guard sectors around it are
// untouched.

// own
#include "disk/restoresectors.h"
#include "disk/savesectors.h"
#include "jobs/headlessjobrunner.h"
#include "tests/disk/support/diskimage.h"
#include "tests/support/killpoints.h"
#include "tests/support/scriptedmessages.h"

// third party
#include <gtest/gtest.h>

// standard
#include <cerrno>
#include <random>
#include <string>

namespace {

constexpr int kSector = 512;
constexpr int64_t kDiskSectors = 3000;

DiskGeometry geometryOf(int64_t sectors) { return DiskGeometry{sectors * kSector, sectors, kSector}; }

class SectorsKill : public ::testing::Test {
protected:
    std::string image(const std::string& name, uint8_t tag, int64_t sectors)
    {
        const std::string path = m_dir.file(std::string(disktest::kImagePrefix) + name);
        EXPECT_TRUE(disktest::writePatternImage(path, tag, sectors, kSector));
        return path;
    }
    bool saveSectors(const std::string& disk, int64_t start, int64_t end, const std::string& out)
    {
        SaveSectorsRequest request{DiskTarget{disk, "", 0}, geometryOf(kDiskSectors), start, end, out};
        if (!acceptSaveRequest(request).empty())
            return false;
        return runSaveSectorsJob(m_runner, request).succeeded();
    }

    killtest::ScratchDir m_dir;
    JobStatus m_status;
    HeadlessJobRunner m_runner{m_status};
    ScriptedMessages m_messages;
};

}  // namespace

TEST_F(SectorsKill, KilledSaveLeavesTheOldFileOrTheWholeImage)
{
    const std::string disk = image("disk.img", 1, kDiskSectors);
    killtest::WriteUnderTest write;
    write.folder = m_dir.path();
    write.target = "out.bin";
    write.keep = {disktest::kImagePrefix + std::string("disk.img")};
    write.oldBytes = "an older image";
    const std::vector<uint8_t> expected = disktest::readSectors(disk, 100, 2500, kSector);
    write.newBytes.assign(expected.begin(), expected.end());
    write.leftoverPrefix = ".dravik-sectors-";
    write.write = [&] { return saveSectors(disk, 100, 2599, write.targetPath()); };
    killtest::expectKillsLeaveOldOrNew(write, 60, "SectorSaveKill");
}

TEST_F(SectorsKill, EveryFailedCallOfASaveLeavesTheOldFileAndSaysWhy)
{
    const std::string disk = image("disk.img", 1, kDiskSectors);
    killtest::WriteUnderTest write;
    write.folder = m_dir.path();
    write.target = "out.bin";
    write.keep = {disktest::kImagePrefix + std::string("disk.img")};
    write.oldBytes = "an older image";
    const std::vector<uint8_t> expected = disktest::readSectors(disk, 100, 2500, kSector);
    write.newBytes.assign(expected.begin(), expected.end());
    write.write = [&] { return saveSectors(disk, 100, 2599, write.targetPath()); };
    write.failureReported = [&] {
        const bool shown = !m_messages.shown().empty();
        m_messages.clear();
        return shown;
    };
    killtest::expectFaultsLeaveOld(write, EIO);
}

// Restore: the disk holds pattern 1, the file pattern 4; sectors 200 to
// 2199 are restored, several chunks.
class RestoreKill : public SectorsKill {
protected:
    void SetUp() override
    {
        m_disk = image("disk.img", 1, kDiskSectors);
        m_source = image("in.img", 4, kRun);
    }
    // The dialog's checks give their refusal to the dialog, which shows it;
    // the job shows its own. m_refused tells the first kind.
    bool restore()
    {
        m_refused = false;
        RestoreSectorsRequest request;
        request.device = DiskTarget{m_disk, "", 0};
        request.geometry = geometryOf(kDiskSectors);
        m_refused = !chooseRestoreFile(request, m_source).empty();
        request.start = kStart;
        m_refused = m_refused || !acceptRestoreRequest(request).empty();
        if (m_refused)
            return false;
        return runRestoreSectorsJob(m_runner, request).succeeded();
    }
    void resetDisk() { ASSERT_TRUE(disktest::writePatternImage(m_disk, 1, kDiskSectors, kSector)); }
    // The number of sectors restored: the run must be new sectors from the
    // start, then old ones; everything outside it old.
    int64_t restoredRun()
    {
        EXPECT_EQ(disktest::firstMismatch(m_disk, 0, kStart, 1, 0, kSector), -1) << "the guard before was touched";
        EXPECT_EQ(disktest::firstMismatch(m_disk, kStart + kRun, kDiskSectors - kStart - kRun, 1, kStart + kRun,
                                          kSector),
                  -1)
            << "the guard after was touched";
        const int64_t newUpTo = disktest::firstMismatch(m_disk, kStart, kRun, 4, 0, kSector);
        const int64_t done = newUpTo < 0 ? kRun : newUpTo;
        EXPECT_EQ(disktest::firstMismatch(m_disk, kStart + done, kRun - done, 1, kStart + done, kSector), -1)
            << "sector " << kStart + done << " on is neither the restored run nor the old disk";
        return done;
    }

    static constexpr int64_t kStart = 200;
    static constexpr int64_t kRun = 2000;
    std::string m_disk;
    std::string m_source;
    bool m_refused = false;
};

TEST_F(RestoreKill, KilledRestoreLeavesWholeSectorsInOrderBetweenUntouchedGuards)
{
    const killtest::CallCounts counts = killtest::countCalls([&] { restore(); });
    ASSERT_EQ(restoredRun(), kRun);
    std::mt19937 random(killtest::killSeed("SectorRestoreKill"));
    int killed = 0;
    for (int run = 0; run < 60; ++run) {
        resetDisk();
        const killtest::KillPoint point = killtest::drawPoint(random, counts);
        SCOPED_TRACE("run " + std::to_string(run) + ", killed " + killtest::describe(point));
        killed += killtest::killAt(point, [&] { restore(); });
        restoredRun();
        EXPECT_TRUE(killtest::otherFiles(m_dir.path(), {disktest::kImagePrefix + std::string("disk.img"),
                                                        disktest::kImagePrefix + std::string("in.img")})
                        .empty());
    }
    std::printf("SectorRestoreKill: %d kills in 60 runs\n", killed);
    EXPECT_GT(killed, 30);
}

TEST_F(RestoreKill, EveryFailedCallStopsTheRestoreInOrderAndSaysWhy)
{
    const killtest::CallCounts counts = killtest::countCalls([&] { restore(); });
    for (const killtest::KillPoint& point : killtest::everyCall(counts)) {
        SCOPED_TRACE("failing " + killtest::describe(point));
        resetDisk();
        m_messages.clear();
        bool succeeded = false;
        {
            platform::faults::Scope fault(point.kind, point.n, EIO);
            succeeded = restore();
        }
        const int64_t done = restoredRun();
        if (!succeeded)
            EXPECT_TRUE(m_refused || !m_messages.shown().empty()) << "the failure was not reported";
        else
            EXPECT_EQ(done, kRun);
    }
}
