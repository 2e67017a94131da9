// Hex view figures: open-to-first-paint of a 100 GiB sparse file next to a
// 1 MiB file (time and resident memory), a full repaint of a 1920x1080 view
// at 64 bytes per line, keystroke-to-repaint on a document with 1,000
// pieces, and resident memory while scrolling the whole 100 GiB file.
// Runs offscreen.

// own
#include "core/hexeditmodel.h"
#include "settings/globalsettings.h"
#include "hexview/hexeditctrl.h"
#include "hexview/hexeditframe.h"

// Qt
#include <QApplication>
#include <QImage>
#include <QPainter>

// standard
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

namespace {

constexpr int64_t kMiB = int64_t(1) << 20;
constexpr int64_t kGiB = int64_t(1) << 30;

// Builds one QApplication on first call and returns it to every later call; the platform is set to
// offscreen before construction, and argc and argv are static because QApplication keeps referring
// to them for its whole life.
QApplication& app()
{
    static int argc = 1;
    static char name[] = "bench_gui_hexview";
    static char* argv[] = {name, nullptr};
    static std::unique_ptr<QApplication> instance = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return std::make_unique<QApplication>(argc, argv);
    }();
    return *instance;
}

// Resident set size in KiB.
int64_t residentKiB()
{
    // The second field of statm is resident pages; each page is counted as 4 KiB.
    std::ifstream status("/proc/self/statm");
    int64_t pages = 0;
    int64_t resident = 0;
    status >> pages >> resident;
    return resident * 4;
}

std::string sparseFile(int64_t size)
{
    const std::string path =
        (std::filesystem::temp_directory_path() / ("dravik_bench_" + std::to_string(size) + ".bin")).string();
    // A file left by an earlier run is reused when its size matches, so only the first run pays
    // for creating it.
    if (!std::filesystem::exists(path) || int64_t(std::filesystem::file_size(path)) != size) {
        // A few bytes are written, then resize_file extends the file to the full size without
        // writing the rest.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << "DRAVIK";
        std::filesystem::resize_file(path, std::uintmax_t(size));
    }
    return path;
}

void paintOnce(HexEditCtrl& view, QImage& image)
{
    // The painter is local so it finishes before the caller reads the image.
    QPainter painter(&image);
    view.paintAll(painter, image.size(), false);
}

// Open, lay out and paint the first screen; memory as a counter.
void BM_OpenToFirstPaint(benchmark::State& state)
{
    app();
    const std::string path = sparseFile(state.range(0));
    QImage image(1600, 900, QImage::Format_RGB32);
    int64_t grown = 0;
    // Each iteration builds a fresh model and frame, so the resident memory counter reports the
    // growth of the last iteration only.
    for (auto _ : state) {
        const int64_t before = residentKiB();
        auto model = std::make_unique<HexEditModel>();
        model->openSource(path);
        HexEditFrame frame(*model);
        frame.resize(image.size());
        frame.show();
        frame.view()->relayout();
        paintOnce(*frame.view(), image);
        grown = residentKiB() - before;
        benchmark::DoNotOptimize(image.bits());
    }
    state.counters["rss_growth_KiB"] = double(grown);
}
BENCHMARK(BM_OpenToFirstPaint)->Arg(kMiB)->Arg(100 * kGiB)->Unit(benchmark::kMillisecond);

void BM_FullRepaint1080p(benchmark::State& state)
{
    app();
    // These are global settings shared with the benchmarks that follow.
    globalSettings().setBytesPerGroup(4);
    globalSettings().setBytesPerLine(64);
    HexEditModel model;
    model.openSource(sparseFile(100 * kGiB));
    HexEditFrame frame(model);
    frame.resize(1920, 1080);
    frame.show();
    frame.view()->relayout();
    QImage image(frame.view()->size(), QImage::Format_RGB32);
    state.counters["view_width"] = image.width();
    state.counters["view_height"] = image.height();
    for (auto _ : state) {
        paintOnce(*frame.view(), image);
        benchmark::DoNotOptimize(image.bits());
    }
    // Bytes per line goes back to 16 for the later benchmarks; bytes per group stays at 4.
    globalSettings().setBytesPerLine(16);
}
BENCHMARK(BM_FullRepaint1080p)->Unit(benchmark::kMillisecond);

void BM_KeystrokeToRepaint1000Pieces(benchmark::State& state)
{
    app();
    HexEditModel model;
    model.openSource(sparseFile(100 * kGiB));
    // Offsets run from 7 to 499 * 200 MiB + 7, all inside the 100 GiB file; each two-byte
    // overwrite cuts a piece, and the counter reports the count actually reached.
    for (int i = 0; i < 500; ++i)
        model.addAction(EditKind::Overwrite, int64_t(i) * 200 * kMiB + 7, {0x41, 0x42}, 2);
    state.counters["pieces"] = double(model.chain().pieceCount());
    HexEditFrame frame(model);
    frame.resize(1920, 1080);
    frame.show();
    frame.view()->relayout();
    // The caret sits in the middle of the file, far from every overwrite.
    model.clickAt(50 * kGiB + 3);
    frame.view()->scrollCaretIntoView();
    QImage image(frame.view()->size(), QImage::Format_RGB32);
    int digit = 0;
    for (auto _ : state) {
        // digit++ & 15 cycles through the sixteen hex digits; nothing is committed inside the
        // loop.
        model.typeHexDigit("0123456789ABCDEF"[digit++ & 15]);
        frame.view()->scrollCaretIntoView();
        paintOnce(*frame.view(), image);
        benchmark::DoNotOptimize(image.bits());
    }
    // Typing left pending during the loop is committed once after it.
    model.commitPending();
}
BENCHMARK(BM_KeystrokeToRepaint1000Pieces)->Unit(benchmark::kMillisecond);

// Scrolls from the first to the last line of 100 GiB in 2,000 jumps,
// painting each; resident memory before and after as counters.
void BM_ScrollWholeFile(benchmark::State& state)
{
    app();
    HexEditModel model;
    model.openSource(sparseFile(100 * kGiB));
    HexEditFrame frame(model);
    frame.resize(1600, 900);
    frame.show();
    frame.view()->relayout();
    QImage image(frame.view()->size(), QImage::Format_RGB32);
    const int64_t lines = frame.view()->geometry().totalLines(model.size());
    int64_t before = 0;
    int64_t after = 0;
    for (auto _ : state) {
        before = residentKiB();
        for (int step = 0; step <= 2000; ++step) {
            // The product comes before the division so the jumps are spaced evenly; at 16 bytes
            // per line there are about 6.7 billion lines, so the product peaks near 1.3e13, well
            // within int64_t.
            frame.view()->scrollToLine(lines * step / 2000);
            paintOnce(*frame.view(), image);
        }
        after = residentKiB();
    }
    state.counters["rss_start_KiB"] = double(before);
    state.counters["rss_end_KiB"] = double(after);
}
BENCHMARK(BM_ScrollWholeFile)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
