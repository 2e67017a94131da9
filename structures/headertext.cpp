// own
#include "structures/headertext.h"

namespace detail {

// Spaces, tabs, carriage returns and line feeds go from both ends; an all-blank text gives an
// empty string.
std::string trimmed(std::string_view text)
{
    while (!text.empty() && isBlankOrBreak(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlankOrBreak(text.back()))
        text.remove_suffix(1);
    return std::string(text);
}

}  // namespace detail
