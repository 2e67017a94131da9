// own
#include "cli/commands.h"
#include "cli/options.h"
#include "platform/filesystem.h"
#include "search/comparejob.h"
#include "jobs/headlessjobrunner.h"
#include "jobs/jobstatus.h"

// standard
#include <cinttypes>
#include <cstdio>

namespace cli {

const char* const compareUsage =
    "Usage: dravik-cli compare FILE1 FILE2\n"
    "Prints the number of bytes in which the files differ, by offset, as the compare job counts\n"
    "them: the bytes only the longer file has, plus the positions at which they differ.\n";

int runCompare(const Arguments& args)
{
    OptionScanner scanner(args);
    const std::vector<std::string> files = scanner.positional();
    if (!scanner.ok())
        return usageError(scanner.error());
    if (files.size() != 2)
        return usageError("compare takes two files");
    for (const std::string& file : files) {
        if (platform::isDirectory(file))
            return usageError(file + " is a folder");
        // Tried first for the reason: a FIFO or a character device is refused
        // without waiting on it.
        platform::FileHandle probe = platform::FileHandle::open(file, platform::Access::Read);
        if (!probe.valid())
            return usageError("cannot open " + file + ": " + platform::errorText(probe.lastError()));
    }
    CompareArgs compare{files[0], files[1], 0};
    JobStatus status;
    HeadlessJobRunner runner(status);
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

}  // namespace cli
