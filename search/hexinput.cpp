// own
#include "search/hexinput.h"

// standard
#include <algorithm>

bool isHexInputCharacter(char16_t c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F') || (c >= u'a' && c <= u'f') || c == u' '
           || c == u'\t';
}

HexInput judgeHexEdit(const std::u16string& before, const std::u16string& after)
{
    if (std::all_of(after.begin(), after.end(), isHexInputCharacter))
        return HexInput::Acceptable;
    // The edit replaced the middle of before by the middle of after: what is
    // left once the longest common beginning and end are taken away. Only
    // that inserted part must be hexadecimal.
    const size_t shorter = std::min(before.size(), after.size());
    size_t head = 0;
    while (head < shorter && before[head] == after[head])
        ++head;
    size_t tail = 0;
    while (tail < shorter - head && before[before.size() - 1 - tail] == after[after.size() - 1 - tail])
        ++tail;
    const auto first = after.begin() + static_cast<std::ptrdiff_t>(head);
    const auto last = after.end() - static_cast<std::ptrdiff_t>(tail);
    return std::all_of(first, last, isHexInputCharacter) ? HexInput::Tolerated : HexInput::Refused;
}
