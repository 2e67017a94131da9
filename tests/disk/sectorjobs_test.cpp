// The three sector jobs end to end on image files (which measure as disks of
// 512-byte sectors), with guard sectors around every written range.

// own
#include "disk/copysectors.h"
#include "disk/restoresectors.h"
#include "disk/savesectors.h"
#include "jobs/headlessjobrunner.h"
#include "platform/faultinjection.h"
#include "resources/stringtable.h"
#include "tests/disk/support/copyrequest.h"
#include "tests/disk/support/diskimage.h"
#include "tests/support/scriptedmessages.h"
#include "tests/support/tempdir.h"

// third party
#include <gtest/gtest.h>

// standard
#include <cerrno>
#include <filesystem>

using disktest::firstMismatch;

namespace {

// Image files measure as disks of 512-byte sectors, so the geometry and expected sizes use this.
constexpr int kSector = 512;

class SectorJobs : public ::testing::Test {
protected:
    // Writes a pattern image with the given tag into the temporary folder. It uses EXPECT rather
    // than ASSERT because gtest ASSERT macros can only be used in functions returning void.
    std::string image(const std::string& name, uint8_t tag, int64_t sectors)
    {
        const std::string path = m_dir.file(std::string(disktest::kImagePrefix) + name);
        EXPECT_TRUE(disktest::writePatternImage(path, tag, sectors, kSector));
        return path;
    }
    // Builds a geometry whose byte size is sectors * 512, matching what image() writes.
    static DiskGeometry geometryOf(int64_t sectors) { return DiskGeometry{sectors * kSector, sectors, kSector}; }
    // A copy of count sectors from start of source to destinationStart of
    // destination, accepted as the dialog would.
    static CopySectorsRequest acceptedCopy(const std::string& source, const std::string& destination, int64_t start,
                                           int64_t count, int64_t destinationStart)
    {
        CopySectorsRequest request = disktest::copyRequest(source, destination, start, count, destinationStart);
        // A refusal fails the test but still returns the request, so the job runs anyway.
        EXPECT_TRUE(acceptCopyRequest(request).empty());
        return request;
    }

    TempDir m_dir;
    JobStatus m_status;
    // m_runner keeps a reference to m_status, so m_status must be declared first and thus built
    // first.
    HeadlessJobRunner m_runner{m_status};
    // Records the messages the jobs show, which the tests read through shown() and texts().
    ScriptedMessages m_messages;
};

}  // namespace

TEST_F(SectorJobs, SaveWritesTheRangeAndReportsTheCount)
{
    const std::string disk = image("disk.img", 1, 1000);
    // Sectors 7 to 456 inclusive are 450 sectors.
    SaveSectorsRequest request{DiskTarget{disk, "", 0}, geometryOf(1000), 7, 456, m_dir.file("out.bin")};
    ASSERT_TRUE(acceptSaveRequest(request).empty());
    const SectorJobResult result = runSaveSectorsJob(m_runner, request);

    EXPECT_TRUE(result.succeeded());
    EXPECT_EQ(result.sectorsMoved, 450);
    EXPECT_EQ(result.statusText, formatStringId(msg::SectorsSaved, int64_t{450}));
    EXPECT_EQ(m_status.title(), loadString(msg::SaveSectorsTitle));
    EXPECT_EQ(m_status.percent(), 100);
    EXPECT_EQ(std::filesystem::file_size(request.path), 450u * kSector);
    // Output sectors 0..449 must hold the tag-1 pattern of disk sectors 7 onward; -1 means no
    // sector differs.
    EXPECT_EQ(firstMismatch(request.path, 0, 450, 1, 7, kSector), -1);
    EXPECT_TRUE(m_messages.shown().empty());
    // Only the image is left in the folder: no temporary file stays behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_dir.path()), {}), 2);
}

