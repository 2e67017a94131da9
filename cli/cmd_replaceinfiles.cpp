// own
#include "cli/commands.h"
#include "cli/options.h"
#include "platform/filesystem.h"
#include "search/filesjobs.h"
#include "jobs/headlessjobrunner.h"
#include "jobs/jobstatus.h"

// standard
#include <cinttypes>
#include <cstdio>

namespace cli {

const char* const replaceInFilesUsage =
    "Usage: dravik-cli replace-in-files PATTERN (--with-hex HEX | --with-text TEXT) --dir DIR\n"
    "                                   [--filter F] [--subfolders]\n"
    "Replaces every match in the files of DIR directly on disk (no undo). A replacement of\n"
    "another length goes through a temporary file that replaces the file only when complete.\n"
    "Symbolic links to folders are not entered; a symbolic link to a file is not written\n"
    "through. A file with several names (hard links) is replaced once.\n"
    "Prints \"PATH COUNT\" per changed file, \"PATH error\" per file that could not be changed,\n"
    "\"PATH skipped\" per symbolic link to a file.\n"
    "Exit status 1 when nothing was replaced or a file could not be changed.\n";

int runReplaceInFiles(const Arguments& given)
{
    Arguments args = given;
    ReplaceOptions replace;
    FindRequest request;
    std::string error;
    if (!takeReplaceOptions(args, replace, error) || !takeFolderOptions(args, request, error))
        return usageError(error);

    JobStatus status;
    HeadlessJobRunner runner(status);
    std::vector<FileReplaceResult> results;
    const int64_t total = runReplaceInFiles(runner, request, replace.pattern.pattern, replace.replacement, results, nullptr);
    bool failed = false;
    for (const FileReplaceResult& result : results) {
        if (result.status == FileReplaceResult::SkippedLink) {
            std::printf("%s skipped\n", result.path.c_str());
        } else if (result.status == FileReplaceResult::Skipped) {
            continue;  // a loop, a link to a folder, a pipe or a device: nothing to replace in
        } else if (result.status != FileReplaceResult::Processed) {
            std::printf("%s error\n", result.path.c_str());
            failed = true;
        } else if (result.count > 0) {
            std::printf("%s %" PRId64 "\n", result.path.c_str(), result.count);
        }
    }
    return total > 0 && !failed && !runner.failed() ? ExitSuccess : ExitFailed;
}

}  // namespace cli
