// Document core benchmarks: opening a huge sparse file, sequential reading
// through a chain of about 1,000 pieces beside plain pread, a data operation
// over a 10 GiB file and reading its transformed bytes, and 10,000 scattered
// one-byte inserts followed by one undo; one undo of each kind of record
// timed alone after 10,000 scattered inserts, and undo and redo deep in a
// history of ten records beside one of a million.

// own
#include "core/hexeditmodel.h"
#include "core/insertmode.h"
#include "operations/operationtable.h"
#include "platform/file.h"
#include "resources/messageids.h"

// third party
#include <benchmark/benchmark.h>

// standard
#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int64_t kMiB = 1048576;
constexpr int64_t kGiB = 1024 * kMiB;

// A file in /tmp removed when the process ends.
struct BenchFile {
    std::string path;
    BenchFile(const std::string& name, int64_t size, bool sparse)
    {
        path = "/tmp/dravik-bench-core-" + name + "-" + std::to_string(std::random_device{}());
        platform::FileHandle file = platform::FileHandle::open(path, platform::Access::ReadWrite,
                                                               platform::Disposition::CreateAlways);
        if (sparse) {
            file.truncate(size);
            return;
        }
        std::vector<uint8_t> block(static_cast<size_t>(kMiB));
        for (size_t i = 0; i < block.size(); ++i)
            block[i] = static_cast<uint8_t>(i * 31 + 7);
        for (int64_t at = 0; at < size; at += kMiB)
            file.write(at, block.data(), kMiB);
    }
    ~BenchFile() { std::remove(path.c_str()); }
};

const BenchFile& sparse100GiB()
{
    static BenchFile file("sparse100g", 100 * kGiB, true);
    return file;
}
const BenchFile& dense1GiB()
{
    static BenchFile file("dense1g", kGiB, false);
    return file;
}
const BenchFile& sparse10GiB()
{
    static BenchFile file("sparse10g", 10 * kGiB, true);
    return file;
}

void BM_Open100GiBSparseFile(benchmark::State& state)
{
    const std::string& path = sparse100GiB().path;
    for (auto _ : state) {
        HexEditModel model;
        benchmark::DoNotOptimize(model.openSource(path));
        uint8_t byte;
        model.readRange(&byte, 1, 50 * kGiB);  // a byte in the middle, as a jump would show
    }
}
BENCHMARK(BM_Open100GiBSparseFile)->Unit(benchmark::kMicrosecond);

// Reads every piece in blocks of at most 1 MiB with getData, as long jobs do.
int64_t readAllPieces(PieceChain& chain)
{
    int64_t total = 0;
    for (Piece* piece = chain.head(); piece != nullptr; piece = piece->next()) {
        for (int64_t at = 0; at < piece->length(); at += kMiB) {
            const int64_t count = std::min(kMiB, piece->length() - at);
            benchmark::DoNotOptimize(piece->getData(at, count));
            total += count;
        }
    }
    return total;
}

void BM_ReadPlainPread(benchmark::State& state)
{
    platform::FileHandle file = platform::FileHandle::open(dense1GiB().path, platform::Access::Read);
    std::vector<uint8_t> block(static_cast<size_t>(kMiB));
    for (auto _ : state) {
        for (int64_t at = 0; at < kGiB; at += kMiB)
            benchmark::DoNotOptimize(file.read(at, block.data(), kMiB));
    }
    state.SetBytesProcessed(state.iterations() * kGiB);
}
BENCHMARK(BM_ReadPlainPread)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ReadThrough1000Pieces(benchmark::State& state)
{
    HexEditModel model;
    model.openSource(dense1GiB().path);
    // 500 scattered one-byte inserts cut the base piece into about 1,000 pieces.
    for (int i = 0; i < 500; ++i)
        model.addAction(EditKind::Insert, (kGiB / 500) * i + 12345, {static_cast<uint8_t>(i)}, 0);
    state.counters["pieces"] = static_cast<double>(model.chain().pieceCount());
    for (auto _ : state)
        benchmark::DoNotOptimize(readAllPieces(model.chain()));
    state.SetBytesProcessed(state.iterations() * model.size());
}
BENCHMARK(BM_ReadThrough1000Pieces)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

const DataOperation* xorLong()
{
    static const OperationTable table;
    return table.find(msg::OperationXor, msg::TypeUnsignedLong);
}

