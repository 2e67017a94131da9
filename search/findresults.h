#pragma once
// FindResults: a window's find-all records. Find all makes one record per
// match, and a find can meet tens of millions of them; the records are
// therefore kept as runs of back-to-back matches (a repeated byte in a filled
// region is one run however long), packed into chunks of up to 256 runs in a
// variable-length code: a run costs about three bytes, whatever its count.
// Records are made on demand.
//
// Records are numbered from 0 in ascending offset order and never overlap.
// Owned by its SearchEngine; find all's worker adds to it while the results
// pane reads the records it draws on the UI thread, so every call takes the
// object's lock.
// Costs: addRun O(1); a record by number O(log chunks + 256); rangesIn
// O(log chunks + 256 + ranges); dropTouching O(chunks) when anything goes.

// own
#include "search/findresult.h"

// standard
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <mutex>
#include <utility>
#include <vector>

class FindResults {
public:
    class const_iterator;

    explicit FindResults(SearchEngine* window = nullptr) : m_window(window) {}
    // A copy of other's records (the results pane keeps one of records freed
    // while it lists them).
    FindResults(const FindResults& other);
    FindResults& operator=(const FindResults&) = delete;

    // count matches of matchLength bytes back to back from start, after
    // every record held so far.
    void addRun(int64_t start, int64_t matchLength, int64_t count);
    void clear();
    // Drops the records that share a byte with first..last (last -1: up to
    // the end); the records after them are numbered down. Returns how many went.
    int64_t dropTouching(int64_t first, int64_t last);

    size_t size() const;
    bool empty() const { return size() == 0; }
    // Record index (0 <= index < size()).
    FindResult operator[](size_t index) const;
    FindResult back() const { return (*this)[size() - 1]; }

    // The byte ranges (start, end) of the records that share a byte with
    // first..last, in order.
    void rangesIn(int64_t first, int64_t last, std::vector<std::pair<int64_t, int64_t>>& ranges) const;

    // Bytes held for the records (chunks and their codes), for measurements.
    size_t bytesUsed() const;

    const_iterator begin() const;
    const_iterator end() const;

private:
    struct Run {
        int64_t start;
        int64_t matchLength;
        int64_t count;
        int64_t end() const { return start + matchLength * count; }  // one past the last byte
    };
    struct Chunk {
        int64_t firstIndex = 0;  // number of the chunk's first record
        int64_t records = 0;
        int64_t firstStart = 0;  // first byte of the first run
        int64_t end = 0;         // one past the last byte of the last run
        int64_t lastLength = 0;  // match length of the last run (the code refers to it)
        int runs = 0;
        std::vector<uint8_t> code;
    };
    class Reader;
    static constexpr int kRunsPerChunk = 256;

    static void append(std::vector<Chunk>& chunks, const Run& run, int64_t firstIndex);
    FindResult record(int64_t start, int64_t matchLength) const;
    // Index of the chunk holding record index / the first chunk ending after offset.
    size_t chunkOfRecord(int64_t index) const;
    size_t chunkEndingAfter(int64_t offset) const;
    // Number of records that end before offset / start at or before offset.
    int64_t countEndingBefore(int64_t offset) const;
    int64_t countStartingBy(int64_t offset) const;

    mutable std::mutex m_lock;
    std::vector<Chunk> m_chunks;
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
