// dravik-cli against hostile input: outputs that are inputs, backups aimed
// through planted links, refused values that must not pass as success,
// names that would break lines or code, pattern lists and trees that would
// multiply the work, and the small cases where a wrong answer looked right.

// own
#include "resources/stringtable.h"
#include "tests/cli/clirunner.h"
#include "tests/support/tempdir.h"

// third party
#include <gtest/gtest.h>

// system
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// standard
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

std::string text(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

// The standard output of a shell command (the reference tools: md5sum,
// stat, getfattr, getfacl).
std::string shellOutput(const std::string& command)
{
    std::string out;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        size_t n = 0;
        while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
            out.append(buffer, n);
        ::pclose(pipe);
    }
    return out;
}

std::string quoted(const std::string& path) { return "'" + path + "'"; }

// --- an output that is the input -----------------------------------------------

struct SameFileCase {
    const char* name;
    std::vector<std::string> args;  // IN is the input, OUT the output's name for it
    bool outIsLink;                 // OUT a symbolic link to IN, else a second name
};

class CliOutputOnInput : public ::testing::TestWithParam<SameFileCase> {};

TEST_P(CliOutputOnInput, IsRefusedAndTheInputKept)
{
    TempDir dir;
    const std::string contents = "AB" + std::string(8190, 'x');
    const std::string in = dir.write("in.bin", contents);
    const std::string out = dir.file("out.bin");
    if (GetParam().outIsLink)
        std::filesystem::create_symlink(in, out);
    else
        std::filesystem::create_hard_link(in, out);
    const std::string script = dir.write("s.txt", "caret 0\ntype 41\n");
    std::vector<std::string> args;
    for (const std::string& a : GetParam().args)
        args.push_back(a == "IN" ? in : a == "OUT" ? out : a == "SCRIPT" ? script : a);
    const CliResult result = runCli(args);
    EXPECT_EQ(result.status, 2) << result.err;
    EXPECT_EQ(result.out, "");
    EXPECT_NE(result.err.find("(the same file)"), std::string::npos) << result.err;
    EXPECT_EQ(text(TempDir::read(in)), contents);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CliOutputOnInput,
    ::testing::Values(
        SameFileCase{"ReplaceThroughLink", {"replace", "--hex", "41", "--with-hex", "42", "-o", "OUT", "IN"}, true},
        SameFileCase{"ReplaceSecondName", {"replace", "--hex", "41", "--with-hex", "42", "-o", "OUT", "IN"}, false},
        SameFileCase{"EditThroughLink", {"edit", "IN", "--script", "SCRIPT", "-o", "OUT"}, true},
        SameFileCase{"EditSecondName", {"edit", "IN", "--script", "SCRIPT", "-o", "OUT"}, false},
        SameFileCase{"ExportThroughLink", {"export", "--format", "text", "IN", "-o", "OUT"}, true},
        SameFileCase{"ExportSecondName", {"export", "--format", "c", "IN", "-o", "OUT"}, false}),
    [](const ::testing::TestParamInfo<SameFileCase>& info) { return std::string(info.param.name); });

// --- replace in files changes only what holds a match, and keeps what it replaces ---

// What stat and getfattr say of a file: identity and times, owner and mode,
// every extended attribute (the access control list among them).
struct FileFacts {
    std::string identity;    // inode, links, modification time
    std::string ownership;   // owner, group, mode
    std::string attributes;  // getfattr -d -m - (values as text)
    std::string acl;         // getfacl
};

FileFacts factsOf(const std::string& path)
{
    return {shellOutput("stat -c '%i %h %y' " + quoted(path)), shellOutput("stat -c '%U %G %a' " + quoted(path)),
            shellOutput("getfattr --absolute-names -d -m - " + quoted(path) + " | tail -n +2"),
            shellOutput("getfacl --absolute-names -p " + quoted(path) + " | tail -n +2")};
}

