#pragma once
// Entry points and usage texts of the subcommands (one cmd_<name>.cpp each).

// own
#include "cli/command.h"
#include "search/findrequest.h"
#include "search/searchpattern.h"
#include "search/wrapquestion.h"

// standard
#include <memory>
#include <string>
#include <vector>

namespace cli {

extern const char* const infoUsage;
int runInfo(const Arguments& args);

extern const char* const checksumUsage;
int runChecksum(const Arguments& args);

extern const char* const statsUsage;
int runStats(const Arguments& args);

extern const char* const exportUsage;
int runExport(const Arguments& args);

extern const char* const drivesUsage;
int runDrives(const Arguments& args);

extern const char* const sectorsUsage;
int runSectors(const Arguments& args);

extern const char* const structUsage;
int runStruct(const Arguments& args);

// The search subcommands (cmd_find.cpp holds their shared option handling).
// The pattern options --hex, --text [--encoding] [--ignore-case] and --value
// [--big-endian], as the find dialog builds them.
struct PatternOptions {
    SearchPattern pattern;
    int findType = 0;
    int textKind = -1;
    bool bigEndian = false;
    TextEncoding encoding = TextEncoding::WindowsAscii;  // the byte string kind's
};
// Takes the pattern options out of args; false with error set when they are wrong.
bool takePatternOptions(Arguments& args, PatternOptions& out, std::string& error);
// The folder options of find-in-files and replace-in-files (--dir, --filter,
// --subfolders); false with error set when they are missing or wrong.
bool takeFolderOptions(const Arguments& args, FindRequest& request, std::string& error);
// The options of the replace subcommands: the pattern options, and --with-hex
// HEX or --with-text TEXT (text in the pattern's encoding).
struct ReplaceOptions {
    PatternOptions pattern;
    std::vector<uint8_t> replacement;
};
// Takes the pattern and the replacement out of args; false with error set when they are wrong.
bool takeReplaceOptions(Arguments& args, ReplaceOptions& out, std::string& error);
// The wrap question answered no without asking (the CLI never wraps).
std::unique_ptr<WrapQuestion> silentWrapQuestion();

extern const char* const findUsage;
int runFind(const Arguments& args);

extern const char* const replaceUsage;
int runReplace(const Arguments& args);

extern const char* const findInFilesUsage;
int runFindInFiles(const Arguments& args);

extern const char* const replaceInFilesUsage;
int runReplaceInFiles(const Arguments& args);

extern const char* const compareUsage;
int runCompare(const Arguments& args);

extern const char* const editUsage;
int runEdit(const Arguments& args);

}  // namespace cli
