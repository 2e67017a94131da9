// The modern digests over a 1 GiB file in the page cache, read through the
// document model as the checksum command reads it, each set beside the
// system's tool for the same digest timed in the same run over the same
// file. Both sides are timed by the processor time they use (the tool's user
// + system time, this process's clock), so the machine's other load does not
// count; the "ratio" counter is the tool's time over ours (1.0 or more: at
// least as fast as the tool). The file is made once per run in
// $DRAVIK_BENCH_DIR (default /tmp) and removed at the end.
//
//   bench_digests --benchmark_counters_tabular=true

// own
#include "checksum/checksumalgorithm.h"
#include "checksum/checksumjob.h"
#include "checksum/modelbytesource.h"
#include "core/hexeditmodel.h"
#include "platform/file.h"
#include "platform/filesystem.h"

// third party
#include <benchmark/benchmark.h>

// standard
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int64_t kFileSize = int64_t(1) << 30;

class DigestFile {
public:
    DigestFile()
    {
        const std::string folder = platform::environment("DRAVIK_BENCH_DIR");
        m_path = platform::joinPath(folder.empty() ? "/tmp" : folder, "dravik-bench-digests.bin");
        platform::FileHandle file =
            platform::FileHandle::open(m_path, platform::Access::ReadWrite, platform::Disposition::CreateAlways);
        std::vector<uint64_t> block(1 << 17);
        uint64_t state = 0x2545F4914F6CDD1Dull;
        for (int64_t at = 0; at < kFileSize; at += int64_t(block.size() * 8)) {
            for (uint64_t& word : block) {
                state ^= state << 13;
                state ^= state >> 7;
                state ^= state << 17;
                word = state;
            }
            file.write(at, block.data(), int64_t(block.size() * 8));
        }
        file.close();
        m_model.openSource(m_path);
        // One pass to put the file into the page cache.
        ModelByteSource source(m_model);
        computeChecksums(source, {ChecksumSum8}, 0, kFileSize, nullptr);
    }
    ~DigestFile() { platform::removeFile(m_path); }

    const std::string& path() const { return m_path; }
    HexEditModel& model() { return m_model; }

private:
    std::string m_path;
    HexEditModel m_model;
};

DigestFile& digestFile()
{
    static DigestFile file;
    return file;
}

// The processor time of one run of the tool over the file, in seconds; a
// negative value when the tool is missing or failed.
double toolSeconds(const std::string& command)
{
    const std::string timing = digestFile().path() + ".time";
    const std::string line = "bash -c 'TIMEFORMAT=\"%3U %3S\"; { time " + command + " \"" + digestFile().path()
        + "\" > /dev/null; } 2> \"" + timing + "\"'";
    if (std::system(line.c_str()) != 0)
        return -1;
    double user = 0;
    double system = 0;
    std::ifstream in(timing);
    in >> user >> system;
    platform::removeFile(timing);
    return user + system;
}

// Our digest of the file and the tool's, alternately, once per iteration.
void BM_DigestAgainstTool(benchmark::State& state, int32_t id, const char* command)
{
    state.SetLabel(checksumName(id) + " vs " + command);
    ModelByteSource source(digestFile().model());
    double ours = 0;
    double tool = 0;
    for (auto _ : state) {
        const std::clock_t start = std::clock();
        ChecksumJobResult result = computeChecksums(source, {id}, 0, kFileSize, nullptr);
        const double seconds = static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
        benchmark::DoNotOptimize(result.texts);
        state.SetIterationTime(seconds);
        ours += seconds;
        const double theirs = toolSeconds(command);
        if (theirs < 0) {
            state.SkipWithError((std::string(command) + " not available").c_str());
            return;
        }
        tool += theirs;
    }
    state.counters["ours_s"] = ours / double(state.iterations());
    state.counters["tool_s"] = tool / double(state.iterations());
    state.counters["ratio"] = ours > 0 ? tool / ours : 0;
    state.SetBytesProcessed(state.iterations() * kFileSize);
}

#define DIGEST_AGAINST(name, id, command)                                                                    \
    BENCHMARK_CAPTURE(BM_DigestAgainstTool, name, id, command)                                               \
        ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3)

DIGEST_AGAINST(sha224_sha224sum, ChecksumSha224, "sha224sum");
DIGEST_AGAINST(sha256_sha256sum, ChecksumSha256, "sha256sum");
DIGEST_AGAINST(sha256_openssl, ChecksumSha256, "openssl dgst -sha256");
DIGEST_AGAINST(sha384_sha384sum, ChecksumSha384, "sha384sum");
DIGEST_AGAINST(sha512_sha512sum, ChecksumSha512, "sha512sum");
DIGEST_AGAINST(sha512_openssl, ChecksumSha512, "openssl dgst -sha512");
DIGEST_AGAINST(sha3_256_openssl, ChecksumSha3_256, "openssl dgst -sha3-256");
DIGEST_AGAINST(sha3_512_openssl, ChecksumSha3_512, "openssl dgst -sha3-512");
DIGEST_AGAINST(blake2b512_b2sum, ChecksumBlake2b512, "b2sum");
DIGEST_AGAINST(blake2b512_openssl, ChecksumBlake2b512, "openssl dgst -blake2b512");

// CRC-32C and a catalogue CRC-16 have no tool beside them: their throughput alone.
void BM_CrcThroughput(benchmark::State& state)
{
    const auto id = static_cast<int32_t>(state.range(0));
    state.SetLabel(checksumName(id));
    ModelByteSource source(digestFile().model());
    for (auto _ : state) {
        ChecksumJobResult result = computeChecksums(source, {id}, 0, kFileSize, nullptr);
        benchmark::DoNotOptimize(result.texts);
    }
    state.SetBytesProcessed(state.iterations() * kFileSize);
}
BENCHMARK(BM_CrcThroughput)->Arg(ChecksumCrc32c)->Arg(ChecksumCrc16Modbus)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
