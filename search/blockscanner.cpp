// own
#include "search/blockscanner.h"
#include "core/documentview.h"
#include "jobs/jobstatus.h"

// standard
#include <algorithm>
#include <cstring>

namespace {

constexpr int64_t kBlock = kSearchBlockSize;
// A lent window costs no copy, so it can be larger than a block read: fewer
// trips through the loop, while a cancel still comes within microseconds.
constexpr int64_t kLentBlock = int64_t{64} << 10;

}  // namespace

BlockScanner::BlockScanner(const SearchPattern& pattern, BlockReader reader, const JobStatus* status)
    : m_maxLength(pattern.maxLength()), m_minLength(pattern.minLength()), m_reader(std::move(reader)),
      m_status(status)
{
    auto prepare = [this](Needle& needle, const std::vector<uint8_t>& bytes, const std::vector<uint8_t>& alt) {
        if (bytes.empty())
            return;
        needle.bytes = bytes.data();
        needle.alternatives = alt.empty() ? nullptr : alt.data();
        needle.length = static_cast<int32_t>(bytes.size());
        needle.first.add(bytes[0]);
        m_firstBytes.add(bytes[0]);
        if (needle.alternatives != nullptr) {
            needle.first.add(alt[0]);
            m_firstBytes.add(alt[0]);
        }
    };
    prepare(m_primary, pattern.primary, pattern.primaryAlt);
    prepare(m_secondary, pattern.secondary, pattern.secondaryAlt);
    m_pairScan = m_secondary.length == 0 && m_primary.alternatives == nullptr && m_primary.length >= 2;
}

bool BlockScanner::cancelled() const { return m_status != nullptr && m_status->cancelled(); }

MatchKind BlockScanner::matchAt(int64_t index, int64_t valid, MatchKind lock) const
{
    const uint8_t* buffer = m_bytes;
    if (lock != MatchKind::Secondary && index + m_primary.length <= valid
        && matchesAt(m_primary.bytes, m_primary.alternatives, m_primary.length, buffer, index))
        return MatchKind::Primary;
    if (lock != MatchKind::Primary && m_secondary.length > 0 && index + m_secondary.length <= valid
        && matchesAt(m_secondary.bytes, m_secondary.alternatives, m_secondary.length, buffer, index))
        return MatchKind::Secondary;
    return MatchKind::None;
}

RunResult BlockScanner::forwardRun(int64_t start, int64_t end, bool all)
{
    return scanForward(start, end, all, [](const RunResult&) { return false; });
}

bool BlockScanner::everyRun(int64_t start, int64_t end, const RunHandler& onRun)
{
    bool stopped = false;
    const RunResult rest = scanForward(start, end, true, [&](const RunResult& run) {
        stopped = !onRun(run);
        return !stopped;
    });
    // The run still open when the range ended (or a cancel or a read
    // failure came); a stop returns the run the handler has already had.
    if (!stopped && rest.count > 0)
        onRun(rest);
    return !rest.readFailed;
}

// Blocks of kBlock bytes (or, where the view lends them, kLentBlock): while
// the whole block lies before the range's last offset every index up to its
// length - maxLength is tried (there the longer pattern still fits), and the
// untried tail is carried into the next block: to the front of the buffer,
// and into the next lent window, which starts at its first byte. The last
// block is cut at end, and there each pattern is tried wherever it still
// fits.
template <typename OnBlock>
bool BlockScanner::walkBlocks(int64_t start, int64_t end, OnBlock&& onBlock)
{
    m_buffer.resize(kBlock);
    int64_t position = start;  // the first byte not yet in a window
    int64_t carried = 0;
    for (;;) {
        const int64_t base = position - carried;
        const uint8_t* bytes = nullptr;
        int64_t wanted = 0;
        if (m_view != nullptr) {
            wanted = std::min(kLentBlock - carried, end + 1 - position);
            bytes = m_view->bytes(base, carried + wanted);
        }
        if (bytes == nullptr) {
            wanted = std::min(kBlock - carried, end + 1 - position);
            if (!m_reader(m_buffer.data() + carried, wanted, position))
                return false;
            bytes = m_buffer.data();
        }
        BlockWindow window;
        window.buffer = bytes;
        window.base = base;
        window.valid = carried + wanted;
        window.last = position + wanted > end;
        window.limit = window.last ? window.valid - m_minLength : window.valid - m_maxLength;
        m_bytes = bytes;
        const int64_t tried = onBlock(window);
        if (m_view != nullptr && m_view->lost())
            return false;
        if (tried == kStopScan || window.last || cancelled())
            return true;
        position += wanted;
        carried = window.valid - tried;
        std::memmove(m_buffer.data(), bytes + tried, static_cast<size_t>(carried));
    }
}

