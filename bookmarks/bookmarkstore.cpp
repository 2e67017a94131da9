// own
#include "bookmarks/bookmarkstore.h"

// standard
#include <algorithm>
#include <cctype>

namespace {

// Sizes must match, then each byte pair is compared after std::tolower on the unsigned char, so
// only single-byte case differences are ignored.
bool sameIgnoringCase(const std::string& a, const std::string& b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

// Returns the window's existing set when there is one, so callers may use this just to get a set;
// a new set has no name.
BookmarkSet& BookmarkStore::CreateSet(BookmarkWindow window)
{
    if (BookmarkSet* existing = FindSet(window))
        return *existing;
    m_windows.push_back({window, std::make_unique<BookmarkSet>()});
    return *m_windows.back().set;
}

BookmarkSet* BookmarkStore::FindSet(BookmarkWindow window) const
{
    for (const WindowSet& entry : m_windows) {
        if (entry.window == window)
            return entry.set.get();
    }
    return nullptr;
}

void BookmarkStore::RemoveSet(BookmarkWindow window)
{
    std::erase_if(m_windows, [window](const WindowSet& entry) { return entry.window == window; });
}

// The empty check comes first: a restored window closing empty drops its source recent set by
// exact name. A nonempty set replaces any recent set of that name (case ignored), is appended as
// newest and the list trimmed. RemoveSet runs in every case.
void BookmarkStore::Retire(BookmarkWindow window, const std::string& documentPath)
{
    auto entry = std::find_if(m_windows.begin(), m_windows.end(),
                              [window](const WindowSet& held) { return held.window == window; });
    BookmarkSet* set = entry != m_windows.end() ? entry->set.get() : nullptr;
    if (set != nullptr && set->empty() && !entry->restoredFrom.empty()) {
        const std::string& restored = entry->restoredFrom;
        std::erase_if(m_recent, [&restored](const std::unique_ptr<BookmarkSet>& held) { return held->name() == restored; });
    }
    if (set != nullptr && !set->empty()) {
        std::erase_if(m_recent, [&documentPath](const std::unique_ptr<BookmarkSet>& held) {
            return sameIgnoringCase(held->name(), documentPath);
        });
        auto copy = std::make_unique<BookmarkSet>(documentPath);
        copy->addCopiesOf(*set);
        m_recent.push_back(std::move(copy));
        trimRecent();
    }
    RemoveSet(window);
}

// Index 0 is the oldest recent set, since new sets are appended at the end.
std::vector<Bookmark*> BookmarkStore::applyRecent(size_t index, BookmarkWindow window)
{
    if (index >= m_recent.size())
        return {};
    return CreateSet(window).addCopiesOf(*m_recent[index]);
}

std::vector<Bookmark*> BookmarkStore::restoreRecent(BookmarkWindow window, const std::string& documentPath)
{
    // The newest set of that name, should a file hold two.
    for (auto held = m_recent.rbegin(); held != m_recent.rend(); ++held) {
        if ((*held)->name() != documentPath)
            continue;
        std::vector<Bookmark*> copies = CreateSet(window).addCopiesOf(**held);
        // Records the source so Retire can drop that recent set if the window later closes with no
        // bookmarks.
        for (WindowSet& entry : m_windows)
            if (entry.window == window)
                entry.restoredFrom = documentPath;
        return copies;
    }
    return {};
}

// Keeps the newest kMaxRecent, which sit at the end; with 13 sets the first 3 are erased.
void BookmarkStore::trimRecent()
{
    if (m_recent.size() > kMaxRecent)
        m_recent.erase(m_recent.begin(), m_recent.end() - static_cast<std::ptrdiff_t>(kMaxRecent));
}
