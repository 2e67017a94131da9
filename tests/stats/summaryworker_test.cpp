// The worker's counts, made on its threads through a DocumentReader, equal
// the counts made on this thread; a change of the document stops it first.

// own
#include "core/changewatch.h"
#include "core/documentreader.h"
#include "core/hexeditmodel.h"
#include "stats/summaryworker.h"
#include "tests/support/tempdir.h"

// third party
#include <gtest/gtest.h>

// standard
#include <condition_variable>
#include <mutex>
#include <random>
#include <vector>

namespace {

// Alternates 70000-byte stretches of random bytes and the letter 't', from the fixed seed 77, so
// blocks differ in entropy.
std::vector<uint8_t> someBytes(size_t count)
{
    std::mt19937 random(77);
    std::vector<uint8_t> bytes(count);
    for (size_t i = 0; i < count; ++i)
        bytes[i] = (i / 70000) % 2 == 0 ? static_cast<uint8_t>(random()) : static_cast<uint8_t>('t');
    return bytes;
}

// Runs one batch of the worker and waits for its counts.
std::vector<DataSummary::GroupCount> runBatch(SummaryWorker& worker, const HexEditModel& model,
                                              std::vector<DataSummary::GroupWork> work, int64_t blockSize)
{
    // The callback runs on a worker thread. The mutex, the condition variable and the finished
    // flag let this thread wait, even if the callback fires before the wait starts or the wakeup
    // is spurious.
    std::mutex lock;
    std::condition_variable done;
    bool finished = false;
    std::vector<DataSummary::GroupCount> counts;
    worker.start(model, std::move(work), blockSize, [&](std::vector<DataSummary::GroupCount>&& got) {
        std::lock_guard<std::mutex> guard(lock);
        counts = std::move(got);
        finished = true;
        done.notify_one();
    });
    std::unique_lock<std::mutex> guard(lock);
    done.wait(guard, [&] { return finished; });
    guard.unlock();
    // stop is called only after the counts have arrived.
    worker.stop();
    return counts;
}

TEST(SummaryWorker, CountsEqualTheCountsOfThisThread)
{
    TempDir folder;
    const std::vector<uint8_t> bytes = someBytes(3 * 1024 * 1024 + 99);
    HexEditModel model;
    ASSERT_TRUE(model.openSource(folder.write("doc.bin", bytes)));

    // Counted on this thread through a DocumentReader held in the braces; the worker's path below
    // reads the same model.
    DataSummary here(model.size());
    {
        const DocumentReader reader(model);
        ASSERT_TRUE(here.countAll([&](uint8_t* d, int64_t n, int64_t at) { return reader.read(d, n, at); }));
    }
    DataSummary there(model.size());
    SummaryWorker worker;
    // A 1 << 40 byte allowance takes every group in one batch, so one count per group is expected.
    std::vector<DataSummary::GroupCount> counts = runBatch(worker, model, there.takeWork(int64_t{1} << 40), there.blockSize());
    EXPECT_EQ(static_cast<int64_t>(counts.size()), there.groupCount());
    for (DataSummary::GroupCount& count : counts)
        EXPECT_TRUE(there.store(std::move(count)));
    ASSERT_TRUE(there.complete());

    ByteHistogram a;
    ByteHistogram b;
    // A reader that always fails: histogram can succeed only if both summaries answer from stored
    // counts without reading.
    const ReadBytes none = [](uint8_t*, int64_t, int64_t) { return false; };  // everything is counted
    ASSERT_TRUE(here.histogram(none, 0, here.size(), a));
    ASSERT_TRUE(there.histogram(none, 0, there.size(), b));
    EXPECT_EQ(a, b);
    std::vector<float> entropiesHere;
    std::vector<float> entropiesThere;
    here.visitBlocks(0, here.size(), [&](int64_t, int64_t, const DataSummary::Block& block) { entropiesHere.push_back(block.entropy); });
    there.visitBlocks(0, there.size(), [&](int64_t, int64_t, const DataSummary::Block& block) { entropiesThere.push_back(block.entropy); });
    // Block entropies are compared exactly as floats, so both threads must reach bit-identical
    // results.
    EXPECT_EQ(entropiesHere, entropiesThere);
}

TEST(SummaryWorker, AChangeStopsTheWorkerBeforeTheChainChanges)
{
    TempDir folder;
    HexEditModel model;
    ASSERT_TRUE(model.openSource(folder.write("doc.bin", someBytes(8 * 1024 * 1024))));
    DataSummary summary(model.size());
    SummaryWorker worker;
    bool busyAtTheStop = false;
    // The before-change hook records whether the worker was still busy, then stops it. 8 MiB keeps
    // the batch running when the edit comes.
    changewatch::setBeforeChange(model, [&] {
        busyAtTheStop = worker.busy();
        worker.stop();
    });
    worker.start(model, summary.takeWork(int64_t{1} << 40), summary.blockSize(),
                 [](std::vector<DataSummary::GroupCount>&&) {});
    model.clickAt(10);
    model.addDelete(10, 1000);  // the model calls the stop first
    EXPECT_TRUE(busyAtTheStop);
    EXPECT_FALSE(worker.busy());
    // The hook is cleared because it captures locals of this test.
    changewatch::setBeforeChange(model, {});
}

}  // namespace
