// own
#include "bookmarks/bookmarkset.h"

// standard
#include <algorithm>

// The set keeps its own heap copy of the bookmark, so the returned address stays valid when later
// appends reallocate m_bookmarks.
Bookmark* BookmarkSet::add(Bookmark bookmark)
{
    m_bookmarks.push_back(std::make_unique<Bookmark>(std::move(bookmark)));
    return m_bookmarks.back().get();
}

std::vector<Bookmark*> BookmarkSet::addCopiesOf(const BookmarkSet& other)
{
    // Copy first: other may be this set.
    std::vector<Bookmark> copies;
    copies.reserve(other.size());
    for (const auto& bookmark : other.bookmarks())
        copies.push_back(*bookmark);
    std::vector<Bookmark*> added;
    added.reserve(copies.size());
    for (Bookmark& copy : copies)
        added.push_back(add(std::move(copy)));
    return added;
}

// Matches by address, not by value, so of two equal bookmarks only the given one goes; after erase
// that pointer no longer points at a live bookmark.
bool BookmarkSet::remove(const Bookmark* bookmark)
{
    auto it = std::find_if(m_bookmarks.begin(), m_bookmarks.end(),
                           [bookmark](const std::unique_ptr<Bookmark>& held) { return held.get() == bookmark; });
    if (it == m_bookmarks.end())
        return false;
    m_bookmarks.erase(it);
    return true;
}
