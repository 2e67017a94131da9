// Files and folders as they really are: a FIFO given as input is refused at
// once instead of waited on, an output path is replaced only when it names a
// regular file (links followed, permissions kept), empty libraries of both
// generations read alike, and a folder is no edit script.

// own
#include "tests/cli/clirunner.h"
#include "tests/support/fifoguard.h"
#include "tests/support/fileprobe.h"
#include "tests/support/tempdir.h"

// third party
#include <gtest/gtest.h>

// system
#include <sys/stat.h>
#include <unistd.h>

// standard
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace {

// "@" in an argument stands for the FIFO, "%" for a plain file, "#" for a
// script that changes nothing.
struct FifoCase {
    const char* name;
    std::vector<std::string> args;
    const char* fifoName;  // some commands go by the extension
    int status;
    const char* says;
};

class CliFifoInput : public ::testing::TestWithParam<FifoCase> {};

}  // namespace

TEST_P(CliFifoInput, IsRefusedAtOnceWithTheReason)
{
    // A fresh temporary folder per case; the FIFO is created in it under fifoName, so the struct
    // cases get the .dkst2 or .h name their command looks for.
    TempDir dir;
    FifoGuard fifo(dir.file(GetParam().fifoName));
    ASSERT_TRUE(fifo.made());
    // The plain file and the script are written in every case, used or not: compare needs a
    // readable second operand and edit needs a script, so that the FIFO is the only thing refused.
    const std::string plain = dir.write("plain.bin", std::string("AAAA"));
    const std::string script = dir.write("script.txt", std::string("# nothing\n"));
    std::vector<std::string> args;
    // Each placeholder becomes its path; any other argument passes unchanged.
    for (const std::string& arg : GetParam().args)
        args.push_back(arg == "@" ? fifo.path() : arg == "%" ? plain : arg == "#" ? script : arg);

    CliResult result = runCli(args);
    // fired() is checked first, so a run that waited on the FIFO shows as that failure rather than
    // as a wrong status.
    EXPECT_FALSE(fifo.fired()) << "dravik-cli waited on the FIFO";
    EXPECT_EQ(result.status, GetParam().status) << result.err;
    EXPECT_EQ(result.out, "");
    // stderr must carry both the expected reason and the FIFO's own path.
    EXPECT_NE(result.err.find(GetParam().says), std::string::npos) << result.err;
    EXPECT_NE(result.err.find(fifo.path()), std::string::npos) << result.err;
}

// The lambda makes each case's name the test's name. Edit, StructLoad and StructImport expect
// "cannot open" rather than the FIFO text, and every struct case exits with 1 instead of 2.
INSTANTIATE_TEST_SUITE_P(
    Commands, CliFifoInput,
    ::testing::Values(
        FifoCase{"Info", {"info", "@"}, "pipe", 2, "Is a FIFO (named pipe)"},
        FifoCase{"Checksum", {"checksum", "@"}, "pipe", 2, "Is a FIFO (named pipe)"},
        FifoCase{"Export", {"export", "--format", "text", "@"}, "pipe", 2, "Is a FIFO (named pipe)"},
        FifoCase{"CompareFirst", {"compare", "@", "%"}, "pipe", 2, "Is a FIFO (named pipe)"},
        FifoCase{"CompareSecond", {"compare", "%", "@"}, "pipe", 2, "Is a FIFO (named pipe)"},
        FifoCase{"Find", {"find", "--hex", "41", "@"}, "pipe", 2, "Is a FIFO (named pipe)"},
        FifoCase{"Replace", {"replace", "--hex", "41", "--with-hex", "42", "--in-place", "@"}, "pipe", 2,
                 "Is a FIFO (named pipe)"},
        FifoCase{"Edit", {"edit", "@", "--script", "#", "--print"}, "pipe", 2, "cannot open"},
        FifoCase{"StructLoad", {"struct", "--load", "@"}, "lib.dkst2", 1, "cannot open"},
        FifoCase{"StructImport", {"struct", "--import", "@"}, "types.h", 1, "cannot open"},
        FifoCase{"StructView", {"struct", "--view", "@", "--at", "0"}, "pipe", 1, "Is a FIFO (named pipe)"}),
    [](const ::testing::TestParamInfo<FifoCase>& info) { return std::string(info.param.name); });

