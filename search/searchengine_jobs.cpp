// SearchEngine: find all and replace all, the two commands that run as long jobs.

// own
#include "core/documentreader.h"
#include "core/hexeditmodel.h"
#include "core/replacerunsedit.h"
#include "core/viewgeometry.h"
#include "settings/showmessage.h"
#include "resources/stringtable.h"
#include "jobs/jobrunner.h"
#include "jobs/jobstatus.h"
#include "search/searchengine.h"

// standard
#include <atomic>
#include <chrono>
#include <cstdio>

namespace {

// Rows reach the pane in batches, so a find with a million results does not
// make a million trips to the interface thread; a batch goes out when it is
// this large or this old.
constexpr size_t kRowBatch = 1024;
constexpr auto kRowDelay = std::chrono::milliseconds(100);

// Links a flag to the job's status for as long as it lives, so that the flag
// sees only a cancel that comes meanwhile; unlinked however the scope ends.
class CancelLink {
public:
    CancelLink(JobStatus& status, std::atomic<bool>& flag) : m_status(status) { m_status.linkCancelFlag(&flag); }
    ~CancelLink() { m_status.linkCancelFlag(nullptr); }
    CancelLink(const CancelLink&) = delete;
    CancelLink& operator=(const CancelLink&) = delete;

private:
    JobStatus& m_status;
};

// Whether what a job prepared from document may be committed to model. The
// job's modal display keeps the document from changing, so a change means a
// fault elsewhere: it is logged and the result dropped, not committed over
// bytes it was not made for.
bool documentUnchanged(const DocumentReader& document, const HexEditModel& model, const char* job)
{
    if (document.isCurrent(model))
        return true;
    std::fprintf(stderr, "%s: the document changed during the job; its result is dropped\n", job);
    return false;
}

class RowBatcher {
public:
    RowBatcher(JobRunner& runner, FindResultsList* list) : m_runner(runner), m_list(list) {}

    // A row per match is wanted (not by a list that reads the records itself).
    bool wanted() const { return m_list != nullptr && !m_list->readsRecords(); }

    void add(FindResultRow row)
    {
        if (m_list == nullptr)
            return;
        m_rows.push_back(std::move(row));
        if (m_rows.size() >= kRowBatch || due())
            flush();
    }

    // For a list that reads the records: total records held so far. Sent
    // when a batch is due, so millions of matches make few trips.
    void count(int64_t total)
    {
        if (m_list == nullptr || !m_list->readsRecords() || total == m_counted)
            return;
        m_pendingCount = total;
        if (due())
            flush();
    }

    void flush()
    {
        if (m_list == nullptr)
            return;
        if (m_pendingCount > m_counted) {
            const int64_t total = m_pendingCount;
            m_runner.callOnInterface([this, total] { m_list->recordsAdded(total); });
            m_counted = total;
        }
        if (!m_rows.empty()) {
            m_runner.callOnInterface([this] { m_list->addRows(m_rows); });
            m_rows.clear();
        }
        m_sent = std::chrono::steady_clock::now();
    }

private:
    bool due() const { return std::chrono::steady_clock::now() - m_sent >= kRowDelay; }

    JobRunner& m_runner;
    FindResultsList* m_list;
    std::vector<FindResultRow> m_rows;
    int64_t m_pendingCount = 0;
    int64_t m_counted = 0;
    std::chrono::steady_clock::time_point m_sent = std::chrono::steady_clock::now();
};

// The running count and the progress of a scan, published when the scan has
// moved on by a stretch rather than for every run: formatting the count
// takes a lock and costs more than finding a short run.
class StatusThrottle {
public:
    StatusThrottle(JobStatus& status, int statusId, int64_t length)
        : m_status(status), m_statusId(statusId), m_length(length)
    {
    }

    // count matches so far; position: the end of the last run.
    void update(int64_t count, int64_t position)
    {
        m_lastEnd = position;
        if (position - m_shownAt < kStatusStep)
            return;
        m_shownAt = position;
        m_status.setStatusCount(m_statusId, count);
        m_status.setProgress(position, m_length);
    }

    // The final count, and the progress at the end of the last run.
    void finish(int64_t count)
    {
        m_status.setStatusCount(m_statusId, count);
        if (m_lastEnd >= 0)
            m_status.setProgress(m_lastEnd, m_length);
    }

private:
    static constexpr int64_t kStatusStep = 1 << 20;
    JobStatus& m_status;
    int m_statusId;
    int64_t m_length;
    int64_t m_shownAt = -(int64_t{1} << 20);
    int64_t m_lastEnd = -1;
};

}  // namespace

