#pragma once
// ModifyAreaList: the ranges of the document written by edits, which the view
// draws highlighted. Ranges are inclusive, sorted by start, and never overlap
// or touch. A snapshot is taken when typing starts and restored when the
// typed bytes become an edit record (which then adds its own range).
// Cost: O(ranges) per add.

// standard
#include <cstdint>
#include <vector>

struct ModifyArea {
    int64_t start = 0;
    int64_t end = 0;  // inclusive
    bool operator==(const ModifyArea&) const = default;
};

class ModifyAreaList {
public:
    // Records that replaceCount bytes from start were replaced by the bytes
    // start..end; end -1 means nothing new was written (a pure deletion).
    // Ranges behind a change of length move with it.
    void add(int64_t start, int64_t end, int64_t replaceCount);
    // Empties the list and its snapshot.
    void clear();
    void snapshot() { m_saved = m_areas; }
    void restore() { m_areas = m_saved; }
    const std::vector<ModifyArea>& areas() const { return m_areas; }
    // True when offset lies in a range. O(log ranges).
    bool contains(int64_t offset) const;

private:
    void cutReplaced(int64_t start, int64_t replaceEnd, int64_t replaceCount);
    void makeRoom(int64_t start, int64_t count);
    void merge(int64_t start, int64_t end);

    std::vector<ModifyArea> m_areas;
    std::vector<ModifyArea> m_saved;
};
