// Every way the document's model fails gives its reason back to the caller,
// worded as the user is to read it; the model itself shows nothing and asks
// nothing. A failed call leaves the document as it was.

// own
#include "core/hexdocument.h"
#include "core/hexeditmodel.h"
#include "platform/file.h"
#include "resources/messageids.h"
#include "resources/stringtable.h"
#include "settings/fileerrortext.h"
#include "settings/globalsettings.h"
#include "tests/core/save_fixture.h"
#include "tests/support/fifoguard.h"
#include "tests/support/scriptedmessages.h"
#include "tests/support/tempdir.h"

// third party
#include <gtest/gtest.h>

// standard
#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

using savetest::DocumentState;

namespace {

using Bytes = std::vector<uint8_t>;

struct Folder {
    TempDir dir;
    std::string document;  // "doc.bin": ten bytes, open in the model
};

// The message as the interface shows it: the string-table text, its
// details filled in where it has any.
using Expected = std::function<std::string(const Folder&)>;

struct FailureCase {
    const char* name;
    // Brings the document and its folder to the state the failure needs.
    std::function<void(HexEditModel&, Folder&)> prepare;
    std::function<ModelResult(HexEditModel&, Folder&)> call;
    int messageId;      // 0: none
    Expected text;      // empty text: a quiet failure
    int kind;
};

std::string folderRefusal(const std::string& path)
{
    return formatStringId(msg::CannotWriteTarget, path.c_str(), fileErrorText(EISDIR).c_str());
}

class ModelFailure : public ::testing::TestWithParam<FailureCase> {
protected:
    void SetUp() override
    {
        globalSettings().generateBackup = 0;
        m_folder.document = m_folder.dir.write("doc.bin", Bytes{0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
        ASSERT_TRUE(m_model.openSource(m_folder.document));
    }
    void TearDown() override { globalSettings() = GlobalSettings(); }

    ScriptedMessages m_messages;
    Folder m_folder;
    HexEditModel m_model;
};

TEST_P(ModelFailure, ReturnsItsReasonAndShowsNothing)
{
    const FailureCase& c = GetParam();
    c.prepare(m_model, m_folder);
    const DocumentState before = DocumentState::of(m_model);
    const ModelResult result = c.call(m_model, m_folder);
    EXPECT_FALSE(result);
    EXPECT_EQ(result.reason().messageId, c.messageId);
    EXPECT_EQ(result.reason().text, c.text ? c.text(m_folder) : std::string());
    EXPECT_EQ(result.hasMessage(), static_cast<bool>(c.text));
    if (c.text) {
        EXPECT_EQ(result.reason().kind, c.kind);
    }
    EXPECT_TRUE(m_messages.shown().empty()) << "the model showed: " << m_messages.shown().front().text;
    EXPECT_EQ(m_messages.unansweredQuestions(), 0);
    EXPECT_TRUE(DocumentState::of(m_model) == before) << "a failed call changed the document";

    // The interface's part: the same reason, shown once with its kind's title.
    EXPECT_FALSE(showResult(result));
    EXPECT_EQ(m_messages.shown().size(), c.text ? 1u : 0u);
}

const auto nothing = [](HexEditModel&, Folder&) {};
const auto inserted = [](HexEditModel& model, Folder&) { model.addAction(EditKind::Insert, 2, {0xEE}, 0); };

INSTANTIATE_TEST_SUITE_P(
    Cases, ModelFailure,
    ::testing::Values(
        FailureCase{"SaveOverAFolder",
                    [](HexEditModel& model, Folder& f) {
                        inserted(model, f);
                        std::filesystem::create_directory(f.dir.file("folder"));
                    },
                    [](HexEditModel& model, Folder& f) { return model.saveTo(f.dir.file("folder")); },
                    msg::CannotWriteTarget, [](const Folder& f) { return folderRefusal(f.dir.file("folder")); },
                    MessageError},
        FailureCase{"SaveSelectionOverAFolder",
                    [](HexEditModel& model, Folder& f) {
                        model.selectRange(1, 3);
                        std::filesystem::create_directory(f.dir.file("folder"));
                    },
                    [](HexEditModel& model, Folder& f) { return model.saveSelection(f.dir.file("folder")); },
                    msg::CannotWriteTarget, [](const Folder& f) { return folderRefusal(f.dir.file("folder")); },
                    MessageError},
        FailureCase{"SaveSelectionWithoutOne", nothing,
                    [](HexEditModel& model, Folder& f) { return model.saveSelection(f.dir.file("part.bin")); }, 0,
                    nullptr, MessageError},
        FailureCase{"SaveIntoAMissingFolder", inserted,
                    [](HexEditModel& model, Folder& f) { return model.saveTo(f.dir.file("gone/doc.bin")); },
                    msg::CannotCreateFile, [](const Folder&) { return loadString(msg::CannotCreateFile); },
                    MessageError},
        FailureCase{"SaveInPlaceOfAFileRemovedMeanwhile",
                    [](HexEditModel& model, Folder& f) {
                        model.addAction(EditKind::Overwrite, 2, {0xEE}, 1);
                        std::filesystem::remove(f.document);
                    },
                    [](HexEditModel& model, Folder& f) { return model.saveTo(f.document); }, msg::SaveTargetLost,
                    [](const Folder& f) { return formatStringId(msg::SaveTargetLost, f.document.c_str()); },
                    MessageError},
        FailureCase{"CopyWithoutSelection", nothing,
                    [](HexEditModel& model, Folder&) {
                        std::string text;
                        return model.copySelection(text);
                    },
                    0, nullptr, MessageError}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

// --- opening ------------------------------------------------------------------

struct OpenCase {
    const char* name;
    // Makes what the path names; returns the path.
    std::function<std::string(TempDir&)> make;
    int error;
};

class OpenFailure : public ::testing::TestWithParam<OpenCase> {};

// The file is opened once; a failure leaves the document on the file it had,
// and says why in the system's words (or the program's own for what is
// refused by kind).
TEST_P(OpenFailure, KeepsTheOpenDocumentAndGivesTheReason)
{
    ScriptedMessages messages;
    TempDir dir;
    HexDocument document;
    const std::string first = dir.write("first.bin", Bytes{7, 7, 7});
    ASSERT_TRUE(document.open(first));
    const std::string path = GetParam().make(dir);
    const ModelResult result = document.open(path);
    EXPECT_FALSE(result);
    EXPECT_EQ(result.reason().error, GetParam().error);
    EXPECT_EQ(result.reason().text, fileErrorText(GetParam().error));
    EXPECT_TRUE(messages.shown().empty());
    EXPECT_EQ(document.model().source().path(), first);
    EXPECT_EQ(savetest::documentBytes(document.model()), (Bytes{7, 7, 7}));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OpenFailure,
    ::testing::Values(OpenCase{"Missing", [](TempDir& dir) { return dir.file("missing.bin"); }, ENOENT},
                      OpenCase{"Folder",
                               [](TempDir& dir) {
                                   std::filesystem::create_directory(dir.file("folder"));
                                   return dir.file("folder");
                               },
                               EISDIR},
                      OpenCase{"DanglingLink",
                               [](TempDir& dir) {
                                   std::filesystem::create_symlink(dir.file("nowhere"), dir.file("dangling"));
                                   return dir.file("dangling");
                               },
                               ENOENT},
                      OpenCase{"CharacterDevice", [](TempDir&) { return std::string("/dev/null"); },
                               platform::ErrorIsCharacterDevice}),
    [](const ::testing::TestParamInfo<OpenCase>& info) { return std::string(info.param.name); });

TEST(OpenFailureFifo, IsRefusedWithoutWaiting)
{
    ScriptedMessages messages;
    TempDir dir;
    FifoGuard fifo(dir.file("pipe"));
    ASSERT_TRUE(fifo.made());
    HexDocument document;
    const ModelResult result = document.open(fifo.path());
    EXPECT_FALSE(result);
    EXPECT_EQ(result.reason().error, platform::ErrorIsFifo);
    EXPECT_FALSE(fifo.fired());
    EXPECT_TRUE(messages.shown().empty());
}

// --- identity -----------------------------------------------------------------

TEST(DocumentIdentity, FollowsTheFileNotItsName)
{
    TempDir dir;
    HexDocument document;
    const std::string path = dir.write("one.bin", Bytes{1, 2, 3});
    EXPECT_FALSE(document.identity());
    EXPECT_FALSE(document.shows(path));
    ASSERT_TRUE(document.open(path));
    std::filesystem::create_symlink(path, dir.file("link.bin"));
    std::filesystem::create_hard_link(path, dir.file("second.bin"));
    EXPECT_TRUE(document.shows(path));
    EXPECT_TRUE(document.shows(dir.file("link.bin")));
    EXPECT_TRUE(document.shows(dir.file("second.bin")));
    EXPECT_TRUE(document.shows(dir.path() + "/./one.bin"));
    EXPECT_FALSE(document.shows(dir.write("other.bin", Bytes{1, 2, 3})));
    EXPECT_FALSE(document.shows(dir.file("missing.bin")));

    // Another file renamed over the name is another file; after a save
    // through a new file the document shows the file now under its name.
    const std::string replacement = dir.write("new.tmp", Bytes{9});
    std::filesystem::rename(replacement, path);
    EXPECT_FALSE(document.shows(path));
    document.model().addAction(EditKind::Insert, 0, {5}, 0);
    ASSERT_TRUE(document.model().saveTo(path));
    EXPECT_TRUE(document.shows(path));
}

// --- a refused key ------------------------------------------------------------

struct RefusalListener : HexEditListener {
    std::vector<ModelResult> refused;
    void editRefused(const ModelResult& reason) override { refused.push_back(reason); }
};

// Typing, Backspace and Delete on a read-only document: each is refused with
// its reason, told to the listener (the view), nothing shown by the model.
TEST(ReadOnlyKeys, AreRefusedThroughTheListener)
{
    ScriptedMessages messages;
    TempDir dir;
    HexEditModel model;
    RefusalListener listener;
    model.setListener(&listener);
    ASSERT_TRUE(model.openSource(dir.write("doc.bin", Bytes{1, 2, 3})));
    model.setReadOnly(true);
    model.clickAt(1);
    model.typeHexDigit('a');
    model.typeCharacter('x');
    model.backspace();
    model.deleteKey();
    ASSERT_EQ(listener.refused.size(), 4u);
    for (const ModelResult& reason : listener.refused) {
        EXPECT_EQ(reason.reason().messageId, msg::CompareModeReadOnly);
        EXPECT_EQ(reason.reason().text, loadString(msg::CompareModeReadOnly));
        EXPECT_EQ(reason.reason().kind, MessageWarning);
    }
    EXPECT_TRUE(messages.shown().empty());
    EXPECT_EQ(savetest::documentBytes(model), (Bytes{1, 2, 3}));
    model.setListener(nullptr);
}

}  // namespace
