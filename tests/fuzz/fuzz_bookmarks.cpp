// libFuzzer target: bookmark files ("*.dkbm") and the recent list file.
// Whatever a reader takes from damaged bytes, writing it and reading that
// again must give exactly the same bookmarks and sets, and the store's own
// load and save of both files must agree with the plain readers.

// own
#include "bookmarks/bookmarkrecords.h"
#include "bookmarks/bookmarkstore.h"
#include "tests/fuzz/fuzzsupport.h"

// standard
#include <memory>
#include <string>
#include <vector>

namespace {

// Bytes the code page cannot read come in as U+FFFD, which the code page
// cannot hold either: it goes out as "?". Everything else comes back as read.
std::string asWritten(std::string text)
{
    const std::string replacement = "\xEF\xBF\xBD";
    for (size_t at = 0; (at = text.find(replacement, at)) != std::string::npos;)
        text.replace(at, replacement.size(), "?");
    return text;
}

std::vector<Bookmark> asWritten(std::vector<Bookmark> bookmarks)
{
    for (Bookmark& bookmark : bookmarks)
        bookmark.description = asWritten(bookmark.description);
    return bookmarks;
}

std::vector<Bookmark> plain(const BookmarkSet& set)
{
    std::vector<Bookmark> out;
    for (const auto& bookmark : set.bookmarks())
        out.push_back(*bookmark);
    return out;
}

void bookmarkFile(const uint8_t* data, size_t size)
{
    std::vector<Bookmark> read;
    bookmarkfile::readRecords(data, size, read);
    std::string written;
    for (const Bookmark& bookmark : read)
        bookmarkfile::appendRecord(written, bookmark);
    std::vector<Bookmark> again;
    FUZZ_CHECK(bookmarkfile::readRecords(reinterpret_cast<const uint8_t*>(written.data()), written.size(), again));
    FUZZ_CHECK(again == asWritten(read));

    // The store's import and export of a file take the same path.
    BookmarkStore store;
    const int window = 0;
    bool damaged = false;
    FUZZ_CHECK(store.ImportFile(&window, fuzzFile("in.dkbm", std::string_view(reinterpret_cast<const char*>(data), size)),
                                &damaged) == 1);
    const BookmarkSet* set = store.FindSet(&window);
    FUZZ_CHECK(set != nullptr && plain(*set) == read);
    const std::string exported = fuzzFolder() + "/out.dkbm";
    FUZZ_CHECK(store.ExportFile(&window, exported) == 1);
    FUZZ_CHECK(readWholeFile(exported) == written);
}

void recentList(const uint8_t* data, size_t size)
{
    std::vector<std::unique_ptr<BookmarkSet>> read;
    bookmarkfile::readRecentList(data, size, read);
    const std::string written = bookmarkfile::recentListImage(read);
    std::vector<std::unique_ptr<BookmarkSet>> again;
    bookmarkfile::readRecentList(reinterpret_cast<const uint8_t*>(written.data()), written.size(), again);
    FUZZ_CHECK(again.size() == read.size());
    for (size_t i = 0; i < read.size(); ++i) {
        FUZZ_CHECK(again[i]->name() == asWritten(read[i]->name()));
        FUZZ_CHECK(plain(*again[i]) == asWritten(plain(*read[i])));
    }

    // The store keeps the ten newest of what it loads and saves them back.
    BookmarkStore store;
    store.LoadRecent(fuzzFile("recent.dkbmlt", std::string_view(reinterpret_cast<const char*>(data), size)));
    FUZZ_CHECK(store.recent().size() <= BookmarkStore::kMaxRecent);
    const std::string saved = fuzzFolder() + "/saved.dkbmlt";
    if (!store.recent().empty()) {
        FUZZ_CHECK(store.SaveRecent(saved));
        BookmarkStore reloaded;
        reloaded.LoadRecent(saved);
        FUZZ_CHECK(reloaded.recent().size() == store.recent().size());
        for (size_t i = 0; i < store.recent().size(); ++i) {
            FUZZ_CHECK(reloaded.recent()[i]->name() == asWritten(store.recent()[i]->name()));
            FUZZ_CHECK(plain(*reloaded.recent()[i]) == asWritten(plain(*store.recent()[i])));
        }
    }
}

}  // namespace

// The first byte chooses the file kind.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    if ((data[0] & 1) == 0)
        bookmarkFile(data + 1, size - 1);
    else
        recentList(data + 1, size - 1);
    return 0;
}
