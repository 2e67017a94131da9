#pragma once
// What the desktop tools look at in the user's session: where programs are
// searched for, the editor the user named, and the folder new text files go
// to. The commands take one so tests can hand them a made-up session.

// standard
#include <cstdint>
#include <string>

namespace desktop {

struct ToolEnvironment {
    std::string searchPath;  // $PATH
    std::string visual;      // $VISUAL: a program and its arguments
    std::string textFolder;  // newTextFileFolder() of this session

    // The running program's session.
    static ToolEnvironment current();
};

// Where new text files go: a private "dravik" folder in the user's runtime
// folder, which only the user may enter; without one, "dravik-<uid>" in the
// temporary folder (tempFolder, else /tmp).
std::string newTextFileFolder(const std::string& runtimeFolder, const std::string& tempFolder, uint32_t uid);

}  // namespace desktop
