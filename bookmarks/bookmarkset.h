#pragma once
// BookmarkSet: the bookmarks of one document window in insertion order, or a
// recent set named by a document's full path. Owns its bookmarks; their
// addresses stay valid until they are removed or the set is destroyed.
// Interface thread only.

// own
#include "bookmarks/bookmark.h"

// standard
#include <memory>
#include <string>
#include <vector>

class BookmarkSet {
public:
    explicit BookmarkSet(std::string name = std::string()) : m_name(std::move(name)) {}

    const std::string& name() const { return m_name; }
    void setName(const std::string& name) { m_name = name; }

    const std::vector<std::unique_ptr<Bookmark>>& bookmarks() const { return m_bookmarks; }
    size_t size() const { return m_bookmarks.size(); }
    bool empty() const { return m_bookmarks.empty(); }
    // The i-th bookmark (0 <= i < size()).
    Bookmark& at(size_t i) const { return *m_bookmarks[i]; }

    // Appends a bookmark; returns its stable address.
    Bookmark* add(Bookmark bookmark);
    // Appends a copy of every bookmark of other, in order; returns the copies.
    std::vector<Bookmark*> addCopiesOf(const BookmarkSet& other);
    // Removes and deletes the bookmark; false when it is not in this set.
    bool remove(const Bookmark* bookmark);
    void clear() { m_bookmarks.clear(); }

private:
    std::string m_name;
    std::vector<std::unique_ptr<Bookmark>> m_bookmarks;
};
