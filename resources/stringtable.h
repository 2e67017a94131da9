#pragma once
// The program's string table: every user-visible message text by its id
// (msg::Name in messageids.h), and the menu texts of the command ids, in the
// process's language (uiLanguage(): the Chinese source texts, or English).
// Texts are UTF-8, exactly as the interface shows them; printf formats keep
// the "%I64d" spelling of the table and are formatted by formatString().

// own
#include "resources/formatargument.h"
#include "resources/messageids.h"
#include "resources/textformat.h"

// standard
#include <array>
#include <string>
#include <string_view>

// Text of a string id, or an empty string for an unknown id.
const std::string& loadString(int id);
bool hasString(int id);

// printf-style formatting of a table text with its arguments checked against
// the conversions (textformat.h): "%I64d" / "%I64X" / "%I64u" and the other
// integer conversions take any integer, "%s" a const char* or std::string,
// "%f" / "%e" / "%g" a floating value. A mismatch gives the format with the
// culprit marked and tells the mismatch handler; it is never undefined.
template <typename... Args>
std::string formatString(std::string_view format, const Args&... args)
{
    const std::array<resources::FormatArgument, sizeof...(Args)> arguments{resources::FormatArgument(args)...};
    return resources::formatArguments(format, arguments);
}

template <typename... Args>
std::string formatStringId(int id, const Args&... args)
{
    return formatString(loadString(id), args...);
}

// Menu text of a command id ("&Open...\tCtrl+O" style, as the menus show it),
// or an empty string.
const std::string& commandText(int commandId);
