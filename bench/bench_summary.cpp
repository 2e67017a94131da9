// The data summary behind the overview strip: a gigabyte from the page cache
// (wall time; target under a second), a 100 GiB sparse file (target under 30
// seconds), an edit in the middle of the gigabyte (the recount of what it
// touched; target under 16 ms), and the memory the summary keeps (target
// under 1% of the document). The summary reads through the document model as
// the program does, beside cat and md5sum over the same file.
//
//   bench_summary --benchmark_counters_tabular=true

// own
#include "bench/benchfile.h"
#include "bench/referencetool.h"
#include "core/documentreader.h"
#include "core/hexeditmodel.h"
#include "platform/file.h"
#include "platform/filesystem.h"
#include "stats/datasummary.h"
#include "stats/summaryworker.h"

// third party
#include <benchmark/benchmark.h>

// standard
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

namespace {

constexpr int64_t kFileSize = int64_t(1) << 30;
constexpr int64_t kSparseSize = int64_t(100) << 30;

ReadBytes readerOf(const DocumentReader& reader)
{
    return [&reader](uint8_t* dest, int64_t count, int64_t offset) { return reader.read(dest, count, offset); };
}

// A gigabyte: random words, with a stretch of zeros and one of text, so that
// both the table walk and the run shortcut are exercised.
uint64_t summaryWord(int64_t offset, uint64_t random)
{
    const int64_t part = offset / (kFileSize / 8);
    return part == 2 ? 0 : part == 5 ? 0x2065766967206576ull : random;
}

BenchFile& benchFile()
{
    static BenchFile file("dravik-bench-summary.bin", kFileSize, summaryWord);
    return file;
}

// Counts everything through SummaryWorker batches, as the program does
// (each batch on the worker, stored on this thread).
void countInBatches(HexEditModel& model, DataSummary& summary)
{
    SummaryWorker worker;
    std::mutex lock;
    std::condition_variable done;
    for (;;) {
        std::vector<DataSummary::GroupWork> work = summary.takeWork(int64_t{64} << 20);
        if (work.empty())
            return;
        std::vector<DataSummary::GroupCount> counts;
        bool finished = false;
        worker.start(model, std::move(work), summary.blockSize(), [&](std::vector<DataSummary::GroupCount>&& got) {
            std::lock_guard<std::mutex> guard(lock);
            counts = std::move(got);
            finished = true;
            done.notify_one();
        });
        {
            std::unique_lock<std::mutex> guard(lock);
            done.wait(guard, [&] { return finished; });
        }
        worker.stop();
        for (DataSummary::GroupCount& count : counts)
            summary.store(std::move(count));
    }
}

void BM_SummaryOfOneGiB(benchmark::State& state)
{
    HexEditModel& model = benchFile().model();
    for (auto _ : state) {
        DataSummary summary(kFileSize);
        countInBatches(model, summary);
        benchmark::DoNotOptimize(summary.complete());
        state.counters["memory_per_mille"] = 1000.0 * double(summary.memoryBytes()) / double(kFileSize);
    }
    state.SetBytesProcessed(state.iterations() * kFileSize);
}
BENCHMARK(BM_SummaryOfOneGiB)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// The same count on this thread, timed by processor time like the tools
// below, so that the ratio to them does not depend on how busy the machine is.
void BM_SummaryOfOneGiBProcessorTime(benchmark::State& state)
{
    HexEditModel& model = benchFile().model();
    for (auto _ : state) {
        DataSummary summary(kFileSize);
        const DocumentReader reader(model);
        summary.countAll(readerOf(reader));
        benchmark::DoNotOptimize(summary.complete());
    }
    state.SetBytesProcessed(state.iterations() * kFileSize);
}
BENCHMARK(BM_SummaryOfOneGiBProcessorTime)->Unit(benchmark::kMillisecond)->Iterations(3);

// Ten bytes inserted in the middle of the counted gigabyte: the shift and
// the recount of the groups the edit touched, as the strip waits for them.
void BM_EditInTheMiddle(benchmark::State& state)
{
    HexEditModel& model = benchFile().model();
    DataSummary summary(kFileSize);
    {
        const DocumentReader reader(model);
        summary.countAll(readerOf(reader));
    }
    int64_t at = kFileSize / 2 + 12345;
    for (auto _ : state) {
        // The model's bytes stay as they are: the summary is told of an
        // overwrite of the ten bytes, which costs the same recount.
        summary.replaceRange(at, at + 10, at + 10);
        const DocumentReader reader(model);
        summary.countAll(readerOf(reader));
        at += 1 << 20;
    }
}
BENCHMARK(BM_EditInTheMiddle)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(20);

// A 100 GiB file with no data blocks: the strip's whole picture.
void BM_SparseHundredGiB(benchmark::State& state)
{
    const std::string path = benchPath("dravik-bench-summary-sparse.bin");
    {
        platform::FileHandle file =
            platform::FileHandle::open(path, platform::Access::ReadWrite, platform::Disposition::CreateAlways);
        if (!file.valid() || !file.truncate(kSparseSize)) {
            state.SkipWithError("cannot make the sparse file");
            return;
        }
    }
    HexEditModel model;
    model.openSource(path);
    for (auto _ : state) {
        DataSummary summary(kSparseSize);
        countInBatches(model, summary);
        state.counters["memory_MB"] = double(summary.memoryBytes()) / 1e6;
    }
    platform::removeFile(path);
    state.SetBytesProcessed(state.iterations() * kSparseSize);
}
BENCHMARK(BM_SparseHundredGiB)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(1);

// Tools over the same gigabyte: reading it (cat) and hashing it (md5sum).
void BM_Reference(benchmark::State& state, const char* command)
{
    state.SetLabel(command);
    timeReferenceTool(state, command, benchFile().path(), kFileSize);
}
BENCHMARK_CAPTURE(BM_Reference, cat, "cat")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_Reference, md5sum, "md5sum")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
