// own
#include "search/searchpattern.h"

// standard
#include <algorithm>
#include <cstring>

// With a primary of 5 bytes and a secondary of 3 this gives 5, and checkPattern compares that
// against kSearchBlockSize so both strings fit one block.
int32_t SearchPattern::maxLength() const
{
    return hasSecondary() ? std::max(primaryLength(), secondaryLength()) : primaryLength();
}

int32_t SearchPattern::minLength() const
{
    return hasSecondary() ? std::min(primaryLength(), secondaryLength()) : primaryLength();
}

// The checks run in a fixed order and only the first problem found is reported, so an empty
// primary is reported ahead of a too-long or mismatched pattern.
PatternProblem checkPattern(const SearchPattern& pattern)
{
    if (pattern.primary.empty())
        return PatternProblem::Empty;
    if (pattern.maxLength() > kSearchBlockSize)
        return PatternProblem::TooLong;
    if ((!pattern.primaryAlt.empty() && pattern.primaryAlt.size() != pattern.primary.size())
        || (!pattern.secondaryAlt.empty() && pattern.secondaryAlt.size() != pattern.secondary.size()))
        return PatternProblem::BadAlternative;
    return PatternProblem::None;
}

bool matchesAt(const uint8_t* bytes, const uint8_t* alternatives, int32_t length, const uint8_t* buffer,
               int64_t position)
{
    const uint8_t* at = buffer + position;
    // Without alternatives, a position whose first byte differs is rejected without the memcmp
    // call. With alternatives, each byte may match either vector, as 'a' or 'A'.
    if (alternatives == nullptr)
        return at[0] == bytes[0] && std::memcmp(at, bytes, static_cast<size_t>(length)) == 0;
    for (int32_t i = 0; i < length; ++i) {
        if (at[i] != bytes[i] && at[i] != alternatives[i])
            return false;
    }
    return true;
}
