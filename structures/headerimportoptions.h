#pragma once
// What the C front end is told for one header import: the target whose data
// model lays the definitions out, the packing, the user's include folders and
// macro definitions. The import dialog and `dravik-cli struct --import` fill
// it; the dialog remembers it in SEC_DlgHeaderImport_CFG.

// standard
#include <string>
#include <vector>

class CProfileFile;

enum class ImportTarget : int {
    Host = 0,   // this platform: x86-64 Linux (long and pointers 8 bytes)
    Linux32,    // 32-bit x86 Linux (long and pointers 4 bytes)
    Windows64,  // 64-bit Windows (long 4 bytes, pointers 8)
    Windows32,  // 32-bit Windows
    BigEndian   // 32-bit big-endian Linux (PowerPC)
};
inline constexpr int ImportTargetCount = 5;

struct HeaderImportOptions {
    ImportTarget target = ImportTarget::Host;
    int pack = 0;  // 0: the compiler's own alignment; else 1, 2, 4, 8 or 16
    std::vector<std::string> includeFolders;
    std::vector<std::string> defines;  // NAME or NAME=VALUE

    // The remembered choices of the import dialog.
    void load(CProfileFile& profile);
    void save(CProfileFile& profile) const;
};

// The target's name as the pane and the dialog show it ("x86-64 Linux").
std::string importTargetName(ImportTarget target);
// The command-line spelling (host, linux32, win64, win32, be32) and back.
std::string importTargetKeyword(ImportTarget target);
bool parseImportTarget(const std::string& keyword, ImportTarget& target);

// The compiler's arguments for these options (language, target, packing,
// include folders, definitions), without the file.
std::vector<std::string> compilerArguments(const HeaderImportOptions& options, const std::string& path);

// Folders joined by ";" and split again (the dialog's and the profile's form);
// empty parts are dropped and blanks around parts trimmed.
std::string joinList(const std::vector<std::string>& items);
std::vector<std::string> splitList(const std::string& text);
