// Export of 100 MiB as a text dump through the document model, written to
// /dev/null and timed by the processor time it uses. The file is made in $DRAVIK_BENCH_DIR (default
// /tmp) and removed at the end.

// own
#include "checksum/modelbytesource.h"
#include "core/hexeditmodel.h"
#include "export/exportwriter.h"
#include "platform/file.h"
#include "platform/filesystem.h"

// third party
#include <benchmark/benchmark.h>

// standard
#include <string>
#include <vector>

namespace {

constexpr int64_t kFileSize = int64_t(100) << 20;

class ExportBenchFile {
public:
    ExportBenchFile()
    {
        std::string folder = platform::environment("DRAVIK_BENCH_DIR");
        m_path = platform::joinPath(folder.empty() ? "/tmp" : folder, "dravik-bench-export.bin");
        platform::FileHandle file =
            platform::FileHandle::open(m_path, platform::Access::ReadWrite, platform::Disposition::CreateAlways);
        std::vector<uint8_t> block(1 << 20);
        uint32_t state = 12345;
        for (int64_t at = 0; at < kFileSize; at += int64_t(block.size())) {
            for (uint8_t& b : block) {
                state = state * 1103515245u + 12345u;
                b = static_cast<uint8_t>(state >> 24);
            }
            file.write(at, block.data(), int64_t(block.size()));
        }
        file.close();
        m_model.openSource(m_path);
    }
    ~ExportBenchFile() { platform::removeFile(m_path); }

    const std::string& path() const { return m_path; }
    HexEditModel& model() { return m_model; }

private:
    std::string m_path;
    HexEditModel m_model;
};

ExportBenchFile& benchFile()
{
    static ExportBenchFile file;
    return file;
}

void BM_ExportTextDump(benchmark::State& state)
{
    ModelByteSource source(benchFile().model());
    // A character device: opened only when asked for by kind.
    platform::FileHandle sink = platform::FileHandle::open("/dev/null", platform::Access::ReadWrite,
                                                           platform::Disposition::OpenExisting, platform::Kinds::Any);
    ExportOptions options;  // text dump, 16 bytes a line, unit 1
    options.path = "/dev/null";
    ExportFormatter formatter(options, ExportSettings{});
    int64_t written = 0;
    ExportSink toNull = [&](const char* data, size_t size) {
        written += static_cast<int64_t>(size);
        return sink.write(0, data, static_cast<int64_t>(size)) == static_cast<int64_t>(size);
    };
    for (auto _ : state) {
        ExportOutcome outcome = writeExport(source, formatter, {0, kFileSize}, "2024/01/01 00:00:00", toNull);
        if (outcome != ExportOutcome::Written)
            state.SkipWithError("export failed");
    }
    state.SetBytesProcessed(state.iterations() * kFileSize);
    state.counters["output_bytes_per_input_byte"] = double(written) / double(state.iterations() * kFileSize);
}
BENCHMARK(BM_ExportTextDump)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
