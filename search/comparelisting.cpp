// own
#include "search/comparelisting.h"
#include "core/documentreader.h"
#include "jobs/jobstatus.h"
#include "search/byteeditscript.h"
#include "search/contentchunks.h"

// standard
#include <algorithm>
#include <atomic>
#include <chrono>
#include <climits>
#include <cstring>
#include <new>
#include <thread>

namespace {

using detail::ContentChunk;

constexpr int64_t kBlock = 1 << 20;
// Within a block that differs, stretches of this size are first compared
// whole: most of a block that differs at all is still equal.
constexpr int64_t kStep = 4096;
// Stretches between paired chunks up to this size on both sides go through
// Myers' search; larger ones are compared by offset.
constexpr int64_t kScriptSide = 16 << 20;
// The steps one stretch's search may take, bytes compared included (the
// O(ND) bound's N times D): some milliseconds, enough for a script of about
// two thousand edited bytes, so that unrelated data costs little more than
// comparing it by offset (a long run of changed random bytes has nothing to
// align and is listed by offset too).
constexpr int64_t kScriptSteps = 4'000'000;
// How many chunks past a mismatch the resynchronisation looks at on each side.
constexpr int64_t kLookAhead = 1024;

// The work both modes share: reading the two documents, the list, the
// cancel and the progress.
class Lister {
public:
    Lister(const DocumentReader& first, const DocumentReader& second, JobStatus* status, DifferenceListing& out)
        : m_first(first), m_second(second), m_status(status), m_out(out)
    {
    }

    bool stopped()
    {
        if (m_out.readFailed)
            return true;
        if (m_status != nullptr && m_status->cancelled())
            m_out.cancelled = true;
        return m_out.cancelled;
    }

    void progress(int64_t done, int64_t total)
    {
        if (m_status != nullptr)
            m_status->setProgress(done, total);
    }

    bool read(int side, std::vector<uint8_t>& into, int64_t offset, int64_t length)
    {
        into.resize(static_cast<size_t>(length));
        if (length == 0)
            return true;
        if (!(side == 0 ? m_first : m_second).read(into.data(), length, offset)) {
            m_out.readFailed = true;
            return false;
        }
        return true;
    }

    void failRead() { m_out.readFailed = true; }

    const DocumentReader& reader(int side) const { return side == 0 ? m_first : m_second; }
    DifferenceList& list() { return m_out.list; }
    JobStatus* status() const { return m_status; }

    // Pairs [p1, p1 + n1) with [p2, p2 + n2) byte by byte: runs that differ
    // are changed regions, the longer side's rest is deleted or inserted.
    // markOffset says the aligned mode fell back to this here.
    // reportProgress: the stretch is the whole job (the by-offset mode).
    bool compareByOffset(int64_t p1, int64_t n1, int64_t p2, int64_t n2, bool markOffset, bool reportProgress)
    {
        const int64_t common = std::min(n1, n2);
        int64_t runStart = -1;
        for (int64_t done = 0; done < common;) {
            if (stopped())
                return false;
            const int64_t length = std::min(kBlock, common - done);
            if (!read(0, m_a, p1 + done, length) || !read(1, m_b, p2 + done, length))
                return false;
            if (std::memcmp(m_a.data(), m_b.data(), static_cast<size_t>(length)) == 0) {
                closeRun(runStart, done, p1, p2, markOffset);
            } else {
                scanBlock(length, done, runStart, p1, p2, markOffset);
            }
            done += length;
            if (reportProgress)
                progress(done, common);
        }
        closeRun(runStart, common, p1, p2, markOffset);
        if (n1 > common)
            list().add({DifferenceKind::Deleted, p1 + common, n1 - common, p2 + common, 0, markOffset});
        else if (n2 > common)
            list().add({DifferenceKind::Inserted, p1 + common, 0, p2 + common, n2 - common, markOffset});
        return true;
    }

    // Bytes both files hold equally from (p1, p2) on, up to limit bytes.
    // -1 after a failed read or a cancel.
    int64_t commonHead(int64_t p1, int64_t p2, int64_t limit, bool reportProgress = false)
    {
        int64_t done = 0;
        while (done < limit) {
            if (stopped())
                return -1;
            if (reportProgress)
                progress(done, limit);
            const int64_t length = std::min(kBlock, limit - done);
            if (!read(0, m_a, p1 + done, length) || !read(1, m_b, p2 + done, length))
                return -1;
            if (std::memcmp(m_a.data(), m_b.data(), static_cast<size_t>(length)) != 0)
                return done + mismatch(length, false);
            done += length;
        }
        return done;
    }

