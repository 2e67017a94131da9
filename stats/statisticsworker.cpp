// own
#include "stats/statisticsworker.h"
#include "core/changewatch.h"
#include "core/documentreader.h"

// standard
#include <utility>

StatisticsWorker::StatisticsWorker() = default;

// Stops first, so the thread and reader are gone before this worker is unregistered from
// changewatch. After that, a later change of the model no longer calls stop() on a destroyed
// object.
StatisticsWorker::~StatisticsWorker()
{
    stop();
    if (m_model != nullptr)
        changewatch::setBeforeChange(*m_model, this, {});
}

void StatisticsWorker::start(const HexEditModel& model, int64_t from, int64_t to, int steps, Finished finished)
{
    stop();
    // A different model was given, so the callback on the previous one is removed. Only the
    // current model's changes then cancel this worker.
    if (m_model != nullptr && m_model != &model)
        changewatch::setBeforeChange(*m_model, this, {});
    m_model = &model;
    // Registered before the thread starts, so any change during the count first cancels it and
    // joins.
    changewatch::setBeforeChange(model, this, [this] { stop(); });
    m_cancel.store(false);
    m_done.store(0);
    m_reader = std::make_unique<DocumentReader>(model);
    // A raw pointer is enough here, because m_reader owns the reader and stop() resets it only
    // after the join.
    const DocumentReader* reader = m_reader.get();
    m_thread = std::thread([this, reader, from, to, steps, finished = std::move(finished)] {
        const ReadBytes read = [reader](uint8_t* dest, int64_t count, int64_t offset) {
            return reader->read(dest, count, offset);
        };
        const FindRun findRun = [reader](int64_t offset) {
            const DocumentReader::KnownRun run = reader->knownRun(offset);
            return ByteRun{run.end, run.value};
        };
        RangeStatistics statistics;
        const bool counted = countRangeStatistics(read, findRun, from, to, steps, statistics, &m_done, &m_cancel);
        // A cancelled count never calls finished, even when countRangeStatistics ran to its end.
        if (!m_cancel.load())
            finished(counted, std::move(statistics));
    });
}

void StatisticsWorker::stop()
{
    m_cancel.store(true);
    if (m_thread.joinable())
        m_thread.join();
    m_reader.reset();
}
