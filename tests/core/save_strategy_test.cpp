// Saving: which route a save takes, what each route writes, and the state the
// document is left in. Routes are told apart by counting renames (a save
// through a new file renames it over the target; a save in place renames
// nothing).

// own
#include "core/replacerunsedit.h"
#include "operations/operationtable.h"
#include "platform/faultinjection.h"
#include "resources/messageids.h"
#include "tests/core/save_fixture.h"

// standard
#include <cerrno>
#include <functional>

using namespace savetest;
namespace faults = platform::faults;

namespace {

const OperationTable& operations()
{
    static const OperationTable table;
    return table;
}

// One edit applied to the model and, the same way, to a plain byte vector.
struct Edit {
    std::function<void(HexEditModel&)> onModel;
    std::function<void(std::vector<uint8_t>&)> onBytes;
};

Edit overwrite(int64_t offset, std::vector<uint8_t> data)
{
    return {[=](HexEditModel& m) { m.addAction(EditKind::Overwrite, offset, data, static_cast<int64_t>(data.size())); },
            [=](std::vector<uint8_t>& b) { std::copy(data.begin(), data.end(), b.begin() + offset); }};
}

Edit insert(int64_t offset, std::vector<uint8_t> data)
{
    return {[=](HexEditModel& m) { m.addAction(EditKind::Insert, offset, data, 0); },
            [=](std::vector<uint8_t>& b) { b.insert(b.begin() + offset, data.begin(), data.end()); }};
}

Edit append(std::vector<uint8_t> data)
{
    return {[=](HexEditModel& m) { m.addAction(EditKind::Append, m.size(), data, 0); },
            [=](std::vector<uint8_t>& b) { b.insert(b.end(), data.begin(), data.end()); }};
}

Edit erase(int64_t offset, int64_t count)
{
    return {[=](HexEditModel& m) { m.addDelete(offset, count); },
            [=](std::vector<uint8_t>& b) { b.erase(b.begin() + offset, b.begin() + offset + count); }};
}

// A paste of more bytes than the selection it replaces.
Edit overwriteGrowing(int64_t offset, std::vector<uint8_t> data, int64_t replaced)
{
    return {[=](HexEditModel& m) { m.addAction(EditKind::Overwrite, offset, data, replaced); },
            [=](std::vector<uint8_t>& b) {
                b.erase(b.begin() + offset, b.begin() + offset + replaced);
                b.insert(b.begin() + offset, data.begin(), data.end());
            }};
}

Edit xorRange(int64_t from, int64_t to, uint8_t value)
{
    return {[=](HexEditModel& m) {
                m.selectRange(from, to);
                const uint8_t operand[8] = {value};
                const DataOperation* op = operations().find(msg::OperationXor, msg::TypeUnsignedByte);
                ASSERT_NE(op, nullptr);
                ASSERT_TRUE(m.applyOperation(op, operand, false, true).applied());
            },
            [=](std::vector<uint8_t>& b) {
                for (int64_t i = from; i <= to; ++i)
                    b[static_cast<size_t>(i)] ^= value;
            }};
}

// Replace all: runs of back-to-back matches of foundLength bytes.
Edit replaceAll(std::vector<uint8_t> with, int64_t foundLength, std::vector<ReplaceRun> runs)
{
    return {[=](HexEditModel& m) { m.addAction(std::make_unique<ReplaceRunsEdit>(m, with, foundLength, runs)); },
            [=](std::vector<uint8_t>& b) {
                for (auto run = runs.rbegin(); run != runs.rend(); ++run) {
                    b.erase(b.begin() + run->start, b.begin() + run->start + foundLength * run->factor);
                    for (int64_t k = 0; k < run->factor; ++k)
                        b.insert(b.begin() + run->start, with.begin(), with.end());
                }
            }};
}

Edit undo()
{
    return {[](HexEditModel& m) { m.undoLast(); }, nullptr};
}

struct RouteCase {
    const char* name;
    std::vector<Edit> edits;
    bool inPlace;
};

std::vector<uint8_t> applyAll(std::vector<uint8_t> bytes, const std::vector<Edit>& edits)
{
    // Undo pops the previous edit off the oracle's history.
    std::vector<const Edit*> applied;
    for (const Edit& edit : edits) {
        if (edit.onBytes)
            applied.push_back(&edit);
        else
            applied.pop_back();
    }
    for (const Edit* edit : applied)
        edit->onBytes(bytes);
    return bytes;
}

class SaveRoute : public SaveTest, public ::testing::WithParamInterface<RouteCase> {};

TEST_P(SaveRoute, TakesTheRightRouteAndLeavesTheDocumentOnTheSavedFile)
{
    const std::vector<uint8_t> original = pattern(4096);
    const std::string path = dir.write("data.bin", original);
    HexEditModel model;
    ASSERT_TRUE(model.openSource(path));
    for (const Edit& edit : GetParam().edits)
        edit.onModel(model);
    const std::vector<uint8_t> expected = applyAll(original, GetParam().edits);
    ASSERT_EQ(documentBytes(model), expected);

    bool saved = false;
    {
        faults::Scope counting;
        saved = model.saveTo(path).ok();
        EXPECT_EQ(faults::callCount(faults::Call::Rename), GetParam().inPlace ? 0 : 1);
    }
    ASSERT_TRUE(saved);
    EXPECT_TRUE(messages.shown().empty());
    EXPECT_EQ(TempDir::read(path), expected);
    EXPECT_EQ(folderNames(), std::set<std::string>{"data.bin"});
    // Open on the saved file, with a fresh start.
    EXPECT_EQ(documentBytes(model), expected);
    EXPECT_TRUE(model.undoList().empty());
    EXPECT_FALSE(model.isModified());
    EXPECT_TRUE(model.modifyAreas().areas().empty());
    EXPECT_EQ(model.chain().pieceCount(), 1);
    EXPECT_EQ(model.baseSize(), static_cast<int64_t>(expected.size()));
    EXPECT_EQ(model.source().path(), path);
    EXPECT_FALSE(model.source().hasChangedOnDisk());
}

INSTANTIATE_TEST_SUITE_P(
    Histories, SaveRoute,
    ::testing::Values(
        RouteCase{"OverwriteFewBytes", {overwrite(10, {1, 2, 3})}, true},
        RouteCase{"OverwritesAndOperation", {overwrite(0, {9}), xorRange(100, 355, 0x5A), overwrite(200, {7, 7})}, true},
        RouteCase{"ReplaceAllSameLength", {replaceAll({0xAB, 0xCD}, 2, {{4, 5, 1}, {20, 21, 3}})}, true},
        RouteCase{"OverwriteThenUndone", {overwrite(10, {1}), overwrite(20, {2}), undo()}, true},
        RouteCase{"InsertUndone", {overwrite(10, {3}), insert(5, {1, 2}), undo()}, false},
        RouteCase{"InsertAtStart", {insert(0, {0xEE})}, false},
        RouteCase{"Delete", {erase(100, 50)}, false},
        // Unchanged file bytes are copied file to file, transformed ones
        // through memory: every border between the two must land right.
        RouteCase{"OperationThenInsert", {xorRange(100, 355, 0x5A), insert(0, {0xEE}), erase(2000, 3)}, false},
        RouteCase{"DeletesAroundInsert", {erase(100, 50), insert(1000, {1, 2}), erase(4000, 40)}, false},
        RouteCase{"Append", {append({1, 2, 3})}, false},
        RouteCase{"PasteLongerThanSelection", {overwriteGrowing(8, {1, 2, 3, 4}, 2)}, false},
        RouteCase{"ReplaceAllLonger", {replaceAll({1, 2, 3}, 2, {{30, 31, 2}})}, false},
        RouteCase{"NothingChanged", {}, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The few changed bytes are all a save in place writes: bytes another program
// wrote meanwhile elsewhere in the file stay.
TEST_F(SaveTest, InPlaceWritesOnlyTheChangedBytes)
{
    const std::string path = dir.write("data.bin", pattern(65536));
    HexEditModel model;
    ASSERT_TRUE(model.openSource(path));
    model.addAction(EditKind::Overwrite, 1000, {0xDE, 0xAD}, 2);
    model.addAction(EditKind::Overwrite, 60000, {0xBE, 0xEF}, 2);

    std::vector<uint8_t> meanwhile = pattern(65536, 99);
    replaceBehindOurBack(path, meanwhile);
    {
        faults::Scope counting;
        ASSERT_TRUE(model.saveTo(path));
        EXPECT_EQ(faults::callCount(faults::Call::Write), 2);
    }
    meanwhile[1000] = 0xDE;
    meanwhile[1001] = 0xAD;
    meanwhile[60000] = 0xBE;
    meanwhile[60001] = 0xEF;
    EXPECT_EQ(TempDir::read(path), meanwhile);
}

struct BackupCase {
    const char* name;
    int generate;
    int prompt;
    int answer;  // to 61501, when asked
    bool asked;
    bool made;
};

class SaveBackup : public SaveTest, public ::testing::WithParamInterface<BackupCase> {};

// The backup holds the file as it was just before the save, for both routes.
TEST_P(SaveBackup, CopiesTheOldFileFirstWhenTheSettingsSaySo)
{
    const BackupCase& c = GetParam();
    globalSettings().generateBackup = c.generate;
    globalSettings().promptForBackup = c.prompt;
    for (bool inPlace : {true, false}) {
        SCOPED_TRACE(inPlace ? "in place" : "through a new file");
        const std::vector<uint8_t> before = pattern(3000, inPlace ? 1 : 2);
        const std::string path = dir.write("doc.bin", before);
        std::filesystem::remove(path + ".bak");
        dir.write("doc.bin.bak", std::vector<uint8_t>{0x42});  // an older backup is replaced
        HexEditModel model;
        ASSERT_TRUE(model.openSource(path));
        if (inPlace)
            model.addAction(EditKind::Overwrite, 7, {1}, 1);
        else
            model.addAction(EditKind::Insert, 7, {1}, 0);
        messages.clear();
        // The interface asks 61501 when the model says it is due, and passes
        // the answer in.
        EXPECT_EQ(model.saveQuestions(path).backup, c.asked);
        SaveOptions options;
        options.backupConfirmed = c.answer == MsgResultYes;
        ASSERT_TRUE(model.saveTo(path, options));
        EXPECT_TRUE(messages.texts().empty());
        EXPECT_EQ(TempDir::read(path + ".bak"), c.made ? before : std::vector<uint8_t>{0x42});
        EXPECT_EQ(TempDir::read(path), documentBytes(model));
        EXPECT_EQ(folderNames(), (std::set<std::string>{"doc.bin", "doc.bin.bak"}));
        messages.clear();
    }
}

INSTANTIATE_TEST_SUITE_P(Settings, SaveBackup,
                         ::testing::Values(BackupCase{"Off", 0, 0, MsgResultYes, false, false},
                                           BackupCase{"OnWithoutQuestion", 1, 0, MsgResultYes, false, true},
                                           BackupCase{"AskedYes", 1, 1, MsgResultYes, true, true},
                                           BackupCase{"AskedNo", 1, 1, MsgResultNo, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Save As: the document moves to the new file; the old one and its backup
// stay as they were, and nothing is asked.
TEST_F(SaveTest, SaveUnderAnotherNameMovesTheDocumentThere)
{
    globalSettings().generateBackup = 1;
    globalSettings().promptForBackup = 1;
    const std::vector<uint8_t> original = pattern(500);
    const std::string path = dir.write("a.bin", original);
    HexEditModel model;
    ASSERT_TRUE(model.openSource(path));
    model.addAction(EditKind::Overwrite, 3, {0xFF}, 1);
    const std::string other = dir.file("b.bin");
    ASSERT_TRUE(model.saveTo(other));
    EXPECT_TRUE(messages.shown().empty());
    EXPECT_EQ(TempDir::read(path), original);
    EXPECT_EQ(TempDir::read(other), documentBytes(model));
    EXPECT_EQ(model.source().path(), other);
    EXPECT_FALSE(model.isModified());
    EXPECT_EQ(folderNames(), (std::set<std::string>{"a.bin", "b.bin"}));
}

// A new document has no file: it is saved whole, then lives on the new file
// (so the next save of an overwrite goes in place).
TEST_F(SaveTest, UntitledDocumentIsSavedWholeAndOpenOnTheNewFile)
{
    HexEditModel model;
    const std::vector<uint8_t> typed = pattern(3000, 5);
    model.addAction(EditKind::Append, 0, typed, 0);
    const std::string path = dir.file("new.bin");
    ASSERT_TRUE(model.saveTo(path));
    EXPECT_EQ(TempDir::read(path), typed);
    EXPECT_EQ(model.source().path(), path);
    EXPECT_TRUE(model.undoList().empty());
    EXPECT_FALSE(model.isModified());

    model.addAction(EditKind::Overwrite, 0, {0x11}, 1);
    faults::Scope counting;
    ASSERT_TRUE(model.saveTo(path));
    EXPECT_EQ(faults::callCount(faults::Call::Rename), 0);
    EXPECT_EQ(TempDir::read(path)[0], 0x11);
}

// Replacing a file keeps what belongs to the file rather than to its
// contents: permission bits, a link pointing at it. The modification time is
// that of the new contents.
TEST_F(SaveTest, ReplacedFileKeepsPermissionsAndLinks)
{
    namespace fs = std::filesystem;
    const std::string real = dir.write("real.bin", pattern(100));
    fs::permissions(real, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    const auto oldTime = fs::file_time_type::clock::now() - std::chrono::hours(48);
    fs::last_write_time(real, oldTime);
    const std::string link = dir.file("link.bin");
    fs::create_symlink(real, link);

    HexEditModel model;
    ASSERT_TRUE(model.openSource(link));
    model.addAction(EditKind::Insert, 0, {1, 2}, 0);
    ASSERT_TRUE(model.saveTo(link));
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(TempDir::read(real), documentBytes(model));
    EXPECT_EQ(fs::status(real).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_GT(fs::last_write_time(real), oldTime + std::chrono::hours(24));
}

struct LargeCase {
    int64_t size;
    bool asked;
};

class SaveLargeDocument : public SaveTest, public ::testing::WithParamInterface<LargeCase> {};

// From 100000000 bytes on the user is asked first; No leaves everything as it
// was. Below, nothing is asked: the first write is made to fail to show that
// without writing 100 MB.
TEST_P(SaveLargeDocument, AsksFromOneHundredMillionBytesOn)
{
    const std::string path = dir.file("big.bin");
    dir.write("big.bin", std::vector<uint8_t>{});
    std::filesystem::resize_file(path, static_cast<uintmax_t>(GetParam().size - 1));
    HexEditModel model;
    ASSERT_TRUE(model.openSource(path));
    model.addAction(EditKind::Append, model.size(), {0x77}, 0);
    ASSERT_EQ(model.size(), GetParam().size);
    const DocumentState before = DocumentState::of(model);

    // The question is due from the boundary on; unanswered (as No) the save
    // stops before a write, quietly. Below it, the failed write is the reason.
    EXPECT_EQ(model.saveQuestions(path).largeDocument, GetParam().asked);
    faults::Scope failFirstWrite(faults::Call::Write, 1, EIO);
    const ModelResult result = model.saveTo(path);
    EXPECT_FALSE(result);
    EXPECT_EQ(result.hasMessage(), !GetParam().asked);
    EXPECT_TRUE(messages.texts().empty());
    EXPECT_EQ(faults::fired(), !GetParam().asked);
    EXPECT_EQ(std::filesystem::file_size(path), static_cast<uintmax_t>(GetParam().size - 1));
    EXPECT_EQ(folderNames(), std::set<std::string>{"big.bin"});
    EXPECT_TRUE(DocumentState::of(model) == before);
}

INSTANTIATE_TEST_SUITE_P(Boundary, SaveLargeDocument,
                         ::testing::Values(LargeCase{99999999, false}, LargeCase{100000000, true}));

// A document larger than the free space of the volume is refused before
// anything is written (the source is a sparse terabyte).
TEST_F(SaveTest, NotEnoughFreeSpaceIsReportedWithTheNeededByteCount)
{
    const std::string path = dir.write("huge.bin", std::vector<uint8_t>{});
    std::filesystem::resize_file(path, uintmax_t(1) << 40);
    HexEditModel model;
    ASSERT_TRUE(model.openSource(path));
    model.addAction(EditKind::Insert, 0, {1}, 0);
    const ModelResult result = model.saveTo(path);
    EXPECT_FALSE(result);
    EXPECT_EQ(result.reason().text, formatStringId(msg::NotEnoughSpace, (int64_t(1) << 40) + 1));
    EXPECT_TRUE(messages.texts().empty());
    EXPECT_EQ(folderNames(), std::set<std::string>{"huge.bin"});
    // (Too large to compare byte by byte.)
    EXPECT_EQ(model.undoList().size(), 1u);
    EXPECT_TRUE(model.isModified());
    EXPECT_EQ(model.chain().pieceCount(), 2);
    EXPECT_EQ(std::filesystem::file_size(path), uintmax_t(1) << 40);
    EXPECT_TRUE(model.hasFreeSpace(dir.path(), true, 1));
}

// Another program cut the file short: the bytes the document still shows
// from it cannot be read, and writing zeros in their place would lose them.
TEST_F(SaveTest, SourceCutShortMeanwhileFailsInsteadOfWritingZeros)
{
    const std::string path = dir.write("cut.bin", pattern(10000));
    HexEditModel model;
    ASSERT_TRUE(model.openSource(path));
    model.addAction(EditKind::Insert, 0, {1}, 0);
    std::filesystem::resize_file(path, 5000);
    const ModelResult result = model.saveTo(path);
    EXPECT_FALSE(result);
    EXPECT_EQ(result.reason().text, messageText(msg::CannotSave));
    EXPECT_EQ(std::filesystem::file_size(path), 5000u);
    EXPECT_EQ(folderNames(), std::set<std::string>{"cut.bin"});
    EXPECT_TRUE(model.isModified());
}

TEST_F(SaveTest, SaveSelectionWritesTheSelectedBytesAndLeavesTheDocument)
{
    const std::vector<uint8_t> original = pattern(5000);
    const std::string path = dir.write("doc.bin", original);
    const std::string out = dir.write("out.bin", std::vector<uint8_t>(9, 0x33));  // replaced
    HexEditModel model;
    ASSERT_TRUE(model.openSource(path));
    model.addAction(EditKind::Insert, 100, {0xAA, 0xBB}, 0);
    model.selectRange(2010, 99);  // either order, both ends included
    const DocumentState before = DocumentState::of(model);
    ASSERT_TRUE(model.saveSelection(out));
    std::vector<uint8_t> expected = documentBytes(model);
    expected = std::vector<uint8_t>(expected.begin() + 99, expected.begin() + 2011);
    EXPECT_EQ(TempDir::read(out), expected);
    EXPECT_TRUE(DocumentState::of(model) == before);
    EXPECT_EQ(TempDir::read(path), original);
    EXPECT_EQ(folderNames(), (std::set<std::string>{"doc.bin", "out.bin"}));
}

// --- disk documents (an image file stands in for the device) ------------------

class DiskSaveTest : public SaveTest {
protected:
    void SetUp() override
    {
        SaveTest::SetUp();
        m_image = pattern(8 * 512, 3);
        m_path = dir.write("disk.img", m_image);
        m_target.name = m_path;
        m_geometry = {8 * 512, 8, 512};
        ASSERT_TRUE(model.openSource(m_path, &m_target, &m_geometry));
    }
    std::vector<uint8_t> sector(int64_t index) const
    {
        return std::vector<uint8_t>(m_image.begin() + index * 512, m_image.begin() + (index + 1) * 512);
    }

    HexEditModel model;
    std::vector<uint8_t> m_image;
    std::string m_path;
    DiskTarget m_target;
    DiskGeometry m_geometry;
};

// Yes to the question before leaving a changed sector writes that sector
// back, and only it.
TEST_F(DiskSaveTest, ChangedSectorIsWrittenBackOnYes)
{
    ASSERT_TRUE(model.goToSector(2));
    model.addAction(EditKind::Overwrite, 510, {0xAB, 0xCD}, 2);
    ASSERT_TRUE(model.goToSector(3, SectorChanges::Write));
    m_image[2 * 512 + 510] = 0xAB;
    m_image[2 * 512 + 511] = 0xCD;
    EXPECT_EQ(TempDir::read(m_path), m_image);
    EXPECT_FALSE(model.isModified());
    EXPECT_EQ(model.currentSector(), 3);
}

// An edit that changed the sector's length cannot go back to the device: the
// sector does not change and keeps its edits.
TEST_F(DiskSaveTest, SectorWithLengthChangeStaysWhereItIs)
{
    model.addAction(EditKind::Insert, 4, {1}, 0);
    EXPECT_FALSE(model.goToSector(1, SectorChanges::Write));
    EXPECT_EQ(model.currentSector(), 0);
    EXPECT_TRUE(model.isModified());
    EXPECT_EQ(TempDir::read(m_path), m_image);
    EXPECT_EQ(model.lastSectorWrite().reason().text, messageText(msg::CannotSave));
    // Nor is the device ever replaced by a file.
    EXPECT_FALSE(model.saveTo(m_path));
    EXPECT_EQ(TempDir::read(m_path), m_image);
    EXPECT_EQ(folderNames(), std::set<std::string>{"disk.img"});
}

// Save As of a sector writes its bytes to the file; the document keeps its
// device, edits and modified mark.
TEST_F(DiskSaveTest, SectorSavedToAFileLeavesTheDocumentAsItWas)
{
    ASSERT_TRUE(model.goToSector(5));
    model.addAction(EditKind::Overwrite, 0, {0x01, 0x02}, 2);
    const DocumentState before = DocumentState::of(model);
    const std::string out = dir.file("sector.bin");
    ASSERT_TRUE(model.saveTo(out));
    std::vector<uint8_t> expected = sector(5);
    expected[0] = 0x01;
    expected[1] = 0x02;
    EXPECT_EQ(TempDir::read(out), expected);
    EXPECT_TRUE(DocumentState::of(model) == before);
    EXPECT_EQ(TempDir::read(m_path), m_image);

    // Saved to its own device path, the sector goes back in place.
    ASSERT_TRUE(model.saveTo(m_path));
    EXPECT_FALSE(model.isModified());
    const std::vector<uint8_t> image = TempDir::read(m_path);
    EXPECT_EQ(std::vector<uint8_t>(image.begin() + 5 * 512, image.begin() + 6 * 512), expected);
}

}  // namespace
