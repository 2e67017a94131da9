// A compare window on a pair of 4 GiB files: the marks of the first screen
// (and of a screen near the end, as after a jump there), and next difference
// across the whole pair when the only difference is the very last byte. The
// files are sparse (made in /tmp by setting their size, nothing written but
// that last byte) and removed at exit.

// own
#include "core/differencemarks.h"
#include "core/documentreader.h"
#include "core/hexeditmodel.h"
#include "jobs/jobstatus.h"
#include "search/differencescan.h"

// third party
#include <benchmark/benchmark.h>

// standard
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

constexpr int64_t kSize = int64_t(4) << 30;
// A tall window: 60 lines of 16 bytes.
constexpr int64_t kScreen = 60 * 16;

struct SparsePair {
    std::string first = "/tmp/dravik_bench_marks1.bin";
    std::string second = "/tmp/dravik_bench_marks2.bin";
    HexEditModel one;
    HexEditModel other;

    SparsePair()
    {
        for (const std::string& path : {first, second}) {
            std::FILE* file = std::fopen(path.c_str(), "wb");
            std::fclose(file);
            std::filesystem::resize_file(path, kSize);
        }
        std::FILE* file = std::fopen(second.c_str(), "r+b");
        std::fseek(file, long(kSize - 1), SEEK_SET);
        std::fputc(1, file);
        std::fclose(file);
        if (!one.openSource(first) || !other.openSource(second))
            std::fprintf(stderr, "cannot open the sparse pair\n");
    }
    ~SparsePair()
    {
        std::remove(first.c_str());
        std::remove(second.c_str());
    }
};

SparsePair& pair()
{
    static SparsePair made;
    return made;
}

// A fresh window each time: nothing kept from an earlier paint.
void BM_FirstScreenMarks(benchmark::State& state)
{
    SparsePair& files = pair();
    size_t runs = 0;
    for (auto _ : state) {
        DifferenceMarks marks;
        runs = marks.runs(files.one, files.other, 0, kScreen).size();
        benchmark::DoNotOptimize(runs);
    }
    state.counters["runs"] = double(runs);
}

void BM_LastScreenMarks(benchmark::State& state)
{
    SparsePair& files = pair();
    size_t runs = 0;
    for (auto _ : state) {
        DifferenceMarks marks;
        runs = marks.runs(files.other, files.one, kSize - kScreen, kScreen).size();
        benchmark::DoNotOptimize(runs);
    }
    state.counters["runs"] = double(runs);
}

void BM_NextDifferenceAcross4GiB(benchmark::State& state)
{
    SparsePair& files = pair();
    int64_t offset = -1;
    for (auto _ : state) {
        const DocumentReader a(files.one), b(files.other);
        JobStatus status;
        offset = findDifference(a, b, 0, true, &status).offset;
    }
    state.counters["found_at_end"] = offset == kSize - 1 ? 1 : 0;
    state.SetBytesProcessed(state.iterations() * kSize * 2);
}

}  // namespace

BENCHMARK(BM_FirstScreenMarks)->Unit(benchmark::kMicrosecond)->Iterations(20)->UseRealTime();
BENCHMARK(BM_LastScreenMarks)->Unit(benchmark::kMicrosecond)->Iterations(20)->UseRealTime();
BENCHMARK(BM_NextDifferenceAcross4GiB)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
