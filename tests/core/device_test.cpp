// Writing onto devices: the sectors a save in place would write (checked
// against a naive set of the changed bytes' sectors), the question asked
// before a device is written (No leaves the image as it was, Yes writes),
// and a read-only document refusing every record, whichever command made it.

// own
#include "core/disktarget.h"
#include "resources/messageids.h"
#include "resources/stringtable.h"
#include "tests/core/model_fixture.h"

// third party
#include <gtest/gtest.h>

// standard
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

Bytes fileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct Edit {
    int64_t at;
    int length;  // bytes typed over
};

struct CountCase {
    const char* name;
    std::vector<Edit> edits;
    int undone;  // edits undone at the end
};

class SectorCount : public ModelTest, public ::testing::WithParamInterface<CountCase> {};

}  // namespace

TEST_P(SectorCount, CountsEachTouchedSectorOnce)
{
    const CountCase& c = GetParam();
    open(Bytes(4 * 512, 0x11));
    for (const Edit& edit : c.edits) {
        m_model.clickAt(edit.at);
        type(std::string(static_cast<size_t>(edit.length) * 2, '0'));
        m_model.commitPending();
    }
    for (int i = 0; i < c.undone; ++i)
        ASSERT_TRUE(m_model.undoLast());
    // The reference: the sector of every byte an applied edit wrote.
    std::set<int64_t> sectors;
    for (size_t i = 0; i + c.undone < c.edits.size(); ++i)
        for (int k = 0; k < c.edits[i].length; ++k)
            sectors.insert((c.edits[i].at + k) / 512);
    EXPECT_EQ(m_model.sectorsToWrite(), static_cast<int64_t>(sectors.size()));
}

INSTANTIATE_TEST_SUITE_P(
    Edits, SectorCount,
    ::testing::Values(CountCase{"none", {}, 0}, CountCase{"one byte", {{10, 1}}, 0},
                      CountCase{"two in one sector", {{10, 1}, {500, 2}}, 0},
                      CountCase{"across a boundary", {{511, 2}}, 0},
                      CountCase{"three sectors", {{0, 1}, {600, 1}, {2047, 1}}, 0},
                      CountCase{"same byte twice", {{20, 1}, {20, 1}}, 0},
                      CountCase{"one undone", {{0, 1}, {1500, 1}}, 1}),
    [](const ::testing::TestParamInfo<CountCase>& info) {
        std::string name = info.param.name;
        for (char& c : name)
            if (c == ' ')
                c = '_';
        return name;
    });

namespace {

class DeviceWrite : public ModelTest {
protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        m_image = Bytes(4 * 512, 0x22);
        m_target.name = m_folder.write("disk.img", m_image);
        m_geometry = {4 * 512, 4, 512};
        ASSERT_TRUE(m_model.openSource(m_target.name, &m_target, &m_geometry));
        m_model.setDeviceWriteCheck([this](const std::string& device, int64_t sectors) {
            asked.push_back(device + " " + std::to_string(sectors));
            return answer;
        });
    }
    Bytes m_image;
    DiskTarget m_target;
    DiskGeometry m_geometry;
    std::vector<std::string> asked;
    bool answer = false;
};

}  // namespace

TEST_F(DeviceWrite, NoWritesNothingAndYesWritesTheSector)
{
    ASSERT_TRUE(m_model.isDevice());
    m_model.clickAt(3);
    type("ab");
    EXPECT_FALSE(m_model.saveTo(m_target.name));
    EXPECT_EQ(asked, (std::vector<std::string>{m_target.name + " 1"}));
    EXPECT_EQ(fileBytes(m_target.name), m_image);
    EXPECT_TRUE(m_model.isModified());

    answer = true;
    EXPECT_TRUE(m_model.saveTo(m_target.name));
    Bytes expected = m_image;
    expected[3] = 0xAB;
    EXPECT_EQ(fileBytes(m_target.name), expected);
    EXPECT_FALSE(m_model.isModified());
}

// Moving to another sector with changes: Yes to "save the changes?" still
// meets the device question, and No there keeps the sector and its edits.
TEST_F(DeviceWrite, TheSectorQuestionsSaveAsksToo)
{
    m_model.clickAt(0);
    type("ff");
    EXPECT_FALSE(m_model.goToSector(1, SectorChanges::Write));
    EXPECT_EQ(asked.size(), 1u);
    EXPECT_EQ(m_model.currentSector(), 0);
    EXPECT_EQ(fileBytes(m_target.name), m_image);
}

TEST_F(DeviceWrite, AFileIsNoDevice)
{
    HexEditModel file;
    ASSERT_TRUE(file.openSource(m_folder.write("plain.bin", Bytes(16, 1))));
    EXPECT_FALSE(file.isDevice());
}

// A read-only document takes no record from any command; the user is told.
TEST_F(ModelTest, AReadOnlyDocumentRefusesEveryRecord)
{
    open(sequence(8));
    m_model.setReadOnly(true);
    m_model.addDelete(0, 2);
    m_model.addAction(EditKind::Insert, 0, Bytes{1, 2}, 0);
    EXPECT_EQ(bytes(), sequence(8));
    EXPECT_FALSE(m_model.isModified());
    ASSERT_EQ(m_sink.texts.size(), 2u);
    EXPECT_EQ(m_sink.texts[0], loadString(msg::CompareModeReadOnly));
}
