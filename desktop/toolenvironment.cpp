// own
#include "desktop/toolenvironment.h"
#include "platform/filesystem.h"

namespace desktop {

// PATH and VISUAL are taken as the environment holds them. The text folder comes from the data
// folder through newTextFileFolder, so both stay on one rule.
ToolEnvironment ToolEnvironment::current()
{
    ToolEnvironment session;
    session.searchPath = platform::environment("PATH");
    session.visual = platform::environment("VISUAL");
    session.textFolder = newTextFileFolder(platform::dataFolder());
    return session;
}

std::string newTextFileFolder(const std::string& dataFolder)
{
    return platform::joinPath(dataFolder, "notes");
}

}  // namespace desktop
