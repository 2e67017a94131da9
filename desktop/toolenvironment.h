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

// Where new text files go: "notes" in the program's data folder. A user who
// saves the new file in place keeps it there; a runtime or temporary folder
// would be emptied at logout or reboot and take the note with it.
std::string newTextFileFolder(const std::string& dataFolder);

}  // namespace desktop
