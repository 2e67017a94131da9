// Header imports through the C front end: <elf.h> and <linux/btrfs_tree.h>
// with their includes, every definition registered, resolved and laid out;
// the target is under 300 ms each. Beside them, gcc -fsyntax-only on the
// same header (the peer: the C compiler reading it) timed in the same run,
// and the ratio printed.
//
// And the view of what such an import gives: a 10,000-element array of a
// 100-member structure the compiler laid out, as the structure pane shows it
// (the lazy row tree: the root, the array's row and the rows drawn), beside
// the same array of a structure of our own layout, which is what the pane
// showed before. The two must cost the same.

// own
#include "structures/cheaderimport.h"
#include "structures/structmember.h"
#include "structures/structuretree.h"
#include "structures/typeregistry.h"

// third party
#include <benchmark/benchmark.h>

// standard
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

class NumberingPrompts : public StructurePrompts {
public:
    explicit NumberingPrompts(const TypeRegistry& registry) : m_registry(registry) {}
    bool askNewName(const std::string& existingName, std::string& newName) override
    {
        return m_registry.suggestNewName(existingName, newName);
    }

private:
    const TypeRegistry& m_registry;
};

double importSeconds(const std::string& header)
{
    const auto start = std::chrono::steady_clock::now();
    TypeRegistry registry;
    NumberingPrompts prompts(registry);
    HeaderImportReport report;
    importCHeader(registry, header, HeaderImportOptions(), false, prompts, &report);
    benchmark::DoNotOptimize(registry.userTypes().size());
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double gccSeconds(const std::string& header)
{
    const auto start = std::chrono::steady_clock::now();
    const int status = std::system(("gcc -fsyntax-only -x c " + header + " 2>/dev/null").c_str());
    benchmark::DoNotOptimize(status);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void importHeader(benchmark::State& state, const std::string& header)
{
    if (!compilerImportAvailable()) {
        state.SkipWithError("built without libclang");
        return;
    }
    double ours = 0;
    double peer = 0;
    for (auto _ : state) {
        ours += importSeconds(header);
        state.PauseTiming();
        peer += gccSeconds(header);
        state.ResumeTiming();
    }
    state.counters["import_ms"] = ours * 1000 / static_cast<double>(state.iterations());
    state.counters["gcc_ms"] = peer * 1000 / static_cast<double>(state.iterations());
    state.counters["ratio_to_gcc"] = peer > 0 ? ours / peer : 0;
}

void BM_ImportElfHeader(benchmark::State& state) { importHeader(state, "/usr/include/elf.h"); }
void BM_ImportBtrfsTree(benchmark::State& state) { importHeader(state, "/usr/include/linux/btrfs_tree.h"); }

// A registry with Big (100 int members) and Holder { Big items[10000]; },
// laid out by the compiler (fixed) or by our own rule.
void buildArray(TypeRegistry& registry, bool fixed)
{
    auto big = std::make_unique<TypeNode>("Big");
    TypeNode* bigType = big.get();
    TypeNode* integer = registry.findType("signed long");
    for (int i = 0; i < 100; ++i) {
        auto member = std::make_unique<StructMember>(integer);
        member->setName("m" + std::to_string(i));
        member->setOffset(i * 4);
        big->addMember(std::move(member));
    }
    auto holder = std::make_unique<TypeNode>("Holder");
    auto items = std::make_unique<StructMember>(bigType);
    items->setName("items");
    items->setDimensions(1, std::vector<int>{10000});
    holder->addMember(std::move(items));
    if (fixed) {
        big->setFixedLayout(400, 4);
        holder->setFixedLayout(4000000, 4);
    }
    registry.addUserType(big);
    registry.addUserType(holder);
    registry.resolveAndRelayoutAll();
}

// What the pane does for a screenful: the tree, the array expanded, 40 rows
// described with their values.
void showArray(benchmark::State& state, bool fixed)
{
    TypeRegistry registry;
    buildArray(registry, fixed);
    std::vector<uint8_t> bytes(4000000, 0x5A);
    for (auto _ : state) {
        StructureTree tree;
        tree.build(registry);
        StructureTreeNode* holder = tree.root(1);
        StructureTreeNode* items = holder->child(0);
        size_t text = 0;
        for (int i = 0; i < 40 && i < items->childCount(); ++i) {
            const StructureRow row = items->describe(i * 250);
            text += structureValueText(row, bytes.data() + row.offset, static_cast<int64_t>(bytes.size()) - row.offset,
                                       false).size();
        }
        StructureTreeNode* first = items->child(0);
        for (int i = 0; i < first->childCount(); ++i) {
            const StructureRow row = first->describe(i);
            text += structureValueText(row, bytes.data() + row.offset, 400, false).size();
        }
        benchmark::DoNotOptimize(text);
        state.counters["nodes"] = static_cast<double>(tree.madeNodes());
    }
}

void BM_ArrayRowsCompilerLayout(benchmark::State& state) { showArray(state, true); }
void BM_ArrayRowsOwnLayout(benchmark::State& state) { showArray(state, false); }

}  // namespace

BENCHMARK(BM_ImportElfHeader)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ImportBtrfsTree)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ArrayRowsCompilerLayout)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ArrayRowsOwnLayout)->Unit(benchmark::kMicrosecond);
