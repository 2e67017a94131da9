// The text editor command: which program opens the new file (xdg-open, else
// what $VISUAL names, split on blanks without a shell), the new file itself
// (in a private folder, never over an existing file), and what the user is
// told when it cannot be done; in Chinese and in English.

// own
#include "desktop/texteditor.h"
#include "desktop/toolenvironment.h"
#include "tests/support/languageguard.h"
#include "tests/support/fakeprogram.h"
#include "tests/support/scriptedmessages.h"
#include "tests/support/tempdir.h"

// third party
#include <gtest/gtest.h>

// standard
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Checks how a text editor is started for a new text file, in a temporary folder where scripts
// written with writeScript stand as the programs on the search path, and where each expected
// command is rebuilt by putting that folder in place of "<dir>". textEditorCommand is checked
// alone over a table of cases, createNewTextFile for its names and its folder rules, and
// startTextEditor end to end through a ToolEnvironment whose search path, text folder and VISUAL
// the fixture sets before each call. What the user would be told is gathered by ScriptedMessages,
// in Chinese unless a LanguageGuard switches the interface to English.
const char kScript[] = "#!/bin/sh\nexit 0\n";
// The name the first new file takes in the Chinese interface, which these tests use unless a
// LanguageGuard is in force; later files get " (2)", " (3)" put before the extension.
const std::string kFirstName = "新建文本文档.txt";

// One row of the command table: a script is written for each name in programs, VISUAL is set to
// visual, and command is the whole expected word list, empty when no editor is found.
struct PlanCase {
    const char* name;
    std::vector<std::string> programs;  // executables on the path
    std::string visual;                 // "<dir>" stands for the folder of the programs
    std::vector<std::string> command;   // the same; {} for none
};

// Replaces each "<dir>" with folder, 5 being the length of "<dir>"; with folder /tmp/x,
// "<dir>/myedit -f" becomes "/tmp/x/myedit -f".
std::string expand(std::string text, const std::string& folder)
{
    for (std::string::size_type at; (at = text.find("<dir>")) != std::string::npos;)
        text.replace(at, 5, folder);
    return text;
}

class TextEditorPlan : public ::testing::TestWithParam<PlanCase> {};

}  // namespace

// The whole argument vector is compared, so an extra, missing or reordered word fails just as a
// wrong program path does.
TEST_P(TextEditorPlan, ChoosesTheProgramAndItsArguments)
{
    const PlanCase& c = GetParam();
    TempDir dir;
    for (const std::string& name : c.programs)
        writeScript(dir.path(), name, kScript, 0755);
    std::vector<std::string> expected;
    for (const std::string& word : c.command)
        expected.push_back(expand(word, dir.path()));
    // The search path is the temporary folder alone, so the scripts written above are the only
    // programs that can be found.
    EXPECT_EQ(desktop::textEditorCommand(dir.path(), expand(c.visual, dir.path())), expected);
}

