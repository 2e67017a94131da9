#pragma once
// StatisticsWorker: counts one range of a document (RangeStatistics) on a
// thread of its own while the document's thread goes on, for the statistics
// pane: no modal display, nothing blocked; the pane shows progress() and
// takes the result when finished is called.
//
// The worker reads through a DocumentReader made at start(); the document
// must not change while it reads, so start() registers stop() with
// changewatch (under this object), and every change of the document first
// cancels the count and waits for its thread (at most one 1 MiB read).
//
// Threads: start(), stop(), busy() and the destructor on the document's
// thread; progress() from any; finished is called on the worker's thread,
// after the count, unless it was stopped or a read failed (then with false).

// own
#include "stats/rangestatistics.h"

// standard
#include <atomic>
#include <functional>
#include <memory>
#include <thread>

class DocumentReader;
class HexEditModel;

class StatisticsWorker {
public:
    using Finished = std::function<void(bool counted, RangeStatistics&& statistics)>;

    StatisticsWorker();
    ~StatisticsWorker();
    StatisticsWorker(const StatisticsWorker&) = delete;
    StatisticsWorker& operator=(const StatisticsWorker&) = delete;

    // Stops any count under way, then counts from..to-1 of model's document
    // in steps parts on a new thread.
    void start(const HexEditModel& model, int64_t from, int64_t to, int steps, Finished finished);
    // Cancels the count under way and waits until its thread has ended.
    void stop();
    bool busy() const { return m_thread.joinable(); }
    // Bytes counted so far of the count under way.
    int64_t progress() const { return m_done.load(std::memory_order_relaxed); }

private:
    std::thread m_thread;
    std::atomic<bool> m_cancel{false};
    std::atomic<int64_t> m_done{0};
    std::unique_ptr<DocumentReader> m_reader;
    const HexEditModel* m_model = nullptr;
};
