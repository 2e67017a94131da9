// Checksum throughput over a 1 GiB file in the page cache, read through the
// document model, side by side with the system's tools over the same file.
// The file is made once per run in $DRAVIK_BENCH_DIR (default /tmp) and
// removed at the end.
//
//   bench_checksum --benchmark_counters_tabular=true

// own
#include "bench/benchfile.h"
#include "bench/referencetool.h"
#include "checksum/checksumalgorithm.h"
#include "checksum/checksumjob.h"
#include "checksum/crc32.h"
#include "checksum/modelbytesource.h"

// third party
#include <benchmark/benchmark.h>

// standard
#include <chrono>
#include <string>
#include <vector>

namespace {

constexpr int64_t kFileSize = int64_t(1) << 30;

// Counts the bytes read, to show that all algorithms share one read.
class CountingSource : public ByteSource {
public:
    explicit CountingSource(ByteSource& inner) : m_inner(inner) {}
    int64_t size() override { return m_inner.size(); }
    int64_t read(int64_t offset, uint8_t* buffer, int64_t length) override
    {
        int64_t got = m_inner.read(offset, buffer, length);
        bytesRead += got > 0 ? got : 0;
        return got;
    }
    int64_t bytesRead = 0;

private:
    ByteSource& m_inner;
};

BenchFile& benchFile()
{
    static BenchFile file("dravik-bench-checksum.bin", kFileSize);
    return file;
}

void runJob(benchmark::State& state, const std::vector<int32_t>& ids, int64_t length)
{
    ModelByteSource model(benchFile().model());
    for (auto _ : state) {
        CountingSource source(model);
        ChecksumJobResult result = computeChecksums(source, ids, 0, length, nullptr);
        benchmark::DoNotOptimize(result.texts);
        state.counters["reads_per_byte"] = double(source.bytesRead) / double(length);
    }
    state.SetBytesProcessed(state.iterations() * length);
}

void BM_Checksum(benchmark::State& state)
{
    const auto id = static_cast<int32_t>(state.range(0));
    state.SetLabel(checksumName(id));
    // MD2 runs at a few tens of MB/s by its design: a smaller range will do.
    runJob(state, {id}, id == ChecksumMd2 ? kFileSize / 16 : kFileSize);
}
BENCHMARK(BM_Checksum)->DenseRange(0, ChecksumCount - 1)->Unit(benchmark::kMillisecond)->Iterations(3);

// The CRC-32 kernels alone, over 64 MiB in memory.
void BM_Crc32Kernel(benchmark::State& state)
{
    static const std::vector<uint8_t> data(64 << 20, 0x5A);
    const bool folding = state.range(0) != 0;
    state.SetLabel(folding ? "carry-less multiply folding" : "zlib crc32");
    for (auto _ : state) {
        uint32_t crc = folding ? checksum::detail::crc32Folding(0, data.data(), data.size())
                               : checksum::detail::crc32Portable(0, data.data(), data.size());
        benchmark::DoNotOptimize(crc);
    }
    state.SetBytesProcessed(state.iterations() * int64_t(data.size()));
}
BENCHMARK(BM_Crc32Kernel)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_AllElevenAtOnce(benchmark::State& state)
{
    std::vector<int32_t> all;
    for (int32_t id = 0; id < ChecksumClassicCount; ++id)
        all.push_back(id);
    runJob(state, all, kFileSize / 16);
}
BENCHMARK(BM_AllElevenAtOnce)->Unit(benchmark::kMillisecond)->Iterations(1);

// A system tool over the same file.
void BM_Reference(benchmark::State& state, const char* command)
{
    state.SetLabel(command);
    timeReferenceTool(state, command, benchFile().path(), kFileSize);
}
BENCHMARK_CAPTURE(BM_Reference, md5sum, "md5sum")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_Reference, openssl_sha1, "openssl dgst -sha1")
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_Reference, sha1sum, "sha1sum")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_Reference, cksum, "cksum")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
