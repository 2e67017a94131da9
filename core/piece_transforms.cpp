// Transforms of a piece: applying batches on read, clipping them when a piece
// is split, and delta records for elements that a split cuts.

// own
#include "core/deltaoperations.h"
#include "core/piece.h"
#include "operations/dataoperation.h"

// standard
#include <algorithm>
#include <cstring>

namespace {

constexpr int kContextBytes = 16;
constexpr int kMaxWidth = 8;

// Applies one batch to a window holding the bytes windowStart..windowStart+count-1
// of a piece. before/after hold the bytes just outside the window, in the
// state the batch expects.
void applyBatch(const TransformBatch& batch, uint8_t* window, int64_t windowStart, int64_t count,
                const uint8_t* before, int beforeLength, const uint8_t* after, int afterLength)
{
    const int64_t windowEnd = windowStart + count;
    for (const TransformRecord& record : batch) {
        const int64_t from = std::max(windowStart, record.offset);
        const int64_t to = std::min(windowEnd, record.offset + record.length);
        if (from >= to)
            continue;
        record.operation->applyBlock(window, before, beforeLength, after, afterLength, windowStart - record.offset,
                                     to - from, record.parameter != 0, record.operand);
    }
}

// A window of piece bytes read raw and transformed batch by batch without
// outside context: exact wherever no element of a batch reaches past its
// edges (see Piece::widenForBatches).
struct ContextWindow {
    int64_t start = 0;
    std::vector<uint8_t> bytes;

    void load(const Piece& piece, int64_t from, int64_t to)
    {
        start = from;
        bytes.assign(static_cast<size_t>(std::max<int64_t>(0, to - from)), 0);
        if (!bytes.empty())
            piece.readRaw(from, to - from, bytes.data());
    }
    int64_t end() const { return start + static_cast<int64_t>(bytes.size()); }
    void transform(const TransformBatch& batch)
    {
        if (!bytes.empty())
            applyBatch(batch, bytes.data(), start, static_cast<int64_t>(bytes.size()), nullptr, 0, nullptr, 0);
    }
    // Copies the bytes from..to-1 (clipped to the window) to out; returns the count.
    int copy(int64_t from, int64_t to, uint8_t* out) const
    {
        from = std::max(from, start);
        to = std::min(to, end());
        if (from >= to)
            return 0;
        std::memcpy(out, bytes.data() + (from - start), static_cast<size_t>(to - from));
        return static_cast<int>(to - from);
    }
};

uint64_t loadLittle(const uint8_t* bytes, int width)
{
    uint64_t value = 0;
    for (int i = width - 1; i >= 0; --i)
        value = (value << 8) | bytes[i];
    return value;
}

}  // namespace

// To give the bytes from..to-1 exactly after batches 0..n-1, batch n-1 needs
// the whole of every element it cuts at those edges, in the state after batch
// n-2, and so on down: walking the batches from the last to the first, each
// widens the range to the elements it cuts. Usually nothing is cut and the
// range stays as it is.
void Piece::widenForBatches(int64_t& from, int64_t& to, int n) const
{
    for (int k = n - 1; k >= 0; --k) {
        for (const TransformRecord& record : batches()[static_cast<size_t>(k)]) {
            const int64_t width = record.operation->width();
            const int64_t recordEnd = record.offset + record.length;
            if (record.offset < from && from < recordEnd)
                from = record.offset + (from - record.offset) / width * width;
            if (record.offset < to && to < recordEnd)
                to = std::min(recordEnd, record.offset + (to - record.offset + width - 1) / width * width);
        }
    }
}

