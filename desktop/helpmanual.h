#pragma once
// Where the manual is: the help folder beside the program (the build tree, a
// copy run from its own folder), else the one of the prefix the program is
// installed in (<prefix>/bin/dravik reads <prefix>/share/dravik/help). Each
// language has its manual in a folder of its own: zh/ and en/.

// own
#include "resources/uilanguage.h"

// standard
#include <string>

namespace desktop {

// The manual's first page in language, a path inside the help folder:
// "zh/index.html" or "en/index.html".
std::string helpFirstPage(UiLanguage language);

// The file page (a path inside the help folder) of the first of those
// folders that has it; "" when none does.
std::string findHelpPage(const std::string& executableFolder, const std::string& page);

// The first page of language's manual as findHelpPage finds it; when no
// folder has that manual, the first page of the other language's (a manual
// in the other language beats none); "" when there is no manual at all.
std::string findHelpFirstPage(const std::string& executableFolder, UiLanguage language = uiLanguage());

// The folders looked in, in order.
std::string helpFolderBeside(const std::string& executableFolder);
std::string helpFolderInstalled(const std::string& executableFolder);

}  // namespace desktop
