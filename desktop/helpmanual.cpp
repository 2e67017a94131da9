// own
#include "desktop/helpmanual.h"
#include "platform/filesystem.h"

namespace desktop {

const char kHelpFirstPage[] = "zh/index.html";

std::string helpFolderBeside(const std::string& executableFolder)
{
    return platform::joinPath(executableFolder, "help");
}

std::string helpFolderInstalled(const std::string& executableFolder)
{
    return platform::joinPath(platform::folderOf(executableFolder), "share/dravik/help");
}

std::string findHelpPage(const std::string& executableFolder, const std::string& page)
{
    for (const std::string& folder : {helpFolderBeside(executableFolder), helpFolderInstalled(executableFolder)}) {
        const std::string path = platform::joinPath(folder, page);
        if (platform::fileExists(path))
            return path;
    }
    return std::string();
}

}  // namespace desktop
