#pragma once
// ReplaceRunTable: the runs of one replace all, packed. A run is a stretch
// of matches back to back; the table keeps, per run, its start (a document
// offset before the replace) and the running totals of matches and of
// removed bytes in front of it, 24 bytes a run, so a million runs cost 24 MB
// and the position of any run after the replace is found in O(1) once its
// index is known (O(log runs) by binary search).
//
// Built once (on the replace job's worker) and never changed afterwards, so
// any thread may read it.

// standard
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <vector>

struct ReplaceRun {
    int64_t start = 0;
    int64_t end = 0;      // inclusive: one match
    int64_t factor = 1;   // matches back to back
};

class ReplaceRunTable {
public:
    // The runs, ascending and not overlapping (they may touch).
    void assign(const std::vector<ReplaceRun>& runs, size_t from = 0);

    size_t size() const { return m_starts.size(); }
    bool empty() const { return m_starts.empty(); }
    ReplaceRun operator[](size_t index) const;
    ReplaceRun front() const { return (*this)[0]; }
    // Matches in the runs before index (index may be size()).
    int64_t matchesBefore(size_t index) const { return m_matchesBefore[index]; }
    // Bytes the runs before index take out of the document.
    int64_t removedBefore(size_t index) const { return m_removedBefore[index]; }
    int64_t start(size_t index) const { return m_starts[index]; }
    int64_t totalMatches() const { return m_matchesBefore.empty() ? 0 : m_matchesBefore.back(); }
    // One past the last byte of the last run (before the replace).
    int64_t oldEnd() const;

    // Iterates the runs by value (the table holds no ReplaceRun records).
    class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = ReplaceRun;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = ReplaceRun;
        Iterator(const ReplaceRunTable* table, size_t index) : m_table(table), m_index(index) {}
        ReplaceRun operator*() const { return (*m_table)[m_index]; }
        Iterator& operator++()
        {
            ++m_index;
            return *this;
        }
        bool operator==(const Iterator& other) const { return m_index == other.m_index; }

    private:
        const ReplaceRunTable* m_table;
        size_t m_index;
    };
    Iterator begin() const { return Iterator(this, 0); }
    Iterator end() const { return Iterator(this, size()); }

private:
    std::vector<int64_t> m_starts;
    std::vector<int64_t> m_matchesBefore;  // size() + 1 entries
    std::vector<int64_t> m_removedBefore;  // size() + 1 entries
};
