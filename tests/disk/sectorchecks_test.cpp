// The checks of the save, restore and copy dialogs' OK, before any job runs.

// own
#include "disk/copysectors.h"
#include "disk/restoresectors.h"
#include "disk/savesectors.h"
#include "resources/stringtable.h"
#include "tests/disk/support/copyrequest.h"
#include "tests/disk/support/diskimage.h"
#include "tests/support/tempdir.h"

// third party
#include <gtest/gtest.h>

namespace {

// Builds a geometry whose byte size is sectors times sectorSize, so disk(1000) is 1000 sectors and
// 512000 bytes.
DiskGeometry disk(int64_t sectors, int32_t sectorSize = 512)
{
    return DiskGeometry{sectors * sectorSize, sectors, sectorSize};
}

}  // namespace

struct SaveCase {
    int64_t start, end;
    const char* path;
    int64_t wantStart, wantEnd;   // after correction
    // The expected message id, compared with the id acceptSaveRequest returns.
    int message;                  // 0: accepted
};

class SaveRequestChecks : public ::testing::TestWithParam<SaveCase> {};

TEST_P(SaveRequestChecks, CorrectTheRangeIntoTheDiskOrRefuseWithoutAPath)
{
    const SaveCase& c = GetParam();
    // The disk has 1000 sectors, so the valid sectors are 0 to 999. The request is not const
    // because acceptSaveRequest corrects start, end and path in place, and the test reads them
    // back afterwards.
    SaveSectorsRequest request{DiskTarget{"loop9", "", 0}, disk(1000), c.start, c.end, c.path};
    const DiskMessage message = acceptSaveRequest(request);
    EXPECT_EQ(message.id, c.message);
    // A refused request has no corrected fields worth comparing, so its want values are left as
    // zero.
    if (c.message != 0)
        return;
    EXPECT_EQ(request.start, c.wantStart);
    EXPECT_EQ(request.end, c.wantEnd);
    // Every accepted case types "/tmp/x.bin", some with blanks around it, so after trimming the
    // path must equal it exactly.
    EXPECT_EQ(request.path, "/tmp/x.bin");
    // The byte count is inclusive: the range 5..999 gives 995 sectors, and 995 * 512 = 509440
    // bytes.
    EXPECT_EQ(saveRequestBytes(request), (c.wantEnd - c.wantStart + 1) * 512);
}

// In {2000, 3}, start is pulled back to 999, and end, being before it, becomes 999 too. In {-4,
// -1}, start rises to 0, and end, now before it, becomes 0. A path that is empty or only blanks is
// refused with SetExportFile.
INSTANTIATE_TEST_SUITE_P(
    Cases, SaveRequestChecks,
    ::testing::Values(SaveCase{0, 999, "/tmp/x.bin", 0, 999, 0},
                      SaveCase{10, 5, "/tmp/x.bin", 10, 10, 0},        // end before start: one sector
                      SaveCase{5, 5000, " /tmp/x.bin\t", 5, 999, 0},   // blanks trimmed; end into the disk
                      SaveCase{1000, 1000, "/tmp/x.bin", 999, 999, 0}, // start past the end: the last sector
                      SaveCase{2000, 3, "/tmp/x.bin", 999, 999, 0},
                      SaveCase{-4, -1, "/tmp/x.bin", 0, 0, 0},
                      SaveCase{0, 1, "", 0, 0, msg::SetExportFile}, SaveCase{0, 1, "   ", 0, 0, msg::SetExportFile}));

TEST(SaveRequestChecks, MoreBytesThanTheVolumeHoldsAreRefusedWithTheCount)
{
    TempDir dir;
    // An exabyte-sized disk: no volume here has that much room.
    SaveSectorsRequest request{DiskTarget{"x", "", 0}, disk(int64_t{1} << 51), 0, (int64_t{1} << 51) - 1,
                               dir.file("all.bin")};
    // Accepting does not look at free space: even a request of about 2^60 bytes passes here, and
    // only checkSaveSpace refuses it.
    ASSERT_TRUE(acceptSaveRequest(request).empty());
    const DiskMessage message = checkSaveSpace(request);
    EXPECT_EQ(message.id, msg::NotEnoughSpace);
    // The refusal is of kind 2, and its text carries the byte count of the whole range.
    EXPECT_EQ(message.kind, 2);
    EXPECT_EQ(message.text, formatStringId(msg::NotEnoughSpace, saveRequestBytes(request)));

    // The range 0..9 is 10 sectors, or 5120 bytes. That fits, so the same request with a smaller
    // end now passes.
    request.end = 9;
    EXPECT_TRUE(checkSaveSpace(request).empty());
}

