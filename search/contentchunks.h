#pragma once
// Content-defined chunking: a stretch of a document cut where a gear rolling
// hash of the last 64 bytes shows a pattern (FastCDC's gear hash), so that
// an inserted or deleted byte moves the cuts only near it and equal data in
// two files ends up in equal chunks. Chunks are kMinChunk to kMaxChunk
// bytes, about kMinChunk + 8 KiB on average (the bytes before kMinChunk
// are never hashed: the larger the minimum, the less the rolling costs); each keeps its offset and a
// 64-bit hash of its bytes and length (a key to pair chunks by; the caller
// compares the bytes before it trusts a pairing).
//
// Any thread; reads through the reader in blocks of 1 MiB.

// standard
#include <atomic>
#include <cstdint>
#include <vector>

class DocumentReader;
class JobStatus;

namespace detail {

constexpr int64_t kMinChunk = 8192;
constexpr int64_t kMaxChunk = 65536;

struct ContentChunk {
    int64_t offset;
    uint64_t key;
};

enum class ChunkingResult { Done, Cancelled, ReadFailed };

// Cuts [from, to) of reader into chunks, appended to chunks; done grows by
// the bytes read, for a progress display. A cancel of status is seen
// between two blocks.
ChunkingResult chunkContent(const DocumentReader& reader, int64_t from, int64_t to, std::vector<ContentChunk>& chunks,
                            const JobStatus* status, std::atomic<int64_t>& done);

}  // namespace detail
