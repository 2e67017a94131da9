// own
#include "jobs/headlessjobrunner.h"
#include "settings/showmessage.h"
#include "resources/stringtable.h"

// standard
#include <exception>
#include <new>
#include <thread>

namespace {

std::atomic<int> g_failedJobs{0};

// The worker's edge: whatever escapes it is turned into a message, so that
// the thread ends normally and the caller gets its partial results.
std::string runGuarded(const std::function<void()>& worker)
{
    try {
        worker();
        return std::string();
    } catch (const std::bad_alloc&) {
        return loadString(msg::OutOfMemory);
    } catch (const std::exception& error) {
        return formatStringId(msg::JobFailed, error.what());
    } catch (...) {
        return formatStringId(msg::JobFailed, "unknown error");
    }
}

}  // namespace

void HeadlessJobRunner::run(const std::function<void()>& worker)
{
    m_failure.clear();
    m_open.store(true);
    std::string failure;
    std::thread thread([&] { failure = runGuarded(worker); });
    thread.join();
    // As the dialog's close does: whatever ended the job, cancel is set afterwards.
    m_open.store(false);
    status().setCancel(true);
    if (failure.empty())
        return;
    m_failure = failure;
    g_failedJobs.fetch_add(1);
    ShowMessage(m_failure, MessageError);
}

int HeadlessJobRunner::failedJobs() { return g_failedJobs.load(); }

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
