// Finding a program on a search path and starting one detached: the
// arguments arrive exactly as given (no shell reads them), nothing but the
// standard files is inherited, no child is left behind, and a program that
// cannot be executed is reported.

// own
#include "platform/filesystem.h"
#include "platform/process.h"
#include "tests/support/fakeprogram.h"
#include "tests/support/tempdir.h"

// third party
#include <gtest/gtest.h>

// system
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

// standard
#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

namespace {

const char kScript[] = "#!/bin/sh\nexit 0\n";

// No child of this process remains, running or a zombie.
bool noChildLeft()
{
    int status = 0;
    return ::waitpid(-1, &status, WNOHANG) < 0 && errno == ECHILD;
}

}  // namespace

TEST(FindProgram, TakesTheFirstExecutableRegularFileOnThePath)
{
    TempDir dir;
    const std::string first = dir.file("first"), second = dir.file("second"), third = dir.file("third");
    for (const std::string& folder : {first, second, third})
        std::filesystem::create_directory(folder);
    // Not executable, then a folder of the name, then the program.
    writeScript(first, "tool", kScript, 0644);
    std::filesystem::create_directory(second + "/tool");
    const std::string tool = writeScript(third, "tool", kScript, 0755);

    EXPECT_EQ(platform::findProgram("tool", first + ":" + second + ":" + third), tool);
    EXPECT_EQ(platform::findProgram("tool", "::" + third + ":"), tool);
    EXPECT_EQ(platform::findProgram("tool", first + ":" + second), "");
    EXPECT_EQ(platform::findProgram("other", third), "");
    EXPECT_EQ(platform::findProgram("tool", ""), "");
    // A name with a folder is that file, whatever the path says.
    EXPECT_EQ(platform::findProgram(tool, first), tool);
    EXPECT_EQ(platform::findProgram(first + "/tool", third), "");
}

TEST(StartDetached, HandsOverTheArgumentsExactlyAndNoOpenFile)
{
    TempDir dir;
    const std::string record = dir.file("arguments");
    const std::string program = writeRecordingProgram(dir.path(), "recorder", record);
    // A file this program has open (not closed on exec), which the started one
    // must not hold; the script adds it to what it records.
    // (Far above what the shell uses for the script it reads.)
    const int opened = ::open(program.c_str(), O_RDONLY);
    ASSERT_GE(opened, 3);
    const int inherited = ::fcntl(opened, F_DUPFD, 50);
    ::close(opened);
    ASSERT_GE(inherited, 50);
    const std::string probe = writeScript(
        dir.path(), "probe",
        "#!/bin/sh\n"
        "if [ -e /proc/$$/fd/" + std::to_string(inherited) + " ]; then held=yes; else held=no; fi\n"
        "exec '" + program + "' \"$@\" \"$held\"\n",
        0755);

    const std::vector<std::string> arguments{"plain", "two words", "it's \"quoted\"", "$HOME `id` *", "", "last "};
    std::vector<std::string> argv{probe};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    ASSERT_TRUE(platform::startDetached(argv));
    EXPECT_TRUE(noChildLeft());
    ::close(inherited);

    ASSERT_TRUE(waitForFile(record));
    std::vector<std::string> expected = arguments;
    expected.push_back("no");
    EXPECT_EQ(recordedArguments(record), expected);
}

TEST(StartDetached, ReportsAProgramThatCannotBeExecuted)
{
    TempDir dir;
    struct Case {
        std::string program;
        int error;
    };
    const std::vector<Case> cases{
        {dir.file("missing"), ENOENT},
        {writeScript(dir.path(), "not-executable", kScript, 0644), EACCES},
        {writeScript(dir.path(), "no-interpreter", "#!/no/such/interpreter\n", 0755), ENOENT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.program);
        EXPECT_FALSE(platform::startDetached({c.program}));
        EXPECT_EQ(platform::lastError(), c.error);
        EXPECT_TRUE(noChildLeft());
    }
    EXPECT_FALSE(platform::startDetached({}));
}

TEST(PrivateFolder, IsMadeForThisUserAloneAndAnOpenOneIsRefused)
{
    TempDir dir;
    const std::string folder = dir.file("private");
    ASSERT_TRUE(platform::makePrivateFolder(folder));
    EXPECT_EQ(std::filesystem::status(folder).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_all);
    EXPECT_TRUE(platform::makePrivateFolder(folder));

    const std::string open = dir.file("open");
    std::filesystem::create_directory(open);
    std::filesystem::permissions(open, static_cast<std::filesystem::perms>(0755));
    EXPECT_FALSE(platform::makePrivateFolder(open));
    EXPECT_EQ(platform::lastError(), EACCES);

    // A link to a private folder is not the folder.
    const std::string link = dir.file("link");
    std::filesystem::create_directory_symlink(folder, link);
    EXPECT_FALSE(platform::makePrivateFolder(link));
    EXPECT_FALSE(platform::makePrivateFolder(dir.file("no/parent")));
}
