#pragma once
// FindResults: a window's find-all records. Find all makes one record per
// match, and a run of back-to-back matches (a repeated byte in a filled
// region) can hold millions of them; the records of a run are therefore kept
// as the run itself and made on demand. Memory and the cost of adding are
// proportional to the number of runs, not of matches.
//
// Records are numbered from 0 in ascending offset order and never overlap.
// Owned by its SearchEngine; written by find all's worker while the window
// is blocked, read on the UI thread otherwise.

// own
#include "search/findresult.h"

// standard
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <utility>
#include <vector>

class FindResults {
public:
    class const_iterator;

    explicit FindResults(SearchEngine* window = nullptr) : m_window(window) {}

    // count matches of matchLength bytes back to back from start, after
    // every record held so far.
    void addRun(int64_t start, int64_t matchLength, int64_t count);
    void clear();

    size_t size() const { return static_cast<size_t>(m_size); }
    bool empty() const { return m_size == 0; }
    // Record index (0 <= index < size()).
    FindResult operator[](size_t index) const;
    FindResult back() const { return (*this)[size() - 1]; }

    // The byte ranges (start, end) of the records that share a byte with
    // first..last, in order: O(log runs + ranges).
    void rangesIn(int64_t first, int64_t last, std::vector<std::pair<int64_t, int64_t>>& ranges) const;

    const_iterator begin() const;
    const_iterator end() const;

private:
    struct Run {
        int64_t start;
        int64_t matchLength;
        int64_t count;
        int64_t firstIndex;  // number of the run's first record
    };
    FindResult record(const Run& run, int64_t k) const;

    std::vector<Run> m_runs;
    int64_t m_size = 0;
    SearchEngine* m_window;
};

// Reads the records in order; each dereference makes a record.
class FindResults::const_iterator {
public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = FindResult;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = FindResult;

    const_iterator(const FindResults* results, size_t index) : m_results(results), m_index(index) {}
    FindResult operator*() const { return (*m_results)[m_index]; }
    const_iterator& operator++()
    {
        ++m_index;
        return *this;
    }
    bool operator==(const const_iterator& other) const { return m_index == other.m_index; }
    bool operator!=(const const_iterator& other) const { return m_index != other.m_index; }

private:
    const FindResults* m_results;
    size_t m_index;
};

inline FindResults::const_iterator FindResults::begin() const { return const_iterator(this, 0); }
inline FindResults::const_iterator FindResults::end() const { return const_iterator(this, size()); }