    // Bytes both files hold equally before (e1, e2), up to limit bytes.
    int64_t commonTail(int64_t e1, int64_t e2, int64_t limit, bool reportProgress = false)
    {
        int64_t done = 0;
        while (done < limit) {
            if (stopped())
                return -1;
            if (reportProgress)
                progress(done, limit);
            const int64_t length = std::min(kBlock, limit - done);
            if (!read(0, m_a, e1 - done - length, length) || !read(1, m_b, e2 - done - length, length))
                return -1;
            if (std::memcmp(m_a.data(), m_b.data(), static_cast<size_t>(length)) != 0)
                return done + mismatch(length, true);
            done += length;
        }
        return done;
    }

    std::vector<uint8_t> m_a;
    std::vector<uint8_t> m_b;

private:
    // The equal bytes at the front (or, fromEnd, the back) of m_a and m_b.
    int64_t mismatch(int64_t length, bool fromEnd) const
    {
        int64_t i = 0;
        if (fromEnd) {
            while (i < length && m_a[size_t(length - 1 - i)] == m_b[size_t(length - 1 - i)])
                ++i;
        } else {
            while (i < length && m_a[size_t(i)] == m_b[size_t(i)])
                ++i;
        }
        return i;
    }

    void closeRun(int64_t& runStart, int64_t at, int64_t p1, int64_t p2, bool markOffset)
    {
        if (runStart < 0)
            return;
        list().add({DifferenceKind::Changed, p1 + runStart, at - runStart, p2 + runStart, at - runStart, markOffset});
        runStart = -1;
    }

    void scanBlock(int64_t length, int64_t base, int64_t& runStart, int64_t p1, int64_t p2, bool markOffset)
    {
        for (int64_t step = 0; step < length; step += kStep) {
            const int64_t stepLength = std::min(kStep, length - step);
            if (std::memcmp(m_a.data() + step, m_b.data() + step, static_cast<size_t>(stepLength)) == 0) {
                closeRun(runStart, base + step, p1, p2, markOffset);
                continue;
            }
            for (int64_t i = step; i < step + stepLength; ++i) {
                if (m_a[size_t(i)] != m_b[size_t(i)]) {
                    if (runStart < 0)
                        runStart = base + i;
                } else {
                    closeRun(runStart, base + i, p1, p2, markOffset);
                }
            }
        }
    }

    const DocumentReader& m_first;
    const DocumentReader& m_second;
    JobStatus* m_status;
    DifferenceListing& m_out;
};

// Chunks of one file, and the same chunks sorted by key for lookups.
struct ChunkIndex {
    std::vector<ContentChunk> chunks;
    std::vector<std::pair<uint64_t, int64_t>> byKey;  // (key, chunk index)
    int64_t end = 0;                                   // where the last chunk ends

    int64_t count() const { return static_cast<int64_t>(chunks.size()); }
    int64_t offset(int64_t index) const { return index < count() ? chunks[size_t(index)].offset : end; }
    uint64_t key(int64_t index) const { return chunks[size_t(index)].key; }

    void sortKeys()
    {
        byKey.reserve(chunks.size());
        for (size_t i = 0; i < chunks.size(); ++i)
            byKey.emplace_back(chunks[i].key, int64_t(i));
        std::sort(byKey.begin(), byKey.end());
    }

    // The first chunk at index from or later with the key; -1 when none.
    int64_t find(uint64_t key, int64_t from) const
    {
        const auto found = std::lower_bound(byKey.begin(), byKey.end(), std::make_pair(key, from));
        return found != byKey.end() && found->first == key ? found->second : -1;
    }

    // Whether the key names exactly one chunk of this file.
    bool unique(uint64_t key) const
    {
        const auto found = std::lower_bound(byKey.begin(), byKey.end(), std::make_pair(key, int64_t(0)));
        return found != byKey.end() && found->first == key && (found + 1 == byKey.end() || (found + 1)->first != key);
    }
};

// The aligned mode (comparelisting.h describes the method).
class Aligner {
public:
    explicit Aligner(Lister& lister) : m_lister(lister) {}

