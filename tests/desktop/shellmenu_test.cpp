// The context-menu files: exactly these are written into the user's data and
// config folders, every one valid for the desktop's own checker and calling
// the helper with the chosen paths unchanged; turning the setting off removes
// exactly them; a user's own file of the same name is never touched. The
// entries' names are in English and Chinese, the scripts' names in the
// interface's language, and off removes the scripts of either language.

// own
#include "desktop/shellmenu.h"
#include "platform/filesystem.h"
#include "platform/process.h"
#include "tests/support/languageguard.h"
#include "tests/support/fakeprogram.h"
#include "tests/support/tempdir.h"

// third party
#include <gtest/gtest.h>

// standard
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

// Every file, relative to the folder it goes in ("data/" or "config/").
const std::set<std::string> kWritten = {
    "data/applications/dravik-open.desktop",
    "data/kio/servicemenus/dravik-open.desktop",
    "data/kio/servicemenus/dravik-compare.desktop",
    "data/nemo/actions/dravik-open.nemo_action",
    "data/nemo/actions/dravik-compare.nemo_action",
    "data/nautilus/scripts/用 Dravik 打开",
    "data/nautilus/scripts/用 Dravik 比较",
    "config/caja/scripts/用 Dravik 打开",
    "config/caja/scripts/用 Dravik 比较",
};
// The same in English: only the scripts' names differ.
const std::set<std::string> kWrittenInEnglish = {
    "data/applications/dravik-open.desktop",
    "data/kio/servicemenus/dravik-open.desktop",
    "data/kio/servicemenus/dravik-compare.desktop",
    "data/nemo/actions/dravik-open.nemo_action",
    "data/nemo/actions/dravik-compare.nemo_action",
    "data/nautilus/scripts/Open with Dravik",
    "data/nautilus/scripts/Compare with Dravik",
    "config/caja/scripts/Open with Dravik",
    "config/caja/scripts/Compare with Dravik",
};
const std::set<std::string> kExecutable = {
    "data/kio/servicemenus/dravik-open.desktop",
    "data/kio/servicemenus/dravik-compare.desktop",
    "data/nautilus/scripts/用 Dravik 打开",
    "data/nautilus/scripts/用 Dravik 比较",
    "config/caja/scripts/用 Dravik 打开",
    "config/caja/scripts/用 Dravik 比较",
};

std::string readText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool exists(const std::string& path)
{
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

bool isExecutable(const std::string& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && (st.st_mode & 0111) == 0111;
}

class ShellMenu : public ::testing::Test {
protected:
    TempDir dir;
    desktop::ShellMenuPlaces places{dir.file("data"), dir.file("config"), ""};
    // An install folder with a space and quotes, which must survive.
    std::string program = dir.file("my \"odd\" it's $HOME/dravik-open");

    std::string path(const std::string& relative) const { return dir.file(relative); }
};

// Runs desktop-file-validate on path: its errors and warnings (hints, which
// only suggest, pass), or "skip" when the checker is not installed.
std::string validatorComplaints(const std::string& path)
{
    const std::string tool = platform::findProgram("desktop-file-validate", platform::environment("PATH"));
    if (tool.empty())
        return "skip";
    const std::string out = path + ".validate";
    const std::string command = "'" + tool + "' '" + path + "' >'" + out + "' 2>&1";
    const int status = std::system(command.c_str());
    std::istringstream lines(readText(out));
    std::string complaints = status == 0 ? "" : "exit status " + std::to_string(status) + "\n";
    for (std::string line; std::getline(lines, line);)
        if (line.find("error:") != std::string::npos || line.find("warning:") != std::string::npos)
            complaints += line + "\n";
    return complaints;
}

}  // namespace

