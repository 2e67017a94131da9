#pragma once
// The import of structure and union definitions from C and C++ text. Not a
// compiler: a scanner for comments, a few directives, struct and union
// definitions with typedef names, nested definitions and member
// declarations (type, name, bracketed dimensions, "*" for a pointer).
// Definitions found join the registry under unique names (the rename
// question decides clashes); member types are resolved afterwards by
// TypeRegistry::resolveAndRelayoutAll, which the library dispatcher runs.
//
// Cost: O(text length × nesting depth); nesting deeper than
// MaxNestingDepth levels is not read. User-interface thread.

// own
#include "structures/structureprompts.h"

// standard
#include <string>

class TypeRegistry;

namespace headerimport {
constexpr int MaxNestingDepth = 64;
}

// Asks the pack (alignment question), reads the file and imports its
// definitions. 1 when the file was read (whatever it held), 0 when it could
// not be opened (reported with string 61527 when reportErrors is set).
int importHeader(TypeRegistry& registry, const std::string& path, bool reportErrors,
                 StructurePrompts& prompts = structurePrompts());

// The import of a text already in memory, with a given pack. The text ends at
// its first zero byte, as the file's text does.
void importHeaderText(TypeRegistry& registry, std::string text, int pack,
                      StructurePrompts& prompts = structurePrompts());
