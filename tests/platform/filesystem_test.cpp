// own
#include "platform/filesystem.h"
#include "platform/file.h"
#include "tests/support/tempdir.h"

// third party
#include <gtest/gtest.h>

// standard
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

using namespace platform;

TEST(FileSystem, RenameReplacesTargetAndCopyKeepsPermissions)
{
    TempDir dir;
    std::string a = dir.write("a.bin", std::string("new"));
    std::string b = dir.write("b.bin", std::string("old contents"));
    // a gets mode 0640 before the rename, so the later checks on c show that the mode travels
    // through both the rename and the copy.
    ASSERT_TRUE(setPermissions(a, 0640));
    ASSERT_TRUE(renameFile(a, b));
    EXPECT_FALSE(fileExists(a));
    EXPECT_EQ(TempDir::read(b), std::vector<uint8_t>({'n', 'e', 'w'}));

    std::string c = dir.file("c.bin");
    // The third argument is failIfExists; c does not exist yet, so passing true still copies.
    ASSERT_TRUE(copyFile(b, c, true));
    FileStatus status;
    ASSERT_TRUE(fileStatus(c, status));
    EXPECT_EQ(status.mode, 0640u);
    EXPECT_EQ(status.size, 3);
    EXPECT_TRUE(status.isRegular);

    // failIfExists refuses an existing target and leaves it alone.
    dir.write("d.bin", std::string("keep"));
    EXPECT_FALSE(copyFile(b, dir.file("d.bin"), true));
    EXPECT_EQ(lastError(), EEXIST);
    EXPECT_EQ(TempDir::read(dir.file("d.bin")).size(), 4u);
    // With failIfExists false the copy replaces d.bin, and its size drops from 4 bytes to the 3 of
    // b.
    EXPECT_TRUE(copyFile(b, dir.file("d.bin"), false));
    EXPECT_EQ(TempDir::read(dir.file("d.bin")).size(), 3u);
}

TEST(FileSystem, FailuresKeepTheErrorNumber)
{
    TempDir dir;
    // Remove, rename, status and copy each fail on a missing file and leave ENOENT for lastError
    // to return.
    EXPECT_FALSE(removeFile(dir.file("missing")));
    EXPECT_EQ(lastError(), ENOENT);
    EXPECT_FALSE(renameFile(dir.file("missing"), dir.file("x")));
    EXPECT_EQ(lastError(), ENOENT);
    FileStatus status;
    EXPECT_FALSE(fileStatus(dir.file("missing"), status));
    EXPECT_EQ(lastError(), ENOENT);
    EXPECT_FALSE(copyFile(dir.file("missing"), dir.file("y"), false));
    EXPECT_EQ(lastError(), ENOENT);
    EXPECT_FALSE(errorText(ENOENT).empty());
}

// The English reasons never depend on the messages' locale; the program's
// own refusals keep their texts.
TEST(FileSystem, ErrorTextInEnglishIsTheCLibrarysOwn)
{
    EXPECT_EQ(errorTextInEnglish(ENOENT), "No such file or directory");
    EXPECT_EQ(errorTextInEnglish(EACCES), "Permission denied");
    EXPECT_EQ(errorTextInEnglish(ErrorIsFifo), errorText(ErrorIsFifo));
    EXPECT_EQ(errorTextInEnglish(ErrorRemovedOrReplaced), errorText(ErrorRemovedOrReplaced));
}

TEST(FileSystem, TempFilesAreUniqueAndWritable)
{
    TempDir dir;
    std::string first, second;
    // createTempFile opens the file and writes its path into the last argument; two calls with the
    // same prefix get different names.
    FileHandle a = createTempFile(dir.path(), "~dvk", first);
    FileHandle b = createTempFile(dir.path(), "~dvk", second);
    ASSERT_TRUE(a.valid());
    ASSERT_TRUE(b.valid());
    EXPECT_NE(first, second);
    EXPECT_EQ(folderOf(first), dir.path());
    // rfind with start position 0 can only match at the beginning, so this checks that the name
    // starts with the prefix.
    EXPECT_EQ(fileNameOf(first).rfind("~dvk", 0), 0u);
    EXPECT_EQ(a.write(0, "xyz", 3), 3);
    EXPECT_EQ(a.size(), 3);

    std::string none;
    // When the folder does not exist, the handle is invalid and the path argument stays empty.
    FileHandle c = createTempFile(dir.file("no-such-folder"), "~dvk", none);
    EXPECT_FALSE(c.valid());
    EXPECT_TRUE(none.empty());
}

TEST(FileSystem, StatusRoundTripsThroughApplyStatus)
{
    TempDir dir;
    std::string a = dir.write("a", std::string("1"));
    std::string b = dir.write("b", std::string("2"));
    FileStatus status;
    ASSERT_TRUE(fileStatus(a, status));
    // Status is read from one file, changed, then applied to another; the modification time down
    // to nanoseconds and the mode must come back as set.
    status.modifiedSeconds = 1000000000;
    status.modifiedNanoseconds = 5;
    status.mode = 0600;
    ASSERT_TRUE(applyStatus(b, status));
    FileStatus after;
    ASSERT_TRUE(fileStatus(b, after));
    EXPECT_EQ(after.modifiedSeconds, 1000000000);
    EXPECT_EQ(after.modifiedNanoseconds, 5);
    EXPECT_EQ(after.mode, 0600u);
}

