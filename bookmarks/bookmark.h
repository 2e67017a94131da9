#pragma once
// Bookmark: a named range of a document's bytes. Plain record; a BookmarkSet
// owns its bookmarks and keeps their addresses stable, so the bookmark pane
// may hold pointers to them as row data.

// standard
#include <cstdint>
#include <string>

struct Bookmark {
    std::string description;  // free text, UTF-8 in memory
    int64_t offset = 0;       // first byte
    int64_t length = 0;       // number of bytes

    bool operator==(const Bookmark&) const = default;
};
