// Structure imports with many definitions, as dravik-cli struct runs them: a
// header of 100,000 definitions with one name (renamed S_2, S_3 ...), one of
// 100,000 distinct names whose members name an earlier definition, and a
// library of 100,000 identical records. Each run imports into an empty
// registry and resolves and lays out every definition afterwards. The target
// is under 2 s per import. DRAVIK_BENCH_DEFINITIONS changes the count.
// And a real header: the system's <elf.h> imported with pack 8 and its report,
// every definition resolved and laid out; the target is under 50 ms.

// own
#include "structures/headerimport.h"
#include "structures/structurefile.h"
#include "structures/typeregistry.h"

// third party
#include <benchmark/benchmark.h>

// standard
#include <cstdlib>
#include <string>

namespace {

int definitionCount()
{
    const char* count = std::getenv("DRAVIK_BENCH_DEFINITIONS");
    return count != nullptr ? std::atoi(count) : 100000;
}

// Renames a clash NAME_2, NAME_3 ... without asking, as dravik-cli does.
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

std::string sameNameHeader(int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += "struct S{int a;};\n";
    return text;
}

std::string distinctHeader(int count)
{
    std::string text = "struct D0 { int a; };\n";
    for (int i = 1; i < count; ++i)
        text += "struct D" + std::to_string(i) + " { int a; D" + std::to_string(i / 2) + " half; char c[4]; };\n";
    return text;
}

void importHeaderOnce(benchmark::State& state, const std::string& header)
{
    for (auto _ : state) {
        TypeRegistry registry;
        NumberingPrompts prompts(registry);
        importHeaderText(registry, header, 1, prompts);
        registry.resolveAndRelayoutAll();
        benchmark::DoNotOptimize(registry.userTypes().size());
        state.counters["definitions"] = static_cast<double>(registry.userTypes().size());
    }
}

void BM_ImportSameName(benchmark::State& state) { importHeaderOnce(state, sameNameHeader(definitionCount())); }

void BM_ImportDistinctNames(benchmark::State& state) { importHeaderOnce(state, distinctHeader(definitionCount())); }

void BM_LoadIdenticalLibraryRecords(benchmark::State& state)
{
    std::string library;
    {
        TypeRegistry one;
        NumberingPrompts prompts(one);
        importHeaderText(one, "struct R { int a; short b[3]; };\n", 1, prompts);
        const std::string record = writeSecondGenerationLibrary(one);
        for (int i = 0; i < definitionCount(); ++i)
            library += record;
    }
    for (auto _ : state) {
        TypeRegistry registry;
        NumberingPrompts prompts(registry);
        readSecondGenerationLibrary(registry, library, prompts);
        registry.resolveAndRelayoutAll();
        benchmark::DoNotOptimize(registry.userTypes().size());
        state.counters["definitions"] = static_cast<double>(registry.userTypes().size());
    }
}

void BM_ImportElfHeader(benchmark::State& state)
{
    std::string header;
    if (!detail::readWholeFile("/usr/include/elf.h", header)) {
        state.SkipWithError("/usr/include/elf.h cannot be read");
        return;
    }
    for (auto _ : state) {
        TypeRegistry registry;
        NumberingPrompts prompts(registry);
        HeaderImportReport report;
        importHeaderText(registry, header, 8, prompts, &report);
        registry.resolveAndRelayoutAll();
        benchmark::DoNotOptimize(registry.userTypes().size());
        state.counters["definitions"] = static_cast<double>(registry.userTypes().size());
        state.counters["problems"] = static_cast<double>(report.problems.size());
    }
}

}  // namespace

BENCHMARK(BM_ImportElfHeader)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportSameName)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ImportDistinctNames)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_LoadIdenticalLibraryRecords)->Unit(benchmark::kMillisecond)->Iterations(1);
