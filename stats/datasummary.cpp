// own
#include "stats/datasummary.h"

// standard
#include <algorithm>
#include <vector>

namespace {

// Pieces a span is tiled into: the nearest whole number of nominal sizes,
// so that repeated small edits neither leave slivers nor grow giants.
int64_t piecesOf(int64_t length, int64_t nominal)
{
    // An empty or negative span gets no pieces, so a deletion of a whole span leaves no group for
    // it.
    if (length <= 0)
        return 0;
    // Rounds to the nearest count, at least one. With the 512 KiB groups of 4 KiB blocks, 786432
    // bytes give (786432 + 262144) / 524288 = 2 pieces, 700000 bytes give 1 and 100 bytes still
    // give 1.
    return std::max<int64_t>(1, (length + nominal / 2) / nominal);
}

}  // namespace

void DataSummary::reset(int64_t size)
{
    // Doubles the block size until the size holds at most kMaxBlocks blocks. 4 GiB (2^32) stays at
    // 4096; 8 GiB (2^33) gives 2^21 blocks at 4096, so it stops at 8192.
    m_blockSize = kMinBlockSize;
    while (size / m_blockSize > kMaxBlocks)
        m_blockSize *= 2;
    m_groups.clear();
    const int64_t count = piecesOf(size, groupSize());
    m_groups.resize(static_cast<size_t>(count));
    // The even cut makes lengths differ by at most one byte. For size 10 in 3 groups the starts
    // are 0, 4, 7, 10, so the lengths are 4, 3, 3.
    for (int64_t i = 0; i < count; ++i)
        m_groups[static_cast<size_t>(i)].length = blockStart(size, count, i + 1) - blockStart(size, count, i);
    m_uncounted = count;
    // restartFrom keeps m_starts up to index, so this must hold just the leading 0 before it
    // rebuilds every start and the final size entry.
    m_starts.assign(1, 0);
    restartFrom(0);
    // Raising the generation makes every GroupWork taken before stale, so store() drops counts
    // that describe the old layout.
    ++m_generation;
}

void DataSummary::restartFrom(size_t index)
{
    // Starts before index stay valid because the lengths of earlier groups did not change. The
    // prefix sums from index on end with one extra entry, the size.
    m_starts.resize(index + 1);
    for (size_t i = index; i < m_groups.size(); ++i)
        m_starts.push_back(m_starts[i] + m_groups[i].length);
}

size_t DataSummary::groupAt(int64_t offset) const
{
    // The last start not after offset.
    auto it = std::upper_bound(m_starts.begin(), m_starts.end() - 1, offset);
    // Searching all starts but the size entry means an offset at or past the size maps to the last
    // group. A negative offset, or an empty summary, gives group 0. For starts 0, 4, 7, 10, offset
    // 5 gives group 1 and offset 7 gives group 2.
    return static_cast<size_t>(std::max<std::ptrdiff_t>(0, (it - m_starts.begin()) - 1));
}

int64_t DataSummary::blocksIn(int64_t length) const { return piecesOf(length, m_blockSize); }

