// own
#include "search/contentchunks.h"
#include "core/documentreader.h"
#include "jobs/jobstatus.h"

// standard
#include <algorithm>
#include <array>
#include <cstring>

namespace detail {

namespace {

constexpr int64_t kBlock = 1 << 20;
// 13 bits: a cut on average every 8 KiB past the minimum.
constexpr uint64_t kCutMask = 0x1FFFull << 51;
// The gear hash forgets a byte after 64 shifts: rolling may start this far
// before the earliest cut and give the same cuts as rolling from the start.
constexpr int64_t kWindow = 64;

uint64_t splitMix(uint64_t& state)
{
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

const std::array<uint64_t, 256>& gearTable()
{
    static const std::array<uint64_t, 256> table = [] {
        std::array<uint64_t, 256> values{};
        uint64_t state = 0x44524156494Bull;  // fixed: the same cuts in every run
        for (uint64_t& value : values)
            value = splitMix(state);
        return values;
    }();
    return table;
}

// The chunk's key: its bytes eight at a time through a multiply-rotate mix,
// with the length folded in.
uint64_t chunkKey(const uint8_t* data, int64_t length)
{
    uint64_t h = 0x9E3779B97F4A7C15ull ^ static_cast<uint64_t>(length);
    int64_t i = 0;
    for (; i + 8 <= length; i += 8) {
        uint64_t word;
        std::memcpy(&word, data + i, 8);
        h = (h ^ word) * 0xFF51AFD7ED558CCDull;
        h = (h << 29) | (h >> 35);
    }
    uint64_t last = 0;
    std::memcpy(&last, data + i, static_cast<size_t>(length - i));
    h = (h ^ last) * 0xC4CEB9FE1A85EC53ull;
    return h ^ (h >> 32);
}

// Where the chunk that begins at data ends: at most available bytes on,
// and, when final is false, -1 when more bytes are needed to know.
int64_t cutPoint(const uint8_t* data, int64_t available, bool final)
{
    if (available <= kMinChunk)
        return final ? available : -1;
    const std::array<uint64_t, 256>& gear = gearTable();
    const int64_t limit = std::min(available, kMaxChunk);
    uint64_t h = 0;
    for (int64_t i = kMinChunk - kWindow; i < limit; ++i) {
        h = (h << 1) + gear[data[i]];
        if (i >= kMinChunk && (h & kCutMask) == 0)
            return i;
    }
    if (limit == kMaxChunk)
        return kMaxChunk;
    return final ? available : -1;
}

}  // namespace

ChunkingResult chunkContent(const DocumentReader& reader, int64_t from, int64_t to, std::vector<ContentChunk>& chunks,
                            const JobStatus* status, std::atomic<int64_t>& done)
{
    // The buffer holds the unfinished chunk (under kMaxChunk bytes) and the
    // next block after it.
    std::vector<uint8_t> buffer(static_cast<size_t>(kBlock + kMaxChunk));
    int64_t held = 0;      // bytes in the buffer
    int64_t heldAt = from;  // the file offset of buffer[0]
    int64_t next = from;    // the next byte to read
    while (heldAt < to) {
        if (status != nullptr && status->cancelled())
            return ChunkingResult::Cancelled;
        const int64_t length = std::min(kBlock, to - next);
        if (length > 0) {
            if (!reader.read(buffer.data() + held, length, next))
                return ChunkingResult::ReadFailed;
            held += length;
            next += length;
            done.fetch_add(length, std::memory_order_relaxed);
        }
        const bool final = next >= to;
        int64_t at = 0;
        for (;;) {
            const int64_t cut = cutPoint(buffer.data() + at, held - at, final);
            if (cut <= 0)
                break;
            chunks.push_back({heldAt + at, chunkKey(buffer.data() + at, cut)});
            at += cut;
            if (at == held)
                break;
        }
        const int64_t rest = held - at;
        if (rest > 0)
            std::memmove(buffer.data(), buffer.data() + at, static_cast<size_t>(rest));
        held = rest;
        heldAt += at;
        if (final && held == 0)
            break;
    }
    return ChunkingResult::Done;
}

}  // namespace detail
