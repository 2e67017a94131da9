#pragma once
// SummaryWorker: counts groups of a DataSummary on threads of its own (two,
// as many as the machine it was made for has cores) while
// the document's thread goes on (no progress display, nothing blocked). It
// reads the document through a DocumentReader made when the work starts; the
// counts it hands back are kept only by the document's thread, through
// DataSummary::store, which refuses them once the summary has moved on.
//
// The document must not change while the worker reads: its owner passes
// stop() to changewatch::setBeforeChange, so every change first cancels the
// worker and waits for it (at most the reading of one 1 MiB part).
//
// Threads: start(), stop() and busy() on the document's thread; finished is
// called on the last worker thread to end, after the last count, unless stopped.

// own
#include "stats/datasummary.h"

// standard
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

class DocumentReader;
class HexEditModel;

// What the worker's threads read, from several at once: the bytes, and
// (optionally) the runs of one value known without reading. owner keeps
// alive what the two refer to until the worker has stopped.
struct SummarySource {
    ReadBytes read;
    FindRun findRun;
    std::shared_ptr<void> owner;
};

class SummaryWorker {
public:
    using Finished = std::function<void(std::vector<DataSummary::GroupCount>&& counts)>;
    static constexpr int kThreads = 2;

    SummaryWorker();
    ~SummaryWorker();
    SummaryWorker(const SummaryWorker&) = delete;
    SummaryWorker& operator=(const SummaryWorker&) = delete;

    // Stops any work under way, then counts work of model's document on a
    // new thread (a reader of the document as it is now).
    void start(const HexEditModel& model, std::vector<DataSummary::GroupWork> work, int64_t blockSize,
               Finished finished);
    // The same over any source (a disk's sectors: see disksummarysource.h).
    void start(SummarySource source, std::vector<DataSummary::GroupWork> work, int64_t blockSize, Finished finished);
    // Cancels the work under way and waits until the thread has ended.
    void stop();
    // Work was started and its threads have not been joined.
    bool busy() const { return !m_threads.empty(); }

private:
    std::vector<std::thread> m_threads;
    std::atomic<bool> m_cancel{false};
    std::shared_ptr<void> m_owner;  // what the source reads through
};