MatchKind BlockScanner::nextMatch(const BlockWindow& window, int64_t& i) const
{
    while (i <= window.limit) {
        const uint8_t* from = window.buffer + i;
        const uint8_t* to = window.buffer + window.limit + 1;
        // Every candidate up to the limit has the whole pattern in the window.
        const uint8_t* candidate = m_pairScan
            ? detail::findPair(from, to, m_primary.bytes[0], m_primary.bytes[m_primary.length - 1], m_primary.length - 1)
            : detail::findFirstOf(from, to, m_firstBytes);
        if (candidate == nullptr) {
            i = window.limit + 1;
            break;
        }
        i = candidate - window.buffer;
        const MatchKind kind = matchAt(i, window.valid, MatchKind::None);
        if (kind != MatchKind::None)
            return kind;
        ++i;
    }
    return MatchKind::None;
}

template <typename OnRun>
RunResult BlockScanner::scanForward(int64_t start, int64_t end, bool all, OnRun&& onRun)
{
    RunResult result;
    const bool read = walkBlocks(start, end, [&](const BlockWindow& window) {
        const uint8_t* buffer = window.buffer;
        const int64_t limit = window.limit;
        int64_t i = 0;
        while (i <= limit) {
            if (result.count == 0) {
                const MatchKind kind = nextMatch(window, i);
                if (kind == MatchKind::None)
                    break;
                result.count = 1;
                result.kind = kind;
                result.hit.start = window.base + i;
                result.hit.end = result.hit.start + needle(kind).length - 1;
                if (!all)
                    return kStopScan;
                i += needle(kind).length;
                continue;
            }
            // Inside a run the next match must start right here and be of
            // the same kind; anything else ends the run.
            const Needle& locked = needle(result.kind);
            if (locked.length == 1) {
                const int64_t span = detail::spanOf(buffer + i, buffer + limit + 1, locked.first);
                result.count += span;
                i += span;
                if (i > limit)
                    break;
            } else if (matchAt(i, window.valid, result.kind) != MatchKind::None) {
                ++result.count;
                i += locked.length;
                continue;
            }
            // The run ended at i; the search for the next one starts there.
            if (!onRun(result))
                return kStopScan;
            result = RunResult{};
        }
        return i;
    });
    result.readFailed = !read;
    return result;
}

int64_t BlockScanner::everyMatch(int64_t start, int64_t end, MatchSink& sink, bool& readFailed)
{
    readFailed = false;
    int64_t count = 0;
    if (start > end)
        return 0;
    const bool read = walkBlocks(start, end, [&](const BlockWindow& window) {
        int64_t i = 0;
        for (;;) {
            const MatchKind kind = nextMatch(window, i);
            if (kind == MatchKind::None)
                break;
            ++count;
            if (!sink.onMatch(window.buffer, window.base, window.base + i, needle(kind).length, kind))
                return kStopScan;
            i += needle(kind).length;
        }
        if (window.last) {
            sink.onSettled(window.buffer, window.base, window.base + window.valid);
            return kStopScan;
        }
        return sink.onSettled(window.buffer, window.base, window.base + i) ? i : kStopScan;
    });
    readFailed = !read;
    return count;
}

// Blocks from the top down. Each block is followed in the buffer by the
// first maxLength - 1 bytes of the block above it, so a match that begins in
// this block and ends in the one above is still seen whole. Start indexes
// are tried from the highest down; the first match found is the answer.
RunResult BlockScanner::backward(int64_t start, int64_t end)
{
    RunResult result;
    if (start - end + 1 < m_minLength)
        return result;
    const int64_t carryLimit = m_maxLength - 1;
    m_buffer.resize(static_cast<size_t>(kBlock + carryLimit));
    uint8_t* buffer = m_buffer.data();
    m_bytes = buffer;
    int64_t high = start;
    int64_t carried = 0;
    while (high >= end) {
        const int64_t count = std::min(kBlock, high - end + 1);
        const int64_t low = high - count + 1;
        if (carried > 0)
            std::memmove(buffer + count, buffer, static_cast<size_t>(carried));
        if (!m_reader(buffer, count, low)) {
            result.readFailed = true;
            return result;
        }
        const int64_t valid = count + carried;
        int64_t top = count;
        while (top > 0) {
            const uint8_t* candidate = detail::findLastOf(buffer, buffer + top, m_firstBytes);
            if (candidate == nullptr)
                break;
            const int64_t i = candidate - buffer;
            const MatchKind kind = matchAt(i, valid, MatchKind::None);
            if (kind != MatchKind::None) {
                result.count = 1;
                result.kind = kind;
                result.hit.start = low + i;
                result.hit.end = result.hit.start + needle(kind).length - 1;
                return result;
            }
            top = i;
        }
        carried = std::min(carryLimit, valid);
        high = low - 1;
        if (cancelled())
            return result;
    }
    return result;
}
