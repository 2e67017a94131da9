// own
#include "cli/commands.h"
#include "cli/options.h"
#include "platform/file.h"
#include "platform/filesystem.h"
#include "platform/generatedfile.h"

// standard
#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <vector>

namespace cli {

const char* const infoUsage =
    "Usage: dravik-cli info FILE\n"
    "Prints the size in bytes (\"size N\"); for a block device also the number of\n"
    "sectors (\"sectors N\") and the bytes per sector (\"bytes per sector N\").\n"
    "A pseudo-file of /proc or /sys has the size of its content, read to the end,\n"
    "as every command reads it.\n"
    "Exit status: 0 success, 1 the size or content could not be read, 2 bad usage or a FILE\n"
    "that cannot be opened or is neither a regular file nor a block device.\n";

int runInfo(const Arguments& args)
{
    OptionScanner scanner(args);
    std::vector<std::string> files = scanner.positional();
    if (!scanner.ok())
        return usageError(scanner.error());
    if (files.size() != 1)
        return usageError("info takes one FILE");
    // Only a regular file or a block device has a size to tell: a FIFO, a
    // character device (/dev/zero) or a folder is refused when opened.
    platform::FileHandle file = platform::FileHandle::open(files[0], platform::Access::Read);
    if (!file.valid() && file.lastError() == EISDIR)
        return usageError(files[0] + " is a folder, not a file or device");
    if (!file.valid())
        return usageError("cannot open " + files[0] + ": " + platform::errorText(file.lastError()));
    platform::FileStatus status;
    if (!file.status(status))
        return failure("cannot read the status of " + files[0] + ": " + platform::errorText(file.lastError()));
    int64_t size = file.size();
    if (size < 0)
        return failure("cannot read the size of " + files[0] + ": " + platform::errorText(file.lastError()));
    // A pseudo-file (/proc, /sys) has the size of the content it makes, as
    // every other command reads it.
    std::vector<uint8_t> generated;
    if (platform::mayBeGenerated(file)) {
        if (!platform::readGeneratedFile(file, generated, platform::kGeneratedFileLimit))
            return readFailure(files[0]);
        size = static_cast<int64_t>(generated.size());
    }
    std::printf("size %" PRId64 "\n", size);
    if (status.isBlockDevice) {
        int sector = file.sectorSize();
        if (sector > 0) {
            std::printf("sectors %" PRId64 "\n", size / sector);
            std::printf("bytes per sector %d\n", sector);
        }
    }
    return ExitSuccess;
}

}  // namespace cli
