// Insert block: a gigabyte of one repeated byte inserted into a document
// and undone again. The block is a fill piece, so the insert must cost
// microseconds and no buffer of its length; the counters show the time per
// insert-and-undo and the growth of resident memory (in MiB) over the run.
// Reading the block back (a megabyte from its middle) shows what a paint of
// the view costs there.

// own
#include "core/hexeditmodel.h"

// third party
#include <benchmark/benchmark.h>

// standard
#include <cstdio>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int64_t kMiB = 1048576;
constexpr int64_t kGiB = 1024 * kMiB;

double residentMiB()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * 4096.0 / kMiB;
}

// A 64 KiB document in /tmp, removed at the end.
struct SmallDocument {
    std::string path = "/tmp/dravik-bench-insertblock-" + std::to_string(std::random_device{}());
    SmallDocument()
    {
        std::ofstream out(path, std::ios::binary);
        const std::vector<char> bytes(64 * 1024, 'x');
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    ~SmallDocument() { std::remove(path.c_str()); }
};

void BM_InsertGigabyteFillBlock(benchmark::State& state)
{
    SmallDocument document;
    HexEditModel model;
    if (!model.openSource(document.path)) {
        state.SkipWithError("cannot open the document");
        return;
    }
    model.clickAt(1000);
    const double before = residentMiB();
    for (auto _ : state) {
        if (model.insertBlock(0xA5, kGiB, false) != InsertBlockResult::Inserted) {
            state.SkipWithError("nothing inserted");
            return;
        }
        model.undoLast();
    }
    state.counters["residentGrowthMiB"] = residentMiB() - before;
}
BENCHMARK(BM_InsertGigabyteFillBlock)->Unit(benchmark::kMicrosecond);

void BM_ReadInsideGigabyteFillBlock(benchmark::State& state)
{
    SmallDocument document;
    HexEditModel model;
    if (!model.openSource(document.path)) {
        state.SkipWithError("cannot open the document");
        return;
    }
    model.clickAt(1000);
    model.insertBlock(0xA5, kGiB, false);
    std::vector<uint8_t> out(static_cast<size_t>(kMiB));
    for (auto _ : state) {
        model.readRange(out.data(), kMiB, 1000 + kGiB / 2);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(state.iterations() * kMiB);
}
BENCHMARK(BM_ReadInsideGigabyteFillBlock)->Unit(benchmark::kMicrosecond);

}  // namespace
