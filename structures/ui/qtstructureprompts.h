#pragma once
// The program's answers to the structure model's questions: the alignment
// dialog for a header import's pack and the rename dialog for a taken
// definition name. The program installs them at start-up and removes them
// when it goes; without them the model answers as if the user did nothing.
// UI thread only.

// own
#include "structures/structureprompts.h"

class CProfileFile;

class QtStructurePrompts : public StructurePrompts {
public:
    int askPack() override;
    // The header import dialog, remembered in profile (when one is given).
    bool askHeaderImportOptions(HeaderImportOptions& options) override;
    bool askKeepPartialImport(int errors) override;
    bool askNewName(const std::string& existingName, std::string& newName) override;

    void setProfile(CProfileFile* profile) { m_profile = profile; }

private:
    CProfileFile* m_profile = nullptr;
};

// Makes the dialogs answer the model's questions (installed until
// removeStructurePrompts); the header import dialog remembers its choices in
// profile.
void installStructurePrompts(CProfileFile* profile = nullptr);
// The model's defaults again.
void removeStructurePrompts();
