// own
#include "bookmarks/bookmarkrecords.h"
#include "bookmarks/bookmarkstore.h"
#include "platform/filesystem.h"
#include "tests/support/tempdir.h"
#include "tests/support/testenvironment.h"

// third party
#include <gtest/gtest.h>

// standard
#include <string>
#include <vector>

namespace {

// A window handle is the address of one element of this array, so window(i) gives up to 20
// distinct, stable keys without real windows.
int g_windows[20];
BookmarkWindow window(int i) { return &g_windows[i]; }

// Lists the recent sets' names in store order; the tests below show the oldest first and the
// newest at the end.
std::vector<std::string> recentNames(const BookmarkStore& store)
{
    std::vector<std::string> names;
    for (const auto& set : store.recent())
        names.push_back(set->name());
    return names;
}

// Gives window i a set with one bookmark and then retires it under path, which moves the set into
// the recent list. Retiring an empty set adds nothing, so the bookmark is needed.
void closeWithBookmark(BookmarkStore& store, int i, const std::string& path, int64_t offset = 0)
{
    store.CreateSet(window(i)).add({"mark", offset, 1});
    store.Retire(window(i), path);
}

TEST(BookmarkStore, WindowSetsAreCreatedFoundAndRemoved)
{
    BookmarkStore store;
    EXPECT_EQ(store.FindSet(window(0)), nullptr);
    BookmarkSet& set = store.CreateSet(window(0));
    Bookmark* mark = set.add({"a", 1, 2});
    // CreateSet on a window that already has a set returns that same set rather than replacing it.
    EXPECT_EQ(&store.CreateSet(window(0)), &set);  // a second create keeps the set
    EXPECT_EQ(store.FindSet(window(0))->bookmarks().front().get(), mark);
    store.CreateSet(window(1));
    store.RemoveSet(window(0));
    EXPECT_EQ(store.FindSet(window(0)), nullptr);
    EXPECT_NE(store.FindSet(window(1)), nullptr);
}

TEST(BookmarkStore, RetireWithoutBookmarksAddsNothing)
{
    BookmarkStore store;
    store.CreateSet(window(0));
    store.Retire(window(0), "/a");
    EXPECT_TRUE(store.recent().empty());
    EXPECT_EQ(store.FindSet(window(0)), nullptr);
}

TEST(BookmarkStore, SamePathLeavesOneRecentSetTheLaterAtTheEnd)
{
    BookmarkStore store;
    closeWithBookmark(store, 0, "/data/File.bin", 1);
    closeWithBookmark(store, 1, "/other", 2);
    // "/DATA/file.BIN" matches "/data/File.bin" regardless of case, so the older set is removed
    // and the later one appended at the end, carrying offset 3.
    closeWithBookmark(store, 2, "/DATA/file.BIN", 3);
    EXPECT_EQ(recentNames(store), (std::vector<std::string>{"/other", "/DATA/file.BIN"}));
    EXPECT_EQ(store.recent().back()->at(0).offset, 3);
    EXPECT_EQ(store.FindSet(window(2)), nullptr);
}

TEST(BookmarkStore, EleventhRecentSetDropsTheOldest)
{
    BookmarkStore store;
    // After eleven retires only ten sets remain: "/f0" is dropped from the front and "/f10" is at
    // the back.
    for (int i = 0; i < 11; ++i)
        closeWithBookmark(store, i, "/f" + std::to_string(i));
    ASSERT_EQ(store.recent().size(), 10u);
    EXPECT_EQ(store.recent().front()->name(), "/f1");
    EXPECT_EQ(store.recent().back()->name(), "/f10");
}

TEST(BookmarkStore, ApplyingARecentSetAppendsCopiesAndKeepsTheSet)
{
    BookmarkStore store;
    closeWithBookmark(store, 0, "/a", 7);
    store.CreateSet(window(1)).add({"own", 1, 1});
    // applyRecent(0, ...) appends copies of recent set 0's bookmarks after the window's own
    // bookmark and returns pointers to those copies. The recent set keeps its single bookmark, and
    // an index past the list (5) returns nothing.
    std::vector<Bookmark*> added = store.applyRecent(0, window(1));
    ASSERT_EQ(added.size(), 1u);
    EXPECT_EQ(*added[0], (Bookmark{"mark", 7, 1}));
    EXPECT_EQ(store.FindSet(window(1))->size(), 2u);
    EXPECT_EQ(store.recent()[0]->size(), 1u);
    EXPECT_NE(added[0], store.recent()[0]->bookmarks()[0].get());
    EXPECT_TRUE(store.applyRecent(5, window(1)).empty());
}

// A file opened again gets copies of the set kept under its exact name only;
// closing it again replaces that set rather than adding a second.
TEST(BookmarkStore, RestoringARecentSetTakesTheOneOfThatNameOnly)
{
    BookmarkStore store;
    closeWithBookmark(store, 0, "/data/a.bin", 7);
    closeWithBookmark(store, 1, "/data/b.bin", 9);
    // Unlike Retire, restoreRecent needs the exact name: a case difference or a mere prefix finds
    // nothing.
    EXPECT_TRUE(store.restoreRecent(window(2), "/data/A.bin").empty());
    EXPECT_TRUE(store.restoreRecent(window(2), "/data/a").empty());
    std::vector<Bookmark*> restored = store.restoreRecent(window(3), "/data/a.bin");
    ASSERT_EQ(restored.size(), 1u);
    EXPECT_EQ(*restored[0], (Bookmark{"mark", 7, 1}));
    store.FindSet(window(3))->add({"new", 1, 1});
    // Retiring the restored window replaces the "/data/a.bin" set with its two bookmarks and moves
    // it to the end.
    store.Retire(window(3), "/data/a.bin");
    EXPECT_EQ(recentNames(store), (std::vector<std::string>{"/data/b.bin", "/data/a.bin"}));
    EXPECT_EQ(store.recent().back()->size(), 2u);
}

// Bookmarks the user removed after they came back stay removed; a window
// that never had them leaves the recent sets alone.
TEST(BookmarkStore, ARestoredWindowClosedEmptyDropsItsSet)
{
    BookmarkStore store;
    closeWithBookmark(store, 0, "/a", 1);
    closeWithBookmark(store, 1, "/b", 2);
    // Window 2 never restored "/a" and has no bookmarks, so retiring it under "/a" leaves the
    // recent sets and their order unchanged.
    store.CreateSet(window(2));
    store.Retire(window(2), "/a");
    EXPECT_EQ(recentNames(store), (std::vector<std::string>{"/a", "/b"}));

    ASSERT_EQ(store.restoreRecent(window(3), "/a").size(), 1u);
    // Clearing a restored window's set and retiring it removes the "/a" recent set altogether.
    store.FindSet(window(3))->clear();
    store.Retire(window(3), "/a");
    EXPECT_EQ(recentNames(store), (std::vector<std::string>{"/b"}));
}

TEST(BookmarkFiles, ExportAndImportRoundTrip)
{
    TempDir dir;
    BookmarkStore store;
    // Exporting from a window without a set returns -1. This differs from the 0 returned when the
    // file cannot be written (see 603).
    EXPECT_EQ(store.ExportFile(window(0), dir.file("none.dkbm")), -1);
    BookmarkSet& set = store.CreateSet(window(0));
    set.add({"开始", 0, 16});
    set.add({"", 0x123456789, 1});
    ASSERT_EQ(store.ExportFile(window(0), dir.file("set.dkbm")), 1);
    // "开始" takes 4 bytes in the code page plus the 37-byte record overhead; the empty-description
    // record is 37 bytes.
    EXPECT_EQ(TempDir::read(dir.file("set.dkbm")).size(), (4 + 37) + 37u);

    // Importing appends to the set, creating it when the window has none.
    ASSERT_EQ(store.ImportFile(window(1), dir.file("set.dkbm")), 1);
    // A second import appends the same two records again, giving four bookmarks in file order.
    ASSERT_EQ(store.ImportFile(window(1), dir.file("set.dkbm")), 1);
    BookmarkSet* imported = store.FindSet(window(1));
    ASSERT_NE(imported, nullptr);
    ASSERT_EQ(imported->size(), 4u);
    EXPECT_EQ(imported->at(0), (Bookmark{"开始", 0, 16}));
    EXPECT_EQ(imported->at(3), (Bookmark{"", 0x123456789, 1}));
}

TEST(BookmarkFiles, ImportAndExportFailures)
{
    TempDir dir;
    BookmarkStore store;
    // A failed import returns 0 and does not create a set for the window.
    EXPECT_EQ(store.ImportFile(window(0), dir.file("missing.dkbm")), 0);
    EXPECT_EQ(store.FindSet(window(0)), nullptr);
    EXPECT_EQ(store.ImportFile(window(0), dir.path()), 0);  // a folder
    store.CreateSet(window(0)).add({"a", 1, 1});
    EXPECT_EQ(store.ExportFile(window(0), dir.file("no-folder/set.dkbm")), 0);
}

TEST(BookmarkFiles, ExportReplacesAnExistingFile)
{
    TempDir dir;
    BookmarkStore store;
    store.CreateSet(window(0)).add({"a", 1, 1});
    std::string path = dir.write("kept.dkbm", std::string("old contents"));
    ASSERT_EQ(store.ExportFile(window(0), path), 1);
    // One record with the one-byte description "a" is 38 bytes, so the 12 bytes of old contents
    // were replaced, not appended to.
    EXPECT_EQ(TempDir::read(path).size(), 38u);
}

TEST(BookmarkFiles, TruncatedBookmarkFileImportsTheRecordsThatFit)
{
    TempDir dir;
    std::string image;
    bookmarkfile::appendRecord(image, {"one", 1, 1});
    bookmarkfile::appendRecord(image, {"two", 2, 2});
    // Removing 25 bytes takes the second record's 20 reserved bytes and 5 of its 16 number bytes.
    // Only "one" can be read, and the import still reports success.
    std::string path = dir.write("cut.dkbm", image.substr(0, image.size() - 25));
    BookmarkStore store;
    ASSERT_EQ(store.ImportFile(window(0), path), 1);
    EXPECT_EQ(store.FindSet(window(0))->size(), 1u);
}

TEST(BookmarkFiles, ImportSaysWhenTheFileWasDamaged)
{
    TempDir dir;
    std::string image;
    bookmarkfile::appendRecord(image, {"one", 1, 1});
    bookmarkfile::appendRecord(image, {"two", 2, 2});
    BookmarkStore store;
    bool damaged = true;
    ASSERT_EQ(store.ImportFile(window(0), dir.write("whole.dkbm", image), &damaged), 1);
    EXPECT_FALSE(damaged);
    // "one" takes 40 bytes, so the first 45 bytes hold it plus a fragment of "two". One record is
    // added, the set grows from 2 to 3, and damaged is set.
    ASSERT_EQ(store.ImportFile(window(0), dir.write("cut.dkbm", image.substr(0, 45)), &damaged), 1);
    EXPECT_TRUE(damaged);
    EXPECT_EQ(store.FindSet(window(0))->size(), 3u);
}

TEST(RecentListFile, SavedAndLoadedInTheDataFolder)
{
    // The default list lives in a bookmark folder under the test environment's home folder.
    const std::string path = BookmarkStore::defaultRecentPath();
    EXPECT_EQ(path, TestEnvironment::homeFolder() + "/bookmark/default.dkbmlt");
    {
        BookmarkStore store;
        closeWithBookmark(store, 0, "/a", 1);
        closeWithBookmark(store, 1, "/b", 2);
        // The inner store is destroyed here, so the second store sees only what was saved to the
        // file.
        ASSERT_TRUE(store.SaveRecent());  // creates the bookmark folder
    }
    BookmarkStore store;
    store.LoadRecent();
    EXPECT_EQ(recentNames(store), (std::vector<std::string>{"/a", "/b"}));
    EXPECT_EQ(store.recent()[1]->at(0), (Bookmark{"mark", 2, 1}));
    // The file sits outside any temporary folder, so it is removed to keep other tests from
    // loading it.
    platform::removeFile(path);
}

TEST(RecentListFile, MissingOrEmptyFileLeavesTheListEmptyAndLongListsKeepTheNewest)
{
    TempDir dir;
    BookmarkStore store;
    store.LoadRecent(dir.file("missing.dkbmlt"));
    store.LoadRecent(dir.write("empty.dkbmlt", std::string()));
    EXPECT_TRUE(store.recent().empty());

    std::vector<std::unique_ptr<BookmarkSet>> many;
    for (int i = 0; i < 12; ++i)
        many.push_back(std::make_unique<BookmarkSet>("/f" + std::to_string(i)));
    // Twelve empty sets are loaded, not dropped as an empty Retire would drop them, and only the
    // last ten are kept, so "/f2" comes first.
    store.LoadRecent(dir.write("many.dkbmlt", bookmarkfile::recentListImage(many)));
    ASSERT_EQ(store.recent().size(), 10u);
    EXPECT_EQ(store.recent().front()->name(), "/f2");
}

TEST(RecentListFile, SaveIntoAMissingFolderFailsQuietly)
{
    TempDir dir;
    BookmarkStore store;
    closeWithBookmark(store, 0, "/a");
    // A missing folder makes SaveRecent return false; it does not create the folder here.
    EXPECT_FALSE(store.SaveRecent(dir.file("missing/default.dkbmlt")));
}

}  // namespace
