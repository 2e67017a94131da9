// own
#include "stats/summaryworker.h"
#include "core/documentreader.h"

// standard
#include <utility>

void SummaryWorker::start(const HexEditModel& model, std::vector<DataSummary::GroupWork> work, int64_t blockSize,
                          Finished finished)
{
    stop();
    m_cancel.store(false);
    m_reader = std::make_unique<DocumentReader>(model);
    const DocumentReader* reader = m_reader.get();
    m_thread = std::thread([this, reader, work = std::move(work), blockSize, finished = std::move(finished)] {
        const ReadBytes read = [reader](uint8_t* dest, int64_t count, int64_t offset) {
            return reader->read(dest, count, offset);
        };
        std::vector<DataSummary::GroupCount> counts;
        counts.reserve(work.size());
        for (const DataSummary::GroupWork& item : work) {
            DataSummary::GroupCount count;
            if (!DataSummary::countGroup(read, item, blockSize, count, &m_cancel))
                break;
            counts.push_back(std::move(count));
        }
        if (!m_cancel.load())
            finished(std::move(counts));
    });
}

SummaryWorker::SummaryWorker() = default;

SummaryWorker::~SummaryWorker() { stop(); }

void SummaryWorker::stop()
{
    m_cancel.store(true);
    if (m_thread.joinable())
        m_thread.join();
    m_reader.reset();
}
