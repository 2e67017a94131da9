// libFuzzer target: the header import through the C front end (libclang).
// The first byte chooses the target, the packing and whether a header the
// compiler rejects keeps what it gave; the rest is the header. Whatever the
// compiler makes of it, the definitions taken from its layouts are then
// used as every other definition is.

// own
#include "structures/cheaderimport.h"
#include "structures/headerimportreport.h"
#include "tests/fuzz/fuzzsupport.h"
#include "tests/structures/fuzz/fuzzsupport.h"

namespace {

class CompilerPrompts : public FuzzPrompts {
public:
    CompilerPrompts(int pack, bool keep) : FuzzPrompts(pack), m_keep(keep) {}
    bool askHeaderImportOptions(HeaderImportOptions&) override { return true; }
    bool askKeepPartialImport(int) override { return m_keep; }

private:
    bool m_keep;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0 || !compilerImportAvailable())
        return 0;
    static const int packs[] = {0, 1, 2, 4, 8, 16};
    HeaderImportOptions options;
    options.target = static_cast<ImportTarget>(data[0] % 5);
    options.pack = packs[(data[0] / 5) % 6];
    CompilerPrompts prompts(1, (data[0] & 0x80) != 0);
    const std::string path =
        fuzzFile("fuzz.h", std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));
    TypeRegistry registry;
    HeaderImportReport report;
    importCHeader(registry, path, options, false, prompts, &report);
    for (const HeaderImportProblem& problem : report.problems)
        describeHeaderProblem(problem);
    exerciseRegistry(registry, data, size);
    return 0;
}
