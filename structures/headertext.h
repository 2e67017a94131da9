#pragma once
// The blank rules of header import text, shared by the preprocessor and the
// parser so that both agree on what separates words. Internal to the import
// (headerimport.h).

// standard
#include <string>
#include <string_view>

namespace detail {

inline bool isBlankOrBreak(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// text without the blanks and line breaks at either end.
std::string trimmed(std::string_view text);

}  // namespace detail