TEST(CliReplaceInFiles, TouchesOnlyFilesWithAMatchAndKeepsWhatTheyCarry)
{
    if (!shellOutput("for t in setfattr setfacl getfattr getfacl; do command -v $t >/dev/null || echo $t; done").empty())
        GTEST_SKIP() << "setfattr, setfacl, getfattr and getfacl are needed (packages attr and acl)";
    TempDir dir;
    const std::string none = dir.write("none.txt", std::string("nothing here"));
    const std::string linked = dir.write("linked.txt", std::string("abab"));
    const std::string second = dir.file("second.txt");
    std::filesystem::create_hard_link(linked, second);
    const std::string marked = dir.write("marked.txt", std::string("xxab"));
    ::chmod(marked.c_str(), 0640);
    ASSERT_EQ(std::system(("setfattr -n user.origin -v kept " + quoted(marked)).c_str()), 0);
    ASSERT_EQ(std::system(("setfacl -m u:nobody:rw " + quoted(marked)).c_str()), 0);
    const FileFacts noneBefore = factsOf(none);
    const FileFacts linkedBefore = factsOf(linked);
    const FileFacts markedBefore = factsOf(marked);
    ASSERT_NE(markedBefore.attributes.find("user.origin=\"kept\""), std::string::npos) << markedBefore.attributes;

    const CliResult result = runCli({"replace-in-files", "--text", "ab", "--with-text", "AB", "--dir", dir.path()});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, linked + " skipped\n" + marked + " 1\n" + second + " skipped\n");
    EXPECT_NE(result.err.find(formatStringId(msg::SkippedHardLinks, linked.c_str())), std::string::npos) << result.err;
    EXPECT_NE(result.err.find(formatStringId(msg::SkippedHardLinks, second.c_str())), std::string::npos) << result.err;

    // No match: not even opened for writing - the same inode and time.
    const FileFacts noneAfter = factsOf(none);
    EXPECT_EQ(noneAfter.identity, noneBefore.identity);
    // Two names: both still one file, with the contents it had.
    const FileFacts linkedAfter = factsOf(linked);
    EXPECT_EQ(linkedAfter.identity, linkedBefore.identity);
    EXPECT_EQ(factsOf(second).identity, linkedBefore.identity);
    EXPECT_EQ(text(TempDir::read(second)), "abab");
    // Replaced: a new file with the old one's owner, mode, attributes and list.
    const FileFacts markedAfter = factsOf(marked);
    EXPECT_EQ(text(TempDir::read(marked)), "xxAB");
    EXPECT_NE(markedAfter.identity, markedBefore.identity);
    EXPECT_EQ(markedAfter.ownership, markedBefore.ownership);
    EXPECT_EQ(markedAfter.attributes, markedBefore.attributes);
    EXPECT_EQ(markedAfter.acl, markedBefore.acl);
    EXPECT_NE(markedAfter.acl.find("user:nobody:rw-"), std::string::npos) << markedAfter.acl;
    // Nothing left behind beside them.
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"linked.txt", "marked.txt", "none.txt", "second.txt"}));
}

