#pragma once
// InterfaceThreadRunner: a JobRunner for tests whose interface thread is the
// thread that calls run(), as in the program. The worker runs on a thread of
// its own; its interface calls are carried to the calling thread and waited
// for; and all the while the calling thread does what the interface does
// while a job runs (the idle work given: paint, move the caret). The idle
// work also runs while the worker is held at known points: waiting for its
// display to open, at each interface call, and after its last step before
// run() returns (where a job's result is then committed).

// own
#include "jobs/jobrunner.h"
#include "jobs/jobstatus.h"

// standard
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>

class InterfaceThreadRunner : public JobRunner {
public:
    InterfaceThreadRunner(JobStatus& status, std::function<void()> idle) : JobRunner(status), m_idle(std::move(idle))
    {
    }

    void run(const std::function<void()>& worker) override
    {
        m_interface = std::this_thread::get_id();
        m_finished = false;
        std::thread thread([&] {
            worker();
            std::lock_guard<std::mutex> lock(m_lock);
            m_finished = true;
            m_wake.notify_all();
        });
        idle();  // the worker waits for its display meanwhile
        m_open.store(true);
        serveUntilFinished();
        thread.join();
        idle();  // the worker is done; its result is not committed yet
        m_open.store(false);
        status().setCancel(true);
    }
    bool isOpen() const override { return m_open.load(); }
    void requestClose() override { m_open.store(false); }
    void callOnInterface(const std::function<void()>& call) override
    {
        if (std::this_thread::get_id() == m_interface) {
            call();
            return;
        }
        std::unique_lock<std::mutex> lock(m_lock);
        m_call = &call;
        m_wake.notify_all();
        m_wake.wait(lock, [this] { return m_call == nullptr; });
    }

    // Rounds of idle work done while a job ran.
    int idleRounds() const { return m_rounds; }

private:
    void idle()
    {
        ++m_rounds;
        if (m_idle)
            m_idle();
    }

    void serveUntilFinished()
    {
        std::unique_lock<std::mutex> lock(m_lock);
        while (!m_finished || m_call != nullptr) {
            if (m_call != nullptr) {
                const std::function<void()>* call = m_call;
                lock.unlock();
                (*call)();
                idle();  // the worker waits for its call meanwhile
                lock.lock();
                m_call = nullptr;
                m_wake.notify_all();
                continue;
            }
            lock.unlock();
            idle();
            lock.lock();
            m_wake.wait_for(lock, std::chrono::microseconds(200), [this] { return m_finished || m_call != nullptr; });
        }
    }

    std::function<void()> m_idle;
    std::thread::id m_interface;
    std::atomic<bool> m_open{false};
    std::mutex m_lock;
    std::condition_variable m_wake;
    bool m_finished = false;                          // under m_lock
    const std::function<void()>* m_call = nullptr;    // under m_lock
    int m_rounds = 0;
};
