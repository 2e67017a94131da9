// libFuzzer target: the header import. The first byte chooses the pack and
// whether the import reports.

// own
#include "structures/headerimport.h"
#include "tests/structures/fuzz/fuzzsupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    static const int packs[] = {1, 2, 4, 8, 16};
    TypeRegistry registry;
    FuzzPrompts prompts(packs[data[0] % 5]);
    // Bit 3 of the first byte asks for the report, which ends definitions.
    HeaderImportReport report;
    importHeaderText(registry, std::string(reinterpret_cast<const char*>(data) + 1, size - 1), prompts.askPack(),
                     prompts, (data[0] & 8) != 0 ? &report : nullptr);
    for (const HeaderImportProblem& problem : report.problems)
        describeHeaderProblem(problem);
    exerciseRegistry(registry, data, size);
    return 0;
}
