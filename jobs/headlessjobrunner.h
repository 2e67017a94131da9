#pragma once
// HeadlessJobRunner: the runner without a display, for dravik-cli and model
// tests. The "display" is open from the start of run() until the worker asks
// to close it or cancel() is called; interface calls run on the worker's
// thread, one at a time, in order.
//
// An exception that leaves the worker (memory running out, or any other) is
// caught at the worker's edge instead of ending the process: the job ends as
// if cancelled, the user is told (61591 for memory, else 61624 with the
// exception's text), and failed() says so. dravik-cli turns a failed job
// into exit status 1 (failedJobs()).

// own
#include "jobs/jobrunner.h"

// standard
#include <atomic>
#include <mutex>
#include <string>

class HeadlessJobRunner : public JobRunner {
public:
    explicit HeadlessJobRunner(JobStatus& status) : JobRunner(status) {}

    void run(const std::function<void()>& worker) override;
    bool isOpen() const override { return m_open.load(); }
    void requestClose() override { m_open.store(false); }
    void callOnInterface(const std::function<void()>& call) override;

    // As the Cancel button: closes the display and sets the cancel flag.
    void cancel();

    // Whether the last run's worker ended by an exception, and the message
    // the user was given.
    bool failed() const { return !m_failure.empty(); }
    const std::string& failure() const { return m_failure; }
    // Jobs of any headless runner of this process that ended by an exception.
    static int failedJobs();

private:
    std::atomic<bool> m_open{false};
    std::mutex m_interfaceLock;
    std::string m_failure;
};