    void run()
    {
        const int64_t size1 = m_lister.reader(0).size();
        const int64_t size2 = m_lister.reader(1).size();
        const int64_t head = m_lister.commonHead(0, 0, std::min(size1, size2), true);
        if (head < 0)
            return;
        const int64_t tail = m_lister.commonTail(size1, size2, std::min(size1, size2) - head, true);
        if (tail < 0)
            return;
        const int64_t end1 = size1 - tail, end2 = size2 - tail;
        if (!chunkBoth(head, end1, end2))
            return;
        walk(head, end1, end2);
    }

private:
    // Both files' middles are cut at once, each on a thread of its own,
    // while this one, which owns the job's status, shows their progress.
    bool chunkBoth(int64_t from, int64_t end1, int64_t end2)
    {
        std::atomic<int64_t> done{0};
        std::atomic<int> running{2};
        const int64_t ends[2] = {end1, end2};
        detail::ChunkingResult results[2] = {detail::ChunkingResult::Done, detail::ChunkingResult::Done};
        bool failed[2] = {false, false};
        auto cut = [&](int side) {
            try {
                results[side] = detail::chunkContent(m_lister.reader(side), from, ends[side],
                                                     m_index[side].chunks, m_lister.status(), done);
                m_index[side].sortKeys();
            } catch (const std::bad_alloc&) {
                failed[side] = true;
            }
            m_index[side].end = ends[side];
            running.fetch_sub(1);
        };
        std::thread one(cut, 0);
        std::thread two(cut, 1);
        const int64_t total = (end1 - from) + (end2 - from);
        while (running.load() > 0) {
            m_lister.progress(done.load(), total);
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        one.join();
        two.join();
        for (int side = 0; side < 2; ++side) {
            if (failed[side] || results[side] == detail::ChunkingResult::ReadFailed) {
                m_lister.failRead();
                return false;
            }
        }
        return !m_lister.stopped();
    }

    // Pairs equal chunks in order. (i, j) are the next chunks of each side;
    // (g1, g2) where the stretch not yet accounted for begins.
    void walk(int64_t from, int64_t end1, int64_t end2)
    {
        const ChunkIndex& one = m_index[0];
        const ChunkIndex& two = m_index[1];
        int64_t i = 0, j = 0;
        int64_t g1 = from, g2 = from;
        while (i < one.count() && j < two.count()) {
            if (m_lister.stopped())
                return;
            if (one.key(i) == two.key(j)) {
                // A run of paired chunks: the stretch before it is a gap.
                if (!resolveGap(g1, one.offset(i), g2, two.offset(j)))
                    return;
                int64_t run = 1;
                while (i + run < one.count() && j + run < two.count() && one.key(i + run) == two.key(j + run))
                    ++run;
                // The keys only propose the pairing; the bytes decide.
                const int64_t length = one.offset(i + run) - one.offset(i);
                if (!m_lister.compareByOffset(one.offset(i), length, two.offset(j), two.offset(j + run) - two.offset(j),
                                              false, false))
                    return;
                i += run;
                j += run;
                g1 = one.offset(i);
                g2 = two.offset(j);
                m_lister.progress(g1 - from, end1 - from);
                continue;
            }
            int64_t ni = 0, nj = 0;
            if (resync(i, j, ni, nj)) {
                i = ni;
                j = nj;
            } else {
                // Nothing to pair nearby: past this stretch the gap goes on.
                i = std::min(i + kLookAhead, one.count());
                j = std::min(j + kLookAhead, two.count());
            }
        }
        resolveGap(g1, end1, g2, end2);
    }

    // The nearest pair of equal chunks from (i, j) on, by the bytes passed
    // over on both sides together. Only a chunk that each file holds once
    // can resynchronise: in repetitive data (zeros, a repeated pattern) a
    // chunk recurs everywhere and would pair the files at an arbitrary
    // shift; there the stretch is left to the byte-level script, which
    // finds the shift from the data around it.
    bool resync(int64_t i, int64_t j, int64_t& outI, int64_t& outJ) const
    {
        const ChunkIndex& one = m_index[0];
        const ChunkIndex& two = m_index[1];
        int64_t best = INT64_MAX;
        for (int64_t d = 0; d < kLookAhead && i + d < one.count(); ++d) {
            const int64_t passed = one.offset(i + d) - one.offset(i);
            if (passed >= best)
                break;
            if (!one.unique(one.key(i + d)) || !two.unique(one.key(i + d)))
                continue;
            const int64_t found = two.find(one.key(i + d), j);
            if (found >= 0 && passed + two.offset(found) - two.offset(j) < best) {
                best = passed + two.offset(found) - two.offset(j);
                outI = i + d;
                outJ = found;
            }
        }
        for (int64_t d = 0; d < kLookAhead && j + d < two.count(); ++d) {
            const int64_t passed = two.offset(j + d) - two.offset(j);
            if (passed >= best)
                break;
            if (!one.unique(two.key(j + d)) || !two.unique(two.key(j + d)))
                continue;
            const int64_t found = one.find(two.key(j + d), i);
            if (found >= 0 && passed + one.offset(found) - one.offset(i) < best) {
                best = passed + one.offset(found) - one.offset(i);
                outI = found;
                outJ = j + d;
            }
        }
        return best != INT64_MAX;
    }

    // The stretch [p1, e1) of file 1 against [p2, e2) of file 2, both
    // bounded by paired data (or the files' ends).
    bool resolveGap(int64_t p1, int64_t e1, int64_t p2, int64_t e2)
    {
        const int64_t head = m_lister.commonHead(p1, p2, std::min(e1 - p1, e2 - p2));
        if (head < 0)
            return false;
        p1 += head;
        p2 += head;
        const int64_t tail = m_lister.commonTail(e1, e2, std::min(e1 - p1, e2 - p2));
        if (tail < 0)
            return false;
        e1 -= tail;
        e2 -= tail;
        const int64_t n1 = e1 - p1, n2 = e2 - p2;
        if (n1 == 0 || n2 == 0) {
            m_lister.list().add({n1 > 0 ? DifferenceKind::Deleted : DifferenceKind::Inserted, p1, n1, p2, n2, false});
            return true;
        }
        if (n1 <= kScriptSide && n2 <= kScriptSide && script(p1, n1, p2, n2))
            return true;
        if (m_lister.stopped())
            return false;
        return m_lister.compareByOffset(p1, n1, p2, n2, true, false);
    }

    // Myers' script of the stretch, as regions: a deletion next to an
    // insertion becomes a change of the shorter length and the rest.
    bool script(int64_t p1, int64_t n1, int64_t p2, int64_t n2)
    {
        if (!m_lister.read(0, m_a, p1, n1) || !m_lister.read(1, m_b, p2, n2))
            return false;
        m_runs.clear();
        if (!detail::byteEditScript(m_a.data(), n1, m_b.data(), n2, kScriptSteps, m_runs))
            return false;
        int64_t x = p1, y = p2;
        for (const Segment& segment : segments()) {
            x += segment.equalBefore;
            y += segment.equalBefore;
            const int64_t changed = std::min(segment.deleted, segment.inserted);
            DifferenceList& list = m_lister.list();
            list.add({DifferenceKind::Changed, x, changed, y, changed, false});
            x += changed;
            y += changed;
            if (segment.deleted > changed)
                list.add({DifferenceKind::Deleted, x, segment.deleted - changed, y, 0, false});
            if (segment.inserted > changed)
                list.add({DifferenceKind::Inserted, x + segment.deleted - changed, 0, y, segment.inserted - changed,
                          false});
            x += segment.deleted - changed;
            y += segment.inserted - changed;
        }
        return true;
    }

    // A stretch of the script between two equal runs.
    struct Segment {
        int64_t equalBefore = 0;
        int64_t deleted = 0;
        int64_t inserted = 0;
        int64_t listed() const { return std::max(deleted, inserted); }
    };

    // The script's segments. The shortest script counts deleted plus
    // inserted bytes, the list counts changed bytes once: a few bytes that
    // happen to be equal inside a change (one random byte in 256 is) would
    // split it into a deletion and an insertion that list more than the
    // change did. Neighbours are joined, the equal bytes between them
    // counted as changed, whenever that lists no more.
    std::vector<Segment> segments() const
    {
        std::vector<Segment> out;
        Segment current;
        int64_t equal = 0;
        for (const detail::EditRun& run : m_runs) {
            if (run.op == detail::EditOp::Equal) {
                equal += run.length;
                continue;
            }
            if (equal > 0 && (current.deleted > 0 || current.inserted > 0)) {
                out.push_back(current);
                current = Segment{};
            }
            if (current.deleted == 0 && current.inserted == 0)
                current.equalBefore = equal;
            equal = 0;
            (run.op == detail::EditOp::Delete ? current.deleted : current.inserted) += run.length;
        }
        if (current.deleted > 0 || current.inserted > 0)
            out.push_back(current);
        std::vector<Segment> joined;
        for (const Segment& next : out) {
            if (!joined.empty()) {
                Segment& last = joined.back();
                const Segment merged{last.equalBefore, last.deleted + next.equalBefore + next.deleted,
                                     last.inserted + next.equalBefore + next.inserted};
                if (merged.listed() <= last.listed() + next.listed()) {
                    last = merged;
                    continue;
                }
            }
            joined.push_back(next);
        }
        return joined;
    }

    Lister& m_lister;
    ChunkIndex m_index[2];
    std::vector<uint8_t> m_a;
    std::vector<uint8_t> m_b;
    std::vector<detail::EditRun> m_runs;
};

}  // namespace

DifferenceListing listDifferences(const DocumentReader& first, const DocumentReader& second, CompareMode mode,
                                  JobStatus* status)
{
    DifferenceListing out;
    try {
        Lister lister(first, second, status, out);
        if (mode == CompareMode::ByOffset) {
            lister.compareByOffset(0, first.size(), 0, second.size(), false, true);
        } else {
            Aligner aligner(lister);
            aligner.run();
        }
    } catch (const std::bad_alloc&) {
        out.readFailed = true;
    }
    if (!out.completed() && status != nullptr)
        out.cancelled = out.cancelled || status->cancelled();
    return out;
}