TEST(CliReplaceInFiles, HelpSaysWhatIsLeftAlone)
{
    const CliResult help = runCli({"replace-in-files", "--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("A file without a\nmatch is not opened for writing"), std::string::npos) << help.out;
    EXPECT_NE(help.out.find("A file with several names (hard links) is not replaced"), std::string::npos) << help.out;
    EXPECT_NE(help.out.find("access control lists and extended\nattributes"), std::string::npos) << help.out;
}

// --- a backup never goes through a link in its place ------------------------------

struct BackupCase {
    const char* name;
    std::vector<std::string> args;  // FILE is the document
    std::string script;             // stdin
};

class CliBackupLink : public ::testing::TestWithParam<BackupCase> {};

TEST_P(CliBackupLink, ReplacesTheLinkAndLeavesItsTargetAlone)
{
    for (const bool dangling : {false, true}) {
        SCOPED_TRACE(dangling ? "dangling link" : "link to a file");
        TempDir dir;
        const std::string file = dir.write("doc.bin", std::string("ABCD"));
        std::filesystem::create_directory(dir.file("elsewhere"));
        const std::string victim = dir.file("elsewhere/victim");
        if (!dangling)
            dir.write("elsewhere/victim", std::string("precious"));
        std::filesystem::create_symlink(victim, file + ".bak");
        std::vector<std::string> args;
        for (const std::string& a : GetParam().args)
            args.push_back(a == "FILE" ? file : a);
        const CliResult result = runCli(args, GetParam().script);
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_FALSE(std::filesystem::is_symlink(file + ".bak"));
        EXPECT_EQ(text(TempDir::read(file + ".bak")), "ABCD");
        if (dangling)
            EXPECT_FALSE(std::filesystem::exists(victim));
        else
            EXPECT_EQ(text(TempDir::read(victim)), "precious");
        EXPECT_EQ(text(TempDir::read(file)), "BBCD");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CliBackupLink,
    ::testing::Values(
        BackupCase{"Replace", {"replace", "--hex", "41", "--with-hex", "42", "--in-place", "--backup", "FILE"}, ""},
        BackupCase{"Edit", {"edit", "FILE", "--in-place", "--backup"}, "caret 0\ntype 42\n"}),
    [](const ::testing::TestParamInfo<BackupCase>& info) { return std::string(info.param.name); });

// --- refused edits of a disk document are refused with status 2 -------------------
// (the disk cases live with the other disk tests; an ordinary file's refusals in
// refusals_test.cpp)

// --- names that would break lines or code -------------------------------------------

TEST(CliNames, FileNamesWithControlCharactersArePrintedEscaped)
{
    TempDir dir;
    const std::string name = "a\nb\tc\x1b[2Jd\\e";
    dir.write(name, std::string("AB"));
    const CliResult found = runCli({"find-in-files", "--text", "AB", "--dir", dir.path()});
    EXPECT_EQ(found.status, 0) << found.err;
    EXPECT_EQ(found.out, dir.path() + "/a\\nb\\tc\\x1b[2Jd\\\\e 0 1\n");
    const CliResult replaced =
        runCli({"replace-in-files", "--text", "AB", "--with-text", "CD", "--dir", dir.path()});
    EXPECT_EQ(replaced.status, 0) << replaced.err;
    EXPECT_EQ(replaced.out, dir.path() + "/a\\nb\\tc\\x1b[2Jd\\\\e 1\n");
    EXPECT_EQ(text(TempDir::read(dir.file(name))), "CD");
}

// The banner names the exported file: a name holding line breaks stays
// inside its comment.
TEST(CliNames, AnExportPathCannotPutCodeIntoTheBanner)
{
    TempDir dir;
    const std::string in = dir.write("in\nint injected = 1;\n#.bin", std::string("AB"));
    const std::string out = dir.file("out.c");
    const CliResult result = runCli({"export", "--format", "c", in, "-o", out});
    ASSERT_EQ(result.status, 0) << result.err;
    const std::string source = text(TempDir::read(out));
    EXPECT_EQ(source.find("\nint injected"), std::string::npos) << source;
    EXPECT_NE(source.find("in\\nint injected = 1;\\n#.bin\r\n"), std::string::npos) << source;
    // What is left is one array the C compiler takes, when there is one.
    if (shellOutput("command -v cc").empty())
        GTEST_SKIP() << "no C compiler to check the export with";
    const std::string plain = dir.file("check.c");
    std::filesystem::copy_file(out, plain);
    EXPECT_EQ(std::system(("cc -fsyntax-only -D__int64=long " + quoted(plain) + " 2>&1").c_str()), 0);
}

struct NameCase {
    const char* name;
    const char* format;
    const char* arrayName;
    bool accepted;
};

class CliArrayName : public ::testing::TestWithParam<NameCase> {};

TEST_P(CliArrayName, OnlyAnIdentifierOfBothLanguagesIsTaken)
{
    TempDir dir;
    const std::string in = dir.write("in.bin", std::string("AB"));
    const CliResult result = runCli({"export", "--format", GetParam().format, "--name", GetParam().arrayName, in});
    if (GetParam().accepted) {
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_NE(result.out.find(std::string(GetParam().arrayName) + "["), std::string::npos) << result.out;
    } else {
        EXPECT_EQ(result.status, 2) << result.out;
        EXPECT_EQ(result.out, "");
        EXPECT_NE(result.err.find("--name must be an identifier"), std::string::npos) << result.err;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CliArrayName,
    ::testing::Values(NameCase{"Plain", "c", "Data_1", true}, NameCase{"Underscore", "java", "_data", true},
                      NameCase{"CodeInName", "c", "x[1]; int y", false},
                      NameCase{"LineBreak", "java", "a\nb", false}, NameCase{"LeadingDigit", "c", "1a", false},
                      NameCase{"CKeyword", "java", "int", false}, NameCase{"JavaKeyword", "c", "class", false},
                      NameCase{"Dollar", "java", "a$b", false}, NameCase{"Empty", "c", "", false}),
    [](const ::testing::TestParamInfo<NameCase>& info) { return std::string(info.param.name); });

// --- pattern lists and trees that would multiply the work --------------------------
// With each folder walked once per pattern that matches it, these take time
// doubling with each level (the first) or growing as the pattern count to
// the power of the depth (the second): they would not end in a test's time.

struct ExplodingCase {
    const char* name;
    int depth;
    int patterns;  // copies of "*" after "*.*"
};

class CliExplodingPatterns : public ::testing::TestWithParam<ExplodingCase> {};

TEST_P(CliExplodingPatterns, EveryFileOnceInOneWalk)
{
    TempDir dir;
    std::string folder = dir.path();
    std::string expected;
    for (int level = 0; level < GetParam().depth; ++level) {
        folder += "/d";
        std::filesystem::create_directory(folder);
    }
    // One file at the bottom, one at the top.
    dir.write("top.txt", std::string("AB"));
    const std::string bottom = folder + "/bottom.txt";
    {
        FILE* f = std::fopen(bottom.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fputs("xAB", f);
        std::fclose(f);
    }
    std::string filter = "*.*";
    for (int i = 0; i < GetParam().patterns; ++i)
        filter += ";*";
    const CliResult result =
        runCli({"find-in-files", "--text", "AB", "--dir", dir.path(), "--filter", filter, "--subfolders"});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, bottom + " 1 2\n" + dir.file("top.txt") + " 0 1\n");
}

INSTANTIATE_TEST_SUITE_P(Cases, CliExplodingPatterns,
                         ::testing::Values(ExplodingCase{"DeepTreeTwoPatterns", 40, 1},
                                           ExplodingCase{"ManyPatterns", 4, 3000}),
                         [](const ::testing::TestParamInfo<ExplodingCase>& info) { return std::string(info.param.name); });

// --- folders that are not walked are named ------------------------------------------

// A tree whose paths grow past PATH_MAX: made and removed relative to each
// folder, as no path call could reach its bottom.
class DeepTree {
public:
    DeepTree(const std::string& top, int levels, const std::string& name) : m_top(top), m_levels(levels), m_name(name)
    {
        int fd = ::open(top.c_str(), O_RDONLY | O_DIRECTORY);
        for (int i = 0; i < levels && fd >= 0; ++i) {
            ::mkdirat(fd, name.c_str(), 0755);
            const int next = ::openat(fd, name.c_str(), O_RDONLY | O_DIRECTORY);
            ::close(fd);
            fd = next;
        }
        if (fd >= 0) {
            const int file = ::openat(fd, "deep.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (file >= 0) {
                m_made = ::write(file, "AB", 2) == 2;
                ::close(file);
            }
            ::close(fd);
        }
    }
    ~DeepTree() { removeBelow(::open(m_top.c_str(), O_RDONLY | O_DIRECTORY), m_levels); }
    bool made() const { return m_made; }
    // What deep.txt holds now, read folder by folder.
    std::string deepContents() const
    {
        int fd = ::open(m_top.c_str(), O_RDONLY | O_DIRECTORY);
        for (int i = 0; i < m_levels && fd >= 0; ++i) {
            const int next = ::openat(fd, m_name.c_str(), O_RDONLY | O_DIRECTORY);
            ::close(fd);
            fd = next;
        }
        std::string contents;
        const int file = fd >= 0 ? ::openat(fd, "deep.txt", O_RDONLY) : -1;
        if (file >= 0) {
            char buffer[64];
            const ssize_t got = ::read(file, buffer, sizeof buffer);
            if (got > 0)
                contents.assign(buffer, static_cast<size_t>(got));
            ::close(file);
        }
        if (fd >= 0)
            ::close(fd);
        return contents;
    }

private:
    void removeBelow(int fd, int levels)
    {
        if (fd < 0)
            return;
        if (levels == 0) {
            ::unlinkat(fd, "deep.txt", 0);
        } else {
            removeBelow(::openat(fd, m_name.c_str(), O_RDONLY | O_DIRECTORY), levels - 1);
            ::unlinkat(fd, m_name.c_str(), AT_REMOVEDIR);
        }
        ::close(fd);
    }

    std::string m_top;
    int m_levels;
    std::string m_name;
    bool m_made = false;
};

// Deep trees are walked folder by folder from each open parent, so a file
// whose path is longer than the system takes is searched and replaced like
// any other, and named by its whole path.
TEST(CliFolders, AFolderPastThePathLimitIsWalked)
{
    TempDir dir;
    dir.write("top.txt", std::string("AB"));
    const std::string name(200, 'd');
    const DeepTree tree(dir.path(), 30, name);
    ASSERT_TRUE(tree.made());
    std::string deepPath = dir.path();
    for (int i = 0; i < 30; ++i)
        deepPath += "/" + name;
    deepPath += "/deep.txt";
    ASSERT_GT(deepPath.size(), 4096u);

    const CliResult found = runCli({"find-in-files", "--text", "AB", "--dir", dir.path(), "--subfolders"});
    EXPECT_EQ(found.status, 0) << found.err;
    EXPECT_NE(found.out.find(dir.file("top.txt") + " 0 1\n"), std::string::npos) << found.out;
    EXPECT_NE(found.out.find(deepPath + " 0 1\n"), std::string::npos);
    EXPECT_EQ(found.out.find(" error\n"), std::string::npos) << found.err;

    const CliResult replaced = runCli(
        {"replace-in-files", "--text", "AB", "--with-text", "CD", "--dir", dir.path(), "--subfolders"});
    EXPECT_EQ(replaced.status, 0) << replaced.err;
    EXPECT_NE(replaced.out.find(deepPath + " 1\n"), std::string::npos) << replaced.err;
    EXPECT_EQ(tree.deepContents(), "CD");
    EXPECT_EQ(text(TempDir::read(dir.file("top.txt"))), "CD");
}

// --- the small ones ------------------------------------------------------------------

TEST(CliChecksum, AnEmptyFileHasTheDigestsOfZeroBytes)
{
    TempDir dir;
    const std::string empty = dir.write("empty.bin", std::string());
    const std::string md5 = shellOutput("md5sum < " + quoted(empty)).substr(0, 32);
    const std::string sha1 = shellOutput("sha1sum < " + quoted(empty)).substr(0, 40);
    ASSERT_EQ(md5.size(), 32u);
    const CliResult result = runCli({"checksum", "-a", "md5,sha1,crc32", empty});
    EXPECT_EQ(result.status, 0) << result.err;
    const std::string out = result.out;
    // The letters' case is the pane's; the digits are md5sum's and sha1sum's.
    std::string lower = out;
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    EXPECT_NE(lower.find("md5  " + md5 + "\n"), std::string::npos) << out;
    EXPECT_NE(lower.find("sha1  " + sha1 + "\n"), std::string::npos) << out;
    EXPECT_NE(lower.find("crc32  00000000\n"), std::string::npos) << out;
    // An empty range of a file that is not empty gives the same.
    const std::string some = dir.write("some.bin", std::string("xyz"));
    const CliResult range = runCli({"checksum", "-a", "md5", "--offset", "1", "--length", "0", some});
    EXPECT_EQ(range.status, 0) << range.err;
    std::string rangeLower = range.out;
    for (char& c : rangeLower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    EXPECT_EQ(rangeLower, "md5  " + md5 + "\n");
}

TEST(CliFind, ValuesMayBeHexadecimal)
{
    TempDir dir;
    const std::string file = dir.write("f.bin", std::string("\x00\x10\x00\x00\x00\xFF\xFF", 7));
    struct Case {
        std::vector<std::string> value;
        int status;
        std::string out;
    };
    const std::vector<Case> cases = {
        {{"u32", "0x10"}, 0, "1 4\n"},
        {{"u32", "16"}, 0, "1 4\n"},
        {{"u16", "0XFFFF"}, 0, "5 6\n"},
        {{"i16", "-0x1"}, 0, "5 6\n"},
        {{"u8", "0x1FF"}, 2, ""},
        {{"u32", "0x"}, 2, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value[1]);
        const CliResult result = runCli({"find", "--value", c.value[0], c.value[1], "--all", file});
        EXPECT_EQ(result.status, c.status) << result.err;
        EXPECT_EQ(result.out, c.out);
        if (c.status == 2)
            EXPECT_NE(result.err.find("'" + c.value[1] + "'"), std::string::npos) << result.err;
    }
}

TEST(CliReplace, ASaveThatFailsPrintsNoCountAndTheReason)
{
    if (::geteuid() == 0) {
        // Root writes where the permission bits say no; a full folder does
        // not exist here: a folder in the output's place stands for a target
        // that cannot be written.
        TempDir dir;
        const std::string in = dir.write("in.bin", std::string("AB"));
        std::filesystem::create_directory(dir.file("out"));
        const CliResult result = runCli({"replace", "--hex", "41", "--with-hex", "42", "-o", dir.file("out"), in});
        EXPECT_NE(result.status, 0);
        EXPECT_EQ(result.out, "");
        return;
    }
    TempDir dir;
    std::filesystem::create_directory(dir.file("locked"));
    const std::string in = dir.write("locked/in.bin", std::string("AB"));
    ::chmod(dir.file("locked").c_str(), 0555);
    ::chmod(in.c_str(), 0444);
    const CliResult result =
        runCliInLocale({"replace", "--hex", "41", "--with-hex", "42", "--in-place", in}, CliLocale{"C", "", ""});
    ::chmod(dir.file("locked").c_str(), 0755);
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_NE(result.err.find("Permission denied"), std::string::npos) << result.err;
    EXPECT_EQ(result.err.find("Another program may have it open"), std::string::npos) << result.err;
    EXPECT_EQ(text(TempDir::read(in)), "AB");
}

}  // namespace
