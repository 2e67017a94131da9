#pragma once
// FifoGuard: a FIFO made with mkfifo for a test, and a watchdog for code that
// must never wait on one. Should the code under test (in this process or in a
// dravik-cli it started) block opening or reading the FIFO, the watchdog
// opens the other end after a few seconds and closes it again, so the blocked
// call returns and the test fails (fired()) instead of hanging for ever.
// Header only, so that the GoogleTest and the Qt Test programs can both use it.

// system
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// standard
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

class FifoGuard {
public:
    explicit FifoGuard(std::string path, std::chrono::seconds patience = std::chrono::seconds(10))
        : m_path(std::move(path)), m_made(::mkfifo(m_path.c_str(), 0600) == 0)
    {
        m_watchdog = std::thread([this, patience] { watch(patience); });
    }
    ~FifoGuard()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_stop = true;
        }
        m_wake.notify_all();
        m_watchdog.join();
    }
    FifoGuard(const FifoGuard&) = delete;
    FifoGuard& operator=(const FifoGuard&) = delete;

    const std::string& path() const { return m_path; }
    bool made() const { return m_made; }
    // Whether the watchdog had to step in: something waited on the FIFO.
    bool fired() const { return m_fired.load(); }

private:
    void watch(std::chrono::seconds patience)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        if (m_wake.wait_for(lock, patience, [this] { return m_stop; }))
            return;
        // Both ends at once, without waiting: a blocked reader or writer
        // gets its partner, and end of data once it is closed again.
        while (!m_stop) {
            const int fd = ::open(m_path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0) {
                m_fired = true;
                lock.unlock();
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
                ::close(fd);
                lock.lock();
            }
            m_wake.wait_for(lock, std::chrono::milliseconds(200), [this] { return m_stop; });
        }
    }

    std::string m_path;
    bool m_made;
    std::atomic<bool> m_fired{false};
    bool m_stop = false;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::thread m_watchdog;
};
