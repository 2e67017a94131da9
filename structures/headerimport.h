#pragma once
// The import of structure and union definitions from C and C++ text. Not a
// compiler: a scanner for comments, a few directives, struct and union
// definitions with typedef names, nested definitions and member
// declarations (type, name, bracketed dimensions, "*" for a pointer). It
// also reads what real headers use around them: typedefs of scalars and of
// other named types (kept as aliases in the registry, see
// TypeRegistry::addAlias), integer constants of "#define" and enums in array
// dimensions, "#pragma pack" and "__attribute__((packed))", bit-fields and
// anonymous nested structures and unions. Imported definitions are laid out
// as the header's compiler lays them out (TypeNode::compilerLayout).
// Definitions found join the registry under unique names (the rename
// question decides clashes); member types are resolved afterwards by
// TypeRegistry::resolveAndRelayoutAll, which the library dispatcher runs.
//
// Cost: O(text length × nesting depth); nesting deeper than
// MaxNestingDepth levels is not read. User-interface thread.

// own
#include "structures/headerimportreport.h"
#include "structures/structureprompts.h"

// standard
#include <string>

class TypeRegistry;

namespace headerimport {
constexpr int MaxNestingDepth = 64;
}

// Asks the pack (alignment question), reads the file and imports its
// definitions. 1 when the file was read (whatever it held), 0 when it could
// not be opened (reported with string 61527 when reportErrors is set). With
// a report, the import also ends each definition where it could not be
// understood and says so there (importHeaderText).
int importHeader(TypeRegistry& registry, const std::string& path, bool reportErrors,
                 StructurePrompts& prompts = structurePrompts(), HeaderImportReport* report = nullptr);

// The import of a text already in memory, with a given pack. The text ends at
// its first zero byte, as the file's text does. Without a report the
// definitions are left as the scanner read them. With one, the members of the
// new definitions are resolved and each definition ends before the first
// member the scanner could not read or whose type is unknown; one problem
// per definition goes to the report, plus the place where the import
// stopped, if it stopped early.
void importHeaderText(TypeRegistry& registry, std::string text, int pack,
                      StructurePrompts& prompts = structurePrompts(), HeaderImportReport* report = nullptr);
