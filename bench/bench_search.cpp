// Search engine throughput through the model, next to grep -c -F -a on the
// same file, and replace all of a million scattered matches (apply, undo,
// save). Files are made in /tmp on first use and removed at exit; the page
// cache is warmed before timing. DRAVIK_BENCH_MIB sets the size of the large
// files (default 1024).

// own
#include "core/documentreader.h"
#include "core/hexeditmodel.h"
#include "settings/globalsettings.h"
#include "settings/showmessage.h"
#include "jobs/headlessjobrunner.h"
#include "jobs/jobstatus.h"
#include "search/readahead.h"
#include "search/searchengine.h"

// third party
#include <benchmark/benchmark.h>

// standard
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {

const char kFourBytes[] = "DRVK";

int64_t largeSize()
{
    const char* mib = std::getenv("DRAVIK_BENCH_MIB");
    return (mib != nullptr ? std::atoll(mib) : 1024) * 1024 * 1024;
}

// The replace-all file: 100 MiB (one match per 104 bytes: about a million),
// or DRAVIK_BENCH_SCATTER_MIB.
int64_t scatteredSize()
{
    const char* mib = std::getenv("DRAVIK_BENCH_SCATTER_MIB");
    return (mib != nullptr ? std::atoll(mib) : 100) * 1024 * 1024;
}

// Random bytes (never 0 and never 'D', so only the planted bytes match)
// written in 1 MiB pieces; plant(piece, offset) places the matches.
template <typename Plant>
std::string makeFile(const std::string& name, int64_t size, Plant plant)
{
    const std::string path = "/tmp/" + name;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    std::mt19937_64 random(42);
    std::vector<uint8_t> piece(1 << 20);
    for (int64_t offset = 0; offset < size; offset += static_cast<int64_t>(piece.size())) {
        for (size_t i = 0; i < piece.size(); i += 8) {
            uint64_t word = random();
            for (int k = 0; k < 8; ++k, word >>= 8) {
                uint8_t b = static_cast<uint8_t>(word);
                piece[i + k] = b == 0 || b == 'D' ? 'x' : b;
            }
        }
        plant(piece, offset);
        std::fwrite(piece.data(), 1, piece.size(), file);
    }
    std::fclose(file);
    std::system(("cat " + path + " > /dev/null").c_str());
    return path;
}

struct Files {
    std::string fourBytes;   // ~10,000 planted "DRVK"
    std::string zeroRuns;    // ~10,000 stretches of 64 zero bytes
    std::string scattered;   // 100 MiB, 1,000,000 planted "DRVK"
    Files()
    {
        const int64_t size = largeSize();
        const int64_t every = size / 10000;
        fourBytes = makeFile("dravik_bench_4byte.bin", size, [&](std::vector<uint8_t>& piece, int64_t offset) {
            for (int64_t at = (offset + every - 1) / every * every; at + 4 <= offset + static_cast<int64_t>(piece.size()); at += every)
                std::copy_n(kFourBytes, 4, piece.begin() + (at - offset));
        });
        zeroRuns = makeFile("dravik_bench_zeroruns.bin", size, [&](std::vector<uint8_t>& piece, int64_t offset) {
            for (int64_t at = (offset + every - 1) / every * every; at + 64 <= offset + static_cast<int64_t>(piece.size()); at += every)
                std::fill_n(piece.begin() + (at - offset), 64, 0);
        });
        scattered = makeFile("dravik_bench_scattered.bin", scatteredSize(), [&](std::vector<uint8_t>& piece, int64_t) {
            for (size_t at = 0; at + 4 <= piece.size(); at += 104)
                std::copy_n(kFourBytes, 4, piece.begin() + static_cast<std::ptrdiff_t>(at));
        });
    }
    ~Files()
    {
        for (const std::string& path : {fourBytes, zeroRuns, scattered, scattered + ".out"})
            std::remove(path.c_str());
    }
};

Files& files()
{
    static Files made;
    return made;
}

SearchPattern patternOf(const std::string& text)
{
    SearchPattern pattern;
    pattern.primary.assign(text.begin(), text.end());
    return pattern;
}

// A results pane that takes the rows and drops them: the engine's side of
// handing rows over, without a widget.
class DroppingList : public FindResultsList {
public:
    void addRows(const std::vector<FindResultRow>& rows) override { m_rows += static_cast<int64_t>(rows.size()); }
    int64_t m_rows = 0;
};

void findAllThroughModel(benchmark::State& state, const std::string& path, const SearchPattern& pattern,
                         bool rows = false)
{
    HexEditModel model;
    model.openSource(path);
    int64_t found = 0;
    for (auto _ : state) {
        SearchEngine engine(model);
        JobStatus status;
        HeadlessJobRunner runner(status);
        DroppingList list;
        found = engine.findAll(pattern, runner, rows ? &list : nullptr);
    }
    state.counters["matches"] = static_cast<double>(found);
    state.SetBytesProcessed(state.iterations() * model.size());
}

void BM_FindAll_4Byte(benchmark::State& state) { findAllThroughModel(state, files().fourBytes, patternOf(kFourBytes)); }

void BM_FindAll_ZeroByteRuns(benchmark::State& state)
{
    findAllThroughModel(state, files().zeroRuns, patternOf(std::string(1, '\0')));
}

// The same two with the rows of a results pane made.
void BM_FindAll_4Byte_Rows(benchmark::State& state)
{
    findAllThroughModel(state, files().fourBytes, patternOf(kFourBytes), true);
}

void BM_FindAll_ZeroByteRuns_Rows(benchmark::State& state)
{
    findAllThroughModel(state, files().zeroRuns, patternOf(std::string(1, '\0')), true);
}

// The same one-pass scan as find all, without the result records.
void BM_FindRuns_ZeroByteRuns(benchmark::State& state)
{
    HexEditModel model;
    model.openSource(files().zeroRuns);
    const SearchPattern pattern = patternOf(std::string(1, '\0'));
    int64_t matches = 0;
    const DocumentReader document(model);
    for (auto _ : state) {
        ReadAhead ahead(document);
        BlockScanner scanner(pattern, [&ahead](uint8_t* dest, int64_t count, int64_t offset) {
            return ahead.read(dest, count, offset);
        });
        matches = 0;
        scanner.everyRun(0, model.size() - 1, [&](const RunResult& run) {
            matches += run.count;
            return true;
        });
    }
    state.counters["matches"] = static_cast<double>(matches);
    state.SetBytesProcessed(state.iterations() * model.size());
}

void BM_Grep_4Byte(benchmark::State& state)
{
    const std::string command = "grep -c -F -a " + std::string(kFourBytes) + " " + files().fourBytes + " > /tmp/dravik_bench_grep.out";
    for (auto _ : state) {
        if (std::system(command.c_str()) != 0)
            state.SkipWithError("grep failed");
    }
    std::remove("/tmp/dravik_bench_grep.out");
    state.SetBytesProcessed(state.iterations() * largeSize());
}

double secondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Processor time of the whole process (every thread) since start: on a
// shared machine it tells the work apart from the waiting.
double cpuSecondsSince(std::clock_t start) { return static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC; }

// Resident memory in MiB (Linux /proc).
double residentMiB()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * 4096.0 / (1 << 20);
}

