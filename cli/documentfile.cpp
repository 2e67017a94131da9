// own
#include "cli/documentfile.h"
#include "cli/command.h"
#include "cli/options.h"
#include "core/datasource.h"
#include "core/hexeditmodel.h"
#include "platform/file.h"
#include "platform/filesystem.h"
#include "platform/generatedfile.h"

// standard
#include <vector>

namespace cli {

int openDocumentFile(HexEditModel& model, const std::string& path)
{
    if (platform::isDirectory(path))
        return usageError(path + " is a folder");
    if (!platform::fileExists(path))
        return usageError("no such file: " + path);
    // Tried first for the reason: a FIFO or a character device is refused
    // without waiting on it.
    platform::FileHandle probe = platform::FileHandle::open(path, platform::Access::Read);
    if (!probe.valid())
        return usageError("cannot open " + path + ": " + platform::errorText(probe.lastError()));
    // A pseudo-file that cannot be read through has no content to show: the
    // command fails as it does when a file cannot be read.
    std::vector<uint8_t> generated;
    if (platform::mayBeGenerated(probe)
        && !platform::readGeneratedFile(probe, generated, platform::kGeneratedFileLimit))
        return readFailure(path);
    probe.close();
    if (!model.openSource(path))
        return usageError("cannot open " + path);
    // Every subcommand reads its file front to back: the kernel may read
    // further ahead than it would for a file read at random.
    if (platform::FileHandle* handle = model.source().handle(); handle != nullptr)
        handle->adviseSequential();
    return ExitSuccess;
}

}  // namespace cli
