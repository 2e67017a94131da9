// own
#include "search/jobrunner.h"

// standard
#include <chrono>
#include <thread>

// Checks every 10 ms, after a first sleep, until open or cancelled.
void JobRunner::waitUntilOpen()
{
    do {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    } while (!isOpen() && !m_status.cancelled());
}
