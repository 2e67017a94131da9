#pragma once
// The program's answers to the structure model's questions: the alignment
// dialog for a header import's pack and the rename dialog for a taken
// definition name. The program installs them at start-up and removes them
// when it goes; without them the model answers as if the user did nothing.
// UI thread only.

// own
#include "structures/structureprompts.h"

class QtStructurePrompts : public StructurePrompts {
public:
    int askPack() override;
    bool askNewName(const std::string& existingName, std::string& newName) override;
};

// Makes the dialogs answer the model's questions (installed until
// removeStructurePrompts).
void installStructurePrompts();
// The model's defaults again.
void removeStructurePrompts();