// The peak of resident memory (VmHWM) in MiB since the last resetPeak().
double peakMiB()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0)
            return std::atof(line.c_str() + 6) / 1024.0;
    }
    return 0;
}

void resetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

// Answers Yes to every question (saving a large document asks first) and
// keeps the boxes off the output.
class YesToAll : public MessageSink {
public:
    int show(const std::string&, const std::string&, unsigned flags) override
    {
        return (flags & 0xF) == MsgYesNo || (flags & 0xF) == MsgYesNoCancel ? MsgResultYes : MsgResultOk;
    }
};

void BM_ReplaceAll_MillionScattered(benchmark::State& state)
{
    globalSettings().generateBackup = 0;
    YesToAll answers;
    setMessageSink(&answers);
    for (auto _ : state) {
        HexEditModel model;
        model.openSource(files().scattered);
        SearchEngine engine(model);
        JobStatus status;
        HeadlessJobRunner runner(status);
        const double before = residentMiB();
        resetPeak();
        auto start = std::chrono::steady_clock::now();
        std::clock_t cpu = std::clock();
        const int64_t replaced = engine.replaceAll(patternOf(kFourBytes), {'A', 'B', 'C', 'D', 'E'}, runner);
        state.counters["apply_s"] = secondsSince(start);
        state.counters["apply_cpu_s"] = cpuSecondsSince(cpu);
        state.counters["memory_growth_MiB"] = residentMiB() - before;
        state.counters["peak_growth_MiB"] = peakMiB() - before;
        start = std::chrono::steady_clock::now();
        cpu = std::clock();
        model.undoLast();
        state.counters["undo_s"] = secondsSince(start);
        state.counters["undo_cpu_s"] = cpuSecondsSince(cpu);
        start = std::chrono::steady_clock::now();
        cpu = std::clock();
        model.redoNext();
        state.counters["redo_s"] = secondsSince(start);
        state.counters["redo_cpu_s"] = cpuSecondsSince(cpu);
        state.counters["undo_steps"] = static_cast<double>(model.undoList().size());
        start = std::chrono::steady_clock::now();
        cpu = std::clock();
        if (!model.saveTo(files().scattered + ".out", SaveOptions{false, true}))
            state.SkipWithError("save failed");
        state.counters["save_s"] = secondsSince(start);
        state.counters["save_cpu_s"] = cpuSecondsSince(cpu);
        state.counters["replaced"] = static_cast<double>(replaced);
    }
    setMessageSink(nullptr);
}