int64_t SearchEngine::findAll(const SearchPattern& pattern, JobRunner& runner, FindResultsList* list)
{
    if (!storePattern(pattern))
        return 0;
    m_model.commitPending();
    releaseResults();
    m_scanReadFailed = false;
    JobStatus& status = runner.status();
    status.prepare(msg::FindTitle, msg::OccurrencesFound);
    const DocumentReader document(m_model);
    const int64_t length = document.size();
    const int digits = ViewGeometry::offsetDigits(8, length - 1, m_offsetInHex);
    int64_t total = 0;
    runner.run([&] {
        runner.waitUntilOpen();
        RowBatcher rows(runner, list);
        StatusThrottle progress(status, msg::OccurrencesFound, length);
        m_scanReadFailed = !everyRun(document, status, [&](const RunResult& run) {
            total += run.count;
            progress.update(total, run.hit.end);
            const int64_t matchLength = run.hit.length();
            // Counted only for rows: the records' count takes their lock.
            const auto firstNumber = rows.wanted() ? static_cast<int64_t>(m_results.size()) : 0;
            m_results.addRun(run.hit.start, matchLength, run.count);
            if (rows.wanted()) {
                for (int64_t k = 0; k < run.count; ++k) {
                    const int64_t start = run.hit.start + k * matchLength;
                    rows.add(FindResultRow{std::to_string(firstNumber + k),
                                           ViewGeometry::offsetText(start, digits, m_offsetInHex),
                                           FindResult{SearchHit{start, start + matchLength - 1, 0}, this}});
                }
            }
            rows.count(total);
            return true;
        });
        progress.finish(total);
        rows.count(total);
        rows.flush();
        rows.add(FindResultRow{std::string(), formatStringId(msg::OccurrencesFound, total), FindResult{}});
        rows.flush();
        runner.requestClose();
    });
    m_knownSize = length;
    m_knownSector = m_model.currentSector();
    return total;
}

int64_t SearchEngine::replaceAll(const SearchPattern& pattern, const std::vector<uint8_t>& replacement,
                                 JobRunner& runner)
{
    if (!replacementFits(pattern, replacement.size())) {
        ShowMessage(msg::ReplacementLengthMustMatch, MessageWarning);
        return 0;
    }
    if (!storePattern(pattern))
        return 0;
    m_model.endTyping();
    JobStatus& status = runner.status();
    status.prepare(msg::ReplaceTitle, msg::OccurrencesReplaced);
    const DocumentReader document(m_model);
    const int64_t length = document.size();
    // Made here, filled and prepared on the worker, added to the model here
    // once the job is over: the model is never touched by the worker.
    auto edit = std::make_unique<ReplaceRunsEdit>(m_model, replacement, m_stored.primaryLength());
    bool prepared = false;
    int64_t replaced = 0;
    runner.run([&] {
        runner.waitUntilOpen();
        // The runs, in ascending order; one entry per run of back-to-back matches.
        std::vector<ReplaceRun> runs;
        int64_t total = 0;
        StatusThrottle progress(status, msg::OccurrencesReplaced, length);
        everyRun(document, status, [&](const RunResult& run) {
            total += run.count;
            progress.update(total, run.hit.end);
            runs.push_back(ReplaceRun{run.hit.start, run.hit.end, run.count});
            return true;
        });
        progress.finish(total);
        if (total == 0) {
            runner.callOnInterface([] { ShowMessage(msg::NothingFound, MessageWarning); });
            runner.requestClose();
            return;
        }
        // A cancel while the record is prepared keeps the runs done so far;
        // a cancel that came during the search does not cut the record.
        std::atomic<bool> cancel{false};
        {
            CancelLink link(status, cancel);
            edit->prepare(std::move(runs), &cancel);
        }
        prepared = true;
        for (const ReplaceRun& run : edit->runs())
            replaced += run.factor;
        const int64_t shown = replaced;
        runner.callOnInterface([shown] {
            ShowMessage(formatStringId(msg::OccurrencesReplaced, static_cast<long long>(shown)), MessageWarning);
        });
        runner.requestClose();
    });
    if (!prepared || !documentUnchanged(document, m_model, "replace all"))
        return 0;
    m_model.addAction(std::move(edit));
    m_model.dropSelection();
    m_model.afterEdit();
    return replaced;
}
