#pragma once
// The program's string table: every user-visible message text by its id
// (61440–61585 and the other ids the program quotes), and the menu texts of
// the command ids. Texts are UTF-8, exactly as the interface shows them; printf
// formats keep the "%I64d" spelling of the table and are converted by
// formatString().

// standard
#include <string>

// Text of a string id, or an empty string for an unknown id.
const std::string& loadString(int id);
bool hasString(int id);

// printf-style formatting of a table text: "%I64d", "%I64X", "%I64u" take
// int64_t / uint64_t arguments, the other conversions as in printf.
std::string formatString(const std::string& format, ...);
std::string formatStringId(int id, ...);

// Menu text of a command id ("&Open...\tCtrl+O" style, as the menus show it),
// or an empty string.
const std::string& commandText(int commandId);
