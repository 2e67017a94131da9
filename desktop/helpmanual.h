#pragma once
// Where the manual is: the help folder beside the program (the build tree, a
// copy run from its own folder), else the one of the prefix the program is
// installed in (<prefix>/bin/dravik reads <prefix>/share/dravik/help).

// standard
#include <string>

namespace desktop {

// The manual's first page in the interface's language.
extern const char kHelpFirstPage[];

// The file page (a path inside the help folder) of the first of those
// folders that has it; "" when none does.
std::string findHelpPage(const std::string& executableFolder, const std::string& page);

// The folders looked in, in order.
std::string helpFolderBeside(const std::string& executableFolder);
std::string helpFolderInstalled(const std::string& executableFolder);

}  // namespace desktop
