// Saving throughput and latency:
// - a 1 GiB file after one byte inserted at offset 0 (the whole file goes
//   through a new file), next to `cp` of the same file into the same folder
//   (and `cp` followed by `sync` of the copy, since a save forces its data to
//   the disk and plain `cp` does not);
// - one overwritten byte of a 10 GiB sparse file saved in place.
// Backups are off; the large-document question is answered Yes (kYes).

// own
#include "core/hexeditmodel.h"
#include "settings/globalsettings.h"
#include "settings/showmessage.h"

// third party
#include <benchmark/benchmark.h>

// standard
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int64_t kGiB = int64_t(1) << 30;
// The answers a user gives before the save: no backup, go on with a large one.
constexpr SaveOptions kYes{false, true};

class AnswerYes : public MessageSink {
public:
    int show(const std::string&, const std::string&, unsigned flags) override
    {
        return (flags & 0xF) == MsgOk ? MsgResultOk : MsgResultYes;
    }
};

// A folder under $DRAVIK_BENCH_DIR (default /tmp), removed at exit.
class BenchFolder {
public:
    BenchFolder()
    {
        const char* base = std::getenv("DRAVIK_BENCH_DIR");
        std::string pattern = std::string(base != nullptr ? base : "/tmp") + "/dravik-bench-XXXXXX";
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        if (::mkdtemp(name.data()) != nullptr)
            m_path = name.data();
    }
    ~BenchFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    std::string file(const std::string& name) const { return m_path + "/" + name; }

private:
    std::string m_path;
};

void setUp()
{
    static AnswerYes answers;
    setMessageSink(&answers);
    globalSettings().generateBackup = 0;
}

const std::string& gibFile(const BenchFolder& folder)
{
    static const std::string path = [&] {
        const std::string name = folder.file("one-gib.bin");
        std::ofstream out(name, std::ios::binary | std::ios::trunc);
        std::vector<char> block(1 << 20);
        std::mt19937 random(1);
        for (auto& byte : block)
            byte = static_cast<char>(random());
        for (int64_t at = 0; at < kGiB; at += static_cast<int64_t>(block.size())) {
            block[0] = static_cast<char>(at >> 20);
            out.write(block.data(), static_cast<std::streamsize>(block.size()));
        }
        return name;
    }();
    return path;
}

BenchFolder& folder()
{
    static BenchFolder instance;
    return instance;
}

void BM_SaveOneGiBAfterInsertAtStart(benchmark::State& state)
{
    setUp();
    const std::string& path = gibFile(folder());
    for (auto _ : state) {
        state.PauseTiming();
        HexEditModel model;
        if (!model.openSource(path)) {
            state.SkipWithError("cannot open");
            return;
        }
        // Alternate, so the file stays about 1 GiB.
        if (model.size() == kGiB)
            model.addAction(EditKind::Insert, 0, {0x5A}, 0);
        else
            model.addDelete(0, 1);
        state.ResumeTiming();
        if (!model.saveTo(path, kYes)) {
            state.SkipWithError("save failed");
            return;
        }
    }
    state.SetBytesProcessed(state.iterations() * kGiB);
}
BENCHMARK(BM_SaveOneGiBAfterInsertAtStart)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(4);

void runCommand(benchmark::State& state, const std::string& command)
{
    if (std::system(command.c_str()) != 0)
        state.SkipWithError(("failed: " + command).c_str());
}

// The 1 GiB file copied by cp, then what "then" runs on the copy (the
// references of the saving benchmarks).
void timeCopyCommand(benchmark::State& state, const std::string& then)
{
    const std::string& path = gibFile(folder());
    const std::string copy = folder().file("copy.bin");
    const std::string command = "cp '" + path + "' '" + copy + "'" + (then.empty() ? "" : " && " + then + " '" + copy + "'");
    for (auto _ : state) {
        runCommand(state, command);
        state.PauseTiming();
        std::filesystem::remove(copy);
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * kGiB);
}

void BM_CpOneGiB(benchmark::State& state) { timeCopyCommand(state, ""); }
BENCHMARK(BM_CpOneGiB)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(4);

