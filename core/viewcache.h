#pragma once
// ViewCache: a 20480-byte window of the edited bytes (typed bytes included)
// around the first visible line, from which the view draws and short reads
// are served.

// standard
#include <cstdint>
#include <vector>

struct ViewCache {
    static constexpr int64_t kSize = 20480;
    std::vector<uint8_t> bytes = std::vector<uint8_t>(kSize);
    int64_t start = 0;
    int64_t length = 0;  // valid bytes, at most kSize
    bool stale = true;

    bool holds(int64_t offset, int64_t count) const
    {
        return !stale && offset >= start && offset + count <= start + length;
    }
};
