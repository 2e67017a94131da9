#pragma once
// DataSummary: the shape of a document's bytes at two resolutions, for the
// overview strip and the statistics pane. The document is cut into groups
// (about 128 blocks each) that hold the group's byte counts, and every group
// into blocks (4 KiB, more for documents beyond 4 GiB so that there are at
// most about a million) that hold their entropy and their shares of zero and
// of printable bytes.
//
// Groups are counted on demand: takeWork() names the groups not counted yet,
// countGroup() counts one through a reader (on any thread) and store() puts
// the result back. An edit (replaceRange) drops only the groups it touches
// and shifts the rest: an insertion or deletion of any size recounts at
// most the bytes of the groups at its two ends plus the inserted bytes.
//
// Memory: about 12 bytes a block and 2 KiB a counted group, under 1% of
// the document and at most about 30 MB for any size.
// Threads: not thread-safe. The owner's thread calls everything but
// countGroup(), which touches no member and may run on a worker.
// Costs: replaceRange O(groups); rangeStats O(groups + blocks in the range);
// histogram O(groups in the range) plus the bytes it has to read.

// own
#include "stats/bytehistogram.h"

// standard
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

class DataSummary {
public:
    static constexpr int64_t kMinBlockSize = 4096;
    static constexpr int64_t kMaxBlocks = int64_t{1} << 20;
    static constexpr int64_t kBlocksPerGroup = 128;

    // One block's figures.
    struct Block {
        float entropy = 0;    // bits per byte
        float zero = 0;       // share of 0x00
        float printable = 0;  // share of 0x20-0x7E
    };
    // The figures of a range, each block weighted by the bytes it shares
    // with the range; known is the share of the range already counted.
    struct RangeStats {
        double entropy = 0;
        double zero = 0;
        double printable = 0;
        double known = 0;
    };
    // A group to count: its place in the document as of generation.
    struct GroupWork {
        int64_t offset = 0;
        int64_t length = 0;
        uint64_t generation = 0;
    };
    // What countGroup found.
    struct GroupCount {
        GroupWork work;
        std::vector<Block> blocks;
        ByteHistogram histogram;
    };

    explicit DataSummary(int64_t size = 0) { reset(size); }

    // A document of size bytes, nothing counted; picks the block size.
    void reset(int64_t size);
    int64_t size() const { return m_starts.back(); }
    int64_t blockSize() const { return m_blockSize; }
    // Changes with every reset and replaceRange: work taken before is stale.
    uint64_t generation() const { return m_generation; }

    // The bytes first..oldEnd-1 were replaced by first..newEnd-1 (an
    // insertion has oldEnd == first, a deletion newEnd == first, an
    // overwrite both ends equal); everything behind moved by newEnd - oldEnd.
    void replaceRange(int64_t first, int64_t oldEnd, int64_t newEnd);

    // Groups not counted yet, those from offset near on first, then from the
    // start, up to about maxBytes of them (at least one when any is left).
    std::vector<GroupWork> takeWork(int64_t maxBytes, int64_t near = 0) const;
    // Counts one group through read, skipping the runs findRun (when given)
    // knows. False when a read failed or cancel was set.
    static bool countGroup(const ReadBytes& read, const GroupWork& work, int64_t blockSize, GroupCount& count,
                           const std::atomic<bool>* cancel = nullptr, const FindRun& findRun = {});
    // Keeps a count; false (nothing kept) when it is stale.
    bool store(GroupCount&& count);
    // Counts every group left through read, on this thread. False when a read failed.
    bool countAll(const ReadBytes& read, const FindRun& findRun = {});

    bool complete() const { return m_uncounted == 0; }
    // Bytes not counted yet.
    int64_t uncountedBytes() const;

    // Calls visit(start, end, block) for every counted block that meets
    // from..to-1, in document order (end exclusive).
    template <typename Visit>
    void visitBlocks(int64_t from, int64_t to, Visit&& visit) const;
    RangeStats rangeStats(int64_t from, int64_t to) const;
    // The block figures over from..to-1 in count equal steps (for plots).
    std::vector<RangeStats> profile(int64_t from, int64_t to, int count) const;
    // The exact byte counts of from..to-1: counted groups inside the range
    // from their counts, the rest read. False when a read failed.
    bool histogram(const ReadBytes& read, int64_t from, int64_t to, ByteHistogram& out) const;

    // Bytes held, for the memory bound.
    int64_t memoryBytes() const;
    int64_t groupCount() const { return static_cast<int64_t>(m_groups.size()); }

private:
    struct Group {
        int64_t length = 0;
        std::vector<Block> blocks;                // empty until counted
        std::unique_ptr<ByteHistogram> counts;    // null until counted
        bool counted() const { return counts != nullptr; }
    };

    // The group holding offset (0 <= offset < size()).
    size_t groupAt(int64_t offset) const;
    int64_t groupSize() const { return m_blockSize * kBlocksPerGroup; }
    // Blocks a group of length bytes is cut into, and where block i starts in it.
    int64_t blocksIn(int64_t length) const;
    static int64_t blockStart(int64_t length, int64_t blocks, int64_t i) { return length / blocks * i + std::min(i, length % blocks); }
    void restartFrom(size_t index);

    std::vector<Group> m_groups;
    std::vector<int64_t> m_starts{0};  // m_starts[i]: start of group i; the last entry is the size
    int64_t m_blockSize = kMinBlockSize;
    int64_t m_uncounted = 0;           // groups not counted
    uint64_t m_generation = 0;
};

template <typename Visit>
void DataSummary::visitBlocks(int64_t from, int64_t to, Visit&& visit) const
{
    from = std::max<int64_t>(from, 0);
    to = std::min(to, size());
    if (from >= to)
        return;
    for (size_t g = groupAt(from); g < m_groups.size() && m_starts[g] < to; ++g) {
        const Group& group = m_groups[g];
        if (!group.counted())
            continue;
        const int64_t blocks = static_cast<int64_t>(group.blocks.size());
        // The first block of the group that meets the range: estimated from
        // the even cut, then corrected.
        const int64_t local = std::max<int64_t>(from - m_starts[g], 0);
        int64_t b = std::min<int64_t>(blocks - 1, local / std::max<int64_t>(1, group.length / blocks));
        while (b > 0 && blockStart(group.length, blocks, b) > local)
            --b;
        for (; b < blocks; ++b) {
            const int64_t start = m_starts[g] + blockStart(group.length, blocks, b);
            const int64_t end = m_starts[g] + blockStart(group.length, blocks, b + 1);
            if (start >= to)
                break;
            if (end > from)
                visit(start, end, group.blocks[static_cast<size_t>(b)]);
        }
    }
}