struct RestoreCase {
    // The size of the file written and chosen.
    int64_t fileBytes;     // -1: no file chosen
    int64_t start;
    // The expected fileSectors: whole sectors only, so 1000 bytes gives 1.
    int64_t fileSectors;   // as measured
    int message;
};

class RestoreRequestChecks : public ::testing::TestWithParam<RestoreCase> {};

TEST_P(RestoreRequestChecks, MeasureWholeSectorsAndRefuseRangesPastTheDisk)
{
    const RestoreCase& c = GetParam();
    TempDir dir;
    RestoreSectorsRequest request;
    // A 100-sector disk, with valid sectors 0 to 99.
    request.geometry = disk(100);
    // A file is written and chosen only when fileBytes is not negative. Otherwise fileSectors
    // keeps its default, which the ChooseFile case expects to be 0.
    if (c.fileBytes >= 0) {
        const std::string file = dir.write("in.bin", std::string(static_cast<size_t>(c.fileBytes), 'r'));
        ASSERT_TRUE(chooseRestoreFile(request, file).empty());
    }
    // The start is set after the file is chosen, as the dialog orders it.
    request.start = c.start;
    EXPECT_EQ(request.fileSectors, c.fileSectors);
    EXPECT_EQ(acceptRestoreRequest(request).id, c.message);
    if (c.message != 0) {
        // Every refusal here is expected to be of kind 2.
        EXPECT_EQ(acceptRestoreRequest(request).kind, 2);
    }
}

// A restore must end inside the disk, so start + fileSectors <= 100. 97 + 3 = 100 is accepted, and
// 98 + 3 = 101 is refused with RestoreRangeOutOfRange. Start 100 is refused with
// StartSectorOutOfRange even for an empty file.
INSTANTIATE_TEST_SUITE_P(Cases, RestoreRequestChecks,
                         ::testing::Values(RestoreCase{1000, 0, 1, 0},        // the last 488 bytes are ignored
                                           RestoreCase{512 * 100, 0, 100, 0}, // the whole disk
                                           RestoreCase{512 * 100, 1, 100, msg::RestoreRangeOutOfRange},
                                           RestoreCase{512 * 3, 97, 3, 0},
                                           RestoreCase{512 * 3, 98, 3, msg::RestoreRangeOutOfRange},
                                           RestoreCase{512, 100, 1, msg::StartSectorOutOfRange},
                                           RestoreCase{0, 100, 0, msg::StartSectorOutOfRange},
                                           RestoreCase{512, -7, 1, 0},        // a negative start counts as 0
                                           RestoreCase{-1, 0, 0, msg::ChooseFile}));

// A failed choice returns SetExportFile of kind 1 and keeps both the old path and its measured
// 2048 / 512 = 4 sectors.
TEST(RestoreRequestChecks, AFileThatCannotBeOpenedKeepsTheFormerChoice)
{
    TempDir dir;
    RestoreSectorsRequest request;
    request.geometry = disk(100);
    const std::string good = dir.write("good.bin", std::string(2048, 'g'));
    ASSERT_TRUE(chooseRestoreFile(request, good).empty());
    const DiskMessage message = chooseRestoreFile(request, dir.file("missing.bin"));
    EXPECT_EQ(message.id, msg::SetExportFile);
    EXPECT_EQ(message.kind, 1);
    EXPECT_EQ(request.path, good);
    EXPECT_EQ(request.fileSectors, 4);
}

struct CopyCase {
    // start is counted in the source, count is the sector count, and to is the first sector in the
    // destination.
    int64_t start, count, to;
    int message;
};

