// libFuzzer target: the first-generation library reader.

// own
#include "tests/structures/fuzz/fuzzsupport.h"

// The whole input goes to the first-generation reader, with no control byte split off; the result
// is then exercised like the other targets.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TypeRegistry registry;
    FuzzPrompts prompts(1);
    readFirstGenerationLibrary(registry, std::string_view(reinterpret_cast<const char*>(data), size), prompts);
    exerciseRegistry(registry, data, size);
    return 0;
}
