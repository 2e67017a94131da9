// Listing the differences of large pairs, each beside a peer timed in the
// same run:
// - aligned: a 1 GiB random file and a copy with 1,000 planted edits
//   (inserts, deletes and changes of 1 to 64 bytes), wall time and the
//   process's peak resident memory, beside reading both files once (cat);
// - next difference: a 4 GiB sparse pair differing in its last byte, the
//   scan from offset 0, by processor time, beside cmp on the same pair;
// - by offset: a 10 GiB sparse pair with a few changed bytes listed whole,
//   by processor time, beside cmp -l on the same pair.
// The files are made in /tmp and removed at exit. DRAVIK_BENCH_ALIGNED_MIB,
// DRAVIK_BENCH_NEXT_MIB and DRAVIK_BENCH_LIST_MIB set the three sizes
// (default 1024, 4096, 10240).

// own
#include "bench/referencetool.h"
#include "core/documentreader.h"
#include "core/hexeditmodel.h"
#include "search/comparelisting.h"
#include "search/differencescan.h"

// third party
#include <benchmark/benchmark.h>

// standard
#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace {

int64_t mebibytes(const char* variable, int64_t fallback)
{
    const char* text = std::getenv(variable);
    return (text != nullptr ? std::atoll(text) : fallback) << 20;
}

double peakResidentMiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

struct Files {
    std::string first, second;
    Files(const std::string& a, const std::string& b) : first(a), second(b) {}
    ~Files()
    {
        std::remove(first.c_str());
        std::remove(second.c_str());
    }
};

// A random file and its copy with edits planted at sorted random offsets,
// both written a block at a time.
Files& editedPair()
{
    static Files files = [] {
        Files made("/tmp/dravik_bench_aligned1.bin", "/tmp/dravik_bench_aligned2.bin");
        const int64_t size = mebibytes("DRAVIK_BENCH_ALIGNED_MIB", 1024);
        std::mt19937_64 random(11);
        std::vector<int64_t> spots;
        for (int k = 0; k < 1000; ++k)
            spots.push_back(int64_t(random() % uint64_t(size - 100)));
        std::sort(spots.begin(), spots.end());
        std::FILE* a = std::fopen(made.first.c_str(), "wb");
        std::FILE* b = std::fopen(made.second.c_str(), "wb");
        std::vector<uint8_t> block(1 << 20);
        size_t next = 0;
        for (int64_t done = 0; done < size; done += int64_t(block.size())) {
            for (size_t i = 0; i < block.size(); i += 8) {
                const uint64_t word = random();
                std::copy_n(reinterpret_cast<const uint8_t*>(&word), 8, block.begin() + i);
            }
            std::fwrite(block.data(), 1, block.size(), a);
            // The copy: the block with the edits that fall into it.
            int64_t from = 0;
            while (next < spots.size() && spots[next] < done + int64_t(block.size())) {
                const int64_t at = spots[next] - done;
                const int64_t length = 1 + int64_t(random() % 64);
                std::fwrite(block.data() + from, 1, size_t(std::max<int64_t>(at - from, 0)), b);
                from = std::max(from, at);
                std::vector<uint8_t> fresh(static_cast<size_t>(length));
                for (uint8_t& byte : fresh)
                    byte = uint8_t(random());
                switch (next % 3) {
                case 0:  // insert
                    std::fwrite(fresh.data(), 1, fresh.size(), b);
                    break;
                case 1:  // delete
                    from = std::min<int64_t>(from + length, int64_t(block.size()));
                    break;
                default: {  // change
                    const int64_t changed = std::min<int64_t>(length, int64_t(block.size()) - from);
                    std::fwrite(fresh.data(), 1, size_t(changed), b);
                    from += changed;
                }
                }
                ++next;
            }
            std::fwrite(block.data() + from, 1, block.size() - size_t(from), b);
        }
        std::fclose(a);
        std::fclose(b);
        std::system(("cat " + made.first + " " + made.second + " > /dev/null").c_str());
        return made;
    }();
    return files;
}

