// own
#include "search/findresults.h"

// standard
#include <algorithm>

namespace {

// Writes value seven bits per byte, lowest bits first, with the top bit set on every byte but the
// last: 300 becomes 0xAC, 0x02, and any value below 128 takes one byte.
void putNumber(std::vector<uint8_t>& code, uint64_t value)
{
    while (value >= 0x80) {
        code.push_back(static_cast<uint8_t>(value | 0x80));
        value >>= 7;
    }
    code.push_back(static_cast<uint8_t>(value));
}

}  // namespace

// Decodes a chunk's runs in order. A run is coded as the gap from the end of
// the run before it (from the chunk's first byte for its first run), then
// count x 2 + 1 when the match length differs from the run before it (the
// length follows) or count x 2 when it does not.
class FindResults::Reader {
public:
    // m_length starts at 0, as Chunk::lastLength does, and addRun only admits positive lengths, so
    // a chunk's first run always carries its length.
    explicit Reader(const Chunk& chunk) : m_chunk(chunk), m_previousEnd(chunk.firstStart), m_next(chunk.firstIndex) {}

    bool next(Run& run)
    {
        if (m_at >= m_chunk.code.size())
            return false;
        // The gap is measured from the end of the run before, so it is never negative: append
        // opens a new chunk rather than code a run that starts before the chunk's end.
        const auto gap = static_cast<int64_t>(number());
        const uint64_t head = number();
        if ((head & 1) != 0)
            m_length = static_cast<int64_t>(number());
        run.start = m_previousEnd + gap;
        run.matchLength = m_length;
        run.count = static_cast<int64_t>(head >> 1);
        // The next run's gap is counted from here, and m_first/m_next keep the record numbers in
        // step with the runs read.
        m_previousEnd = run.end();
        m_first = m_next;
        m_next += run.count;
        return true;
    }
    // The number of the first record of the run last read.
    int64_t firstIndex() const { return m_first; }

private:
    // Reverses putNumber; at the end of the code it returns the bits gathered so far.
    uint64_t number()
    {
        uint64_t value = 0;
        for (int shift = 0; m_at < m_chunk.code.size(); shift += 7) {
            const uint8_t byte = m_chunk.code[m_at++];
            value |= static_cast<uint64_t>(byte & 0x7F) << shift;
            if ((byte & 0x80) == 0)
                break;
        }
        return value;
    }

    const Chunk& m_chunk;
    size_t m_at = 0;
    int64_t m_previousEnd;
    int64_t m_length = 0;
    int64_t m_first = 0;
    int64_t m_next;
};

FindResults::FindResults(const FindResults& other) : m_window(other.m_window)
{
    // Only other's lock is taken: this object is still being built, and m_window is set at
    // construction.
    std::lock_guard<std::mutex> hold(other.m_lock);
    m_chunks = other.m_chunks;
    m_size = other.m_size;
}

void FindResults::append(std::vector<Chunk>& chunks, const Run& run, int64_t firstIndex)
{
    // A chunk is closed when it holds 256 runs or the run starts before its end; the latter can
    // only come from a caller that breaks the ascending order.
    if (chunks.empty() || chunks.back().runs >= kRunsPerChunk || run.start < chunks.back().end) {
        // The closed chunk's code will not grow again, so its spare capacity is released.
        if (!chunks.empty())
            chunks.back().code.shrink_to_fit();
        Chunk chunk;
        chunk.firstIndex = firstIndex;
        chunk.firstStart = run.start;
        chunk.end = run.start;
        chunks.push_back(std::move(chunk));
    }
    Chunk& chunk = chunks.back();
    // A new chunk's first run, say start 1000, length 4, count 10, is coded 0, 21, 4: three bytes.
    // A later run of the same length needs only its gap and count.
    const bool newLength = run.matchLength != chunk.lastLength;
    putNumber(chunk.code, static_cast<uint64_t>(run.start - chunk.end));
    putNumber(chunk.code, (static_cast<uint64_t>(run.count) << 1) | (newLength ? 1 : 0));
    if (newLength)
        putNumber(chunk.code, static_cast<uint64_t>(run.matchLength));
    chunk.lastLength = run.matchLength;
    chunk.end = run.end();
    chunk.records += run.count;
    ++chunk.runs;
}

