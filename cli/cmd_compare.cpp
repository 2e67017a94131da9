// own
#include "cli/commands.h"
#include "cli/documentfile.h"
#include "cli/options.h"
#include "core/documentreader.h"
#include "core/hexeditmodel.h"
#include "platform/filesystem.h"
#include "search/comparejob.h"
#include "search/comparelisting.h"
#include "jobs/headlessjobrunner.h"
#include "jobs/jobstatus.h"

// standard
#include <cinttypes>
#include <cstdio>

namespace cli {

const char* const compareUsage =
    "Usage: dravik-cli compare [--list] [--aligned] FILE1 FILE2\n"
    "Without --list: prints the number of bytes in which the files differ, by offset, as the compare\n"
    "job counts them: the bytes only the longer file has, plus the positions at which they differ\n"
    "(with --aligned: the bytes the aligned list names).\n"
    "--list: one line per difference, KIND<TAB>OFF1<TAB>LEN1<TAB>OFF2<TAB>LEN2 (decimal), KIND\n"
    "\"changed\", \"deleted\" (only in FILE1, LEN2 0) or \"inserted\" (only in FILE2, LEN1 0), in file\n"
    "order; applying the lines to FILE1 gives FILE2 exactly.\n"
    "--aligned: finds inserted and deleted blocks (equal data paired again after them); without it,\n"
    "bytes are paired by offset and the longer file's tail is one \"deleted\" or \"inserted\" line.\n";

namespace {

// The count of the compare job, as the editor reports it.
int printCount(const std::vector<std::string>& files)
{
    // The third field starts the count at 0. The job leaves the differing-byte count in
    // compare.count, which is printed below.
    CompareArgs compare{files[0], files[1], 0};
    JobStatus status;
    HeadlessJobRunner runner(status);
    // Only the two failures are handled here. Every other outcome falls through and the count is
    // printed. An open failure is a usage error, while a read failure goes through failure.
    switch (runCompareJob(runner, compare)) {
    case CompareOutcome::CannotOpen:
        return usageError("cannot open " + files[0] + " or " + files[1]);
    case CompareOutcome::ReadFailed:
        return failure("cannot read " + files[0] + " or " + files[1]);
    default:
        break;
    }
    std::printf("%" PRId64 "\n", compare.count);
    return ExitSuccess;
}

int printList(const std::vector<std::string>& files, CompareMode mode, bool list)
{
    // Both files open through the editor's document model, so the listing compares the same bytes
    // the editor would show.
    HexEditModel first, second;
    if (const int status = openDocumentFile(first, files[0]); status != ExitSuccess)
        return status;
    if (const int status = openDocumentFile(second, files[1]); status != ExitSuccess)
        return status;
    DifferenceListing listing;
    {
        const DocumentReader r1(first), r2(second);
        listing = listDifferences(r1, r2, mode, nullptr);
    }
    // An incomplete listing prints nothing, neither a count nor partial lines.
    if (!listing.completed())
        return failure("cannot read " + files[0] + " or " + files[1]);
    // --aligned without --list prints the aligned list's byte count. It can differ from
    // printCount's by-offset count when blocks were inserted or deleted.
    if (!list) {
        std::printf("%" PRId64 "\n", listing.list.differingBytes());
        return ExitSuccess;
    }
    // Each difference is printed through differenceLine, in the listing's file order, one per
    // line.
    for (const Difference& difference : listing.list.items())
        std::printf("%s\n", differenceLine(difference).c_str());
    return ExitSuccess;
}

}  // namespace

int runCompare(const Arguments& args)
{
    OptionScanner scanner(args);
    const bool list = scanner.flag("--list");
    const bool aligned = scanner.flag("--aligned");
    const std::vector<std::string> files = scanner.positional();
    if (!scanner.ok())
        return usageError(scanner.error());
    if (files.size() != 2)
        return usageError("compare takes two files");
    // Both files are checked before any comparison starts. A folder or an unopenable file is
    // reported by name, with the system's reason, instead of the job's combined "cannot open"
    // message.
    for (const std::string& file : files) {
        if (platform::isDirectory(file))
            return usageError(file + " is a folder");
        // Tried first for the reason: a FIFO or a character device is refused
        // without waiting on it.
        platform::FileHandle probe = platform::FileHandle::open(file, platform::Access::Read);
        if (!probe.valid())
            return usageError("cannot open " + file + ": " + platform::errorText(probe.lastError()));
    }
    // Only the plain count goes through the compare job. --list alone lists by offset, and
    // --aligned selects the aligned mode with or without --list.
    if (!list && !aligned)
        return printCount(files);
    return printList(files, aligned ? CompareMode::Aligned : CompareMode::ByOffset, list);
}

}  // namespace cli
