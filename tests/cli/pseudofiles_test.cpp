// Pseudo-files (/proc, /sys) make their content as they are read; their
// status shows 0 bytes (/proc) or a bound of 4096 (/sys). Every command reads
// one to its end, the same way: what a command prints for the pseudo-file is
// what it prints for a regular file holding the content cat reads from it. A
// pseudo-file whose reading fails fails the command with the message the
// program shows for a file it cannot read.

// own
#include "tests/cli/clirunner.h"
#include "tests/support/tempdir.h"

// third party
#include <gtest/gtest.h>

// standard
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The content as cat reads it, to its end.
std::string catOf(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// A command's arguments with FILE standing for the file it reads.
using Command = std::vector<std::string>;

std::vector<std::string> withFile(const Command& command, const std::string& file)
{
    std::vector<std::string> args;
    for (const std::string& arg : command)
        args.push_back(arg == "FILE" ? file : arg);
    return args;
}

// Pseudo-files whose content stays the same from one reading to the next.
std::vector<std::string> stablePseudoFiles()
{
    std::vector<std::string> files;
    for (const char* path : {"/proc/version", "/proc/sys/kernel/ostype", "/sys/devices/system/cpu/online"}) {
        if (std::filesystem::exists(path) && !catOf(path).empty())
            files.emplace_back(path);
    }
    return files;
}

}  // namespace

TEST(CliPseudoFiles, EveryCommandReadsThemToTheEndAsAFileOfTheirContent)
{
    const std::vector<std::string> pseudo = stablePseudoFiles();
    if (pseudo.empty())
        GTEST_SKIP() << "no /proc or /sys here";
    const std::vector<Command> commands = {
        {"info", "FILE"},
        {"find", "--text", "n", "--all", "FILE"},
        {"find", "--text", "n", "FILE"},
        {"checksum", "-a", "md5,crc32", "FILE"},
        {"stats", "FILE"},
        {"export", "--format", "text", "FILE"},
    };
    for (const std::string& file : pseudo) {
        SCOPED_TRACE(file);
        TempDir dir;
        const std::string copy = dir.write("copy.bin", catOf(file));
        for (const Command& command : commands) {
            SCOPED_TRACE(command[0] + " " + command[1]);
            const CliResult ofPseudo = runCli(withFile(command, file));
            const CliResult ofCopy = runCli(withFile(command, copy));
            EXPECT_EQ(ofPseudo.status, ofCopy.status) << ofPseudo.err;
            // An export names its source; everything else is the same.
            if (command[0] == "export") {
                const size_t pseudoBody = ofPseudo.out.find("\n00000000");
                const size_t copyBody = ofCopy.out.find("\n00000000");
                ASSERT_NE(copyBody, std::string::npos) << ofCopy.out;
                ASSERT_NE(pseudoBody, std::string::npos) << ofPseudo.out;
                EXPECT_EQ(ofPseudo.out.substr(pseudoBody), ofCopy.out.substr(copyBody));
            } else {
                EXPECT_EQ(ofPseudo.out, ofCopy.out);
            }
        }
        // Compared with its content, it differs nowhere.
        const CliResult compared = runCli({"compare", file, copy});
        EXPECT_EQ(compared.status, 0) << compared.err;
        EXPECT_EQ(compared.out, "0\n");
    }
}

TEST(CliPseudoFiles, FindInFilesReadsThemAsFindDoes)
{
    if (catOf("/proc/sys/kernel/ostype") != "Linux\n")
        GTEST_SKIP() << "no /proc/sys/kernel/ostype here";
    const CliResult found =
        runCli({"find-in-files", "--text", "inu", "--dir", "/proc/sys/kernel", "--filter", "ostype"});
    EXPECT_EQ(found.status, 0) << found.err;
    EXPECT_NE(found.out.find("/proc/sys/kernel/ostype"), std::string::npos) << found.out;
    const CliResult single = runCli({"find", "--text", "inu", "--all", "/proc/sys/kernel/ostype"});
    EXPECT_EQ(single.out, "1 3\n");
}

TEST(CliPseudoFiles, OneThatCannotBeReadFailsWithTheProgramsMessage)
{
    // Reading the process's own memory from offset 0 fails: nothing is
    // mapped there.
    const std::string file = "/proc/self/mem";
    if (!std::filesystem::exists(file))
        GTEST_SKIP() << "no /proc here";
    const std::vector<Command> commands = {
        {"info", "FILE"},
        {"find", "--text", "x", "--all", "FILE"},
        {"checksum", "-a", "md5", "FILE"},
        {"stats", "FILE"},
        {"export", "--format", "text", "FILE"},
    };
    for (const Command& command : commands) {
        SCOPED_TRACE(command[0]);
        const CliResult result = runCli(withFile(command, file));
        EXPECT_EQ(result.status, 1) << result.out;
        EXPECT_EQ(result.out, "");
        EXPECT_NE(result.err.find("无法打开文件'/proc/self/mem'"), std::string::npos) << result.err;
    }
}
