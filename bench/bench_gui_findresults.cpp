// Find all of ten million matches in the program: a file of "AB." repeated
// ten million times (every match a run of its own, the worst case for the
// records) opened in the program, find all through the Find command with
// its progress dialog, the results pane filled, scrolled to its end and
// drawn. Reports the time of the find all and the program's resident memory
// after it, in all (the program, the document and the results). Runs offscreen.

// own
#include "app/childframe.h"
#include "app/dravikapp.h"
#include "app/dravikview.h"
#include "app/editorpane.h"
#include "app/startup.h"
#include "app/frame/globalcfg.h"
#include "settings/globalsettings.h"
#include "resources/commandids.h"
#include "app/frame/mainframe.h"
#include "search/searchengine.h"
#include "search/ui/findresultspane.h"
#include "search/ui/finddialog.h"

// Qt
#include <QApplication>
#include <QTableView>
#include <QTemporaryDir>

// standard
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

namespace {

constexpr int64_t kMatches = 10000000;

QApplication& app()
{
    static int argc = 1;
    static char name[] = "bench_gui_findresults";
    static char* argv[] = {name, nullptr};
    static QTemporaryDir home;
    static std::unique_ptr<QApplication> instance = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        setenv("DRAVIK_HOME", qPrintable(home.path()), 1);
        globalCfg();
        auto made = std::make_unique<QApplication>(argc, argv);
        configureApplication(*made);
        return made;
    }();
    return *instance;
}

// Resident set size in MiB.
double residentMiB()
{
    std::ifstream status("/proc/self/statm");
    int64_t pages = 0;
    int64_t resident = 0;
    status >> pages >> resident;
    return static_cast<double>(resident * sysconf(_SC_PAGESIZE)) / (1 << 20);
}

std::string matchesFile()
{
    const std::string path = (std::filesystem::temp_directory_path() / "dravik_bench_10M_AB.bin").string();
    if (!std::filesystem::exists(path) || int64_t(std::filesystem::file_size(path)) != 3 * kMatches) {
        std::string block;
        for (int i = 0; i < 1000; ++i)
            block += "AB.";
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        for (int64_t i = 0; i < kMatches / 1000; ++i)
            out << block;
    }
    return path;
}

void BM_FindAllTenMillionMatchesInTheProgram(benchmark::State& state)
{
    app();
    const std::string path = matchesFile();
    globalSettings() = GlobalSettings();
    globalSettings().showNoPageAtStart = 1;
    setFindDialogScript([](bool, FindDialogResult& result) {
        result.pattern.primary = {'A', 'B'};
        result.request.all = 1;
        return true;
    });
    const double atStart = residentMiB();
    double afterOpen = 0;
    double afterFind = 0;
    int64_t rows = 0;
    for (auto _ : state) {
        state.PauseTiming();
        CDravikApp::Options options;
        options.files = {QString::fromStdString(path)};
        options.handOverBlock = "/dravik-bench-" + std::to_string(getpid());
        options.listen = false;
        auto program = std::make_unique<CDravikApp>(options);
        if (!program->initInstance()) {
            state.SkipWithError("start-up failed");
            return;
        }
        program->mainFrame()->resize(1300, 850);
        program->mainFrame()->show();
        QCoreApplication::processEvents();
        afterOpen = residentMiB();
        CDravikView* view = program->documents().first()->view();
        state.ResumeTiming();

        view->runCommand(cmd::Find);
        QTableView* list = program->mainFrame()->paneContent<FindResultsPane>()->list();
        list->scrollToBottom();
        list->grab();
        QCoreApplication::processEvents();

        state.PauseTiming();
        afterFind = residentMiB();
        rows = list->model()->rowCount();
        if (view->editorPane()->searchEngine().results().size() != size_t(kMatches))
            state.SkipWithError("not every match was found");
        program.reset();
        state.ResumeTiming();
    }
    setFindDialogScript({});
    state.counters["matches"] = static_cast<double>(kMatches);
    state.counters["rows"] = static_cast<double>(rows);
    state.counters["rss_start_MiB"] = atStart;
    state.counters["rss_opened_MiB"] = afterOpen;
    state.counters["rss_after_find_all_MiB"] = afterFind;
}
BENCHMARK(BM_FindAllTenMillionMatchesInTheProgram)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