void BM_XorLongOver10GiB(benchmark::State& state)
{
    HexEditModel model;
    model.openSource(sparse10GiB().path);
    const uint8_t operand[8] = {0x78, 0x56, 0x34, 0x12};
    for (auto _ : state) {
        benchmark::DoNotOptimize(model.applyOperation(xorLong(), operand, false, false));
        state.PauseTiming();
        model.undoLast();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_XorLongOver10GiB)->Unit(benchmark::kMicrosecond);

// 256 MiB of the 10 GiB file read in 1 MiB blocks, with and without the xor.
void BM_ReadSparse(benchmark::State& state)
{
    HexEditModel model;
    model.openSource(sparse10GiB().path);
    if (state.range(0) != 0) {
        const uint8_t operand[8] = {0x78, 0x56, 0x34, 0x12};
        model.applyOperation(xorLong(), operand, false, false);
    }
    Piece* piece = model.chain().head();
    for (auto _ : state) {
        for (int64_t at = 0; at < 256 * kMiB; at += kMiB)
            benchmark::DoNotOptimize(piece->getData(at + 3, kMiB));  // blocks that cut elements
    }
    state.SetBytesProcessed(state.iterations() * 256 * kMiB);
}
BENCHMARK(BM_ReadSparse)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_TenThousandInsertsThenUndo(benchmark::State& state)
{
    const bool replay = state.range(0) != 0;
    for (auto _ : state) {
        HexEditModel model;
        model.openSource(dense1GiB().path);
        for (int i = 0; i < 10000; ++i)
            model.addAction(EditKind::Insert, (kGiB / 10000) * i + 777, {static_cast<uint8_t>(i)}, 0);
        if (replay)  // an overwrite, whose undo replays all 10,000 inserts
            model.addAction(EditKind::Overwrite, 5, {1, 2, 3}, 3);
        model.undoLast();
    }
}
BENCHMARK(BM_TenThousandInsertsThenUndo)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_UndoThatReplays10000Inserts(benchmark::State& state)
{
    HexEditModel model;
    model.openSource(dense1GiB().path);
    for (int i = 0; i < 10000; ++i)
        model.addAction(EditKind::Insert, (kGiB / 10000) * i + 777, {static_cast<uint8_t>(i)}, 0);
    for (auto _ : state) {
        state.PauseTiming();
        model.addAction(EditKind::Overwrite, 5, {1, 2, 3}, 3);
        state.ResumeTiming();
        model.undoLast();
    }
}
BENCHMARK(BM_UndoThatReplays10000Inserts)->Unit(benchmark::kMillisecond);


// The kinds of record undone by BM_UndoAfter10000Inserts.
enum class UndoneKind { Insert, Overwrite, Delete, Operation };

// One undo after 10,000 scattered one-byte inserts in 1 GiB, the undo alone
// timed (processor time of this thread): it costs what the record touched,
// whatever came before it.
void BM_UndoAfter10000Inserts(benchmark::State& state)
{
    const auto kind = static_cast<UndoneKind>(state.range(0));
    const OperationTable table;
    const DataOperation* operation = nullptr;
    for (int i = 0; i < table.size() && operation == nullptr; ++i) {
        if (table.at(i).width() == 4)
            operation = &table.at(i);
    }
    const uint8_t operand[8] = {0x5A};
    HexEditModel model;
    model.openSource(dense1GiB().path);
    for (int i = 0; i < 10000; ++i)
        model.addAction(EditKind::Insert, (kGiB / 10000) * i + 777, {static_cast<uint8_t>(i)}, 0);
    for (auto _ : state) {
        state.PauseTiming();
        switch (kind) {
        case UndoneKind::Insert:
            model.addAction(EditKind::Insert, kGiB / 2 + 3, {1, 2, 3}, 0);
            break;
        case UndoneKind::Overwrite:
            model.addAction(EditKind::Overwrite, 5, {1, 2, 3}, 3);
            break;
        case UndoneKind::Delete:
            model.addDelete(kGiB / 3, 1000);
            break;
        case UndoneKind::Operation:
            model.selectRange(kGiB / 4, kGiB / 4 + 4 * 100000 - 1);
            model.applyOperation(operation, operand, false, true);
            break;
        }
        state.ResumeTiming();
        model.undoLast();
    }
    static const char* const names[] = {"insert", "overwrite", "delete", "operation"};
    state.SetLabel(names[state.range(0)]);
}
BENCHMARK(BM_UndoAfter10000Inserts)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// Undo and redo at the top of a history of range(0) records (one-byte
// inserts, each behind the one before, as typing commits them, in the middle
// of 1 GiB while the view shows its start): ten undos then ten redos per
// iteration. The time per step (items are steps) must be the same for ten
// records as for a million.
void BM_UndoRedoPerStep(benchmark::State& state)
{
    const int64_t records = state.range(0);
    HexEditModel model;
    model.openSource(dense1GiB().path);
    for (int64_t i = 0; i < records; ++i)
        model.addAction(EditKind::Insert, kGiB / 2 + i, {static_cast<uint8_t>(i)}, 0);
    for (auto _ : state) {
        for (int i = 0; i < 10; ++i)
            model.undoLast();
        for (int i = 0; i < 10; ++i)
            model.redoNext();
    }
    state.SetItemsProcessed(state.iterations() * 20);
    state.counters["records"] = static_cast<double>(model.undoList().size());
}
BENCHMARK(BM_UndoRedoPerStep)->Arg(10)->Arg(1000000)->Unit(benchmark::kMicrosecond);

}  // namespace
