#pragma once
// PendingEdit: the bytes being typed, not yet an edit record. While active,
// the document reads as the chain with the bytes offset..offset+replacedLength-1
// replaced by data. commitPending turns it into an append, insert or
// overwrite record.

// own
#include "core/editaction.h"

// standard
#include <cstdint>
#include <vector>

struct PendingEdit {
    std::vector<uint8_t> data;
    int64_t replacedLength = 0;
    int64_t offset = 0;
    EditKind kind = EditKind::Overwrite;
    bool active = false;
    int64_t sizeAtStart = 0;  // the document's size when typing began

    int64_t length() const { return static_cast<int64_t>(data.size()); }
};
