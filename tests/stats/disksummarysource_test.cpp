// A disk document's summary covers the whole device, read beside the
// document, with the shown sector's unsaved edits laid over it: an image
// file stands in for the disk.

// own
#include "core/hexeditmodel.h"
#include "core/disktarget.h"
#include "stats/datasummary.h"
#include "stats/disksummarysource.h"
#include "tests/support/tempdir.h"

// third party
#include <gtest/gtest.h>

// standard
#include <random>
#include <vector>

namespace {

constexpr int kSector = 512;
constexpr int kSectors = 3000;

std::vector<uint8_t> imageBytes()
{
    std::mt19937 random(12);
    std::vector<uint8_t> bytes(static_cast<size_t>(kSector) * kSectors);
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = (i / 100000) % 2 == 0 ? static_cast<uint8_t>(random()) : static_cast<uint8_t>(i % 3);
    return bytes;
}

ByteHistogram directCount(const std::vector<uint8_t>& bytes)
{
    ByteHistogram h;
    h.add(bytes.data(), static_cast<int64_t>(bytes.size()));
    return h;
}

TEST(DiskSummarySource, TheWholeDeviceWithTheShownSectorsEdits)
{
    TempDir folder;
    std::vector<uint8_t> image = imageBytes();
    DiskTarget target;
    target.name = folder.write("disk.img", image);
    DiskGeometry geometry{static_cast<int64_t>(image.size()), kSectors, kSector};
    HexEditModel model;
    ASSERT_TRUE(model.openSource(target.name, &target, &geometry));
    ASSERT_TRUE(model.goToSector(1234));
    // Unsaved bytes in the shown sector: the summary sees the document's bytes.
    model.addAction(EditKind::Overwrite, 10, std::vector<uint8_t>(300, 0xAB), 300);
    std::fill(image.begin() + 1234 * kSector + 10, image.begin() + 1234 * kSector + 310, 0xAB);

    EXPECT_EQ(diskSummarySize(model), static_cast<int64_t>(image.size()));
    const SummarySource source = diskSummarySource(model);
    ASSERT_TRUE(source.read);
    DataSummary summary(diskSummarySize(model));
    ASSERT_TRUE(summary.countAll(source.read));
    ByteHistogram whole;
    ASSERT_TRUE(summary.histogram(source.read, 0, summary.size(), whole));
    EXPECT_EQ(whole, directCount(image));
    std::vector<uint8_t> sector(kSector);
    ASSERT_TRUE(source.read(sector.data(), kSector, 1234 * kSector));
    EXPECT_TRUE(std::equal(sector.begin(), sector.end(), image.begin() + 1234 * kSector));
    // Past the device: refused.
    EXPECT_FALSE(source.read(sector.data(), kSector, static_cast<int64_t>(image.size()) - 100));
}

TEST(DiskSummarySource, AFileDocumentHasNone)
{
    TempDir folder;
    HexEditModel model;
    ASSERT_TRUE(model.openSource(folder.write("file.bin", std::vector<uint8_t>(100, 1))));
    EXPECT_EQ(diskSummarySize(model), 0);
    EXPECT_FALSE(diskSummarySource(model).read);
}

}  // namespace
