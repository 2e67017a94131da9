// own
#include "jobs/jobstatus.h"
#include "resources/stringtable.h"

void JobStatus::setProgress(int64_t done, int64_t total)
{
    // Zero or negative total means no known progress, shown as 0 instead of dividing by zero.
    if (total <= 0) {
        setPercent(0);
        return;
    }
    // done x 100 overflows for documents past 92 PB; divide first there.
    int64_t percent = done < INT64_MAX / 100 ? done * 100 / total : done / (total / 100 ? total / 100 : 1);
    // Clamped to 0..100, so done past total or below zero never leaves the range.
    setPercent(static_cast<int>(percent > 100 ? 100 : percent < 0 ? 0 : percent));
}

void JobStatus::setCancel(bool cancel)
{
    // exchange returns the old value, so a linked flag is set only on the change from clear to
    // set, not by a repeated cancel.
    const bool was = m_cancel.exchange(cancel, std::memory_order_acq_rel);
    if (cancel && !was) {
        // Same lock as linkCancelFlag, so the flag cannot be unlinked while it is being stored to.
        std::lock_guard<std::mutex> lock(m_linkLock);
        if (m_linked != nullptr)
            m_linked->store(true);
    }
}

void JobStatus::linkCancelFlag(std::atomic<bool>* flag)
{
    std::lock_guard<std::mutex> lock(m_linkLock);
    m_linked = flag;
}

void JobStatus::setStatusText(const std::string& text)
{
    std::lock_guard<std::mutex> lock(m_textLock);
    m_statusText = text;
}

std::string JobStatus::statusText() const
{
    std::lock_guard<std::mutex> lock(m_textLock);
    return m_statusText;
}

void JobStatus::setTitle(const std::string& title)
{
    std::lock_guard<std::mutex> lock(m_textLock);
    m_title = title;
}

std::string JobStatus::title() const
{
    std::lock_guard<std::mutex> lock(m_textLock);
    return m_title;
}

void JobStatus::prepare(int titleId, int statusId)
{
    setTitle(loadString(titleId));
    if (statusId != 0)
        setStatusCount(statusId, 0);
    else
        setStatusText(std::string());
    setPercent(0);
    // Cancel is cleared last, after title, text and percent are set; clearing never touches a
    // linked flag, which setCancel only ever sets.
    setCancel(false);
}

void JobStatus::setStatusCount(int statusId, int64_t count)
{
    setStatusText(formatStringId(statusId, static_cast<long long>(count)));
}

JobStatus& sharedJobStatus()
{
    // Function-local static: created on the first call and shared by every caller after it.
    static JobStatus status;
    return status;
}
