// own
#include "desktop/toolenvironment.h"
#include "platform/filesystem.h"
#include "platform/process.h"

namespace desktop {

ToolEnvironment ToolEnvironment::current()
{
    ToolEnvironment session;
    session.searchPath = platform::environment("PATH");
    session.visual = platform::environment("VISUAL");
    session.textFolder = newTextFileFolder(platform::environment("XDG_RUNTIME_DIR"),
                                           platform::environment("TMPDIR"), platform::userId());
    return session;
}

std::string newTextFileFolder(const std::string& runtimeFolder, const std::string& tempFolder, uint32_t uid)
{
    if (!runtimeFolder.empty())
        return platform::joinPath(runtimeFolder, "dravik");
    // The temporary folder is shared: the user id keeps users apart.
    const std::string base = tempFolder.empty() ? std::string("/tmp") : tempFolder;
    return platform::joinPath(base, "dravik-" + std::to_string(uid));
}

}  // namespace desktop