// An older 100000-byte file is replaced, not overwritten in place: it ends at exactly 512 bytes,
// holding disk sector 10.
TEST_F(SectorJobs, SaveWithTheEndBeforeTheStartSavesOneSectorOverAnOlderFile)
{
    const std::string disk = image("disk.img", 1, 100);
    const std::string out = m_dir.write("old.bin", std::string(100000, 'o'));
    SaveSectorsRequest request{DiskTarget{disk, "", 0}, geometryOf(100), 10, 5, out};
    ASSERT_TRUE(acceptSaveRequest(request).empty());
    EXPECT_TRUE(runSaveSectorsJob(m_runner, request).succeeded());
    EXPECT_EQ(std::filesystem::file_size(out), 512u);
    EXPECT_EQ(firstMismatch(out, 0, 1, 1, 10, kSector), -1);
}

TEST_F(SectorJobs, SaveFailuresLeaveTheTargetAsItWasAndSaySo)
{
    const std::string disk = image("disk.img", 1, 100);
    struct Case {
        std::string path;
        int message;
    };
    const std::string folder = m_dir.file("folder");
    std::filesystem::create_directory(folder);
    for (const Case& c :
         {Case{m_dir.file("no/such/folder/out.bin"), msg::CannotCreateFile}, Case{folder, msg::CannotCreateFile}}) {
        m_messages.clear();
        SaveSectorsRequest request{DiskTarget{disk, "", 0}, geometryOf(100), 0, 9, c.path};
        const SectorJobResult result = runSaveSectorsJob(m_runner, request);
        EXPECT_FALSE(result.succeeded()) << c.path;
        EXPECT_EQ(result.message.id, c.message) << c.path;
        // Each failure shows exactly one message, with the plain string for its id.
        EXPECT_EQ(m_messages.texts(), std::vector<std::string>{loadString(c.message)}) << c.path;
    }
    // The folder used as a target is still a folder, so a failed save does not remove it.
    EXPECT_TRUE(std::filesystem::is_directory(folder));

    // A disk that cannot be opened any more.
    SaveSectorsRequest gone{DiskTarget{m_dir.file("gone.img"), "", 0}, geometryOf(100), 0, 9, m_dir.file("o.bin")};
    // A disk that can no longer be opened fails before the output file is created.
    EXPECT_EQ(runSaveSectorsJob(m_runner, gone).message.id, msg::CannotOpenDisk);
    EXPECT_FALSE(std::filesystem::exists(m_dir.file("o.bin")));
}

TEST_F(SectorJobs, RestoreWritesWholeSectorsOnlyBetweenUntouchedGuards)
{
    const std::string disk = image("disk.img", 1, 20);
    // 1000 bytes: one whole sector of pattern 9, then 488 bytes that must be ignored.
    std::vector<uint8_t> bytes = disktest::sectorPattern(9, 0, kSector);
    // Padding to 1000 bytes leaves 488 bytes past the first whole sector, and the restore must
    // ignore them.
    bytes.resize(1000, 0x77);
    const std::string source = m_dir.write("in.bin", bytes);

    RestoreSectorsRequest request;
    request.device = DiskTarget{disk, "", 0};
    request.geometry = geometryOf(20);
    ASSERT_TRUE(chooseRestoreFile(request, source).empty());
    request.start = 5;
    ASSERT_TRUE(acceptRestoreRequest(request).empty());
    const SectorJobResult result = runRestoreSectorsJob(m_runner, request);

    EXPECT_TRUE(result.succeeded());
    EXPECT_EQ(result.sectorsMoved, 1);
    EXPECT_EQ(result.statusText, formatStringId(msg::SectorsRestored, int64_t{1}));
    EXPECT_EQ(m_status.title(), loadString(msg::RestoreSectorsTitle));
    // Sectors 0..4 and 6..19 keep the disk's own pattern. Only sector 5 holds pattern 9, and the
    // file size is unchanged.
    EXPECT_EQ(firstMismatch(disk, 0, 5, 1, 0, kSector), -1);
    EXPECT_EQ(firstMismatch(disk, 5, 1, 9, 0, kSector), -1);
    EXPECT_EQ(firstMismatch(disk, 6, 14, 1, 6, kSector), -1);
    EXPECT_EQ(std::filesystem::file_size(disk), 20u * kSector);
}