void FindResults::addRun(int64_t start, int64_t matchLength, int64_t count)
{
    // Empty runs are dropped here, which keeps every stored length positive for the divisions in
    // the lookups below.
    if (count <= 0 || matchLength <= 0)
        return;
    std::lock_guard<std::mutex> hold(m_lock);
    append(m_chunks, Run{start, matchLength, count}, m_size);
    m_size += count;
}

void FindResults::clear()
{
    std::lock_guard<std::mutex> hold(m_lock);
    m_chunks.clear();
    // clear() alone keeps the capacity; this also frees the memory of a large find.
    m_chunks.shrink_to_fit();
    m_size = 0;
}

size_t FindResults::size() const
{
    std::lock_guard<std::mutex> hold(m_lock);
    return static_cast<size_t>(m_size);
}

size_t FindResults::bytesUsed() const
{
    std::lock_guard<std::mutex> hold(m_lock);
    size_t bytes = m_chunks.capacity() * sizeof(Chunk);
    for (const Chunk& chunk : m_chunks)
        bytes += chunk.code.capacity();
    return bytes;
}

FindResult FindResults::record(int64_t start, int64_t matchLength) const
{
    // A record's end is inclusive: start 112, length 4 gives 112..115.
    return FindResult{SearchHit{start, start + matchLength - 1, 0}, m_window};
}

// Takes no lock, like the other private lookups: its callers hold m_lock, and std::mutex may not
// be locked twice by one thread. index must be below m_size, or the result wraps below 0.
size_t FindResults::chunkOfRecord(int64_t index) const
{
    // The last chunk whose first record is at or before index.
    auto chunk = std::upper_bound(m_chunks.begin(), m_chunks.end(), index,
                                  [](int64_t n, const Chunk& c) { return n < c.firstIndex; });
    // With chunks starting at records 0, 300 and 900, index 300 stops the search at the third
    // chunk and gives 1.
    return static_cast<size_t>(chunk - m_chunks.begin()) - 1;
}

size_t FindResults::chunkEndingAfter(int64_t offset) const
{
    // Chunks ascend and never overlap, so their ends ascend too.
    auto chunk = std::partition_point(m_chunks.begin(), m_chunks.end(),
                                      [offset](const Chunk& c) { return c.end <= offset; });
    // Equals the number of chunks when every chunk ends at or before offset.
    return static_cast<size_t>(chunk - m_chunks.begin());
}

FindResult FindResults::operator[](size_t index) const
{
    std::lock_guard<std::mutex> hold(m_lock);
    const auto number = static_cast<int64_t>(index);
    Reader reader(m_chunks[chunkOfRecord(number)]);
    Run run{};
    while (reader.next(run)) {
        // For a run with first record 50, start 100, length 4, record 53 starts at 100 + 3 × 4 =
        // 112.
        if (number < reader.firstIndex() + run.count)
            return record(run.start + (number - reader.firstIndex()) * run.matchLength, run.matchLength);
    }
    return FindResult{SearchHit{-1, -1, 0}, m_window};  // cannot happen for an index below size()
}

void FindResults::rangesIn(int64_t first, int64_t last, std::vector<std::pair<int64_t, int64_t>>& ranges) const
{
    std::lock_guard<std::mutex> hold(m_lock);
    // Chunks that start after last cannot hold a range, and the chunks before the first one found
    // end at or before first.
    for (size_t c = chunkEndingAfter(first); c < m_chunks.size() && m_chunks[c].firstStart <= last; ++c) {
        Reader reader(m_chunks[c]);
        Run run{};
        while (reader.next(run)) {
            if (run.end() <= first)
                continue;
            if (run.start > last)
                return;
            // The run's first record that reaches first.
            int64_t k = first > run.start ? (first - run.start) / run.matchLength : 0;
            for (; k < run.count; ++k) {
                const int64_t start = run.start + k * run.matchLength;
                if (start > last)
                    return;
                // ranges is appended to, never cleared.
                ranges.emplace_back(start, start + run.matchLength - 1);
            }
        }
    }
}

