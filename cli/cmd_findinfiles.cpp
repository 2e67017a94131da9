// own
#include "cli/commands.h"
#include "cli/options.h"
#include "cli/printedname.h"
#include "platform/filesystem.h"
#include "search/filesjobs.h"
#include "jobs/headlessjobrunner.h"
#include "jobs/jobstatus.h"
#include "resources/stringtable.h"

// standard
#include <cinttypes>
#include <cstdio>

namespace cli {

// Implements the find-in-files command. It reads the pattern options, then the folder options,
// runs the folder search through a headless job runner and prints each collected FileHits entry as
// hit lines or an error line. takeFolderOptions is also used by replace-in-files, which reads the
// same --dir, --filter and --subfolders options. An unreadable file or an unlistable folder prints
// its line where it falls among the visited files and forces exit status 1, even when other files
// have hits.
const char* const findInFilesUsage =
    "Usage: dravik-cli find-in-files PATTERN --dir DIR [--filter \"*.txt;*.log\"] [--subfolders]\n"
    "PATTERN as for find (--hex, --text, --value). Searches every file of DIR (and its subfolders)\n"
    "whose name matches one of the patterns of the filter (default \"*\", every file). Symbolic links to\n"
    "folders are not entered; a file with several names is searched once.\n"
    "Prints \"PATH START END\" per hit in the order the files are visited, \"PATH error\" per file\n"
    "that could not be read and per folder that could not be listed (the reason on stderr).\n"
    "Names are printed with C escapes for control characters and backslashes.\n"
    "Exit status 1 when nothing is found or a file or folder could not be read.\n";

// Fills the folder part of the request and returns false with error set. The checks run in order,
// so only the first problem is reported: a scanner error, then a leftover positional word, then a
// --dir that is missing or is not a folder.
bool takeFolderOptions(const Arguments& args, FindRequest& request, std::string& error)
{
    OptionScanner scanner(args);
    // A missing --dir leaves folder empty, and the check below refuses that the same way as a path
    // that is not a folder.
    request.folder = scanner.value("--dir").value_or(std::string());
    request.fileFilter = scanner.value("--filter").value_or("*");
    request.subfolders = scanner.flag("--subfolders") ? 1 : 0;
    const std::vector<std::string> rest = scanner.positional();
    if (!scanner.ok())
        error = scanner.error();
    else if (!rest.empty())
        error = "unexpected argument " + rest.front();
    else if (request.folder.empty() || !platform::isDirectory(request.folder))
        error = "--dir needs a folder";
    return error.empty();
}

int runFindInFiles(const Arguments& given)
{
    // The copy is made because given is const, and the option helpers are given args one after the
    // other.
    Arguments args = given;
    PatternOptions pattern;
    FindRequest request;
    std::string error;
    if (!takePatternOptions(args, pattern, error) || !takeFolderOptions(args, request, error))
        return usageError(error);

    JobStatus status;
    HeadlessJobRunner runner(status);
    std::vector<FileHits> files;
    // The per-file results land in files in visiting order, and the returned total feeds the exit
    // status.
    const int64_t total = runFindInFiles(runner, request, pattern.pattern, files, nullptr);
    bool failed = false;
    for (const FileHits& file : files) {
        const std::string name = printedName(file.path);
        // An unreadable file prints only its error line, with no hits.
        if (file.failed != 0) {
            std::printf("%s error\n", name.c_str());
            failed = true;
            continue;
        }
        // An unlistable folder comes back as a skipped entry, and its string-table message goes to
        // stderr with the escaped name.
        if (file.skipped == SkipReason::UnreadableFolder) {
            std::printf("%s error\n", name.c_str());
            std::fprintf(stderr, "dravik-cli: %s\n",
                         formatStringId(skipMessage(file.skipped), name.c_str()).c_str());
            failed = true;
            continue;
        }
        // Each hit prints its start and end as decimal offsets after the escaped name.
        for (const SearchHit& hit : file.hits)
            std::printf("%s %" PRId64 " %" PRId64 "\n", name.c_str(), hit.start, hit.end);
    }
    if (failed)
        return ExitFailed;
    // With no error lines, success still needs a positive total and a runner that did not fail; a
    // total of 0 gives exit status 1.
    return total > 0 && !runner.failed() ? ExitSuccess : ExitFailed;
}

}  // namespace cli