void BM_CpAndSyncOneGiB(benchmark::State& state) { timeCopyCommand(state, "sync"); }
BENCHMARK(BM_CpAndSyncOneGiB)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(4);

// A 512 MiB file, made once, for the side-by-side benchmark.
const std::string& halfGibFile(const BenchFolder& folder)
{
    static const std::string path = [&] {
        const std::string name = folder.file("half-gib.bin");
        std::ofstream out(name, std::ios::binary | std::ios::trunc);
        std::vector<char> block(1 << 20);
        std::mt19937 random(2);
        for (auto& byte : block)
            byte = static_cast<char>(random());
        for (int64_t at = 0; at < kGiB / 2; at += static_cast<int64_t>(block.size())) {
            block[0] = static_cast<char>(at >> 20);
            out.write(block.data(), static_cast<std::streamsize>(block.size()));
        }
        return name;
    }();
    return path;
}

double secondsOf(const std::function<bool()>& job, bool& ok)
{
    const auto start = std::chrono::steady_clock::now();
    ok = job() && ok;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The durable save after a 1-byte insert at the start of 512 MiB and `cp`
// of the file followed by `sync` of the copy, run alternately five times in
// this process, so that the machine's load weighs on both alike. Reports the
// medians and their ratio (cp + sync over the save: above 1, the save is
// faster).
void BM_DurableSaveBesideCpAndSync(benchmark::State& state)
{
    setUp();
    const std::string& path = halfGibFile(folder());
    const std::string copy = folder().file("half-gib-copy.bin");
    const std::string command = "cp '" + path + "' '" + copy + "' && sync '" + copy + "'";
    for (auto _ : state) {
        std::vector<double> saves;
        std::vector<double> copies;
        bool ok = true;
        for (int round = 0; round < 5 && ok; ++round) {
            HexEditModel model;
            ok = model.openSource(path).ok();
            // Alternate insert and delete, so the file stays about 512 MiB.
            if (model.size() == kGiB / 2)
                model.addAction(EditKind::Insert, 0, {0x5A}, 0);
            else
                model.addDelete(0, 1);
            auto save = [&] { return model.saveTo(path, kYes).ok(); };
            auto copyAndSync = [&] { return std::system(command.c_str()) == 0; };
            if (round % 2 == 0) {
                saves.push_back(secondsOf(save, ok));
                copies.push_back(secondsOf(copyAndSync, ok));
            } else {
                copies.push_back(secondsOf(copyAndSync, ok));
                saves.push_back(secondsOf(save, ok));
            }
            std::filesystem::remove(copy);
        }
        if (!ok) {
            state.SkipWithError("a save or the copy failed");
            return;
        }
        state.counters["save_median_s"] = median(saves);
        state.counters["cp_sync_median_s"] = median(copies);
        state.counters["ratio_cp_sync_over_save"] = median(copies) / median(saves);
    }
}
BENCHMARK(BM_DurableSaveBesideCpAndSync)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

void BM_SaveInPlaceOneByteOfTenGiBSparse(benchmark::State& state)
{
    setUp();
    const std::string path = folder().file("sparse.bin");
    { std::ofstream create(path, std::ios::binary | std::ios::trunc); }
    std::filesystem::resize_file(path, static_cast<uintmax_t>(10 * kGiB));
    std::mt19937_64 random(7);
    std::uniform_int_distribution<int64_t> offset(0, 10 * kGiB - 1);
    for (auto _ : state) {
        state.PauseTiming();
        HexEditModel model;
        if (!model.openSource(path)) {
            state.SkipWithError("cannot open");
            return;
        }
        model.addAction(EditKind::Overwrite, offset(random), {0xC3}, 1);
        state.ResumeTiming();
        if (!model.saveTo(path, kYes)) {
            state.SkipWithError("save failed");
            return;
        }
    }
    std::filesystem::remove(path);
}
BENCHMARK(BM_SaveInPlaceOneByteOfTenGiBSparse)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

}  // namespace
