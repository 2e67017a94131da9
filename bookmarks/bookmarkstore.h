#pragma once
// BookmarkStore: the bookmark sets of the open document windows (one per
// window, keyed by any stable identity of the window) and the list of recent
// sets (oldest first, at most 10), which survives restarts in the recent list
// file "bookmark/default.dkbmlt" under the data folder. The program's
// application-wide object owns one store; it loads the recent list once at
// start and saves it once at exit.
//
// Interface thread only. Operations cost O(sets) to find a window's set plus
// the bookmarks they copy, read or write.

// own
#include "bookmarks/bookmarkset.h"

// standard
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The identity of a document window (for example its address).
using BookmarkWindow = const void*;

class BookmarkStore {
public:
    static constexpr size_t kMaxRecent = 10;

    // Adds an empty set for a new document window (keeps an existing one).
    BookmarkSet& CreateSet(BookmarkWindow window);
    // The window's set, or null.
    BookmarkSet* FindSet(BookmarkWindow window) const;
    // Deletes the window's set and its bookmarks.
    void RemoveSet(BookmarkWindow window);
    // A window closes: when its set holds a bookmark, a copy named
    // documentPath becomes the newest recent set (a recent set of the same
    // name, compared without regard to ASCII case, is removed first; the
    // oldest goes when more than 10 remain). A window whose bookmarks were
    // restored from a recent set and that closes with none left removes that
    // set, so bookmarks the user deleted do not come back. The window's set
    // is deleted.
    void Retire(BookmarkWindow window, const std::string& documentPath);

    // Appends a copy of recent set index to the window's set (created when
    // missing); returns the copies, for the pane's rows. Empty when index is
    // outside the list.
    std::vector<Bookmark*> applyRecent(size_t index, BookmarkWindow window);

    // A document opens again: copies of the recent set named documentPath
    // (the same name exactly: names that differ in case are other files
    // here) are appended to the window's set, and the window remembers it
    // came from that set. Returns the copies; empty without such a set.
    std::vector<Bookmark*> restoreRecent(BookmarkWindow window, const std::string& documentPath);

    const std::vector<std::unique_ptr<BookmarkSet>>& recent() const { return m_recent; }

    // Reads the recent list file into the list (appending; the 10 newest are
    // kept). A missing, empty or unreadable file leaves the list as it is.
    void LoadRecent(const std::string& path);
    // Writes the recent list file, replacing it only once the new one is
    // complete. False when it could not be written (callers stay silent).
    bool SaveRecent(const std::string& path) const;
    // The same with the default file, creating its folder when missing.
    void LoadRecent();
    bool SaveRecent() const;
    static std::string defaultRecentPath();

    // Appends the bookmarks of a bookmark file to the window's set (created
    // when missing). 1 success, 0 the file cannot be opened. A damaged file
    // gives the bookmarks before the damage and sets *damaged (when given);
    // so does a file larger than kMaxImportBytes, whose records past that
    // size are not read.
    int ImportFile(BookmarkWindow window, const std::string& path, bool* damaged = nullptr);
    // The most of a bookmark file that is read: some two million bookmarks.
    static constexpr int64_t kMaxImportBytes = int64_t(64) << 20;
    // Writes the window's bookmarks to a bookmark file, replacing it.
    // 1 success, 0 the file cannot be created or written, -1 no set.
    int ExportFile(BookmarkWindow window, const std::string& path) const;

private:
    struct WindowSet {
        BookmarkWindow window;
        std::unique_ptr<BookmarkSet> set;
        std::string restoredFrom;  // the recent set restoreRecent copied, if any
    };
    void trimRecent();

    std::vector<WindowSet> m_windows;
    std::vector<std::unique_ptr<BookmarkSet>> m_recent;
};
