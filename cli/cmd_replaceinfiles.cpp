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

// Implements the replace-in-files command. It takes the replacement options and the same folder
// options as find-in-files, runs the folder replacement job headlessly and turns each
// FileReplaceResult into at most one line on stdout. Files that changed print their count. Links
// to files and files with hard links print skipped. Files changed during the job, unreadable
// folders and any other status that is not Processed print error. explain sends the reasons for
// hard-link, changed and folder skips to stderr, using the same message table as the pane. Any
// error line, a failed runner or a zero total gives exit status 1.
const char* const replaceInFilesUsage =
    "Usage: dravik-cli replace-in-files PATTERN (--with-hex HEX | --with-text TEXT) --dir DIR\n"
    "                                   [--filter F] [--subfolders]\n"
    "Replaces every match in the files of DIR directly on disk (no undo). A file without a\n"
    "match is not opened for writing: its contents, times and identity stay as they were.\n"
    "A file with matches is rewritten through a temporary file that replaces it only when\n"
    "complete, keeping its owner, permission bits, access control lists and extended\n"
    "attributes; a file another program changed meanwhile (size or modification time) is\n"
    "not replaced. A file with several names (hard links) is not replaced: a new file under\n"
    "one name would leave the other names with the old contents. Symbolic links to folders\n"
    "are not entered; a symbolic link to a file is not written through.\n"
    "Prints \"PATH COUNT\" per changed file; \"PATH error\" per file that could not be changed\n"
    "or changed during the job and per folder that could not be read; \"PATH skipped\" per\n"
    "symbolic link to a file and per file with several names. Names are printed with C\n"
    "escapes for control characters and backslashes. The reason for each error and skip\n"
    "goes to stderr.\n"
    "Exit status 1 when nothing was replaced, or a file or folder could not be dealt with.\n";

namespace {

// The pane's line for a file that was not replaced, on stderr.
void explain(int messageId, const std::string& path)
{
    // printedName escapes the path before it goes into the message, so a control character in a
    // name cannot split the stderr line.
    std::fprintf(stderr, "dravik-cli: %s\n", formatStringId(messageId, printedName(path).c_str()).c_str());
}

}  // namespace

int runReplaceInFiles(const Arguments& given)
{
    Arguments args = given;
    ReplaceOptions replace;
    FindRequest request;
    std::string error;
    // The replacement options are taken first, then the folder options from the same copied
    // arguments, and the first failure's message becomes the usage error.
    if (!takeReplaceOptions(args, replace, error) || !takeFolderOptions(args, request, error))
        return usageError(error);

    JobStatus status;
    HeadlessJobRunner runner(status);
    std::vector<FileReplaceResult> results;
    // Results come back one per visited entry, in order, and the returned total is tested for the
    // exit status.
    const int64_t total = runReplaceInFiles(runner, request, replace.pattern.pattern, replace.replacement, results, nullptr);
    bool failed = false;
    for (const FileReplaceResult& result : results) {
        const std::string name = printedName(result.path);
        // A symbolic link to a file is reported as skipped, with no reason and without counting as
        // a failure.
        if (result.status == FileReplaceResult::SkippedLink) {
            std::printf("%s skipped\n", name.c_str());
        } else if (result.status == FileReplaceResult::Skipped) {
            switch (result.skipped) {
            // A file with hard links is skipped with its reason on stderr, but it does not make
            // the exit status 1 by itself.
            case SkipReason::HardLinks:
                std::printf("%s skipped\n", name.c_str());
                explain(skipMessage(result.skipped), result.path);
                break;
            // A file changed during the job, or a folder that could not be read, is an error and
            // fails the whole run.
            case SkipReason::Changed:
            case SkipReason::UnreadableFolder:
                std::printf("%s error\n", name.c_str());
                explain(skipMessage(result.skipped), result.path);
                failed = true;
                break;
            default:
                break;  // a loop, a link to a folder, a pipe or a device: nothing to replace in
            }
        } else if (result.status != FileReplaceResult::Processed) {
            std::printf("%s error\n", name.c_str());
            failed = true;
        } else if (result.count > 0) {
            std::printf("%s %" PRId64 "\n", name.c_str(), result.count);
        }
    }
    // For example, three changed files plus one unreadable folder still exit with 1, because
    // failed is set.
    return total > 0 && !failed && !runner.failed() ? ExitSuccess : ExitFailed;
}

}  // namespace cli
