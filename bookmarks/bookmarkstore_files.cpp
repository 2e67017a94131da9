// BookmarkStore: the recent list file and bookmark files.

// own
#include "bookmarks/bookmarkrecords.h"
#include "bookmarks/bookmarkstore.h"
#include "platform/file.h"
#include "platform/filesystem.h"
#include "platform/replacefile.h"

// standard
#include <algorithm>
#include <limits>
#include <new>

namespace {

// The whole file (at most its first limit bytes; *cut tells whether there
// was more), or false when it cannot be opened or read.
bool readWholeFile(const std::string& path, std::vector<uint8_t>& bytes,
                   int64_t limit = std::numeric_limits<int64_t>::max(), bool* cut = nullptr)
{
    platform::FileHandle file = platform::FileHandle::open(path, platform::Access::Read);
    if (!file.valid())
        return false;
    platform::FileStatus status;
    if (!file.status(status) || !status.isRegular)
        return false;
    int64_t size = file.size();
    if (size < 0)
        return false;
    if (cut != nullptr)
        *cut = size > limit;
    size = std::min(size, limit);
    try {
        bytes.resize(static_cast<size_t>(size));
    } catch (const std::bad_alloc&) {
        return false;
    }
    int64_t got = file.read(0, bytes.data(), size);
    if (got < 0)
        return false;
    bytes.resize(static_cast<size_t>(got));
    return true;
}

// Writes data to a new file beside path and renames it over path, so that a
// failed write never leaves a damaged file behind (a link is followed, a
// FIFO or device at path refused).
bool replaceFile(const std::string& path, const std::string& data)
{
    return platform::replaceFileContents(path, data);
}

}  // namespace

std::string BookmarkStore::defaultRecentPath()
{
    return platform::joinPath(platform::joinPath(platform::dataFolder(), "bookmark"), "default.dkbmlt");
}

void BookmarkStore::LoadRecent(const std::string& path)
{
    std::vector<uint8_t> bytes;
    if (!readWholeFile(path, bytes) || bytes.empty())
        return;
    bookmarkfile::readRecentList(bytes.data(), bytes.size(), m_recent);
    trimRecent();
}

bool BookmarkStore::SaveRecent(const std::string& path) const
{
    return replaceFile(path, bookmarkfile::recentListImage(m_recent));
}

void BookmarkStore::LoadRecent() { LoadRecent(defaultRecentPath()); }

bool BookmarkStore::SaveRecent() const
{
    // A fresh installation has no bookmark folder yet.
    std::string path = defaultRecentPath();
    platform::makeDirectories(platform::folderOf(path));
    return SaveRecent(path);
}

int BookmarkStore::ImportFile(BookmarkWindow window, const std::string& path, bool* damaged)
{
    std::vector<uint8_t> bytes;
    bool cut = false;
    if (!readWholeFile(path, bytes, kMaxImportBytes, &cut))
        return 0;
    std::vector<Bookmark> read;
    const bool whole = bookmarkfile::readRecords(bytes.data(), bytes.size(), read);
    if (damaged != nullptr)
        *damaged = cut || !whole;
    BookmarkSet& set = CreateSet(window);
    for (Bookmark& bookmark : read)
        set.add(std::move(bookmark));
    return 1;
}

int BookmarkStore::ExportFile(BookmarkWindow window, const std::string& path) const
{
    const BookmarkSet* set = FindSet(window);
    if (set == nullptr)
        return -1;
    std::string data;
    for (const auto& bookmark : set->bookmarks())
        bookmarkfile::appendRecord(data, *bookmark);
    return replaceFile(path, data) ? 1 : 0;
}