TEST(CliExportOutput, AFifoOrFolderIsRefusedBeforeAnythingIsWritten)
{
    TempDir dir;
    const std::string input = dir.write("in.bin", std::string("ABCD"));
    FifoGuard fifo(dir.file("out.pipe"));
    ASSERT_TRUE(fifo.made());
    std::filesystem::create_directory(dir.file("folder"));
    // The snapshot is taken after the FIFO and folder exist, so the comparison at the end fails on
    // any new name, such as a temporary or partial output left beside them.
    const std::set<std::string> before = namesIn(dir.path());

    // Each output in turn must be refused with status 2, and stderr must name the path and say
    // nothing was written.
    for (const std::string& out : {fifo.path(), dir.file("folder")}) {
        CliResult result = runCli({"export", "--format", "text", input, "-o", out});
        EXPECT_EQ(result.status, 2) << out;
        EXPECT_NE(result.err.find("cannot write " + out), std::string::npos) << result.err;
        EXPECT_NE(result.err.find("nothing was written"), std::string::npos) << result.err;
    }
    EXPECT_FALSE(fifo.fired());
    // Both outputs keep their kind; neither was replaced by a regular file.
    EXPECT_TRUE(std::filesystem::is_fifo(fifo.path()));
    EXPECT_TRUE(std::filesystem::is_directory(dir.file("folder")));
    EXPECT_EQ(namesIn(dir.path()), before) << "a file was left behind";
}

TEST(CliExportOutput, ALinkIsFollowedAndPermissionsAreKept)
{
    TempDir dir;
    const std::string input = dir.write("in.bin", std::string("ABCD"));
    const std::string real = dir.write("real.txt", std::string("old"));
    ASSERT_EQ(::chmod(real.c_str(), 0640), 0);
    const std::string link = dir.file("link.txt");
    // The target is relative, so it resolves against the link's own folder to real.txt.
    std::filesystem::create_symlink("real.txt", link);

    CliResult result = runCli({"export", "--format", "c", input, "-o", link});
    ASSERT_EQ(result.status, 0) << result.err;
    // The link is still a link, so the export went through it into real.txt; "ABCD" in C format is
    // the bytes 0x41 to 0x44.
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_NE(contents(real).find("0x41,0x42,0x43,0x44"), std::string::npos) << contents(real);
    EXPECT_EQ(modeOf(real), 0640u);

    // A new file has the permissions new files get.
    const mode_t old = ::umask(027);
    // Under umask 027 a file created with mode 0666 gets 0666 & ~027 = 0640, which is what the
    // check below expects.
    CliResult fresh = runCli({"export", "--format", "text", input, "-o", dir.file("new.txt")});
    ::umask(old);
    // The umask is restored above before this ASSERT, which would return early and leave it set
    // for later tests.
    ASSERT_EQ(fresh.status, 0) << fresh.err;
    EXPECT_EQ(modeOf(dir.file("new.txt")), 0640u);
    // Exactly these four names: no temporary file remains from either export.
    EXPECT_EQ(namesIn(dir.path()), (std::set<std::string>{"in.bin", "real.txt", "link.txt", "new.txt"}));
}

TEST(CliStructSave, ReplacesTheFileALinkNamesAndNeverAFifo)
{
    TempDir dir;
    const std::string header = dir.write("types.h", std::string("struct Point { int x; int y; };\n"));
    // The target starts empty; loading it directly afterwards shows that Point was saved into it
    // through the link.
    const std::string real = dir.write("real.dkst2", std::string());
    std::filesystem::create_symlink("real.dkst2", dir.file("link.dkst2"));
    CliResult saved = runCli({"struct", "--import", header, "--save", dir.file("link.dkst2")});
    ASSERT_EQ(saved.status, 0) << saved.err;
    EXPECT_TRUE(std::filesystem::is_symlink(dir.file("link.dkst2")));
    CliResult shown = runCli({"struct", "--load", real, "--show"});
    EXPECT_EQ(shown.status, 0) << shown.err;
    EXPECT_NE(shown.out.find("Point"), std::string::npos) << shown.out;

    FifoGuard fifo(dir.file("out.dkst2"));
    ASSERT_TRUE(fifo.made());
    CliResult refused = runCli({"struct", "--import", header, "--save", fifo.path()});
    // The struct command reports this refusal with status 1, where export uses 2.
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.err.find("cannot write " + fifo.path() + ": Is a FIFO (named pipe)"), std::string::npos)
        << refused.err;
    EXPECT_FALSE(fifo.fired());
    EXPECT_TRUE(std::filesystem::is_fifo(fifo.path()));
}

// An empty library holds no definitions, in either generation.
TEST(CliStructLoad, EmptyLibrariesOfBothGenerationsLoadNothing)
{
    TempDir dir;
    // Both extensions are tried, each on a zero-byte file.
    for (const char* name : {"empty.dkst", "empty.dkst2"}) {
        CliResult result = runCli({"struct", "--load", dir.write(name, std::string()), "--show"});
        EXPECT_EQ(result.status, 0) << name << ": " << result.err;
        // A successful load of an empty library prints nothing on either stream.
        EXPECT_EQ(result.out, "") << name;
        EXPECT_EQ(result.err, "") << name;
    }
}

TEST(CliEdit, AFolderIsNoScript)
{
    TempDir dir;
    const std::string file = dir.write("data.bin", std::string("AB"));
    // The script argument is the temporary folder itself, which must be refused with status 2 and
    // no output.
    CliResult result = runCli({"edit", file, "--script", dir.path(), "--print"});
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_NE(result.err.find("cannot read the script"), std::string::npos) << result.err;
}
