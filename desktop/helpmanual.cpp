// own
#include "desktop/helpmanual.h"
#include "platform/filesystem.h"

namespace desktop {

std::string helpFirstPage(UiLanguage language)
{
    return language == UiLanguage::English ? "en/index.html" : "zh/index.html";
}

std::string helpFolderBeside(const std::string& executableFolder)
{
    return platform::joinPath(executableFolder, "help");
}

std::string helpFolderInstalled(const std::string& executableFolder)
{
    // The program's folder is <prefix>/bin, so its parent folder is the prefix, which gives
    // <prefix>/share/dravik/help.
    return platform::joinPath(platform::folderOf(executableFolder), "share/dravik/help");
}

std::string findHelpPage(const std::string& executableFolder, const std::string& page)
{
    // The folder beside the program is tried first, so a build tree or a copy run from its own
    // folder wins over an installed manual.
    for (const std::string& folder : {helpFolderBeside(executableFolder), helpFolderInstalled(executableFolder)}) {
        const std::string path = platform::joinPath(folder, page);
        if (platform::fileExists(path))
            return path;
    }
    return std::string();
}

std::string findHelpFirstPage(const std::string& executableFolder, UiLanguage language)
{
    // Only when no folder has the wanted language's first page is the other language's tried.
    const UiLanguage other = language == UiLanguage::English ? UiLanguage::Chinese : UiLanguage::English;
    std::string path = findHelpPage(executableFolder, helpFirstPage(language));
    return path.empty() ? findHelpPage(executableFolder, helpFirstPage(other)) : path;
}

}  // namespace desktop
