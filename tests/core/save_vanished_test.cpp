// Saving when the file is no longer where the document found it: removed or
// replaced by another program before or during the save. A save is reported
// done only when its path names the file written; a FIFO or folder in the
// target's place is never replaced.

// own
#include "platform/faultinjection.h"
#include "resources/messageids.h"
#include "tests/core/save_fixture.h"
#include "tests/support/fifoguard.h"

// system
#include <sys/stat.h>

// standard
#include <cstdio>
#include <filesystem>

using namespace savetest;
namespace faults = platform::faults;

namespace {

std::string lostText(const std::string& path) { return formatStringId(msg::SaveTargetLost, path.c_str()); }

}  // namespace

class SaveVanished : public SaveTest {
protected:
    void SetUp() override
    {
        SaveTest::SetUp();
        m_original = pattern(4096);
        m_path = dir.write("doc.bin", m_original);
        ASSERT_TRUE(model.openSource(m_path));
    }
    // An edit that keeps the length (saved in place) or one that does not
    // (saved through a new file).
    void overwrite() { model.addAction(EditKind::Overwrite, 100, {0xDE, 0xAD}, 2); }
    void insert() { model.addAction(EditKind::Insert, 100, {0xDE, 0xAD}, 0); }
    // The failed save left the document as it was, still modified, and
    // said why.
    void expectReportedAndKept(const DocumentState& before)
    {
        EXPECT_EQ(messages.texts(), std::vector<std::string>{lostText(m_path)});
        EXPECT_TRUE(model.saveTargetLost());
        EXPECT_TRUE(DocumentState::of(model) == before) << "document changed by a failed save";
        EXPECT_TRUE(model.isModified());
    }

    HexEditModel model;
    std::vector<uint8_t> m_original;
    std::string m_path;
};

TEST_F(SaveVanished, InPlaceSaveOfAFileRemovedAfterOpeningFails)
{
    overwrite();
    const DocumentState before = DocumentState::of(model);
    std::filesystem::remove(m_path);
    EXPECT_FALSE(showResult(model.saveTo(m_path)));
    expectReportedAndKept(before);
    EXPECT_TRUE(folderNames().empty()) << "a file appeared";
}

// Coming back to the window of a removed file does not "reload" it into an
// empty document: the edits stay, and the save says where they cannot go.
TEST_F(SaveVanished, ARemovedFileIsNotReloadedAndItsEditsStay)
{
    overwrite();
    const DocumentState before = DocumentState::of(model);
    std::filesystem::remove(m_path);
    EXPECT_FALSE(model.checkExternalChange());
    EXPECT_TRUE(DocumentState::of(model) == before);
    EXPECT_TRUE(messages.texts().empty());
    EXPECT_FALSE(showResult(model.saveTo(m_path)));
    expectReportedAndKept(before);
}

// The file goes while the changed bytes are written: they went into a file
// no name leads to any more, which is not a save.
TEST_F(SaveVanished, InPlaceSaveOfAFileRemovedDuringTheWriteFails)
{
    overwrite();
    const DocumentState before = DocumentState::of(model);
    {
        faults::Scope removeAtFlush(faults::Call::Flush, 1, [this] { std::filesystem::remove(m_path); });
        EXPECT_FALSE(showResult(model.saveTo(m_path)));
        EXPECT_TRUE(faults::fired());
    }
    expectReportedAndKept(before);
    EXPECT_TRUE(folderNames().empty());
}

TEST_F(SaveVanished, InPlaceSaveOfAFileReplacedDuringTheWriteFailsAndLeavesTheNewFile)
{
    overwrite();
    const DocumentState before = DocumentState::of(model);
    const std::vector<uint8_t> theirs = pattern(4096, 77);
    {
        faults::Scope replaceAtFlush(faults::Call::Flush, 1, [&] { replaceBehindOurBack(m_path, theirs); });
        EXPECT_FALSE(showResult(model.saveTo(m_path)));
    }
    expectReportedAndKept(before);
    EXPECT_EQ(TempDir::read(m_path), theirs);
}