// The rows fix the order of choice: xdg-open wins even when VISUAL names a program that exists.
// VISUAL is split on spaces and tabs, with blanks at the ends and runs of blanks dropped, and
// quotes are kept as plain characters. A first word that is already a path is kept, and the others
// are looked up on the path. A VISUAL naming nothing found, one of blanks only, or none at all
// with no xdg-open gives no command. The lambda names each test after its row.
INSTANTIATE_TEST_SUITE_P(
    Editors, TextEditorPlan,
    ::testing::Values(
        PlanCase{"XdgOpen", {"xdg-open"}, "", {"<dir>/xdg-open"}},
        PlanCase{"XdgOpenBeforeVisual", {"xdg-open", "myedit"}, "myedit", {"<dir>/xdg-open"}},
        PlanCase{"Visual", {"myedit"}, "myedit", {"<dir>/myedit"}},
        PlanCase{"VisualWithArguments", {"myedit"}, "  myedit\t--wait  -n ", {"<dir>/myedit", "--wait", "-n"}},
        PlanCase{"VisualQuotesAreNotAShells", {"myedit"}, "myedit \"a b\"", {"<dir>/myedit", "\"a", "b\""}},
        PlanCase{"VisualAsAPath", {"myedit"}, "<dir>/myedit -f", {"<dir>/myedit", "-f"}},
        PlanCase{"VisualNotFound", {"myedit"}, "otheredit", {}},
        PlanCase{"VisualBlank", {"myedit"}, " \t ", {}},
        PlanCase{"Nothing", {}, "", {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Three files in a row show the numbering: the first takes the plain name, and any entry already
// holding a name, a file or a folder alike, moves the next file on to the following number.
TEST(NewTextFile, NeverOpensAFileThatExists)
{
    TempDir dir;
    const std::string folder = dir.file("notes");
    std::string first, second, third;
    // The notes folder does not exist yet, so the call creates it, with owner-only permissions as
    // checked two lines on.
    ASSERT_TRUE(desktop::createNewTextFile(folder, first));
    EXPECT_EQ(first, folder + "/" + kFirstName);
    EXPECT_EQ(fs::status(folder).permissions() & fs::perms::all, fs::perms::owner_all);

    // The user wrote into the first; the next ones are new files beside it.
    dir.write("notes/" + kFirstName, std::string("the user's words"));
    ASSERT_TRUE(desktop::createNewTextFile(folder, second));
    EXPECT_EQ(second, folder + "/新建文本文档 (2).txt");
    // The second file is swapped for a folder of the same name, so the next name tried must be
    // passed over because something exists there, whatever kind of entry it is.
    fs::remove(second);
    fs::create_directory(second);  // a folder of the name is passed over too
    ASSERT_TRUE(desktop::createNewTextFile(folder, third));
    EXPECT_EQ(third, folder + "/新建文本文档 (3).txt");

    // The new file is empty, and the first file still holds the text written into it, so no call
    // opened an existing file.
    EXPECT_EQ(fs::file_size(third), 0u);
    EXPECT_EQ(TempDir::read(first).size(), std::string("the user's words").size());
}

TEST(NewTextFile, IsNamedInTheInterfacesLanguage)
{
    const LanguageGuard english(UiLanguage::English);
    TempDir dir;
    const std::string folder = dir.file("notes");
    std::string first, second;
    ASSERT_TRUE(desktop::createNewTextFile(folder, first));
    ASSERT_TRUE(desktop::createNewTextFile(folder, second));
    EXPECT_EQ(first, folder + "/New Text Document.txt");
    EXPECT_EQ(second, folder + "/New Text Document (2).txt");
}

// A folder that group and others may use, mode 0777 here, is refused before anything is made in
// it; the call also clears the path it was handed instead of leaving "stale" in it.
TEST(NewTextFile, IsRefusedInAFolderOthersMayUse)
{
    TempDir dir;
    const std::string folder = dir.file("shared");
    fs::create_directory(folder);
    fs::permissions(folder, static_cast<fs::perms>(0777));
    std::string path = "stale";
    EXPECT_FALSE(desktop::createNewTextFile(folder, path));
    EXPECT_EQ(path, "");
    EXPECT_TRUE(fs::is_empty(folder));
}

// The notes folder is a child of the data folder given, with the rest of the path unchanged.
TEST(NewTextFileFolder, LastsWithTheProgramsData)
{
    EXPECT_EQ(desktop::newTextFileFolder("/home/u/.local/share/dravik"), "/home/u/.local/share/dravik/notes");
}

// Each test starts with an empty bin folder as the whole search path and a text folder that does
// not exist yet; m_record is the file a recording program is expected to write its arguments to.
class StartTextEditor : public ::testing::Test {
protected:
    TempDir m_dir;
    ScriptedMessages m_messages;
    desktop::ToolEnvironment m_session;
    // m_record can be built from m_dir because m_dir is declared first and members are initialised
    // in declaration order.
    std::string m_record = m_dir.file("opened");

    void SetUp() override
    {
        fs::create_directory(m_dir.file("bin"));
        m_session.searchPath = m_dir.file("bin");
        m_session.textFolder = m_dir.file("text");
    }
};

// VISUAL names myedit, yet with xdg-open on the path the new file's path goes to xdg-open as its
// only argument; the test waits for the record file before reading it.
TEST_F(StartTextEditor, OpensANewEmptyFileWithXdgOpen)
{
    writeRecordingProgram(m_dir.file("bin"), "xdg-open", m_record);
    m_session.visual = "myedit";
    EXPECT_TRUE(desktop::startTextEditor(m_session));
    ASSERT_TRUE(waitForFile(m_record));
    const std::vector<std::string> arguments = recordedArguments(m_record);
    ASSERT_EQ(arguments, std::vector<std::string>{m_dir.file("text") + "/" + kFirstName});
    EXPECT_EQ(fs::file_size(arguments.front()), 0u);
    EXPECT_TRUE(m_messages.shown().empty());
}

// With no xdg-open on the path, the words of VISUAL come first and the new file's path is appended
// after them.
TEST_F(StartTextEditor, OpensItWithVisualWhenThereIsNoXdgOpen)
{
    writeRecordingProgram(m_dir.file("bin"), "myedit", m_record);
    m_session.visual = "myedit --new-window";
    EXPECT_TRUE(desktop::startTextEditor(m_session));
    ASSERT_TRUE(waitForFile(m_record));
    EXPECT_EQ(recordedArguments(m_record),
              (std::vector<std::string>{"--new-window", m_dir.file("text") + "/" + kFirstName}));
}

// The two rows tell an unset VISUAL apart from one naming a program that cannot be found; the
// second message quotes VISUAL whole, its arguments included. The text folder does not exist
// afterwards, so the editor is looked for before any file is made.
TEST_F(StartTextEditor, WithoutAnEditorTellsTheUserAndMakesNoFile)
{
    struct Case {
        std::string visual;
        std::string text;
    };
    const std::vector<Case> cases{
        {"", "找不到文本编辑器: PATH 中没有 xdg-open, 也没有设置环境变量 VISUAL."},
        {"myedit -w", "找不到文本编辑器: PATH 中没有 xdg-open, 环境变量 VISUAL 指定的 \"myedit -w\" 也找不到."},
    };
    for (const Case& c : cases) {
        // The messages are cleared for each row, so every row must show exactly one message of its
        // own.
        m_messages.clear();
        m_session.visual = c.visual;
        EXPECT_FALSE(desktop::startTextEditor(m_session));
        EXPECT_EQ(m_messages.texts(), std::vector<std::string>{c.text});
        EXPECT_EQ(m_messages.shown().front().title, "Warning");
        EXPECT_FALSE(fs::exists(m_session.textFolder));
    }
}

TEST_F(StartTextEditor, TellsTheUserInEnglish)
{
    const LanguageGuard english(UiLanguage::English);
    struct Case {
        std::string visual;
        std::string text;
    };
    const std::vector<Case> cases{
        {"", "No text editor found: xdg-open is not on the PATH, and the environment variable VISUAL is not set."},
        {"myedit -w", "No text editor found: xdg-open is not on the PATH, and \"myedit -w\", which the environment "
                      "variable VISUAL names, cannot be found either."},
    };
    for (const Case& c : cases) {
        m_messages.clear();
        m_session.visual = c.visual;
        EXPECT_FALSE(desktop::startTextEditor(m_session));
        EXPECT_EQ(m_messages.texts(), std::vector<std::string>{c.text});
    }
    // This script is found on the path but cannot run, because its interpreter does not exist;
    // only the text up to the colon is compared, and rfind from position 0 returns 0 only when the
    // message starts with that text.
    const std::string broken = writeScript(m_dir.file("bin"), "xdg-open", "#!/no/such/interpreter\n", 0755);
    m_messages.clear();
    EXPECT_FALSE(desktop::startTextEditor(m_session));
    ASSERT_EQ(m_messages.texts().size(), 1u);
    EXPECT_EQ(m_messages.texts().front().rfind("Cannot start the text editor \"" + broken + "\": ", 0), 0u)
        << m_messages.texts().front();
}

// A program that is found but fails to start is reported under the title Error, not Warning, and
// the text folder exists but is empty afterwards, so the file made for it is gone.
TEST_F(StartTextEditor, AnEditorThatCannotStartLeavesNoFile)
{
    const std::string broken = writeScript(m_dir.file("bin"), "xdg-open", "#!/no/such/interpreter\n", 0755);
    EXPECT_FALSE(desktop::startTextEditor(m_session));
    ASSERT_EQ(m_messages.shown().size(), 1u);
    EXPECT_EQ(m_messages.shown().front().title, "Error");
    EXPECT_NE(m_messages.texts().front().find("无法启动文本编辑器 \"" + broken + "\""), std::string::npos);
    EXPECT_TRUE(fs::is_empty(m_session.textFolder));
}

// A text folder made beforehand with mode 0755 is refused as well; the message names the folder,
// and the record file never appears, so the editor is not started.
TEST_F(StartTextEditor, AFolderItMayNotUseIsReported)
{
    writeRecordingProgram(m_dir.file("bin"), "xdg-open", m_record);
    fs::create_directory(m_session.textFolder);
    fs::permissions(m_session.textFolder, static_cast<fs::perms>(0755));
    EXPECT_FALSE(desktop::startTextEditor(m_session));
    ASSERT_EQ(m_messages.shown().size(), 1u);
    EXPECT_NE(m_messages.texts().front().find("无法在 \"" + m_session.textFolder + "\" 中创建文本文件"),
              std::string::npos);
    EXPECT_FALSE(fs::exists(m_record));
}
