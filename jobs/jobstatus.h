#pragma once
// JobStatus: the one status block shared by a long job's worker thread and the
// progress display. percent and cancel are single words, each written by one
// side; the status text is published under a lock so that the display never
// copies a half-replaced string.

// standard
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>

class JobStatus {
public:
    // Worker side: 0..100.
    void setPercent(int percent) { m_percent.store(percent, std::memory_order_relaxed); }
    int percent() const { return m_percent.load(std::memory_order_relaxed); }
    // Sets percent from done and total (done x 100 / total, integer division; 0 when total is 0).
    void setProgress(int64_t done, int64_t total);

    bool cancelled() const { return m_cancel.load(std::memory_order_acquire); }
    void setCancel(bool cancel);

    // While a flag is linked, the moment cancel turns from 0 to 1 the flag is
    // set too. Lets an edit record that outlives the job watch for a cancel
    // only while it is being applied: link a cleared flag, apply, unlink,
    // clear it again. Null unlinks.
    void linkCancelFlag(std::atomic<bool>* flag);

    void setStatusText(const std::string& text);
    std::string statusText() const;
    void setTitle(const std::string& title);
    std::string title() const;

    // Before a job: title from its string id, the first status text (a table
    // text with one 64-bit placeholder, formatted with 0; 0 as id leaves it
    // empty), percent 0, cancel cleared.
    void prepare(int titleId, int statusId);
    // Formats a status string id with a running count and publishes it.
    void setStatusCount(int statusId, int64_t count);

private:
    std::atomic<int> m_percent{0};
    std::atomic<bool> m_cancel{false};
    std::mutex m_linkLock;
    std::atomic<bool>* m_linked = nullptr;
    mutable std::mutex m_textLock;
    std::string m_statusText;
    std::string m_title;
};

// The status block of the program's long jobs (one job runs at a time); the
// application-wide object hands out this one.
JobStatus& sharedJobStatus();
