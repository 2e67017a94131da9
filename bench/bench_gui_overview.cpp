// The overview strip while its summary is counted and after an edit, as the
// program draws it (offscreen): a repaint of the strip (its rows from the
// summary, then the paint) during the count of a gigabyte and during the
// count of a 100 GiB sparse file, with the time until that file's overview is
// complete, the summary counted by the program's own summarizer and event
// loop; and the time from an edit in the middle of the counted gigabyte to
// the strip repainted with the touched groups counted again. Target for
// every repaint and for the edit: under 16 ms. Each is timed by the wall
// clock and by the processor time of this thread, which a machine busy with
// other work does not inflate.
//
//   bench_gui_overview --benchmark_counters_tabular=true

// own
#include "bench/benchfile.h"
#include "core/documentreader.h"
#include "core/hexeditmodel.h"
#include "hexview/documentsummarizer.h"
#include "hexview/overviewstrip.h"
#include "stats/datasummary.h"

// Qt
#include <QApplication>
#include <QImage>

// third party
#include <benchmark/benchmark.h>

// system: the processor time of this thread alone (the workers' is not the repaint's)
#include <time.h>

// standard
#include <algorithm>
#include <chrono>
#include <memory>
#include <string>

namespace {

constexpr int64_t kFileSize = int64_t(1) << 30;
constexpr int64_t kSparseSize = int64_t(100) << 30;
constexpr int kStripHeight = 1000;

using Clock = std::chrono::steady_clock;

QApplication& app()
{
    static int argc = 1;
    static char name[] = "bench_gui_overview";
    static char* argv[] = {name, nullptr};
    static std::unique_ptr<QApplication> instance = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return std::make_unique<QApplication>(argc, argv);
    }();
    return *instance;
}

uint64_t mixedWord(int64_t offset, uint64_t random)
{
    const int64_t part = offset / (kFileSize / 8);
    return part == 2 ? 0 : part == 5 ? 0x2065766967206576ull : random;
}

BenchFile& benchFile()
{
    static BenchFile file("dravik-bench-overview.bin", kFileSize, mixedWord);
    return file;
}

double millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double threadMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

struct Timing {
    double wall = 0;
    double processor = 0;
};

// One repaint of the strip as the event loop does it after a summary
// change: the rows drawn again from the summary, then painted.
Timing repaint(OverviewStrip& strip, QImage& image)
{
    const Clock::time_point start = Clock::now();
    const double processor = threadMilliseconds();
    strip.summaryChanged();
    strip.render(&image);
    return {millisecondsSince(start), threadMilliseconds() - processor};
}

// Counts model's document with the program's summarizer, the event loop
// running between repaints of the strip; reports the repaints and the time
// to the complete overview.
void countWhileRepainting(benchmark::State& state, HexEditModel& model)
{
    QApplication& application = app();
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        DocumentSummarizer summarizer(model);
        OverviewStrip strip(summarizer.summary());
        strip.resize(OverviewStrip::kWidth, kStripHeight);
        QImage image(strip.size(), QImage::Format_RGB32);
        summarizer.setEnabled(true);
        Timing worst;
        Timing sum;
        int repaints = 0;
        while (!summarizer.summary().complete()) {
            application.processEvents(QEventLoop::WaitForMoreEvents | QEventLoop::AllEvents, 16);
            const Timing t = repaint(strip, image);
            worst = {std::max(worst.wall, t.wall), std::max(worst.processor, t.processor)};
            sum = {sum.wall + t.wall, sum.processor + t.processor};
            ++repaints;
        }
        const double total = millisecondsSince(start);
        state.SetIterationTime(total / 1000.0);
        state.counters["overview_s"] = total / 1000.0;
        state.counters["repaints"] = repaints;
        state.counters["repaint_max_ms"] = worst.wall;
        state.counters["repaint_mean_ms"] = repaints > 0 ? sum.wall / repaints : 0.0;
        state.counters["repaint_cpu_max_ms"] = worst.processor;
        state.counters["repaint_cpu_mean_ms"] = repaints > 0 ? sum.processor / repaints : 0.0;
        state.counters["memory_MB"] = double(summarizer.summary().memoryBytes()) / 1e6;
    }
}

void BM_StripWhileCountingOneGiB(benchmark::State& state)
{
    countWhileRepainting(state, benchFile().model());
}
BENCHMARK(BM_StripWhileCountingOneGiB)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_StripWhileCountingSparseHundredGiB(benchmark::State& state)
{
    const std::string path = benchPath("dravik-bench-overview-sparse.bin");
    {
        platform::FileHandle file =
            platform::FileHandle::open(path, platform::Access::ReadWrite, platform::Disposition::CreateAlways);
        if (!file.valid() || !file.truncate(kSparseSize)) {
            state.SkipWithError("cannot make the sparse file");
            return;
        }
        // A few megabytes of data in the middle, so that not all is hole.
        std::vector<uint8_t> data(4 << 20, 0x5A);
        file.write(kSparseSize / 2, data.data(), static_cast<int64_t>(data.size()));
    }
    {
        HexEditModel model;
        model.openSource(path);
        countWhileRepainting(state, model);
    }
    platform::removeFile(path);
}
BENCHMARK(BM_StripWhileCountingSparseHundredGiB)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

// Ten bytes overwritten in the middle of the counted gigabyte: the summary
// drops the group they touch, the group is counted again, and the strip is
// repainted; the work the program does between the edit and the new picture
// (its worker's recount done here on one thread).
void BM_StripAfterAnEdit(benchmark::State& state)
{
    app();
    HexEditModel& model = benchFile().model();
    DataSummary summary(kFileSize);
    {
        const DocumentReader reader(model);
        summary.countAll([&reader](uint8_t* dest, int64_t count, int64_t offset) { return reader.read(dest, count, offset); });
    }
    OverviewStrip strip(summary);
    strip.resize(OverviewStrip::kWidth, kStripHeight);
    QImage image(strip.size(), QImage::Format_RGB32);
    repaint(strip, image);
    int64_t at = kFileSize / 2 + 12345;
    double worst = 0;
    double worstProcessor = 0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        const double processor = threadMilliseconds();
        summary.replaceRange(at, at + 10, at + 10);
        const DocumentReader reader(model);
        summary.countAll([&reader](uint8_t* dest, int64_t count, int64_t offset) { return reader.read(dest, count, offset); });
        strip.summaryChanged();
        strip.render(&image);
        const double ms = millisecondsSince(start);
        worst = std::max(worst, ms);
        worstProcessor = std::max(worstProcessor, threadMilliseconds() - processor);
        state.SetIterationTime(ms / 1000.0);
        at += 7 << 20;
    }
    state.counters["edit_max_ms"] = worst;
    state.counters["edit_cpu_max_ms"] = worstProcessor;
}
BENCHMARK(BM_StripAfterAnEdit)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);

}  // namespace
