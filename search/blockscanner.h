#pragma once
// BlockScanner: the search engine's scan of one pattern over any byte source
// (a document through its edit overlay, or a file on disk).
//
// The source is read in blocks of kSearchBlockSize bytes; the bytes of a
// block that have not yet been tried as a match start are carried into the
// next, so a match crossing a block border is found, and a match is reported
// only if it lies wholly inside the range scanned. After a match the scan
// goes on right behind it: matches never overlap. Inside a block the next
// candidate is found by a vectorised search for the pattern's first byte (or
// one of its alternatives) before the rest is compared.
//
// Three scans:
// - forwardRun: the first match at or after start and, with all, the run of
//   back-to-back matches of the same kind (primary or secondary) that begins
//   there; findRun of the engine.
// - everyRun: every run in order, in one pass: the runs that forwardRun
//   with all, called again right behind each run, would give (find all and
//   replace all; a fresh forwardRun per run would read a whole block again
//   for every run).
// - backward: the match with the highest start among those lying wholly in
//   [end, start].
// - everyMatch: every match in order, the primary tried before the secondary
//   at each position, no runs; find and replace in files.
//
// Memory: one buffer of at most two blocks, whatever the source size.
// Cancel: when a status is given, the scan stops between blocks once its
// cancel flag is set (a forward scan then reports what it has so far).
// Threads: one scanner per thread; the reader is called on the caller's thread.

// own
#include "search/searchhit.h"
#include "search/searchpattern.h"
#include "search/bytescan.h"

// standard
#include <cstdint>
#include <functional>
#include <vector>

class DocumentView;
class JobStatus;

// Copies count bytes of the source at offset into dest; false when they cannot be read.
using BlockReader = std::function<bool(uint8_t* dest, int64_t count, int64_t offset)>;

enum class MatchKind { None, Primary, Secondary };

struct RunResult {
    int64_t count = 0;   // 0: nothing found; else 1, or the run's length with all
    SearchHit hit;       // the first match (start, end); repeat not set
    MatchKind kind = MatchKind::None;
    bool readFailed = false;
};

// Receives the matches of everyMatch.
class MatchSink {
public:
    virtual ~MatchSink() = default;
    // A match of length bytes at offset; buffer holds the bytes from
    // bufferOffset on (the match included). False stops the scan.
    virtual bool onMatch(const uint8_t* buffer, int64_t bufferOffset, int64_t offset, int32_t length,
                         MatchKind kind) = 0;
    // Every byte before settledEnd has been looked at for the last time;
    // buffer holds the bytes from bufferOffset to settledEnd - 1. False stops the scan.
    virtual bool onSettled(const uint8_t* /*buffer*/, int64_t /*bufferOffset*/, int64_t /*settledEnd*/)
    {
        return true;
    }
};

class BlockScanner {
public:
    // pattern must pass checkPattern(); it is referred to, not copied, and
    // must outlive the scanner. status may be null (no cancel).
    BlockScanner(const SearchPattern& pattern, BlockReader reader, const JobStatus* status = nullptr);
    // The forward scans then look at the bytes the view lends where it can
    // (large windows of the file itself, no copy) and read the rest. Not
    // owned; must outlive the scans. A view that lost bytes (the file was
    // cut short) fails the scan as a read failure does.
    void setView(DocumentView* view) { m_view = view; }

    // start <= end, both inclusive offsets of the source.
    RunResult forwardRun(int64_t start, int64_t end, bool all);
    // Every run of [start, end] (start <= end) in order to onRun; onRun
    // returning false stops the scan. A run cut short by a cancel or a read
    // failure is handed over as well; the result tells whether a read failed.
    using RunHandler = std::function<bool(const RunResult& run)>;
    bool everyRun(int64_t start, int64_t end, const RunHandler& onRun);
    // start > end: scans [end, start] from the top down.
    RunResult backward(int64_t start, int64_t end);
    // Every match of [start, end]. Result: the number of matches; readFailed
    // is set when the source could not be read (the scan stops there).
    int64_t everyMatch(int64_t start, int64_t end, MatchSink& sink, bool& readFailed);

private:
    struct Needle {
        const uint8_t* bytes = nullptr;
        const uint8_t* alternatives = nullptr;
        int32_t length = 0;
        detail::ByteSet first;
    };

    // One block in the buffer, as the forward scans see it.
    struct BlockWindow {
        const uint8_t* buffer = nullptr;  // the carried bytes, then the block read (or a lent window)
        int64_t base = 0;           // the source offset of buffer[0]
        int64_t valid = 0;          // bytes in the buffer
        int64_t limit = 0;          // the last index tried as a match start
        bool last = false;          // the block that reaches the range's end
    };
    // What a block handler returns instead of an index to end the scan.
    static constexpr int64_t kStopScan = -1;

    bool cancelled() const;
    // The block loop of the forward scans. onBlock(window) tries the match
    // starts of a block and returns the index of the first one it has not
    // tried (those bytes are carried into the next block), or kStopScan.
    // The loop ends after the last block, a stop, or at a cancel between
    // blocks. False when a read failed.
    template <typename OnBlock>
    bool walkBlocks(int64_t start, int64_t end, OnBlock&& onBlock);
    // The first match starting in [i, window.limit] of either kind, primary
    // first; i is left at its start. None, with i past the limit, when there
    // is none.
    MatchKind nextMatch(const BlockWindow& window, int64_t& i) const;
    // The forward scan of forwardRun and everyRun. Each run that ends goes
    // to onRun; when onRun returns false the scan returns that run. When the
    // range ends, a cancel comes or a read fails, the run in progress is
    // returned (count 0 when there is none). Without all, the first match is
    // returned at once.
    template <typename OnRun>
    RunResult scanForward(int64_t start, int64_t end, bool all, OnRun&& onRun);
    // The kind of pattern matching at buffer[index] with valid bytes in the
    // buffer; only kinds allowed by lock are tried (None: both, primary first).
    MatchKind matchAt(int64_t index, int64_t valid, MatchKind lock) const;
    const Needle& needle(MatchKind kind) const { return kind == MatchKind::Secondary ? m_secondary : m_primary; }

    Needle m_primary;
    Needle m_secondary;  // length 0 when there is none
    detail::ByteSet m_firstBytes;
    // A pattern of one kind, no alternatives and two bytes or more: its
    // candidates are sought by its first and last byte together.
    bool m_pairScan = false;
    int32_t m_maxLength;
    int32_t m_minLength;
    BlockReader m_reader;
    const JobStatus* m_status;
    DocumentView* m_view = nullptr;
    std::vector<uint8_t> m_buffer;
    const uint8_t* m_bytes = nullptr;  // the window matchAt looks at
};