class CopyRequestChecks : public ::testing::TestWithParam<CopyCase> {
protected:
    // Each case gets fresh images in a new TempDir: a source of 3000 sectors with tag 1 and a
    // destination of 2600 sectors with tag 2.
    void SetUp() override
    {
        m_source = m_dir.file(std::string(disktest::kImagePrefix) + "src.img");
        m_destination = m_dir.file(std::string(disktest::kImagePrefix) + "dst.img");
        ASSERT_TRUE(disktest::writePatternImage(m_source, 1, 3000, 512));
        ASSERT_TRUE(disktest::writePatternImage(m_destination, 2, 2600, 512));
    }
    CopySectorsRequest request(int64_t start, int64_t count, int64_t to) const
    {
        return disktest::copyRequest(m_source, m_destination, start, count, to);
    }
    TempDir m_dir;
    std::string m_source, m_destination;
};

TEST_P(CopyRequestChecks, RefuseRangesPastEitherDiskAndACountOfZero)
{
    const CopyCase& c = GetParam();
    CopySectorsRequest r = request(c.start, c.count, c.to);
    const DiskMessage message = acceptCopyRequest(r);
    EXPECT_EQ(message.id, c.message) << message.text;
    // The ZeroSectorCount text names the source path.
    if (c.message == msg::ZeroSectorCount) {
        EXPECT_EQ(message.text, formatStringId(msg::ZeroSectorCount, m_source.c_str()));   // names the source device
    }
    // Accepting also measures both images and stores their sector counts in the request.
    if (c.message == 0) {
        EXPECT_EQ(r.sourceGeometry.totalSectors, 3000);
        EXPECT_EQ(r.destinationGeometry.totalSectors, 2600);
    }
}

// A copy must fit in the source (start + count <= 3000) and in the destination (to + count <=
// 2600). {500, 2500, 100} meets both limits exactly. A count of 0 at start 3000 is
// ZeroSectorCount, while start 3001 fails the start check first. Sums with INT64_MAX are refused
// rather than wrapped.
INSTANTIATE_TEST_SUITE_P(Cases, CopyRequestChecks,
                         ::testing::Values(CopyCase{0, 2500, 0, 0}, CopyCase{500, 2500, 100, 0},
                                           CopyCase{501, 2500, 0, msg::StartSectorOutOfRange},   // past the source's end
                                           CopyCase{0, 2500, 101, msg::StartSectorOutOfRange},   // past the destination's end
                                           CopyCase{0, 0, 0, msg::ZeroSectorCount},
                                           CopyCase{3000, 0, 0, msg::ZeroSectorCount},
                                           CopyCase{3001, 0, 0, msg::StartSectorOutOfRange}, CopyCase{-9, 10, -3, 0},
                                           CopyCase{0, INT64_MAX, 0, msg::StartSectorOutOfRange},
                                           CopyCase{INT64_MAX, 1, 0, msg::StartSectorOutOfRange},
                                           CopyCase{0, 1, INT64_MAX, msg::StartSectorOutOfRange}));

TEST_F(CopyRequestChecks, TheSameDeviceUnderAnyNameIsRefused)
{
    CopySectorsRequest r = request(0, 10, 100);
    // The "/./" spelling points at the source image, so the check must compare devices, not the
    // name strings.
    r.destination.name = m_dir.path() + "/./" + std::string(disktest::kImagePrefix) + "src.img";
    const DiskMessage message = acceptCopyRequest(r);
    EXPECT_EQ(message.id, msg::SameDisk);
    EXPECT_EQ(message.kind, 1);
}

TEST_F(CopyRequestChecks, ADeviceThatCannotBeReadIsNamed)
{
    CopySectorsRequest r = request(0, 10, 0);
    // A destination that does not exist is refused at accept time, and its path is named in the
    // text.
    r.destination.name = m_dir.file("missing.img");
    const DiskMessage message = acceptCopyRequest(r);
    EXPECT_EQ(message.id, msg::CannotOpenDisk);
    EXPECT_EQ(message.text, formatStringId(msg::CannotOpenDisk, r.destination.name.c_str()));
}
