// own
#include "stats/summaryworker.h"
#include "core/documentreader.h"

// standard
#include <mutex>
#include <utility>

namespace {

// What the threads of one start() share: the groups they take in turn, the
// counts they made, and how many are still at work.
struct Batch {
    std::vector<DataSummary::GroupWork> work;
    std::vector<DataSummary::GroupCount> counts;
    std::vector<bool> done;
    std::mutex lock;
    size_t next = 0;
    int running = 0;
};

}  // namespace

void SummaryWorker::start(const HexEditModel& model, std::vector<DataSummary::GroupWork> work, int64_t blockSize,
                          Finished finished)
{
    stop();
    auto reader = std::make_shared<DocumentReader>(model);
    const DocumentReader* at = reader.get();
    SummarySource source;
    source.read = [at](uint8_t* dest, int64_t count, int64_t offset) { return at->read(dest, count, offset); };
    // Holes of a sparse file and inserted fills are counted unread.
    source.findRun = [at](int64_t offset) {
        const DocumentReader::KnownRun run = at->knownRun(offset);
        return ByteRun{run.end, run.value};
    };
    source.owner = std::move(reader);
    start(std::move(source), std::move(work), blockSize, std::move(finished));
}

void SummaryWorker::start(SummarySource source, std::vector<DataSummary::GroupWork> work, int64_t blockSize,
                          Finished finished)
{
    stop();
    m_cancel.store(false);
    m_owner = source.owner;
    auto shared = std::make_shared<SummarySource>(std::move(source));
    auto batch = std::make_shared<Batch>();
    batch->counts.resize(work.size());
    batch->done.assign(work.size(), false);
    batch->work = std::move(work);
    // The reader may be read by several threads at once: the groups are
    // shared out, so a batch takes one core's time divided by the threads.
    const int threads = batch->work.size() > 1 ? kThreads : 1;
    batch->running = threads;
    auto done = std::make_shared<Finished>(std::move(finished));
    for (int t = 0; t < threads; ++t) {
        m_threads.emplace_back([this, batch, blockSize, shared, done] {
            const ReadBytes& read = shared->read;
            const FindRun& findRun = shared->findRun;
            for (;;) {
                size_t index = 0;
                {
                    std::lock_guard<std::mutex> guard(batch->lock);
                    if (batch->next >= batch->work.size())
                        break;
                    index = batch->next++;
                }
                DataSummary::GroupCount count;
                if (!DataSummary::countGroup(read, batch->work[index], blockSize, count, &m_cancel, findRun))
                    break;
                std::lock_guard<std::mutex> guard(batch->lock);
                batch->counts[index] = std::move(count);
                batch->done[index] = true;
            }
            std::vector<DataSummary::GroupCount> counts;
            {
                std::lock_guard<std::mutex> guard(batch->lock);
                if (--batch->running > 0)
                    return;
                // The last thread hands over what was counted, in order.
                for (size_t i = 0; i < batch->counts.size(); ++i) {
                    if (batch->done[i])
                        counts.push_back(std::move(batch->counts[i]));
                }
            }
            if (!m_cancel.load())
                (*done)(std::move(counts));
        });
    }
}

SummaryWorker::SummaryWorker() = default;

SummaryWorker::~SummaryWorker() { stop(); }

void SummaryWorker::stop()
{
    m_cancel.store(true);
    for (std::thread& thread : m_threads) {
        if (thread.joinable())
            thread.join();
    }
    m_threads.clear();
    m_owner.reset();
}
