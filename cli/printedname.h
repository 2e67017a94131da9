#pragma once
// Names (of files, structures, members) as dravik-cli prints them. A name
// may hold any byte but "/" and NUL, a structure name any character: a
// newline or tab in one would split or shift the line a script reads, an
// escape sequence would act on the terminal. Such bytes are printed as C
// escapes (\n, \t, \x1b), and a backslash as "\\" so that the escapes stay
// unambiguous; every other byte, UTF-8 included, as it is.

// standard
#include <string>

namespace cli {

std::string printedName(const std::string& name);

}  // namespace cli
