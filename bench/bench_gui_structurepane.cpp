// Structure pane figures: a caret move with the pane showing a structure of
// 200 members (the move, the view's report, the pane's refresh and the
// repaint of its rows; the refresh must stay under 5 ms), a page of an
// expanded array of 1,000,000 elements scrolled into view and painted, and
// the expansion of that array's row.
// Runs offscreen.

// own
#include "core/hexeditlistener.h"
#include "core/hexeditmodel.h"
#include "hexview/hexeditctrl.h"
#include "hexview/hexeditframe.h"
#include "structures/headerimport.h"
#include "structures/typeregistry.h"
#include "structures/ui/structurepane.h"
#include "structures/ui/structuretreemodel.h"
#include "widgets/treelistview.h"

// Qt
#include <QApplication>
#include <QScrollBar>
#include <QTreeView>

// standard
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

namespace {

QApplication& app()
{
    static int argc = 1;
    static char name[] = "bench_gui_structurepane";
    static char* argv[] = {name, nullptr};
    // Never destroyed: at exit, the platform's input devices would go after
    // the statics they use.
    static QApplication* instance = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QApplication(argc, argv);
    }();
    return *instance;
}

// Resident set size in KiB.
int64_t residentKiB()
{
    std::ifstream status("/proc/self/statm");
    int64_t pages = 0;
    int64_t resident = 0;
    status >> pages >> resident;
    return resident * 4;
}

std::string dataFile()
{
    const std::string path = (std::filesystem::temp_directory_path() / "dravik_bench_structurepane.bin").string();
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    for (int i = 0; i < 1 << 16; ++i)
        out.put(static_cast<char>(i * 7));
    return path;
}

// The model's reports reach the view as the editor pane passes them.
struct Forwarder : HexEditListener {
    HexEditCtrl* view = nullptr;
    void edited(const EditNotice& notice) override { view->onModelEdited(notice); }
    void statusChanged() override { view->onStatusChanged(); }
};

// A document in a hex view and the pane following it, as the frame links them.
struct Scene {
    explicit Scene(const std::string& definitions)
    {
        app();
        sharedTypeRegistry().clearUserTypes();
        importHeaderText(sharedTypeRegistry(), definitions, 1);
        sharedTypeRegistry().resolveAndRelayoutAll();
        model.openSource(dataFile());
        frame = std::make_unique<HexEditFrame>(model);
        forwarder.view = frame->view();
        model.setListener(&forwarder);
        pane = std::make_unique<StructurePane>();
        QObject::connect(frame->view(), &HexEditCtrl::statusUpdate, pane.get(),
                         [this](int64_t, int64_t, const QByteArray&, const QByteArray& bytes) {
                             pane->caretBytesChanged(frame->view(), bytes);
                         });
        pane->widget()->resize(400, 900);
        pane->widget()->show();
        frame->view()->sendStatus();
        QApplication::processEvents();
    }
    ~Scene()
    {
        model.setListener(nullptr);
        pane.reset();
        sharedTypeRegistry().clearUserTypes();
    }

    HexEditModel model;
    Forwarder forwarder;
    std::unique_ptr<HexEditFrame> frame;
    std::unique_ptr<StructurePane> pane;
};

std::string manyMembers(int count)
{
    std::string text = "struct Wide {\n";
    for (int i = 0; i < count; ++i)
        text += "  int m" + std::to_string(i) + ";\n";
    return text + "};\n";
}

void BM_CaretMoveRefreshesTwoHundredMembers(benchmark::State& state)
{
    Scene scene(manyMembers(200));
    const int height = int(state.range(0));
    scene.pane->widget()->resize(400, std::max(height, 100));
    QApplication::processEvents();
    QWidget* viewport = scene.pane->tree()->view()->viewport();
    int64_t caret = 0;
    for (auto _ : state) {
        caret = (caret + 1) % 4096;
        scene.model.setCaretAndSelection(caret, caret, -1);
        if (height > 0)
            viewport->repaint();
    }
    state.counters["rows"] = scene.pane->model()->rowCount(scene.pane->model()->index(0, 0));
    state.counters["rows_shown"] = height > 0 ? viewport->height() / scene.pane->tree()->view()->sizeHintForRow(0) : 0;
}
// The argument is the pane's height in pixels. 0: the move and the refresh
// only (values re-read, views told); otherwise also the repaint of the rows
// on show (the most of it is Qt's text drawing): 250 is a pane docked at the
// bottom, 900 a pane as tall as the screen.
BENCHMARK(BM_CaretMoveRefreshesTwoHundredMembers)->Arg(0)->Arg(250)->Arg(900)->Unit(benchmark::kMillisecond);

void BM_MillionElementsScrollAPage(benchmark::State& state)
{
    Scene scene("struct Big { char tag; int big[1000000]; };\n");
    QTreeView* view = scene.pane->tree()->view();
    StructureTreeModel* rows = scene.pane->model();
    view->expand(rows->index(1, 0, rows->index(0, 0)));
    QScrollBar* bar = view->verticalScrollBar();
    int step = 0;
    for (auto _ : state) {
        // Pages spread over the whole array, so every one is new.
        step = (step + 7919) % 1000;
        bar->setValue(int(int64_t(bar->maximum()) * step / 1000));
        view->viewport()->repaint();
    }
    state.counters["made_nodes"] = double(rows->tree().madeNodes());
}
BENCHMARK(BM_MillionElementsScrollAPage)->Unit(benchmark::kMillisecond);

// Opening the array's row: the view takes a record of each of its rows.
void BM_MillionElementsExpand(benchmark::State& state)
{
    Scene scene("struct Big { char tag; int big[1000000]; };\n");
    QTreeView* view = scene.pane->tree()->view();
    StructureTreeModel* rows = scene.pane->model();
    const QModelIndex array = rows->index(1, 0, rows->index(0, 0));
    int64_t grown = 0;
    for (auto _ : state) {
        const int64_t before = residentKiB();
        view->expand(array);
        view->viewport()->repaint();
        state.PauseTiming();
        grown = std::max(grown, residentKiB() - before);
        view->collapse(array);
        view->viewport()->repaint();
        state.ResumeTiming();
    }
    state.counters["grown_KiB"] = double(grown);
}
BENCHMARK(BM_MillionElementsExpand)->Unit(benchmark::kMillisecond);

}  // namespace
