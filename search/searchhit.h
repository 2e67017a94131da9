#pragma once
// SearchHit: one match (start and inclusive end offset) and, where a caller
// needs it, the number of matches of the same pattern that follow each other
// without a gap from it on (a run).

// standard
#include <cstdint>

struct SearchHit {
    int64_t start = 0;
    int64_t end = 0;     // inclusive
    int64_t repeat = 0;  // run length; 0 where not used

    int64_t length() const { return end - start + 1; }
    bool operator==(const SearchHit& other) const = default;
};