TEST_F(ShellMenu, OnWritesExactlyTheseFilesEachMarkedAndCallingTheHelper)
{
    const desktop::ShellMenuResult result = desktop::registerShellMenu(true, program, places);
    EXPECT_EQ(result.written, static_cast<int>(kWritten.size()));
    EXPECT_EQ(result.failed, 0);
    std::set<std::string> listed;
    for (const desktop::ShellMenuFile& file : desktop::shellMenuFiles(program, places))
        listed.insert(file.path.substr(dir.path().size() + 1));
    EXPECT_EQ(listed, kWritten);
    for (const std::string& relative : kWritten) {
        SCOPED_TRACE(relative);
        const std::string text = readText(path(relative));
        EXPECT_NE(text.find(desktop::kShellMenuMarker), std::string::npos);
        EXPECT_NE(text.find("dravik-open"), std::string::npos);
        EXPECT_EQ(isExecutable(path(relative)), kExecutable.count(relative) == 1);
    }
    const std::string entry = readText(path("data/applications/dravik-open.desktop"));
    EXPECT_NE(entry.find("\nMimeType=application/octet-stream;\n"), std::string::npos);
    EXPECT_NE(entry.find("\n[Desktop Action compare]\nName=Compare with Dravik\nName[zh_CN]=用 Dravik 比较\n"),
              std::string::npos);
}

// The file managers read "Name[zh_CN]" on a Chinese desktop and "Name"
// elsewhere, whatever language registered the files.
TEST_F(ShellMenu, TheEntriesNamesAreInBothLanguages)
{
    struct Names {
        const char* file;
        std::vector<std::string> lines;
    };
    const std::vector<Names> table = {
        {"data/applications/dravik-open.desktop",
         {"GenericName=Hex Editor", "GenericName[zh_CN]=十六进制编辑器", "Comment=Open with Dravik",
          "Comment[zh_CN]=用 Dravik 打开", "Name=Compare with Dravik", "Name[zh_CN]=用 Dravik 比较"}},
        {"data/kio/servicemenus/dravik-open.desktop", {"Name=Open with Dravik", "Name[zh_CN]=用 Dravik 打开"}},
        {"data/kio/servicemenus/dravik-compare.desktop",
         {"Name=Compare with Dravik", "Name[zh_CN]=用 Dravik 比较"}},
        {"data/nemo/actions/dravik-open.nemo_action",
         {"Name=Open with Dravik", "Name[zh_CN]=用 Dravik 打开", "Comment=Open with Dravik",
          "Comment[zh_CN]=用 Dravik 打开"}},
        {"data/nemo/actions/dravik-compare.nemo_action",
         {"Name=Compare with Dravik", "Name[zh_CN]=用 Dravik 比较"}},
    };
    for (const UiLanguage language : {UiLanguage::Chinese, UiLanguage::English}) {
        desktop::registerShellMenu(true, program, places, language);
        for (const Names& names : table)
            for (const std::string& line : names.lines)
                EXPECT_NE(readText(path(names.file)).find("\n" + line + "\n"), std::string::npos)
                    << names.file << ": " << line;
    }
}

TEST_F(ShellMenu, TheScriptsAreNamedInTheInterfacesLanguage)
{
    const LanguageGuard english(UiLanguage::English);
    const desktop::ShellMenuResult result = desktop::registerShellMenu(true, program, places);
    EXPECT_EQ(result.written, static_cast<int>(kWrittenInEnglish.size()));
    std::set<std::string> listed;
    for (const desktop::ShellMenuFile& file : desktop::shellMenuFiles(program, places))
        listed.insert(file.path.substr(dir.path().size() + 1));
    EXPECT_EQ(listed, kWrittenInEnglish);
    for (const std::string& relative : kWrittenInEnglish)
        EXPECT_TRUE(exists(path(relative))) << relative;
    EXPECT_TRUE(isExecutable(path("config/caja/scripts/Compare with Dravik")));
}

// A user may switch languages between turning the setting on and off, or on
// again: nothing of the earlier registration stays behind.
TEST_F(ShellMenu, EitherLanguagesFilesGoWhateverTheLanguageNow)
{
    struct Case {
        UiLanguage on;
        UiLanguage off;
    };
    for (const Case c : {Case{UiLanguage::Chinese, UiLanguage::English}, Case{UiLanguage::English, UiLanguage::Chinese},
                         Case{UiLanguage::English, UiLanguage::English}}) {
        desktop::registerShellMenu(true, program, places, c.on);
        const desktop::ShellMenuResult result = desktop::registerShellMenu(false, program, places, c.off);
        EXPECT_EQ(result.removed, static_cast<int>(kWritten.size()));
        for (const std::set<std::string>& files : {kWritten, kWrittenInEnglish})
            for (const std::string& relative : files)
                EXPECT_FALSE(exists(path(relative))) << relative;
    }
}

