// The bookmark file and the recent list file, each written over an older
// one, killed with SIGKILL at drawn moments of the write's file calls and
// failed at each of them in turn: the file is afterwards complete old or
// complete new, a failure is reported to the caller (the pane, which tells
// the user; the recent list is saved silently at exit), and only a killed
// write leaves its own temporary file beside it.

// own
#include "bookmarks/bookmarkrecords.h"
#include "bookmarks/bookmarkstore.h"
#include "tests/support/killpoints.h"

// third party
#include <gtest/gtest.h>

// standard
#include <cerrno>
#include <string>

namespace {

const int kWindow = 0;

// Enough bookmarks for a file of some hundred kilobytes.
struct StoreUnderTest {
    killtest::ScratchDir dir;
    BookmarkStore store;

    StoreUnderTest()
    {
        BookmarkSet& set = store.CreateSet(&kWindow);
        for (int i = 0; i < 5000; ++i)
            set.add(Bookmark{"bookmark " + std::to_string(i) + " 书签", i * 16, i % 7 + 1});
    }
    std::string recordsOf(const BookmarkSet& set) const
    {
        std::string bytes;
        for (const auto& bookmark : set.bookmarks())
            bookmarkfile::appendRecord(bytes, *bookmark);
        return bytes;
    }
};

killtest::WriteUnderTest bookmarkFile(StoreUnderTest& test)
{
    killtest::WriteUnderTest write;
    write.folder = test.dir.path();
    write.target = "marks.dkbm";
    write.oldBytes = test.recordsOf([] {
        BookmarkSet older;
        older.add(Bookmark{"older", 1, 2});
        return older;
    }());
    write.newBytes = test.recordsOf(*test.store.FindSet(&kWindow));
    write.leftoverPrefix = ".marks.dkbm-";
    write.write = [&test, path = write.targetPath()] { return test.store.ExportFile(&kWindow, path) == 1; };
    return write;
}

killtest::WriteUnderTest recentList(StoreUnderTest& test)
{
    // The window's set becomes the newest recent set when its window closes.
    test.store.Retire(&kWindow, "/data/firmware.bin");
    killtest::WriteUnderTest write;
    write.folder = test.dir.path();
    write.target = "default.dkbmlt";
    std::vector<std::unique_ptr<BookmarkSet>> older;
    older.push_back(std::make_unique<BookmarkSet>("/data/older.bin"));
    older.back()->add(Bookmark{"older", 1, 2});
    write.oldBytes = bookmarkfile::recentListImage(older);
    write.newBytes = bookmarkfile::recentListImage(test.store.recent());
    write.leftoverPrefix = ".default.dkbmlt-";
    write.write = [&test, path = write.targetPath()] { return test.store.SaveRecent(path); };
    return write;
}

}  // namespace

TEST(BookmarkFileKill, KilledExportLeavesTheOldOrTheNewFile)
{
    StoreUnderTest test;
    killtest::expectKillsLeaveOldOrNew(bookmarkFile(test), 60, "BookmarkFileKill");
}

TEST(BookmarkFileKill, KilledRecentListSaveLeavesTheOldOrTheNewList)
{
    StoreUnderTest test;
    killtest::expectKillsLeaveOldOrNew(recentList(test), 60, "RecentListKill");
}

TEST(BookmarkFileKill, EveryFailedCallLeavesTheOldFileAndFails)
{
    StoreUnderTest test;
    killtest::expectFaultsLeaveOld(bookmarkFile(test), ENOSPC);
    StoreUnderTest other;
    killtest::expectFaultsLeaveOld(recentList(other), EIO);
}
