// own
#include "jobs/jobrunner.h"

// standard
#include <chrono>
#include <thread>

void JobRunner::waitUntilOpen()
{
    do {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    } while (!isOpen() && !m_status.cancelled());
}

void JobRunner::runDelayed(const std::function<void()>& worker, std::chrono::milliseconds /*delay*/)
{
    // Without a display to hold back, the job is an ordinary one that closes
    // its display as soon as the work is done.
    run([&] {
        worker();
        requestClose();
    });
}