TEST_F(ShellMenu, OnInTheOtherLanguageRenamesTheScripts)
{
    desktop::registerShellMenu(true, program, places, UiLanguage::Chinese);
    // A script of the user's own under one of the English names stays.
    const std::string mine = "#!/bin/sh\necho mine\n";
    const std::string own = dir.write("config/caja/scripts/Open with Dravik", mine);
    const desktop::ShellMenuResult result = desktop::registerShellMenu(true, program, places, UiLanguage::English);
    EXPECT_EQ(result.written, static_cast<int>(kWritten.size()) - 1);
    EXPECT_EQ(result.removed, 4);
    EXPECT_EQ(result.leftAlone, 1);
    EXPECT_EQ(readText(own), mine);
    for (const std::string& relative : kWrittenInEnglish)
        EXPECT_TRUE(exists(path(relative))) << relative;
    for (const std::string& relative : kWritten)
        if (kWrittenInEnglish.count(relative) == 0)
            EXPECT_FALSE(exists(path(relative))) << relative;
}

// (KDE's service menus and Nemo's actions are files of their own kinds,
// outside the desktop entry rules the checker knows.)
TEST_F(ShellMenu, TheDesktopEntryPassesTheDesktopsChecker)
{
    desktop::registerShellMenu(true, program, places);
    const std::string complaints = validatorComplaints(path("data/applications/dravik-open.desktop"));
    if (complaints == "skip")
        GTEST_SKIP() << "desktop-file-validate is not installed";
    EXPECT_EQ(complaints, "");
}

TEST_F(ShellMenu, OffRemovesExactlyTheFilesItWrote)
{
    desktop::registerShellMenu(true, program, places);
    // Files of other programs beside ours stay, and so do the folders.
    const std::string other = dir.write("data/applications/other.desktop", std::string("[Desktop Entry]\n"));
    const std::string script = dir.write("data/nautilus/scripts/Other script", std::string("#!/bin/sh\n"));
    const desktop::ShellMenuResult result = desktop::registerShellMenu(false, program, places);
    EXPECT_EQ(result.removed, static_cast<int>(kWritten.size()));
    for (const std::string& relative : kWritten)
        EXPECT_FALSE(exists(path(relative))) << relative;
    EXPECT_TRUE(exists(other));
    EXPECT_TRUE(exists(script));
    // Off again finds nothing more to do.
    EXPECT_EQ(desktop::registerShellMenu(false, program, places).removed, 0);
}

// Off with nothing registered touches nothing in the user's folders: the
// desktop's cache of its applications (a file in the same folder) is not
// rebuilt either. Once an entry comes or goes, it is; the stand-in tool
// records the run.
TEST_F(ShellMenu, OffWithNothingRegisteredRefreshesNoCache)
{
    ASSERT_TRUE(platform::makeDirectories(dir.file("data/applications")));
    const std::string bin = dir.file("bin");
    ::mkdir(bin.c_str(), 0755);
    const std::string record = dir.file("record");
    writeRecordingProgram(bin, "update-desktop-database", record);
    desktop::ShellMenuPlaces withTool = places;
    withTool.searchPath = bin;
    const desktop::ShellMenuResult off = desktop::registerShellMenu(false, program, withTool);
    EXPECT_EQ(off.written + off.removed + off.failed, 0);
    EXPECT_FALSE(off.cacheRefreshed);
    const desktop::ShellMenuResult on = desktop::registerShellMenu(true, program, withTool);
    EXPECT_TRUE(on.cacheRefreshed);
    ASSERT_TRUE(waitForFile(record));
    EXPECT_EQ(recordedArguments(record), (std::vector<std::string>{"--quiet", dir.file("data/applications")}));
    EXPECT_TRUE(desktop::registerShellMenu(false, program, withTool).cacheRefreshed);
}

