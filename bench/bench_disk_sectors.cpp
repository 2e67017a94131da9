// The sector jobs against dd (bs=1M, conv=fsync; a file target is replaced,
// as the save job replaces its file) between the same loop
// devices and image files, side by side. Needs root and loop devices; without
// them every benchmark is skipped with the reason. The devices are backed by
// files in the temporary folder, so the figures measure the jobs' own cost
// (chunking, copying, syscalls) rather than a disk's.
//
//   bench_disk_sectors --benchmark_min_time=2

// own
#include "disk/copysectors.h"
#include "disk/drivelist.h"
#include "disk/restoresectors.h"
#include "disk/savesectors.h"
#include "jobs/headlessjobrunner.h"

// third party
#include <benchmark/benchmark.h>

// standard
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

constexpr int64_t kImageBytes = 128 << 20;

std::string run(const std::string& command, int* status = nullptr)
{
    std::FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    std::string text;
    char buffer[256];
    while (pipe != nullptr && std::fgets(buffer, sizeof buffer, pipe) != nullptr)
        text += buffer;
    const int rc = pipe != nullptr ? ::pclose(pipe) : -1;
    if (status != nullptr)
        *status = rc;
    while (!text.empty() && text.back() == '\n')
        text.pop_back();
    return text;
}

// Two loop devices over 128 MiB images and a sector image file, for the whole run.
struct Bench {
    std::string folder, source, target, image, skip;
    DriveChoice from, to;

    Bench()
    {
        if (::geteuid() != 0) {
            skip = "needs root for loop devices";
            return;
        }
        char pattern[] = "/tmp/dravik-disk-bench-XXXXXX";
        folder = ::mkdtemp(pattern);
        for (const char* name : {"a", "b"}) {
            const std::string file = folder + "/dravik-disk-test-bench-" + name + ".img";
            run("head -c " + std::to_string(kImageBytes) + " /dev/urandom > " + file);
            int status = 0;
            const std::string device = run("losetup -f --show " + file, &status);
            if (status != 0) {
                skip = "losetup failed: " + device;
                return;
            }
            (source.empty() ? source : target) = device;
        }
        image = folder + "/sectors.bin";
        from = confirmDevice(source, false);
        to = confirmDevice(target, false);
    }
    ~Bench()
    {
        for (const std::string& device : {source, target})
            if (!device.empty())
                run("losetup -d " + device);
        if (!folder.empty())
            std::filesystem::remove_all(folder);
    }
};

Bench& bench()
{
    static Bench instance;
    return instance;
}

bool skipped(benchmark::State& state)
{
    if (bench().skip.empty())
        return false;
    state.SkipWithError(bench().skip.c_str());
    return true;
}

void finish(benchmark::State& state) { state.SetBytesProcessed(state.iterations() * kImageBytes); }

void dd(benchmark::State& state, const std::string& from, const std::string& to)
{
    for (auto _ : state) {
        int status = 0;
        run("dd if=" + from + " of=" + to + " bs=1M conv=fsync status=none", &status);
        if (status != 0)
            state.SkipWithError("dd failed");
    }
    finish(state);
}

// Runs job (given the runner, true when it succeeded) once per iteration on
// one headless runner; a job that fails marks the benchmark with failed.
template <typename Job>
void timeJob(benchmark::State& state, const char* failed, Job&& job)
{
    JobStatus status;
    HeadlessJobRunner runner(status);
    for (auto _ : state) {
        if (!job(runner))
            state.SkipWithError(failed);
    }
    finish(state);
}

void BM_SaveSectors(benchmark::State& state)
{
    if (skipped(state))
        return;
    Bench& b = bench();
    timeJob(state, "save failed", [&](auto& runner) {
        SaveSectorsRequest request{b.from.target, b.from.geometry, 0, b.from.geometry.totalSectors - 1, b.image};
        return runSaveSectorsJob(runner, request).succeeded();
    });
}

void BM_DdSave(benchmark::State& state)
{
    if (!skipped(state))
        dd(state, bench().source, bench().image);
}

void BM_RestoreSectors(benchmark::State& state)
{
    if (skipped(state))
        return;
    Bench& b = bench();
    RestoreSectorsRequest request;
    request.device = b.to.target;
    request.geometry = b.to.geometry;
    chooseRestoreFile(request, b.image);
    timeJob(state, "restore failed (run the save benchmark first)",
            [&](auto& runner) { return runRestoreSectorsJob(runner, request).succeeded(); });
}

void BM_DdRestore(benchmark::State& state)
{
    if (!skipped(state))
        dd(state, bench().image, bench().target);
}

void BM_CopySectors(benchmark::State& state)
{
    if (skipped(state))
        return;
    Bench& b = bench();
    timeJob(state, "copy failed", [&](auto& runner) {
        CopySectorsRequest request;
        request.source = b.from.target;
        request.destination = b.to.target;
        request.count = b.from.geometry.totalSectors;
        return acceptCopyRequest(request).empty() && runCopySectorsJob(runner, request).succeeded();
    });
}

void BM_DdCopy(benchmark::State& state)
{
    if (!skipped(state))
        dd(state, bench().source, bench().target);
}

}  // namespace

BENCHMARK(BM_SaveSectors)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DdSave)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RestoreSectors)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DdRestore)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CopySectors)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DdCopy)->Unit(benchmark::kMillisecond)->UseRealTime();
