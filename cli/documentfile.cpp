// own
#include "cli/documentfile.h"
#include "cli/command.h"
#include "cli/options.h"
#include "core/hexeditmodel.h"
#include "platform/file.h"
#include "platform/filesystem.h"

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
    return ExitSuccess;
}

}  // namespace cli