// Through a new file the whole document is written: a removed file is simply
// made again, with every byte of the document.
TEST_F(SaveVanished, SaveThroughANewFileOfARemovedFileWritesItAgain)
{
    insert();
    const std::vector<uint8_t> expected = documentBytes(model);
    std::filesystem::remove(m_path);
    ASSERT_TRUE(model.saveTo(m_path));
    EXPECT_FALSE(model.saveTargetLost());
    EXPECT_TRUE(messages.texts().empty());
    EXPECT_EQ(TempDir::read(m_path), expected);
    EXPECT_EQ(folderNames(), std::set<std::string>{"doc.bin"});
    EXPECT_FALSE(model.isModified());
}

// Another program puts its own file in place just after the rename: the path
// no longer names what was saved.
TEST_F(SaveVanished, SaveThroughANewFileReplacedRightAfterTheRenameFails)
{
    insert();
    const DocumentState before = DocumentState::of(model);
    const std::vector<uint8_t> theirs = pattern(100, 5);
    {
        faults::Scope replaceAfterRename(faults::Call::FlushDirectory, 1,
                                         [&] { replaceBehindOurBack(m_path, theirs); });
        EXPECT_FALSE(showResult(model.saveTo(m_path)));
        EXPECT_TRUE(faults::fired());
    }
    expectReportedAndKept(before);
    EXPECT_EQ(TempDir::read(m_path), theirs);
}

// Save As onto a FIFO or a folder: refused with the reason before anything
// is written, and the FIFO is never opened.
TEST_F(SaveVanished, ATargetThatIsNoRegularFileIsRefusedWithTheReason)
{
    insert();
    const DocumentState before = DocumentState::of(model);
    FifoGuard fifo(dir.file("pipe"));
    ASSERT_TRUE(fifo.made());
    std::filesystem::create_directory(dir.file("folder"));
    const std::set<std::string> names = folderNames();

    EXPECT_FALSE(showResult(model.saveTo(fifo.path())));
    model.selectRange(0, 9);
    const DocumentState selected = DocumentState::of(model);
    EXPECT_FALSE(showResult(model.saveSelection(dir.file("folder"))));
    EXPECT_EQ(messages.texts(),
              (std::vector<std::string>{
                  formatStringId(msg::CannotWriteTarget, fifo.path().c_str(), loadString(msg::IsFifo).c_str()),
                  formatStringId(msg::CannotWriteTarget, dir.file("folder").c_str(), loadString(msg::IsFolder).c_str())}));
    EXPECT_EQ(folderNames(), names);
    EXPECT_TRUE(std::filesystem::is_fifo(fifo.path()));
    EXPECT_TRUE(DocumentState::of(model) == selected);
    EXPECT_EQ(before.bytes, selected.bytes);
    EXPECT_FALSE(fifo.fired());
}

// A FIFO where the backup goes: the save stops before the file is touched,
// and says why.
TEST_F(SaveVanished, ABackupThatWouldReplaceAFifoStopsTheSave)
{
    globalSettings().generateBackup = 1;
    globalSettings().promptForBackup = 0;
    FifoGuard fifo(m_path + ".bak");
    ASSERT_TRUE(fifo.made());
    overwrite();
    EXPECT_FALSE(showResult(model.saveTo(m_path)));
    EXPECT_EQ(messages.texts(), std::vector<std::string>{formatStringId(msg::CannotWriteTarget, fifo.path().c_str(),
                                                                        loadString(msg::IsFifo).c_str())});
    EXPECT_EQ(TempDir::read(m_path), m_original);
    EXPECT_TRUE(std::filesystem::is_fifo(fifo.path()));
    EXPECT_TRUE(model.isModified());
    EXPECT_FALSE(fifo.fired());
}
