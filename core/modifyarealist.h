#pragma once
// ModifyAreaList: the ranges of the document written by edits, which the view
// draws highlighted. Ranges are inclusive and sorted by start. Edits that
// write bytes leave them neither overlapping nor touching; a pure deletion
// may leave two ranges touching, which the next write that inserts a range
// among them joins. A snapshot is taken when typing starts and restored when
// the typed bytes become an edit record (which then adds its own range).
// An edit's change can be taken back exactly (changeSince, takeBack).
// Cost: O(ranges) per single add; a batch of changes given from the last
// offset to the first (replace all) costs O(ranges + changes) in all.

// standard
#include <cstddef>
#include <cstdint>
#include <vector>

struct ModifyArea {
    int64_t start = 0;
    int64_t end = 0;  // inclusive
    bool operator==(const ModifyArea&) const = default;
};

class ModifyAreaList {
public:
    // One edit: replaceCount bytes from start were replaced by the bytes
    // start..end; end -1 means nothing new was written (a pure deletion).
    struct Change {
        int64_t start = 0;
        int64_t end = -1;
        int64_t replaceCount = 0;
    };

    // Records one change. Ranges behind a change of length move with it.
    void add(int64_t start, int64_t end, int64_t replaceCount);
    // Records the changes in order, exactly as add() would one by one.
    // Linear in ranges + changes when the starts do not increase (each later
    // change lies before the earlier ones); any order stays correct.
    void addAll(const std::vector<Change>& changes);
    // What one edit did to the list, enough to take it back: from index at
    // on, count ranges took the place of replaced; the ranges behind them
    // moved by shift bytes. Holds only the ranges the edit touched (and any
    // it joined), not the list.
    struct Undo {
        size_t at = 0;
        size_t count = 0;
        int64_t shift = 0;
        std::vector<ModifyArea> replaced;
        bool mayTouch = false;
    };
    // The ranges an edit may change, kept before it: those from first - 1
    // to last + 1 (the edit's changes replace bytes between first and last,
    // offsets before the edit), or every range while a deletion may have
    // left two touching (the next write joins them wherever they are).
    struct Before {
        size_t at = 0;
        size_t total = 0;
        std::vector<ModifyArea> ranges;
        bool mayTouch = false;
    };
    Before before(int64_t first, int64_t last) const;
    // The change since before, the document having grown by shift bytes.
    // O(ranges kept).
    Undo changeSince(Before before, int64_t shift) const;
    // Puts the list back as it was before the change undo describes; the
    // list must be as the change left it. O(ranges behind the change).
    void takeBack(const Undo& undo);
    // Empties the list and its snapshot.
    void clear();
    void snapshot() { m_saved = m_areas; }
    void restore()
    {
        m_areas = m_saved;
        m_mayTouch = true;
    }
    const std::vector<ModifyArea>& areas() const { return m_areas; }
    // True when offset lies in a range. O(log ranges).
    bool contains(int64_t offset) const;

private:
    std::vector<ModifyArea> m_areas;
    std::vector<ModifyArea> m_saved;
    bool m_mayTouch = false;  // a deletion may have left two ranges touching
};