void DataSummary::replaceRange(int64_t first, int64_t oldEnd, int64_t newEnd)
{
    const int64_t oldSize = size();
    first = std::clamp<int64_t>(first, 0, oldSize);
    oldEnd = std::clamp<int64_t>(oldEnd, first, oldSize);
    newEnd = std::max(newEnd, first);
    ++m_generation;

    // The groups the old bytes first..oldEnd-1 touch (for an insertion, the
    // group it lands in, or the last one at the end) become one span.
    size_t from = 0;
    size_t to = 0;  // exclusive
    if (!m_groups.empty()) {
        // When the old range is empty (an insertion), both ends fall in the group holding first.
        // An insertion at the very end falls in the last group.
        from = groupAt(std::min(first, oldSize - 1));
        to = groupAt(std::max(first, oldEnd - 1)) + 1;
        if (first == oldSize)
            from = to - 1;
    }
    const int64_t spanStart = m_starts[from];
    // The old span's bytes plus the growth. For starts 0, 4, 7, 10 and first 5, oldEnd 8, newEnd
    // 12, the span is groups 1 and 2: start 4, length (10 - 4) + (12 - 8) = 10.
    const int64_t spanLength = (m_starts[to] - spanStart) + (newEnd - oldEnd);

    for (size_t i = from; i < to; ++i) {
        // m_uncounted must keep matching the uncounted groups: the dropped ones that were
        // uncounted leave it here, and every fresh piece joins it below.
        if (!m_groups[i].counted())
            --m_uncounted;
    }
    const int64_t pieces = piecesOf(spanLength, groupSize());
    std::vector<Group> fresh(static_cast<size_t>(pieces));
    for (int64_t i = 0; i < pieces; ++i)
        fresh[static_cast<size_t>(i)].length = blockStart(spanLength, pieces, i + 1) - blockStart(spanLength, pieces, i);
    m_uncounted += pieces;
    m_groups.erase(m_groups.begin() + static_cast<std::ptrdiff_t>(from), m_groups.begin() + static_cast<std::ptrdiff_t>(to));
    m_groups.insert(m_groups.begin() + static_cast<std::ptrdiff_t>(from), std::make_move_iterator(fresh.begin()),
                    std::make_move_iterator(fresh.end()));
    // The groups behind the span keep their counts, since those do not depend on position; only
    // their starts move by newEnd - oldEnd.
    restartFrom(from);
}

std::vector<DataSummary::GroupWork> DataSummary::takeWork(int64_t maxBytes, int64_t near) const
{
    std::vector<GroupWork> work;
    if (m_uncounted == 0 || m_groups.empty())
        return work;
    int64_t taken = 0;
    // A near of 0, or one outside the document, starts the walk at group 0. The index wraps, so
    // groups before near are still taken after the ones behind it.
    const size_t startIndex = near > 0 && near < size() ? groupAt(near) : 0;
    for (size_t n = 0; n < m_groups.size(); ++n) {
        const size_t i = (startIndex + n) % m_groups.size();
        if (m_groups[i].counted())
            continue;
        // The first group is taken whatever its length. The walk stops at the first group that
        // would pass maxBytes rather than skipping it for a smaller one.
        if (!work.empty() && taken + m_groups[i].length > maxBytes)
            break;
        // The generation is copied so that store() can tell whether an edit happened since this
        // work was taken.
        work.push_back({m_starts[i], m_groups[i].length, m_generation});
        taken += m_groups[i].length;
    }
    return work;
}

namespace {

DataSummary::Block blockOf(const ByteFigures& figures)
{
    // The doubles are narrowed to float to keep a block at 12 bytes.
    return {static_cast<float>(figures.entropy), static_cast<float>(figures.zero), static_cast<float>(figures.printable)};
}

// The runs of one value a group's reading may skip: findRun is asked only
// where a read would start (about once a megabyte, never once a block), and
// its answer is kept while it covers what follows.
class RunCursor {
public:
    // findRun is held by reference and must outlive the cursor. findRun takes document offsets,
    // while the cursor works in group-local ones, hence base.
    RunCursor(const FindRun& findRun, int64_t base) : m_findRun(findRun), m_base(base) {}
    // Whether local..end-1 is one known value (asking first when the last
    // answer has run out); the value in value.
    bool covers(int64_t local, int64_t end, uint8_t& value)
    {
        if (!m_findRun)
            return false;
        // m_end starts at 0, so the first call always asks. A run ending at or before the asked
        // offset leaves m_end at or below local, and the next call asks again.
        if (local >= m_end) {
            const ByteRun run = m_findRun(m_base + local);
            m_end = run.end - m_base;
            m_value = run.value;
        }
        value = m_value;
        // Only a run covering the whole of local..end-1 counts. A range reaching past the run's
        // end is read, even though value is set.
        return end <= m_end;
    }

private:
    const FindRun& m_findRun;
    int64_t m_base;
    int64_t m_end = 0;  // group-local end of the last run found
    uint8_t m_value = 0;
};

}  // namespace