int64_t FindResults::countEndingBefore(int64_t offset) const
{
    const size_t c = chunkEndingAfter(offset);
    if (c == m_chunks.size())
        return m_size;
    Reader reader(m_chunks[c]);
    Run run{};
    while (reader.next(run)) {
        if (run.end() <= offset)
            continue;
        // With a run at 100 of length 4 and offset 109, the two whole records 100..103 and
        // 104..107 end before it.
        const int64_t whole = offset > run.start ? (offset - run.start) / run.matchLength : 0;
        return reader.firstIndex() + whole;
    }
    return m_chunks[c].firstIndex + m_chunks[c].records;
}

int64_t FindResults::countStartingBy(int64_t offset) const
{
    const size_t c = chunkEndingAfter(offset);
    if (c == m_chunks.size())
        return m_size;
    Reader reader(m_chunks[c]);
    Run run{};
    while (reader.next(run)) {
        if (run.start > offset)
            return reader.firstIndex();
        if (run.end() > offset)
            return reader.firstIndex() + (offset - run.start) / run.matchLength + 1;
    }
    return m_chunks[c].firstIndex + m_chunks[c].records;
}

int64_t FindResults::dropTouching(int64_t first, int64_t last)
{
    std::lock_guard<std::mutex> hold(m_lock);
    // Records first..(to - 1) by number share a byte with the range.
    const int64_t from = countEndingBefore(first);
    const int64_t to = last < 0 ? m_size : countStartingBy(last);
    if (to <= from)
        return 0;
    // The chunks holding the first and the last dropped record are coded
    // again with the records they keep; those between them go whole.
    const size_t firstChunk = chunkOfRecord(from);
    const size_t lastChunk = chunkOfRecord(to - 1);
    std::vector<Chunk> kept;
    int64_t number = m_chunks[firstChunk].firstIndex;
    // The records kept from both chunks go into one list, so the two chunks may merge into one;
    // the kept list is empty when every record of both goes.
    for (size_t c : {firstChunk, lastChunk}) {
        Reader reader(m_chunks[c]);
        Run run{};
        while (reader.next(run)) {
            const int64_t runFirst = reader.firstIndex();
            if (runFirst < from) {
                // The part of a run before from is kept; a run wholly before from is kept whole.
                const int64_t count = std::min(run.count, from - runFirst);
                append(kept, Run{run.start, run.matchLength, count}, number);
                number += count;
            }
            if (runFirst + run.count > to) {
                const int64_t skip = std::max<int64_t>(0, to - runFirst);
                // The part after to is kept, starting skip records in: in the example, 116 with 6
                // records. A run split on both sides becomes two runs with a gap.
                append(kept, Run{run.start + skip * run.matchLength, run.matchLength, run.count - skip}, number);
                number += run.count - skip;
            }
        }
        if (firstChunk == lastChunk)
            break;
    }
    m_chunks.erase(m_chunks.begin() + static_cast<std::ptrdiff_t>(firstChunk),
                   m_chunks.begin() + static_cast<std::ptrdiff_t>(lastChunk) + 1);
    m_chunks.insert(m_chunks.begin() + static_cast<std::ptrdiff_t>(firstChunk),
                    std::make_move_iterator(kept.begin()), std::make_move_iterator(kept.end()));
    // The chunks after the rebuilt ones lost records before them, so their first numbers are
    // summed again from their predecessors; c is 0 only when nothing was kept from the first chunk
    // onward.
    for (size_t c = firstChunk + kept.size(); c < m_chunks.size(); ++c)
        m_chunks[c].firstIndex = c == 0 ? 0 : m_chunks[c - 1].firstIndex + m_chunks[c - 1].records;
    m_size -= to - from;
    return to - from;
}