// A sparse file of DRAVIK_BENCH_SPARSE_GIB GiB (default 8): nothing written
// but "DRVK" at both ends, so it costs no disk. Made on first use.
struct SparseFile {
    std::string path = "/tmp/dravik_bench_sparse.bin";
    int64_t size;
    SparseFile()
    {
        const char* gib = std::getenv("DRAVIK_BENCH_SPARSE_GIB");
        size = (gib != nullptr ? std::atoll(gib) : 8) << 30;
        std::FILE* file = std::fopen(path.c_str(), "wb");
        std::fwrite(kFourBytes, 1, 4, file);
        std::fseek(file, static_cast<long>(size - 4), SEEK_SET);
        std::fwrite(kFourBytes, 1, 4, file);
        std::fclose(file);
    }
    ~SparseFile() { std::remove(path.c_str()); }
};

SparseFile& sparseFile()
{
    static SparseFile made;
    return made;
}

// Find next from one end of the sparse file to the match at the other: the
// wait the progress dialog covers. As the program runs it (a job whose scan
// reads a megabyte at a time) or as the plain scan (block by block).
void findNextAcrossSparse(benchmark::State& state, int direction, bool asJob)
{
    SparseFile& sparse = sparseFile();
    HexEditModel model;
    model.openSource(sparse.path);
    const SearchPattern pattern = patternOf(kFourBytes);
    for (auto _ : state) {
        SearchEngine engine(model);
        JobStatus status;
        HeadlessJobRunner runner(status);
        // Each end's own match lies behind the caret.
        model.clickAt(direction == SearchEngine::Down ? 1 : sparse.size - 2);
        const std::clock_t cpu = std::clock();
        if (!engine.findNext(pattern, direction, asJob ? &runner : nullptr))
            state.SkipWithError("not found");
        state.counters["cpu_s"] = cpuSecondsSince(cpu);
    }
    state.SetBytesProcessed(state.iterations() * sparse.size);
}

void BM_FindNext_SparseDown_Job(benchmark::State& state) { findNextAcrossSparse(state, SearchEngine::Down, true); }
void BM_FindNext_SparseUp_Job(benchmark::State& state) { findNextAcrossSparse(state, SearchEngine::Up, true); }
void BM_FindNext_SparseDown_Plain(benchmark::State& state) { findNextAcrossSparse(state, SearchEngine::Down, false); }
void BM_FindNext_SparseUp_Plain(benchmark::State& state) { findNextAcrossSparse(state, SearchEngine::Up, false); }

}  // namespace

// The files are made on first use (all of them but the sparse one, which
// only the find next runs make) and removed at exit.
BENCHMARK(BM_FindAll_4Byte)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_Grep_4Byte)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_FindAll_ZeroByteRuns)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_FindAll_4Byte_Rows)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_FindAll_ZeroByteRuns_Rows)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_FindRuns_ZeroByteRuns)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_ReplaceAll_MillionScattered)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_FindNext_SparseDown_Job)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_FindNext_SparseUp_Job)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_FindNext_SparseDown_Plain)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_FindNext_SparseUp_Plain)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
