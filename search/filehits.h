#pragma once
// FileHits: the result of searching one file in find in files - its path,
// whether it could not be read or was passed over, and every match in order (start and
// inclusive end; repeat unused). The find-in-files pane's hit items point
// into a list of these, so the list must stay unchanged while they show.

// own
#include "search/searchhit.h"
#include "search/skipreason.h"

// standard
#include <cstdint>
#include <string>
#include <vector>

struct FileHits {
    std::string path;
    int32_t failed = 0;  // 1: the file could not be opened (or read)
    std::vector<SearchHit> hits;
    SkipReason skipped = SkipReason::None;  // not searched, for this reason
};
