// find-in-files and replace-in-files over trees with symbolic and hard
// links: the walk stays in its folder and takes each file once.

// own
#include "tests/cli/clirunner.h"
#include "tests/support/tempdir.h"

// third party
#include <gtest/gtest.h>

// standard
#include <filesystem>
#include <string>
#include <vector>

namespace {

std::string text(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

TEST(CliReplaceInFiles, ALinkUpTheTreeDoesNotLeadOutOfTheFolder)
{
    // up -> .. made the replace rewrite outside.txt, beside the folder.
    TempDir dir;
    std::filesystem::create_directories(dir.file("tree/sub"));
    const std::string outside = dir.write("outside.txt", std::string("abab"));
    const std::string inside = dir.write("tree/sub/in.txt", std::string("abab"));
    std::filesystem::create_directory_symlink("../..", dir.file("tree/sub/up"));
    std::filesystem::create_symlink(outside, dir.file("tree/link.txt"));
    const CliResult result = runCli({"replace-in-files", "--text", "ab", "--with-text", "ba", "--dir",
                                     dir.file("tree"), "--subfolders"});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, dir.file("tree/link.txt") + " skipped\n" + inside + " 2\n");
    EXPECT_EQ(text(TempDir::read(outside)), "abab");
    EXPECT_EQ(text(TempDir::read(inside)), "baba");
    EXPECT_TRUE(std::filesystem::is_symlink(dir.file("tree/link.txt")));
}

TEST(CliReplaceInFiles, AHardLinkedPairIsLeftTogetherAndNamed)
{
    // A new file under one name would part the pair: the other name would go
    // on showing the old contents. Both names are left as they are, each
    // named on stdout with the reason on stderr; nothing was replaced.
    TempDir dir;
    const std::string first = dir.write("a.txt", std::string("abab"));
    std::filesystem::create_hard_link(first, dir.file("b.txt"));
    const CliResult result =
        runCli({"replace-in-files", "--text", "ab", "--with-text", "ba", "--dir", dir.path()});
    EXPECT_EQ(result.status, 1) << result.err;
    EXPECT_EQ(result.out, first + " skipped\n" + dir.file("b.txt") + " skipped\n");
    EXPECT_NE(result.err.find("硬链接"), std::string::npos) << result.err;
    EXPECT_EQ(text(TempDir::read(first)), "abab");
    EXPECT_TRUE(std::filesystem::equivalent(first, dir.file("b.txt")));
}

TEST(CliFindInFiles, LinksFanningOutCostNothing)
{
    // Two links per level to the next made the walk exponential (34 s at 18
    // levels); now links to folders are not entered at all.
    TempDir dir;
    const int levels = 30;
    for (int level = 0; level <= levels; ++level)
        std::filesystem::create_directory(dir.file("l" + std::to_string(level)));
    for (int level = 0; level < levels; ++level) {
        const std::string next = "../l" + std::to_string(level + 1);
        std::filesystem::create_directory_symlink(next, dir.file("l" + std::to_string(level) + "/a"));
        std::filesystem::create_directory_symlink(next, dir.file("l" + std::to_string(level) + "/b"));
    }
    const std::string deep = dir.write("l" + std::to_string(levels) + "/deep.txt", std::string("xABx"));
    const CliResult result =
        runCli({"find-in-files", "--text", "AB", "--dir", dir.file("l0"), "--subfolders"});
    EXPECT_EQ(result.status, 1) << result.err;
    EXPECT_EQ(result.out, "");
    const CliResult top = runCli({"find-in-files", "--text", "AB", "--dir", dir.path(), "--subfolders"});
    EXPECT_EQ(top.status, 0) << top.err;
    EXPECT_EQ(top.out, deep + " 1 2\n");
}

// Without --filter every file is searched, names without a dot included;
// an empty filter means the same.
TEST(CliFindInFiles, TheDefaultFilterTakesNamesWithoutADot)
{
    TempDir dir;
    const std::string makefile = dir.write("Makefile", std::string("all: AB"));
    const std::string notes = dir.write("notes.txt", std::string("AB"));
    for (const std::vector<std::string>& filter : {std::vector<std::string>{}, std::vector<std::string>{"--filter", ""}}) {
        std::vector<std::string> args{"find-in-files", "--text", "AB", "--dir", dir.path()};
        args.insert(args.end(), filter.begin(), filter.end());
        const CliResult result = runCli(args);
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(result.out, makefile + " 5 6\n" + notes + " 0 1\n") << filter.size();
    }
}

}  // namespace
