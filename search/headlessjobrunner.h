#pragma once
// HeadlessJobRunner: the runner without a display, for dravik-cli and model
// tests. The "display" is open from the start of run() until the worker asks
// to close it or cancel() is called; interface calls run on the worker's
// thread, one at a time, in order.

// own
#include "search/jobrunner.h"

// standard
#include <atomic>
#include <mutex>

class HeadlessJobRunner : public JobRunner {
public:
    explicit HeadlessJobRunner(JobStatus& status) : JobRunner(status) {}

    void run(const std::function<void()>& worker) override;
    bool isOpen() const override { return m_open.load(); }
    void requestClose() override { m_open.store(false); }
    void callOnInterface(const std::function<void()>& call) override;

    // As the Cancel button: closes the display and sets the cancel flag.
    void cancel();

private:
    std::atomic<bool> m_open{false};
    std::mutex m_interfaceLock;
};