bool DataSummary::countGroup(const ReadBytes& read, const GroupWork& work, int64_t blockSize, GroupCount& count,
                             const std::atomic<bool>* cancel, const FindRun& findRun)
{
    count.work = work;
    count.histogram.clear();
    // A 512 KiB group of 4096-byte blocks gives 128 blocks.
    const int64_t blocks = piecesOf(work.length, blockSize);
    count.blocks.assign(static_cast<size_t>(blocks), Block{});
    // Whole blocks are read together, about 1 MiB at a time (one read per
    // block would cost a call per 4 KiB); a block larger than that is read
    // in parts of its own. Where a run of one value is known (a hole, a
    // fill) nothing is read.
    constexpr int64_t kPart = int64_t{1} << 20;
    // At least one byte, so even a group of length 0 gets a buffer.
    std::vector<uint8_t> buffer(static_cast<size_t>(std::clamp<int64_t>(work.length, 1, kPart)));
    RunCursor runs(findRun, work.offset);
    int64_t bufferStart = 0;
    int64_t bufferEnd = 0;  // the group's bytes bufferStart..bufferEnd-1 are in buffer
    for (int64_t b = 0; b < blocks; ++b) {
        if (cancel != nullptr && cancel->load(std::memory_order_relaxed))
            return false;
        const int64_t start = blockStart(work.length, blocks, b);
        const int64_t end = blockStart(work.length, blocks, b + 1);
        uint8_t value = 0;
        // A block already in the buffer is counted from it. findRun is asked only where a new read
        // would begin.
        if (end > bufferEnd && runs.covers(start, end, value)) {
            count.blocks[static_cast<size_t>(b)] = blockOf(countRun(value, end - start, count.histogram));
            continue;
        }
        if (end - start <= kPart) {
            if (end > bufferEnd) {
                // As many whole blocks from start as the buffer holds.
                int64_t last = b + 1;
                // Extends the read while the next block still ends within 1 MiB of start. With
                // 4096-byte blocks, one read holds 256 of them, so a 512 KiB group is read in one
                // call.
                while (last < blocks && blockStart(work.length, blocks, last + 1) - start <= kPart)
                    ++last;
                bufferStart = start;
                bufferEnd = blockStart(work.length, blocks, last);
                // A failed read returns with count only partly filled.
                if (!read(buffer.data(), bufferEnd - bufferStart, work.offset + bufferStart))
                    return false;
            }
            count.blocks[static_cast<size_t>(b)] =
                blockOf(countBlock(buffer.data() + (start - bufferStart), end - start, count.histogram));
            continue;
        }
        // Blocks over 1 MiB arise only past 1 TiB, where the block size has doubled. For example,
        // a 2 TiB document has 2 MiB blocks, each counted in two parts into a histogram of its
        // own.
        ByteHistogram block;
        for (int64_t at = start; at < end;) {
            if (cancel != nullptr && cancel->load(std::memory_order_relaxed))
                return false;
            const int64_t part = std::min(kPart, end - at);
            if (runs.covers(at, at + part, value)) {
                block.addValue(value, static_cast<uint64_t>(part));
            } else {
                if (!read(buffer.data(), part, work.offset + at))
                    return false;
                block.add(buffer.data(), part);
            }
            at += part;
        }
        // The parts overwrote the buffer, so its window is no longer valid and the next block must
        // be read afresh.
        bufferEnd = 0;
        count.blocks[static_cast<size_t>(b)] = blockOf(block.figures());
        count.histogram.add(block);
    }
    return true;
}

bool DataSummary::store(GroupCount&& count)
{
    // Stale work (an edit since takeWork), empty work, or work starting past the end is rejected
    // before any lookup.
    if (count.work.generation != m_generation || count.work.length <= 0 || count.work.offset >= size())
        return false;
    const size_t i = groupAt(count.work.offset);
    Group& group = m_groups[i];
    // The count must fit a group exactly in start and length. A second store of the same group is
    // refused because that group is already counted.
    if (m_starts[i] != count.work.offset || group.length != count.work.length || group.counted())
        return false;
    group.blocks = std::move(count.blocks);
    group.counts = std::make_unique<ByteHistogram>(count.histogram);
    // Keeps m_uncounted equal to the uncounted groups, which is what complete() reports.
    --m_uncounted;
    return true;
}