void Piece::applyTransforms(uint8_t* buffer, int64_t count, int64_t offset, int n) const
{
    const int batchCount = n < 0 ? static_cast<int>(batches().size()) : std::min(n, static_cast<int>(batches().size()));
    if (batchCount == 0 || count <= 0)
        return;
    const int64_t end = offset + count;
    int64_t from = offset;
    int64_t to = end;
    widenForBatches(from, to, batchCount);

    if (from == offset && to == end) {
        // No element reaches past the buffer: no context is needed.
        for (int k = 0; k < batchCount; ++k)
            applyBatch(batches()[static_cast<size_t>(k)], buffer, offset, count, nullptr, 0, nullptr, 0);
        return;
    }
    constexpr int64_t kShortRead = 65536;
    if (count <= kShortRead) {
        // Transform the wider range and copy the middle back.
        ContextWindow window;
        window.load(*this, from, to);
        std::memcpy(window.bytes.data() + (offset - from), buffer, static_cast<size_t>(count));
        for (int k = 0; k < batchCount; ++k)
            window.transform(batches()[static_cast<size_t>(k)]);
        window.copy(offset, end, buffer);
        return;
    }
    // Long read: the buffer is transformed in place; a small window at each
    // end supplies the context each batch needs, in the state before it.
    ContextWindow left, right;
    int64_t leftFrom = std::max<int64_t>(0, offset - kMaxWidth), leftTo = offset;
    widenForBatches(leftFrom, leftTo, batchCount);
    left.load(*this, leftFrom, leftTo);
    int64_t rightFrom = end, rightTo = std::min(m_length, end + kMaxWidth);
    widenForBatches(rightFrom, rightTo, batchCount);
    right.load(*this, rightFrom, rightTo);
    for (int k = 0; k < batchCount; ++k) {
        uint8_t before[kContextBytes];
        uint8_t after[kContextBytes];
        const int beforeLength = left.copy(offset - kContextBytes, offset, before);
        const int afterLength = right.copy(end, end + kContextBytes, after);
        const TransformBatch& batch = batches()[static_cast<size_t>(k)];
        applyBatch(batch, buffer, offset, count, before, beforeLength, after, afterLength);
        left.transform(batch);
        right.transform(batch);
    }
}

void Piece::addDeltaRecords(TransformBatch& batch, int64_t offset, const uint8_t* input, const uint8_t* result,
                            int64_t count)
{
    int64_t position = 0;
    while (position < count) {
        const int64_t left = count - position;
        const int width = left >= 4 ? 4 : left >= 2 ? 2 : 1;
        const uint64_t mask = width == 4 ? 0xFFFFFFFFull : width == 2 ? 0xFFFFull : 0xFFull;
        const uint64_t difference =
            (loadLittle(result + position, width) - loadLittle(input + position, width)) & mask;
        if (difference != 0) {
            uint8_t operand[8] = {};
            for (int i = 0; i < width; ++i)
                operand[i] = static_cast<uint8_t>(difference >> (8 * i));
            batch.emplace_back(&deltaAddOperation(width), 0u, offset + position, width, operand);
        }
        position += width;
    }
}

void Piece::copyTransformsFrom(const Piece& source, int64_t sourceOffset, int64_t length)
{
    const int64_t rangeEnd = sourceOffset + length;
    for (size_t k = 0; k < source.batches().size(); ++k) {
        TransformBatch batch;
        // The bytes of an element cut by the new range's edge: the whole
        // element is transformed as the source reads it, and the difference
        // for the part inside the range is kept.
        auto addCutElement = [&](const TransformRecord& record, int64_t elementStart, int64_t from, int64_t to) {
            const int width = record.operation->width();
            uint8_t input[kMaxWidth];
            source.readCopyWithBatches(elementStart, width, static_cast<int>(k), input);
            uint8_t result[kMaxWidth];
            std::memcpy(result, input, static_cast<size_t>(width));
            record.operation->applyElement(result, record.parameter != 0, record.operand);
            addDeltaRecords(batch, from - sourceOffset, input + (from - elementStart), result + (from - elementStart),
                            to - from);
        };
        for (const TransformRecord& record : source.batches()[k]) {
            int64_t from = std::max(record.offset, sourceOffset);
            int64_t to = std::min(record.offset + record.length, rangeEnd);
            if (from >= to)
                continue;
            const int64_t width = record.operation->width();
            const int64_t headStart = record.offset + (from - record.offset) / width * width;
            if (headStart < from) {
                const int64_t headEnd = std::min(headStart + width, to);
                addCutElement(record, headStart, from, headEnd);
                from = headEnd;
            }
            if (from >= to)
                continue;
            const int64_t tailStart = record.offset + (to - record.offset) / width * width;
            if (tailStart < to) {
                addCutElement(record, tailStart, tailStart, to);
                to = tailStart;
            }
            if (from < to)
                batch.emplace_back(record.operation, record.parameter, from - sourceOffset, to - from, record.operand);
        }
        // Keep one batch per source batch, even an empty one, so that batch
        // indexes of the split parts match their source.
        addBatch(std::move(batch));
    }
}
