// own
#include "structures/structureprompts.h"

namespace {

StructurePrompts g_defaultPrompts;
StructurePrompts* g_prompts = nullptr;

}  // namespace

StructurePrompts& structurePrompts()
{
    // Falls back to the defaults whenever nothing is installed. An installed object must outlive
    // its installation.
    return g_prompts != nullptr ? *g_prompts : g_defaultPrompts;
}

void setStructurePrompts(StructurePrompts* prompts)
{
    g_prompts = prompts;
}