TEST_F(SectorJobs, RestoreOfManyChunksLandsInOrder)
{
    const std::string disk = image("disk.img", 1, 1000);
    // 450 sectors at sector 300 take several chunks, and together they must land on disk sectors
    // 300..749 in order.
    const std::string source = image("in.img", 4, 450);
    RestoreSectorsRequest request;
    request.device = DiskTarget{disk, "", 0};
    request.geometry = geometryOf(1000);
    ASSERT_TRUE(chooseRestoreFile(request, source).empty());
    request.start = 300;
    ASSERT_TRUE(acceptRestoreRequest(request).empty());
    EXPECT_EQ(runRestoreSectorsJob(m_runner, request).sectorsMoved, 450);
    EXPECT_EQ(firstMismatch(disk, 0, 300, 1, 0, kSector), -1);
    EXPECT_EQ(firstMismatch(disk, 300, 450, 4, 0, kSector), -1);
    EXPECT_EQ(firstMismatch(disk, 750, 250, 1, 750, kSector), -1);
}

TEST_F(SectorJobs, RestoreFromAFileThatVanishedSaysSoAndWritesNothing)
{
    const std::string disk = image("disk.img", 1, 20);
    RestoreSectorsRequest request;
    request.device = DiskTarget{disk, "", 0};
    request.geometry = geometryOf(20);
    ASSERT_TRUE(chooseRestoreFile(request, image("in.img", 3, 2)).empty());
    // The file is removed after it was measured, so the failure comes from the job rather than
    // from the dialog checks.
    std::filesystem::remove(request.path);
    const SectorJobResult result = runRestoreSectorsJob(m_runner, request);
    EXPECT_EQ(result.message.id, msg::CannotOpenFile);
    EXPECT_EQ(m_messages.texts(), std::vector<std::string>{formatStringId(msg::CannotOpenFile, request.path.c_str())});
    EXPECT_EQ(firstMismatch(disk, 0, 20, 1, 0, kSector), -1);
}

TEST_F(SectorJobs, RestoreFromAFileThatShrankStopsAtItsEndWithAMessage)
{
    const std::string disk = image("disk.img", 1, 1000);
    RestoreSectorsRequest request;
    request.device = DiskTarget{disk, "", 0};
    request.geometry = geometryOf(1000);
    ASSERT_TRUE(chooseRestoreFile(request, image("in.img", 3, 450)).empty());
    // fileSectors is still 450, but the file now holds 250 whole sectors plus 100 bytes. The start
    // is set without acceptRestoreRequest.
    std::filesystem::resize_file(request.path, 250 * kSector + 100);
    request.start = 10;
    const SectorJobResult result = runRestoreSectorsJob(m_runner, request);

    EXPECT_EQ(result.end, TransferEnd::ReadFailed);
    EXPECT_EQ(result.sectorsMoved, 250);
    EXPECT_EQ(result.statusText, formatStringId(msg::SectorsRestored, int64_t{250}));
    ASSERT_EQ(m_messages.shown().size(), 1u);
    EXPECT_EQ(m_messages.shown()[0].title, "Error");
    EXPECT_EQ(firstMismatch(disk, 10, 250, 3, 0, kSector), -1);
    // The partial sector after them is not written.
    EXPECT_EQ(firstMismatch(disk, 260, 740, 1, 260, kSector), -1);
}

TEST_F(SectorJobs, CopyMovesTheRunBetweenGuards)
{
    const std::string source = image("src.img", 1, 3000);
    const std::string destination = image("dst.img", 2, 3000);
    // Copies source sectors 250..2749 onto destination sectors 17..2516.
    const SectorJobResult result = runCopySectorsJob(m_runner, acceptedCopy(source, destination, 250, 2500, 17));

    EXPECT_TRUE(result.succeeded());
    EXPECT_EQ(result.statusText, formatStringId(msg::SectorsCopied, int64_t{2500}));
    EXPECT_EQ(m_status.title(), loadString(msg::CopySectorsTitle));
    EXPECT_EQ(firstMismatch(destination, 0, 17, 2, 0, kSector), -1);
    EXPECT_EQ(firstMismatch(destination, 17, 2500, 1, 250, kSector), -1);
    // 2517 + 483 = 3000, so all of the destination outside the copied run is checked for its tag-2
    // pattern.
    EXPECT_EQ(firstMismatch(destination, 2517, 483, 2, 2517, kSector), -1);
    EXPECT_EQ(firstMismatch(source, 0, 3000, 1, 0, kSector), -1);
}

