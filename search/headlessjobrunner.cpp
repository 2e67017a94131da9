// own
#include "search/headlessjobrunner.h"

// standard
#include <thread>

void HeadlessJobRunner::run(const std::function<void()>& worker)
{
    m_open.store(true);
    std::thread thread(worker);
    thread.join();
    // As the dialog's close does: whatever ended the job, cancel is set afterwards.
    m_open.store(false);
    status().setCancel(true);
}

void HeadlessJobRunner::callOnInterface(const std::function<void()>& call)
{
    std::lock_guard<std::mutex> lock(m_interfaceLock);
    call();
}

void HeadlessJobRunner::cancel()
{
    status().setCancel(true);
    m_open.store(false);
}
