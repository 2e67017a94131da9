#pragma once
// Structure library files: the dispatcher by extension (first-generation
// "dkst" read only, second-generation "dkst2" read and written, "c", "cpp"
// and "h" imported as headers), and the default library in the data folder
// (struct/default.dkst2; an old struct/default.dkst is taken over once).
// Files are read into memory whole; no file stays open. The readers stop at
// the first record that does not fit in the data, so a damaged file never
// makes them read past its end. User-interface thread.

// own
#include "structures/headerimportreport.h"
#include "structures/structureprompts.h"

// standard
#include <cstdint>
#include <string>
#include <string_view>

class TypeRegistry;

// 1 read, 0 failed (string 61527 when reportErrors is set), -1 for an
// extension that is no structure file (nothing happens). An empty library
// file, of either generation, reads as 1 with nothing added. After a read or a
// failure, every member is resolved and every definition laid out again. A
// header import fills headerReport, when given, with what it could not read
// (importHeader); a dkst2 library with the record where its reading stopped
// (HeaderImportReport::stoppedEarly then says so).
int loadStructureFile(TypeRegistry& registry, const std::string& path, bool reportErrors,
                      StructurePrompts& prompts = structurePrompts(), HeaderImportReport* headerReport = nullptr);
// "dkst2": 1 written, 0 failed (string 61528, or 61602 for a folder, FIFO or
// device at path, when reportErrors is set; platform::lastError() tells
// why); "dkst", "c", "cpp", "h": 0, nothing written; any other extension:
// -1. The file is replaced in one step (platform::FileReplacer: a link is
// followed, permissions kept), so a failure leaves the old one intact.
int saveStructureFile(const TypeRegistry& registry, const std::string& path, bool reportErrors);

// The default libraries in the data folder.
std::string defaultLibraryPath();             // struct/default.dkst2
std::string firstGenerationLibraryPath();     // struct/default.dkst
// Start-up: takes over (and deletes) a first-generation default library, then
// loads the second-generation one. A second-generation library whose reading
// stopped early is copied to defaultLibraryPath() + ".damaged" first (the
// exit writes the library again from what was read); report, when given,
// says where it stopped and names the copy.
void loadDefaultLibrary(TypeRegistry& registry, StructurePrompts& prompts = structurePrompts(),
                        HeaderImportReport* report = nullptr);
// Exit: writes the user definitions to the default library, creating its
// folder when missing. Nothing is reported. Returns the save result.
int saveDefaultLibrary(const TypeRegistry& registry);

// The kinds of second-generation records besides structures (1) and unions
// (3). Readers skip records of kinds they do not know by their length, so
// these are invisible to older readers. A layout record follows the
// definition record it concerns: its int32 is 1 when that definition and
// those nested in it use the compiler layout (TypeNode::compilerLayout). An
// alias record holds a type alias (TypeRegistry::Alias): name, target (both
// zero-terminated) and an int32 pointer flag. Both have pack 0.
// A fixed-layout record follows the layout record of a definition whose
// layout a compiler fixed (TypeNode::fixedLayout): for that definition and
// then each nested one, depth first in order, the int32s size, alignment and
// byte order (1 big-endian), the target name, the int32 member count and per
// member the int32s offset, first bit, bit width and flags (1 signed value,
// 2 text array, 4 flexible array), the type text (zero-terminated), the int32 count of enum
// constants and per constant its name and its int64 value. A reader that
// does not know it lays the definition out by the compiler rule instead.
enum class LibraryRecord : uint8_t { Layout = 5, Alias = 6, FixedLayout = 7 };

// The readers and the writer on bytes in memory (no resolution afterwards).
// Both readers answer 1, except the first-generation reader on empty data (0;
// loadStructureFile reads an empty file before it gets to the readers).
int readFirstGenerationLibrary(TypeRegistry& registry, std::string_view data, StructurePrompts& prompts);
// The second-generation reader stops at the first record that does not fit
// and says so in report (when given): the record's file offset and why.
int readSecondGenerationLibrary(TypeRegistry& registry, std::string_view data, StructurePrompts& prompts,
                                HeaderImportReport* report = nullptr);
std::string writeSecondGenerationLibrary(const TypeRegistry& registry);

// The extension the dispatcher goes by, in lower case: the text after the
// last "." of the path (the whole path when it has none).
std::string libraryExtension(const std::string& path);

namespace detail {
// The whole content of a file; false when it cannot be opened or read.
bool readWholeFile(const std::string& path, std::string& content);
}  // namespace detail
