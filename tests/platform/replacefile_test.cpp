// Replacing a file through a new one renamed over it: links followed,
// anything but a regular file refused before a byte is written, permissions
// of new and replaced files, and a target that changed meanwhile.

// own
#include "platform/faultinjection.h"
#include "platform/filesystem.h"
#include "platform/replacefile.h"
#include "tests/support/fifoguard.h"
#include "tests/support/fileprobe.h"
#include "tests/support/tempdir.h"

// third party
#include <gtest/gtest.h>

// system
#include <sys/stat.h>
#include <unistd.h>

// standard
#include <cerrno>
#include <filesystem>
#include <set>
#include <string>

namespace {

bool isLink(const std::string& path)
{
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

// Sets the umask for one test and puts the old one back.
class UmaskScope {
public:
    explicit UmaskScope(mode_t mask) : m_old(::umask(mask)) {}
    ~UmaskScope() { ::umask(m_old); }

private:
    mode_t m_old;
};

}  // namespace

TEST(ReplaceFile, ALinkIsFollowedAndStaysALink)
{
    TempDir dir;
    const std::string real = dir.write("real.txt", std::string("old"));
    const std::string link = dir.file("link.txt");
    ASSERT_EQ(::symlink("real.txt", link.c_str()), 0);
    // A chain of two links, relative to the folder of each.
    ASSERT_EQ(::symlink("link.txt", dir.file("link2.txt").c_str()), 0);

    ASSERT_TRUE(platform::replaceFileContents(dir.file("link2.txt"), "new"));
    EXPECT_TRUE(isLink(link));
    EXPECT_TRUE(isLink(dir.file("link2.txt")));
    EXPECT_EQ(contents(real), "new");

    // A dangling link gets the file it names.
    ASSERT_EQ(::symlink("made.txt", dir.file("dangling").c_str()), 0);
    ASSERT_TRUE(platform::replaceFileContents(dir.file("dangling"), "made"));
    EXPECT_TRUE(isLink(dir.file("dangling")));
    EXPECT_EQ(contents(dir.file("made.txt")), "made");
}

TEST(ReplaceFile, WhatIsNoRegularFileIsRefusedBeforeAnythingIsWritten)
{
    TempDir dir;
    FifoGuard fifo(dir.file("pipe"));
    ASSERT_TRUE(fifo.made());
    ASSERT_TRUE(platform::makeDirectories(dir.file("folder")));
    ASSERT_EQ(::symlink("pipe", dir.file("link-to-pipe").c_str()), 0);
    const std::set<std::string> before = namesIn(dir.path());

    const struct {
        std::string path;
        int error;
    } cases[] = {{fifo.path(), platform::ErrorIsFifo},
                 {dir.file("folder"), EISDIR},
                 {dir.file("link-to-pipe"), platform::ErrorIsFifo}};
    for (const auto& c : cases) {
        platform::FileReplacer replacer;
        EXPECT_FALSE(replacer.begin(c.path)) << c.path;
        EXPECT_EQ(replacer.lastError(), c.error) << c.path;
        EXPECT_FALSE(platform::replaceFileContents(c.path, "data"));
        EXPECT_EQ(platform::lastError(), c.error);
    }
    // Still a FIFO, a folder and a link; no file left beside them.
    struct stat st {};
    ASSERT_EQ(::lstat(fifo.path().c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    EXPECT_TRUE(platform::isDirectory(dir.file("folder")));
    EXPECT_TRUE(isLink(dir.file("link-to-pipe")));
    EXPECT_EQ(namesIn(dir.path()), before);
    EXPECT_FALSE(fifo.fired());
}

TEST(ReplaceFile, NewFilesFollowTheUmaskReplacedOnesKeepTheirMode)
{
    TempDir dir;
    {
        UmaskScope mask(022);
        ASSERT_TRUE(platform::replaceFileContents(dir.file("new-022"), "x"));
        EXPECT_EQ(modeOf(dir.file("new-022")), 0644u);
    }
    {
        UmaskScope mask(027);
        ASSERT_TRUE(platform::replaceFileContents(dir.file("new-027"), "x"));
        EXPECT_EQ(modeOf(dir.file("new-027")), 0640u);
    }
    const std::string kept = dir.write("kept", std::string("old"));
    ASSERT_EQ(::chmod(kept.c_str(), 0604), 0);
    ASSERT_TRUE(platform::replaceFileContents(kept, "new"));
    EXPECT_EQ(modeOf(kept), 0604u);
    EXPECT_EQ(contents(kept), "new");
}

TEST(ReplaceFile, AFailedWriteLeavesTheTargetAndNoLeftover)
{
    TempDir dir;
    const std::string target = dir.write("target", std::string("old"));
    const std::set<std::string> before = namesIn(dir.path());
    {
        platform::faults::Scope fail(platform::faults::Call::Write, 1, ENOSPC);
        EXPECT_FALSE(platform::replaceFileContents(target, "new contents"));
        EXPECT_EQ(platform::lastError(), ENOSPC);
    }
    {
        platform::faults::Scope fail(platform::faults::Call::Rename, 1, EACCES);
        EXPECT_FALSE(platform::replaceFileContents(target, "new contents"));
    }
    EXPECT_EQ(contents(target), "old");
    EXPECT_EQ(namesIn(dir.path()), before);
}

TEST(ReplaceFile, ATargetThatNoLongerNamesTheFileWrittenIsReported)
{
    TempDir dir;
    // The file written is one, the file renamed over the target another, as
    // when another program swaps files in the folder at the wrong moment.
    const std::string written = dir.write("written", std::string("ours"));
    const std::string other = dir.write("other", std::string("theirs"));
    platform::FileHandle handle = platform::FileHandle::open(written, platform::Access::Read);
    ASSERT_TRUE(handle.valid());
    EXPECT_EQ(platform::moveOver(handle, other, dir.file("target")), platform::MoveResult::Lost);
    EXPECT_EQ(platform::lastError(), platform::ErrorRemovedOrReplaced);

    platform::FileHandle same = platform::FileHandle::open(written, platform::Access::Read);
    EXPECT_EQ(platform::moveOver(same, written, dir.file("target")), platform::MoveResult::Moved);
    EXPECT_EQ(contents(dir.file("target")), "ours");
}

TEST(ReplaceFile, ATargetThatBecameAFifoMeanwhileIsNotReplaced)
{
    TempDir dir;
    platform::FileReplacer replacer;
    ASSERT_TRUE(replacer.begin(dir.file("out")));
    ASSERT_TRUE(replacer.write("data", 4));
    FifoGuard fifo(dir.file("out"));
    ASSERT_TRUE(fifo.made());
    EXPECT_FALSE(replacer.commit());
    EXPECT_EQ(replacer.lastError(), platform::ErrorIsFifo);
    replacer.discard();
    struct stat st {};
    ASSERT_EQ(::lstat(fifo.path().c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    EXPECT_EQ(namesIn(dir.path()), std::set<std::string>{"out"});
}
