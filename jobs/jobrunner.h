#pragma once
// JobRunner: runs one long job's worker on a thread of its own and returns to
// its caller only after that thread has ended, so a job looks like a blocking
// call. The program's runner shows the modal progress dialog meanwhile; the
// headless runner (tests, dravik-cli) just waits. At most one job at a time.
//
// A worker follows one frame:
//   runner.waitUntilOpen();                 // the close request can never come first
//   for each step: if (status.cancelled()) break; work; status.setProgress(...);
//   hand over results (UI calls through callOnInterface), message, runner.requestClose();
//
// A short job that usually ends at once (find next) runs through
// runDelayed() instead: its display appears only when the worker is still
// at work after a delay, and the worker neither waits for the display nor
// asks it to close.

// own
#include "jobs/jobstatus.h"

// standard
#include <chrono>
#include <functional>

class JobRunner {
public:
    explicit JobRunner(JobStatus& status) : m_status(status) {}
    virtual ~JobRunner() = default;
    JobRunner(const JobRunner&) = delete;
    JobRunner& operator=(const JobRunner&) = delete;

    JobStatus& status() { return m_status; }

    // Runs worker on a new thread (below normal priority) and returns after it ended.
    // The caller has prepared the status (title, first text, cancel cleared).
    virtual void run(const std::function<void()>& worker) = 0;
    // As run(), but the progress display is shown only when the worker has
    // not ended within delay, and it closes by itself when the worker ends.
    // The worker must not call waitUntilOpen() or requestClose(); it sees a
    // Cancel through the status as usual. The caller has prepared the status.
    virtual void runDelayed(const std::function<void()>& worker, std::chrono::milliseconds delay);
    // True while the progress display exists. Safe from the worker.
    virtual bool isOpen() const = 0;
    // Closes the progress display as Cancel does; nothing when it is closed. Safe from the worker.
    virtual void requestClose() = 0;
    // Carries a call to the interface thread and waits until it ran; calls run in the order issued.
    virtual void callOnInterface(const std::function<void()>& call) = 0;

    // Step 1 of every worker: polls every 10 ms until the display is up.
    void waitUntilOpen();

private:
    JobStatus& m_status;
};
