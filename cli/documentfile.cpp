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
    // One open, which says why it failed: a FIFO or a character device is
    // refused without waiting on it.
    const ModelResult opened = model.openSource(path);
    if (!opened)
        return usageError("cannot open " + path + ": " + platform::errorText(opened.reason().error));
    // A pseudo-file that cannot be read through has no content to show: the
    // command fails as it does when a file cannot be read.
    if (platform::FileHandle* handle = model.source().handle(); handle != nullptr) {
        std::vector<uint8_t> generated;
        if (platform::mayBeGenerated(*handle)
            && !platform::readGeneratedFile(*handle, generated, platform::kGeneratedFileLimit))
            return readFailure(path);
        // Every subcommand reads its file front to back: the kernel may read
        // further ahead than it would for a file read at random.
        handle->adviseSequential();
    }
    return ExitSuccess;
}

}  // namespace cli