TEST(FileSystem, MakeDirectoriesAndFreeSpace)
{
    TempDir dir;
    std::string deep = joinPath(dir.path(), "a/b/c");
    EXPECT_TRUE(makeDirectories(deep));
    EXPECT_TRUE(isDirectory(deep));
    // A second call on folders that already exist still succeeds.
    EXPECT_TRUE(makeDirectories(deep));   // already there
    EXPECT_TRUE(flushDirectory(deep));
    EXPECT_GE(freeSpace(deep), 0);
    // freeSpace returns -1 for a missing path, while an existing folder gives 0 or more.
    EXPECT_EQ(freeSpace(dir.file("missing")), -1);
}

struct PathCase {
    const char* path;
    const char* folder;
    const char* name;
};

class PathParts : public ::testing::TestWithParam<PathCase> {};

TEST_P(PathParts, SplitsFolderAndName)
{
    EXPECT_EQ(folderOf(GetParam().path), GetParam().folder);
    EXPECT_EQ(fileNameOf(GetParam().path), GetParam().name);
}

// A bare name has the folder ".", a file at the root keeps "/" as its folder, and a trailing slash
// gives an empty name with the slash dropped from the folder.
INSTANTIATE_TEST_SUITE_P(Paths, PathParts,
                         ::testing::Values(PathCase{"/a/b/c.txt", "/a/b", "c.txt"},
                                           PathCase{"c.txt", ".", "c.txt"},
                                           PathCase{"/c.txt", "/", "c.txt"},
                                           PathCase{"a/", "a", ""}));

TEST(FileSystem, JoinAndAbsolutePaths)
{
    // joinPath does not double a slash already on the folder, and an empty folder yields the name
    // alone.
    EXPECT_EQ(joinPath("/a", "b"), "/a/b");
    EXPECT_EQ(joinPath("/a/", "b"), "/a/b");
    EXPECT_EQ(joinPath("", "b"), "b");
    EXPECT_EQ(absolutePath("/x/y"), "/x/y");
    // A relative path becomes absolute against some folder, so only the leading slash and the last
    // name are checked.
    EXPECT_EQ(absolutePath("y").front(), '/');
    EXPECT_EQ(fileNameOf(absolutePath("y")), "y");
}

struct WildcardCase {
    const char* pattern;
    const char* name;
    bool matches;
};

class Wildcards : public ::testing::TestWithParam<WildcardCase> {};

TEST_P(Wildcards, MatchLikeTheShell)
{
    EXPECT_EQ(wildcardMatch(GetParam().pattern, GetParam().name), GetParam().matches)
        << GetParam().pattern << " vs " << GetParam().name;
}

// "*.*" matches names without a dot, and letters match regardless of case. "?" takes exactly one
// character, an empty pattern matches nothing, and "**" acts as "*". The pattern must also reach
// the name's end, so "*a*b" misses "xxaxxbxxc".
INSTANTIATE_TEST_SUITE_P(
    Patterns, Wildcards,
    ::testing::Values(WildcardCase{"*.*", "noextension", true}, WildcardCase{"*.*", "a.b.c", true},
                      WildcardCase{"*", "", true}, WildcardCase{"*.txt", "notes.TXT", true},
                      WildcardCase{"*.txt", "notes.txt.bak", false}, WildcardCase{"a?c", "abc", true},
                      WildcardCase{"a?c", "ac", false}, WildcardCase{"*a*b*", "xxaxxbxx", true},
                      WildcardCase{"*a*b", "xxaxxbxxc", false}, WildcardCase{"data*.bin", "DATA01.bin", true},
                      WildcardCase{"", "x", false}, WildcardCase{"**x", "abx", true}));

TEST(FileSystem, ListsMatchingEntriesSorted)
{
    TempDir dir;
    dir.write("b.log", std::string("12"));
    dir.write("a.txt", std::string("1"));
    dir.write("c.TXT", std::string("123"));
    ASSERT_TRUE(makeDirectories(dir.file("sub.txt")));

    std::vector<DirEntry> entries;
    // *.txt also picks up c.TXT, since matching ignores case, and the folder sub.txt too; b.log is
    // left out.
    ASSERT_TRUE(listDirectory(dir.path(), "*.txt", entries));
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].name, "a.txt");
    EXPECT_EQ(entries[0].size, 1);
    EXPECT_EQ(entries[1].name, "c.TXT");
    EXPECT_EQ(entries[1].size, 3);
    EXPECT_EQ(entries[2].name, "sub.txt");
    EXPECT_TRUE(entries[2].isDirectory);

    // The same vector is passed again and holds 4 entries afterwards, not 3 + 4 = 7, so each
    // listing replaces what was there.
    ASSERT_TRUE(listDirectory(dir.path(), "*.*", entries));
    EXPECT_EQ(entries.size(), 4u);
    EXPECT_FALSE(listDirectory(dir.file("missing"), "*", entries));
    EXPECT_EQ(lastError(), ENOENT);
}