TEST_F(SectorJobs, CopyOntoADestinationThatCannotBeOpenedNamesIt)
{
    const std::string source = image("src.img", 1, 30);
    const std::string destination = image("dst.img", 2, 30);
    const CopySectorsRequest request = acceptedCopy(source, destination, 0, 10, 0);
    // The destination disappears after it was accepted, so only the job can find it missing.
    std::filesystem::remove(destination);
    const SectorJobResult result = runCopySectorsJob(m_runner, request);
    EXPECT_EQ(result.message.id, msg::CannotOpenDisk);
    EXPECT_EQ(m_messages.texts(), std::vector<std::string>{formatStringId(msg::CannotOpenDisk, destination.c_str())});
    EXPECT_EQ(result.sectorsMoved, 0);
    // A status text is produced even when nothing was moved.
    EXPECT_EQ(result.statusText, formatStringId(msg::SectorsCopied, int64_t{0}));
}

namespace {

// Chooses which job writes to the disk under the flush fault.
enum class DiskWriter { Copy, Restore };

class SectorJobsFlush : public SectorJobs, public ::testing::WithParamInterface<DiskWriter> {};

}  // namespace

// Sectors that were written but could not be forced out to the disk are not
// reported as written: the job fails at the first sector of the run, named
// by the disk written to.
TEST_P(SectorJobsFlush, AFailedFlushIsAFailedWriteAtTheFirstSector)
{
    const std::string disk = image("disk.img", 2, 100);
    const std::string source = image("src.img", 1, 100);
    SectorJobResult result;
    {
        // The Scope injects EIO into Flush calls only inside these braces. The checks after the
        // block therefore run without the fault.
        platform::faults::Scope failFlush(platform::faults::Call::Flush, 1, EIO);
        if (GetParam() == DiskWriter::Copy) {
            result = runCopySectorsJob(m_runner, acceptedCopy(source, disk, 3, 40, 17));
        } else {
            RestoreSectorsRequest request;
            request.device = DiskTarget{disk, "", 0};
            request.geometry = geometryOf(100);
            ASSERT_TRUE(chooseRestoreFile(request, source).empty());
            // The chosen file holds 100 sectors, but the count is cut to 40 so the restore moves
            // the same run as the copy, onto sector 17.
            request.fileSectors = 40;
            request.start = 17;
            ASSERT_TRUE(acceptRestoreRequest(request).empty());
            result = runRestoreSectorsJob(m_runner, request);
        }
        // Confirms that the injected fault was actually reached, so the results below come from
        // it.
        EXPECT_TRUE(platform::faults::fired());
    }
    EXPECT_EQ(result.end, TransferEnd::WriteFailed);
    EXPECT_EQ(result.sectorsMoved, 40);
    // The message names the disk written to and sector 17, the first sector of the run.
    EXPECT_EQ(result.message.text, DiskMessage::withNameAndSector(msg::SectorWriteFailed, msg::UnknownError, 2, disk, 17).text);
    EXPECT_EQ(m_messages.texts(), std::vector<std::string>{result.message.text});
}

INSTANTIATE_TEST_SUITE_P(Jobs, SectorJobsFlush, ::testing::Values(DiskWriter::Copy, DiskWriter::Restore),
                         [](const ::testing::TestParamInfo<DiskWriter>& info) {
                             // Names each instance "Copy" or "Restore" instead of a number.
                             return info.param == DiskWriter::Copy ? "Copy" : "Restore";
                         });
