#pragma once
// The import of C headers through the system's C front end (libclang): the
// header is parsed as the C compiler parses it (system include path, the
// user's include folders and definitions, every preprocessor branch as the
// compiler takes it), and each structure and union comes out with the
// compiler's own answers: its size and alignment, each member's offset and
// type, bit-field offsets and widths, enum constants. The definitions keep
// that layout (TypeNode::fixedLayout); nothing of ours lays them out again.
//
// Which definitions: every structure and union the header itself defines
// (by tag and by typedef name), plus those of included headers as far as
// members use them, named as they are; anonymous members stay in place as
// nested definitions. Built without libclang, the import falls back to the
// scanner (importHeader) and says so in the report.
//
// Cost: one parse of the header and its includes by the front end (elf.h:
// some tens of milliseconds), then O(declarations). User-interface thread.

// own
#include "structures/headerimportoptions.h"
#include "structures/headerimportreport.h"
#include "structures/structureprompts.h"

// standard
#include <string>

class TypeRegistry;

// Whether this build has the C front end.
bool compilerImportAvailable();

// Asks the options (StructurePrompts::askHeaderImportOptions, starting from
// options), parses the header and registers its definitions (a clash of
// names asks for a new one), then resolves and lays out the registry.
// 1 when the file was read, whatever it held; 0 when it cannot be opened
// (string 61527 when reportErrors is set). A header the compiler rejects
// gives its errors in report (at most MaxDiagnostics, then their count) and
// imports nothing, unless the prompts choose to keep what it could read.
int importCHeader(TypeRegistry& registry, const std::string& path, HeaderImportOptions options, bool reportErrors,
                  StructurePrompts& prompts, HeaderImportReport* report);

// The import command of the structure pane and editor: C and C++ files
// ("h", "c", "cpp") through importCHeader with the remembered options,
// anything else through loadStructureFile. Its result.
int importStructureFile(TypeRegistry& registry, const std::string& path, bool reportErrors, StructurePrompts& prompts,
                        HeaderImportReport* report);