TEST(FileSystem, ListedLinksTellWhatTheyNameAndFilesTheirIdentity)
{
    TempDir dir;
    dir.write("a.txt", std::string("1"));
    ASSERT_TRUE(makeDirectories(dir.file("sub")));
    std::filesystem::create_hard_link(dir.file("a.txt"), dir.file("b.txt"));
    std::filesystem::create_symlink("a.txt", dir.file("c.txt"));
    std::filesystem::create_directory_symlink("sub", dir.file("d"));
    std::filesystem::create_symlink("missing", dir.file("e"));
    std::filesystem::create_symlink(".", dir.file("f"));

    std::vector<DirEntry> entries;
    ASSERT_TRUE(listDirectory(dir.path(), "*", entries));
    // The seven entries come in name order: a.txt, b.txt, c.txt, d, e, f, sub.
    ASSERT_EQ(entries.size(), 7u);
    const DirEntry& a = entries[0];
    EXPECT_TRUE(a.isRegular && !a.isLink && !a.isDirectory);
    EXPECT_NE(a.inode, 0u);
    // A hard link is the same file, so inode and device match; a symbolic link reports isLink
    // together with the kind and inode of what it names.
    EXPECT_EQ(entries[1].inode, a.inode);  // b.txt: the same file
    EXPECT_EQ(entries[1].device, a.device);
    EXPECT_TRUE(entries[2].isLink && entries[2].isRegular);  // c.txt
    EXPECT_EQ(entries[2].inode, a.inode);
    EXPECT_TRUE(entries[3].isLink && entries[3].isDirectory);  // d
    EXPECT_TRUE(entries[4].isLink && !entries[4].isRegular && !entries[4].isDirectory);  // e dangles
    // A dangling link is neither regular nor a folder, and its inode is 0.
    EXPECT_EQ(entries[4].inode, 0u);
    EXPECT_TRUE(entries[5].isLink && entries[5].isDirectory);  // f
    EXPECT_TRUE(entries[6].isDirectory && !entries[6].isLink);  // sub
}

TEST(FileSystem, ProgramFoldersFollowDravikHome)
{
    // The test main points DRAVIK_HOME at a temporary folder.
    std::string home = environment("DRAVIK_HOME");
    ASSERT_FALSE(home.empty());
    // With DRAVIK_HOME set, configuration and data both live directly in that folder.
    EXPECT_EQ(configFolder(), home);
    EXPECT_EQ(dataFolder(), home);
    EXPECT_TRUE(isDirectory(executableFolder()));

}

struct FolderCase {
    const char* home;
    const char* exe;
    bool exeWritable;
    const char* xdg;
    const char* user;
    const char* expected;
};

class ProgramFolders : public ::testing::TestWithParam<FolderCase> {};

TEST_P(ProgramFolders, PreferHomeThenPortableThenXdg)
{
    const FolderCase& c = GetParam();
    // The last argument is the folder under the user's home, used when no XDG folder is given, as
    // in /home/u/.config/dravik.
    EXPECT_EQ(detail::chooseProgramFolder(c.home, c.exe, c.exeWritable, c.xdg, c.user, ".config"), c.expected);
}

// The home folder wins if set. Otherwise the program's folder is used when it is writable and not
// a system one, then the XDG folder plus dravik, then the user's .config/dravik, else an empty
// result. /usrlocal/dravik counts as portable, so the system check is not a plain string prefix of
// /usr.
INSTANTIATE_TEST_SUITE_P(
    Choices, ProgramFolders,
    ::testing::Values(FolderCase{"/h", "/opt/dravik", true, "/x", "/home/u", "/h"},
                      FolderCase{"", "/opt/dravik", true, "/x", "/home/u", "/opt/dravik"},
                      FolderCase{"", "/usr/bin", false, "/x", "/home/u", "/x/dravik"},
                      FolderCase{"", "/usr/bin", false, "", "/home/u", "/home/u/.config/dravik"},
                      FolderCase{"", "/usr/bin", false, "", "", ""},
                      // A packaged program is never portable, even for root,
                      // who may write to the system's folders.
                      FolderCase{"", "/usr/bin", true, "/x", "/home/u", "/x/dravik"},
                      FolderCase{"", "/usr/local/bin", true, "", "/root", "/root/.config/dravik"},
                      FolderCase{"", "/bin", true, "/x", "/home/u", "/x/dravik"},
                      FolderCase{"", "/usr", true, "/x", "/home/u", "/x/dravik"},
                      FolderCase{"", "/usrlocal/dravik", true, "/x", "/home/u", "/usrlocal/dravik"}));
