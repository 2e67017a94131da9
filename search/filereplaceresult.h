#pragma once
// FileReplaceResult: what replace in files did to one file.

// own
#include "search/skipreason.h"

// standard
#include <cstdint>
#include <string>

struct FileReplaceResult {
    enum Status : int32_t {
        Processed = 0,
        CannotOpen = 2,         // not opened for writing; the file is unchanged
        CannotOpenTemporary = 3,  // no temporary file beside it; the file is unchanged
        Failed = 4,             // a read or write failed on the way; the file is unchanged
        SkippedLink = 5,        // a symbolic link: not written through; the file is unchanged
        Skipped = 6,            // passed over for the reason in skipped; the file is unchanged
    };
    std::string path;
    int32_t status = Processed;
    int64_t count = 0;  // replacements made
    SkipReason skipped = SkipReason::None;
};