// A sparse pair of size bytes that differs at each of spots.
Files sparsePair(const std::string& name, int64_t size, const std::vector<int64_t>& spots)
{
    Files made("/tmp/dravik_bench_" + name + "1.bin", "/tmp/dravik_bench_" + name + "2.bin");
    for (const std::string& path : {made.first, made.second}) {
        std::FILE* file = std::fopen(path.c_str(), "wb");
        for (int64_t at : spots) {
            fseeko(file, at, SEEK_SET);
            std::fputc(path == made.first ? 'a' : 'b', file);
        }
        fseeko(file, size - 1, SEEK_SET);
        std::fputc(0, file);
        std::fclose(file);
    }
    return made;
}

Files& nextPair()
{
    static Files files = sparsePair("next", mebibytes("DRAVIK_BENCH_NEXT_MIB", 4096), {});
    static bool marked = [] {
        // The last byte differs.
        std::FILE* file = std::fopen(files.second.c_str(), "r+b");
        fseeko(file, -1, SEEK_END);
        std::fputc(1, file);
        std::fclose(file);
        return true;
    }();
    (void)marked;
    return files;
}

Files& listPair()
{
    const int64_t size = mebibytes("DRAVIK_BENCH_LIST_MIB", 10240);
    static Files files = sparsePair("list", size, {size / 7, size / 3, size / 2, size - 4096});
    return files;
}

void BM_AlignedList(benchmark::State& state)
{
    Files& files = editedPair();
    HexEditModel first, second;
    first.openSource(files.first);
    second.openSource(files.second);
    int64_t regions = 0, bytes = 0;
    bool byOffset = false;
    for (auto _ : state) {
        const DocumentReader r1(first), r2(second);
        const DifferenceListing listing = listDifferences(r1, r2, CompareMode::Aligned, nullptr);
        regions = listing.list.count();
        bytes = listing.list.differingBytes();
        byOffset = listing.list.anyByOffset();
    }
    state.counters["regions"] = double(regions);
    state.counters["listed_bytes"] = double(bytes);
    state.counters["by_offset"] = byOffset ? 1 : 0;
    state.counters["peak_rss_MiB"] = peakResidentMiB();
    state.SetBytesProcessed(state.iterations() * (first.size() + second.size()));
}

void BM_AlignedPeerCat(benchmark::State& state)
{
    Files& files = editedPair();
    const std::string command = "cat " + files.first + " " + files.second + " > /dev/null";
    for (auto _ : state)
        std::system(command.c_str());
}

void BM_NextDifference(benchmark::State& state)
{
    Files& files = nextPair();
    HexEditModel first, second;
    first.openSource(files.first);
    second.openSource(files.second);
    int64_t found = -1;
    for (auto _ : state) {
        const DocumentReader r1(first), r2(second);
        found = findDifference(r1, r2, -1, true, nullptr).offset;
    }
    state.counters["found_at"] = double(found);
    state.SetBytesProcessed(state.iterations() * first.size());
}

void BM_NextDifferencePeerCmp(benchmark::State& state)
{
    Files& files = nextPair();
    timeReferenceTool(state, "! cmp " + files.first, files.second, mebibytes("DRAVIK_BENCH_NEXT_MIB", 4096));
}

void BM_ListByOffset(benchmark::State& state)
{
    Files& files = listPair();
    HexEditModel first, second;
    first.openSource(files.first);
    second.openSource(files.second);
    int64_t regions = 0;
    for (auto _ : state) {
        const DocumentReader r1(first), r2(second);
        regions = listDifferences(r1, r2, CompareMode::ByOffset, nullptr).list.count();
    }
    state.counters["regions"] = double(regions);
    state.SetBytesProcessed(state.iterations() * first.size());
}

void BM_ListByOffsetPeerCmpL(benchmark::State& state)
{
    Files& files = listPair();
    timeReferenceTool(state, "! cmp -l " + files.first, files.second, mebibytes("DRAVIK_BENCH_LIST_MIB", 10240));
}

}  // namespace

BENCHMARK(BM_AlignedList)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime()->MeasureProcessCPUTime();
BENCHMARK(BM_AlignedPeerCat)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();
BENCHMARK(BM_NextDifference)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_NextDifferencePeerCmp)->Unit(benchmark::kMillisecond)->Iterations(2)->UseManualTime();
BENCHMARK(BM_ListByOffset)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_ListByOffsetPeerCmpL)->Unit(benchmark::kMillisecond)->Iterations(2)->UseManualTime();
