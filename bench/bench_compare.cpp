// The compare job on two large files that differ only in their last byte,
// next to cmp on the same files (which reads both to that byte). The files
// are made in /tmp and removed at exit; DRAVIK_BENCH_MIB sets their size
// (default 1024).

// own
#include "search/comparejob.h"
#include "jobs/headlessjobrunner.h"
#include "jobs/jobstatus.h"
#include "settings/showmessage.h"

// third party
#include <benchmark/benchmark.h>

// standard
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace {

int64_t largeSize()
{
    const char* mib = std::getenv("DRAVIK_BENCH_MIB");
    return (mib != nullptr ? std::atoll(mib) : 1024) * 1024 * 1024;
}

struct Pair {
    std::string first = "/tmp/dravik_bench_compare1.bin";
    std::string second = "/tmp/dravik_bench_compare2.bin";
    Pair()
    {
        std::FILE* a = std::fopen(first.c_str(), "wb");
        std::FILE* b = std::fopen(second.c_str(), "wb");
        std::mt19937_64 random(7);
        std::vector<uint64_t> piece(1 << 17);
        const int64_t size = largeSize();
        for (int64_t done = 0; done < size; done += 1 << 20) {
            for (uint64_t& word : piece)
                word = random();
            std::fwrite(piece.data(), 1, 1 << 20, a);
            if (done + (1 << 20) >= size)
                piece.back() ^= uint64_t{0xFF} << 56;
            std::fwrite(piece.data(), 1, 1 << 20, b);
        }
        std::fclose(a);
        std::fclose(b);
        std::system(("cat " + first + " " + second + " > /dev/null").c_str());
    }
    ~Pair()
    {
        std::remove(first.c_str());
        std::remove(second.c_str());
    }
};

Pair& pair()
{
    static Pair made;
    return made;
}

// The job's closing message is shown to nobody.
class Silent : public MessageSink {
public:
    int show(const std::string&, const std::string&, unsigned) override { return MsgResultOk; }
};

void BM_CompareJob(benchmark::State& state)
{
    Silent silent;
    setMessageSink(&silent);
    CompareArgs args{pair().first, pair().second, 0};
    for (auto _ : state) {
        JobStatus status;
        HeadlessJobRunner runner(status);
        runCompareJob(runner, args);
    }
    setMessageSink(nullptr);
    state.counters["differences"] = static_cast<double>(args.count);
    state.SetBytesProcessed(state.iterations() * largeSize() * 2);
}

void BM_Cmp(benchmark::State& state)
{
    const std::string command = "cmp " + pair().first + " " + pair().second + " > /dev/null";
    for (auto _ : state)
        std::system(command.c_str());
    state.SetBytesProcessed(state.iterations() * largeSize() * 2);
}

}  // namespace

BENCHMARK(BM_CompareJob)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_Cmp)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
