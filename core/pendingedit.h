#pragma once
// PendingEdit: the bytes being typed, not yet an edit record. While active,
// the document reads as the chain with the bytes offset..offset+replacedLength-1
// replaced by data. commitPending turns it into an append, insert or
// overwrite record.

// own
#include "core/editaction.h"

// standard
#include <algorithm>
#include <cstdint>
#include <cstring>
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

// Copies length bytes of the document from offset: the chain's bytes with the
// typed bytes laid over them (before the pending offset the chain's bytes,
// then the typed bytes, then the chain's bytes behind the replaced part).
// readChain(dest, count, chainOffset) copies bytes of the chain.
template <typename ReadChain>
void readThroughPending(const PendingEdit& pending, uint8_t* dest, int64_t length, int64_t offset,
                        ReadChain&& readChain)
{
    if (!pending.active) {
        readChain(dest, length, offset);
        return;
    }
    const int64_t end = offset + length;
    const int64_t typedStart = pending.offset;
    const int64_t typedEnd = typedStart + pending.length();
    if (offset < typedStart) {
        const int64_t count = std::min(end, typedStart) - offset;
        readChain(dest, count, offset);
    }
    if (offset < typedEnd && end > typedStart) {
        const int64_t from = std::max(offset, typedStart);
        const int64_t to = std::min(end, typedEnd);
        std::memcpy(dest + (from - offset), pending.data.data() + (from - typedStart), static_cast<size_t>(to - from));
    }
    if (end > typedEnd) {
        const int64_t from = std::max(offset, typedEnd);
        readChain(dest + (from - offset), end - from, from - typedEnd + typedStart + pending.replacedLength);
    }
}