TEST_F(ShellMenu, AUsersOwnFileOfTheSameNameIsNeitherOverwrittenNorRemoved)
{
    const std::string mine = "[Desktop Entry]\nType=Application\nName=My own\nExec=true\n";
    ASSERT_TRUE(platform::makeDirectories(dir.file("data/nemo/actions")));
    const std::string own = dir.write("data/nemo/actions/dravik-open.nemo_action", mine);
    desktop::ShellMenuResult result = desktop::registerShellMenu(true, program, places);
    EXPECT_EQ(result.leftAlone, 1);
    EXPECT_EQ(result.written, static_cast<int>(kWritten.size()) - 1);
    EXPECT_EQ(readText(own), mine);
    result = desktop::registerShellMenu(false, program, places);
    EXPECT_EQ(result.leftAlone, 1);
    EXPECT_EQ(readText(own), mine);
}

TEST_F(ShellMenu, OnAgainRewritesItsOwnFiles)
{
    desktop::registerShellMenu(true, dir.file("old/dravik-open"), places);
    const desktop::ShellMenuResult result = desktop::registerShellMenu(true, program, places);
    EXPECT_EQ(result.written, static_cast<int>(kWritten.size()));
    EXPECT_EQ(readText(path("data/nautilus/scripts/用 Dravik 打开")).find("old/dravik-open"), std::string::npos);
}

TEST_F(ShellMenu, TheScriptsHandTheChosenPathsOverUnchanged)
{
    // The helper stands in a folder whose name needs every kind of quoting.
    const std::string record = dir.file("record");
    const std::string folder = dir.file("bin 'x' \"q\" $HOME");
    ::mkdir(folder.c_str(), 0755);
    const std::string helper = writeRecordingProgram(folder, "dravik-open", record);
    desktop::registerShellMenu(true, helper, places);
    const std::vector<std::string> chosen = {"/tmp/a b/it's \"one\".bin", "$(no) `run`*"};
    std::vector<std::string> argv = {"/bin/sh", path("data/nautilus/scripts/用 Dravik 比较")};
    argv.insert(argv.end(), chosen.begin(), chosen.end());
    ASSERT_TRUE(platform::startDetached(argv));
    ASSERT_TRUE(waitForFile(record));
    const std::vector<std::string> expected = {"--compare", chosen[0], chosen[1]};
    EXPECT_EQ(recordedArguments(record), expected);
}

TEST_F(ShellMenu, NothingIsWrittenWithoutAFolderToWriteTo)
{
    const desktop::ShellMenuResult result = desktop::registerShellMenu(true, program, {"", "", ""});
    EXPECT_EQ(result.written + result.failed + result.leftAlone, 0);
}

namespace {

struct QuoteCase {
    const char* name;
    std::string path;
    std::string exec;  // as the Exec key holds it
};

class ExecArgument : public ::testing::TestWithParam<QuoteCase> {};

}  // namespace

// The desktop entry rules: reserved characters inside double quotes with a
// backslash, then the string escapes (a backslash doubled again), and '%'
// doubled as it is not a field code.
TEST_P(ExecArgument, QuotesAnyPathAsOneArgument)
{
    EXPECT_EQ(desktop::desktopExecArgument(GetParam().path), GetParam().exec);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, ExecArgument,
    ::testing::Values(QuoteCase{"Plain", "/usr/bin/dravik-open", "\"/usr/bin/dravik-open\""},
                      QuoteCase{"Space", "/opt/my apps/dravik-open", "\"/opt/my apps/dravik-open\""},
                      QuoteCase{"Reserved", "/a\"b`c$d'e/x", "\"/a\\\\\"b\\\\`c\\\\$d'e/x\""},
                      QuoteCase{"Backslash", "/a\\b", "\"/a\\\\\\\\b\""},
                      QuoteCase{"Percent", "/100%/x", "\"/100%%/x\""}),
    [](const auto& info) { return std::string(info.param.name); });
