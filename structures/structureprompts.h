#pragma once
// StructurePrompts: the questions the structure model asks the user — the
// pack of a header import (the alignment dialog), the options of an import
// through the C front end and whether to keep what a rejected header gave,
// and a new name for a definition whose name is taken (the rename dialog). The program installs
// the Qt dialogs; the defaults answer as those dialogs do when the user does
// nothing: pack 1, and cancel. Called on the user-interface thread only.

// own
#include "structures/headerimportoptions.h"

// standard
#include <string>

class StructurePrompts {
public:
    virtual ~StructurePrompts() = default;
    // The pack for every definition of one header import: 1, 2, 4, 8 or 16.
    // The dialog opens on 1 and its value is used however it ends.
    virtual int askPack() { return 1; }
    // The options of a header import through the C front end, shown as
    // options holds them; false when the user cancels (nothing is imported).
    virtual bool askHeaderImportOptions(HeaderImportOptions& options)
    {
        (void)options;
        return true;
    }
    // The compiler rejected a header with errors errors: true keeps what it
    // could read anyway.
    virtual bool askKeepPartialImport(int errors)
    {
        (void)errors;
        return false;
    }
    // existingName is taken. True with the new name (not empty, blanks
    // trimmed) when the user confirms; false when the user cancels.
    virtual bool askNewName(const std::string& existingName, std::string& newName)
    {
        (void)existingName;
        (void)newName;
        return false;
    }
};

// The installed prompts (the defaults until setStructurePrompts is called).
StructurePrompts& structurePrompts();
// Installs prompts (not owned); nullptr restores the defaults.
void setStructurePrompts(StructurePrompts* prompts);
