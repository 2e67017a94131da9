// Sector documents over loop devices: whole sectors read, paging with wrap,
// the title, and the three answers to the question before leaving a changed
// sector.

// own
#include "core/hexeditmodel.h"
#include "disk/drivelist.h"
#include "settings/showmessage.h"
#include "resources/stringtable.h"
#include "tests/disk/loop/loopfixture.h"
#include "tests/support/scriptedmessages.h"

// standard
#include <cinttypes>

using disktest::firstMismatch;

namespace {

constexpr int64_t kSectors = 40;

std::string title(const std::string& path, int64_t sector)
{
    return path + " <Sector " + std::to_string(sector) + "/" + std::to_string(kSectors - 1) + ">";
}

}  // namespace

class LoopSectorDocument : public ::testing::TestWithParam<int>, protected LoopTest {
protected:
    // Opens the loop device as a disk document; false when it cannot.
    bool open(const disktest::LoopDevice& loop)
    {
        const DriveChoice choice = confirmDevice(loop.path(), false);
        if (!choice.accepted())
            return false;
        m_target = choice.target;
        m_geometry = choice.geometry;
        return m_model.openSource(m_target.name, &m_target, &m_geometry).ok();
    }
    std::vector<uint8_t> shown()
    {
        std::vector<uint8_t> bytes(static_cast<size_t>(m_model.size()));
        EXPECT_TRUE(m_model.readRange(bytes.data(), m_model.size(), 0));
        return bytes;
    }

    DiskTarget m_target;
    DiskGeometry m_geometry;
    HexEditModel m_model;
};

TEST_P(LoopSectorDocument, ShowsOneWholeSectorAndPagesWithWrap)
{
    SKIP_WITHOUT_LOOP_DEVICES();
    const int size = GetParam();
    const disktest::LoopDevice* loop = attach("doc.img", 3, kSectors, size);
    ASSERT_NE(loop, nullptr);
    ASSERT_TRUE(open(*loop));

    EXPECT_EQ(m_model.size(), size);
    EXPECT_EQ(shown(), disktest::sectorPattern(3, 0, size));
    EXPECT_EQ(m_model.diskTitle(), title(loop->path(), 0));

    ASSERT_TRUE(m_model.moveSector(SectorMove::Previous));
    EXPECT_EQ(m_model.currentSector(), kSectors - 1);
    EXPECT_EQ(shown(), disktest::sectorPattern(3, kSectors - 1, size));
    EXPECT_EQ(m_model.diskTitle(), title(loop->path(), kSectors - 1));
    ASSERT_TRUE(m_model.moveSector(SectorMove::Next));
    EXPECT_EQ(m_model.currentSector(), 0);
    ASSERT_TRUE(m_model.moveSector(SectorMove::Last));
    ASSERT_TRUE(m_model.moveSector(SectorMove::Previous));
    EXPECT_EQ(shown(), disktest::sectorPattern(3, kSectors - 2, size));
    ASSERT_TRUE(m_model.moveSector(SectorMove::First));
    EXPECT_EQ(shown(), disktest::sectorPattern(3, 0, size));

    // Reads inside the sector see the same bytes as the whole sector.
    uint8_t middle[5] = {};
    ASSERT_TRUE(m_model.readRange(middle, 5, size / 2 + 3));
    const std::vector<uint8_t> expected = disktest::sectorPattern(3, 0, size);
    EXPECT_TRUE(std::equal(middle, middle + 5, expected.begin() + size / 2 + 3));
}

TEST_P(LoopSectorDocument, TheQuestionBeforeLeavingAChangedSectorHasThreeAnswers)
{
    SKIP_WITHOUT_LOOP_DEVICES();
    const int size = GetParam();
    const disktest::LoopDevice* loop = attach("doc.img", 3, kSectors, size);
    ASSERT_NE(loop, nullptr);
    ASSERT_TRUE(open(*loop));
    ASSERT_TRUE(m_model.goToSector(5));
    // The interface asks the question when the model says it is due, and
    // passes the answer; the model asks nothing itself.

    auto change = [&] {
        m_model.clickAt(1);
        m_model.typeText("ABCD");
        m_model.commitPending();
        ASSERT_TRUE(m_model.isModified());
    };

    // Cancel: nothing moves, the edits and the mark stay, the device is untouched.
    change();
    {
        ScriptedMessages messages;
        EXPECT_TRUE(m_model.sectorHasChanges());
        EXPECT_FALSE(m_model.moveSector(SectorMove::Next));
        EXPECT_TRUE(messages.texts().empty());
    }
    EXPECT_EQ(m_model.currentSector(), 5);
    EXPECT_TRUE(m_model.isModified());
    EXPECT_EQ(shown()[1], 0xAB);
    EXPECT_EQ(firstMismatch(loop->path(), 0, kSectors, 3, 0, size), -1);

    // No: the edits are dropped and the device is untouched.
    {
        ScriptedMessages messages;
        EXPECT_TRUE(m_model.moveSector(SectorMove::Next, SectorChanges::Discard));
        EXPECT_TRUE(messages.texts().empty());
    }
    EXPECT_EQ(m_model.currentSector(), 6);
    EXPECT_FALSE(m_model.isModified());
    EXPECT_EQ(firstMismatch(loop->path(), 0, kSectors, 3, 0, size), -1);
    ASSERT_TRUE(m_model.goToSector(5));
    EXPECT_EQ(shown(), disktest::sectorPattern(3, 5, size));

    // Yes: the sector is written in place; its neighbours are untouched.
    change();
    {
        ScriptedMessages messages;
        EXPECT_TRUE(m_model.sectorHasChanges());
        EXPECT_TRUE(m_model.moveSector(SectorMove::Previous, SectorChanges::Write));
        EXPECT_TRUE(m_model.lastSectorWrite());
        EXPECT_TRUE(messages.texts().empty());
    }
    EXPECT_EQ(m_model.currentSector(), 4);
    EXPECT_FALSE(m_model.isModified());
    std::vector<uint8_t> expected = disktest::sectorPattern(3, 5, size);
    expected[1] = 0xAB;
    expected[2] = 0xCD;
    EXPECT_EQ(disktest::readSectors(loop->path(), 5, 1, size), expected);
    EXPECT_EQ(firstMismatch(loop->path(), 0, 5, 3, 0, size), -1);
    EXPECT_EQ(firstMismatch(loop->path(), 6, kSectors - 6, 3, 6, size), -1);
    ASSERT_TRUE(m_model.goToSector(5));
    EXPECT_EQ(shown(), expected);
}

INSTANTIATE_TEST_SUITE_P(SectorSizes, LoopSectorDocument, ::testing::Values(512, 4096));