bool DataSummary::countAll(const ReadBytes& read, const FindRun& findRun)
{
    for (;;) {
        // Nothing edits between takeWork and store here, so each stored count fits its group. Each
        // round therefore shrinks what the next takeWork returns, until it returns nothing.
        const std::vector<GroupWork> work = takeWork(int64_t{256} << 20);
        if (work.empty())
            return true;
        for (const GroupWork& item : work) {
            GroupCount count;
            if (!countGroup(read, item, m_blockSize, count, nullptr, findRun))
                return false;
            store(std::move(count));
        }
    }
}

int64_t DataSummary::uncountedBytes() const
{
    int64_t bytes = 0;
    for (const Group& group : m_groups) {
        if (!group.counted())
            bytes += group.length;
    }
    return bytes;
}

DataSummary::RangeStats DataSummary::rangeStats(int64_t from, int64_t to) const
{
    RangeStats stats;
    from = std::max<int64_t>(from, 0);
    to = std::min(to, size());
    if (from >= to)
        return stats;
    double knownBytes = 0;
    visitBlocks(from, to, [&](int64_t start, int64_t end, const Block& block) {
        // The weight is the overlap of the block with the range. Block 4096..8191 against range
        // 6000..19999 weighs 8192 - 6000 = 2192.
        const double weight = static_cast<double>(std::min(end, to) - std::max(start, from));
        stats.entropy += weight * block.entropy;
        stats.zero += weight * block.zero;
        stats.printable += weight * block.printable;
        knownBytes += weight;
    });
    // With nothing counted in the range, the figures stay 0 and known is 0.
    if (knownBytes > 0) {
        stats.entropy /= knownBytes;
        stats.zero /= knownBytes;
        stats.printable /= knownBytes;
    }
    // The share of the range's bytes that lie in counted blocks.
    stats.known = knownBytes / static_cast<double>(to - from);
    return stats;
}

std::vector<DataSummary::RangeStats> DataSummary::profile(int64_t from, int64_t to, int count) const
{
    std::vector<RangeStats> steps;
    if (count <= 0 || from >= to)
        return steps;
    steps.reserve(static_cast<size_t>(count));
    const long double span = static_cast<long double>(to - from);
    for (int i = 0; i < count; ++i) {
        // long double keeps span * i from overflowing int64. b is at least a + 1, so every step
        // covers a byte even when count exceeds the span. With 3 bytes and 6 steps, steps 0 and 1
        // both cover 0..1.
        const int64_t a = from + static_cast<int64_t>(span * i / count);
        const int64_t b = std::max(a + 1, from + static_cast<int64_t>(span * (i + 1) / count));
        steps.push_back(rangeStats(a, std::min(b, to)));
    }
    return steps;
}

bool DataSummary::histogram(const ReadBytes& read, int64_t from, int64_t to, ByteHistogram& out) const
{
    out.clear();
    from = std::max<int64_t>(from, 0);
    to = std::min(to, size());
    if (from >= to)
        return true;
    for (size_t g = groupAt(from); g < m_groups.size() && m_starts[g] < to; ++g) {
        const int64_t start = m_starts[g];
        // There is always an entry at g + 1, the next start or the size.
        const int64_t end = m_starts[g + 1];
        // Only a counted group lying wholly inside the range can use its stored counts. A partial
        // or uncounted group has its share of the range read.
        if (m_groups[g].counted() && start >= from && end <= to) {
            out.add(*m_groups[g].counts);
            continue;
        }
        const int64_t a = std::max(start, from);
        const int64_t b = std::min(end, to);
        // On a failed read, out keeps what was added so far.
        if (!countRange(read, a, b - a, out))
            return false;
    }
    return true;
}

int64_t DataSummary::memoryBytes() const
{
    // Capacities, not sizes, since that is what is held. Each counted group adds one heap
    // ByteHistogram.
    int64_t bytes = static_cast<int64_t>(m_groups.capacity() * sizeof(Group) + m_starts.capacity() * sizeof(int64_t));
    for (const Group& group : m_groups) {
        bytes += static_cast<int64_t>(group.blocks.capacity() * sizeof(Block));
        if (group.counted())
            bytes += static_cast<int64_t>(sizeof(ByteHistogram));
    }
    return bytes;
}
