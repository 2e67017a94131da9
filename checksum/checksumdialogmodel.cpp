// own
#include "checksum/checksumdialogmodel.h"
#include "checksum/checksumalgorithm.h"
#include "settings/profilefile.h"
#include "settings/profilesections.h"

// standard
#include <algorithm>

namespace {

// The key is read and written under section SEC_DlgChecksum_CFG.
const char kSelTypeKey[] = "SelType";

// A part of SelType read the way the dialog always read it: blanks, a sign,
// then digits up to the first other character; no digits gives 0.
int readPosition(const std::string& part)
{
    // Blank or empty text reads as 0, as does text with no digits after the sign: "abc" is 0 and "
    // -3x" is -3.
    size_t at = part.find_first_not_of(" \t");
    if (at == std::string::npos)
        return 0;
    bool negative = false;
    if (part[at] == '-' || part[at] == '+')
        negative = part[at++] == '-';
    long value = 0;
    for (; at < part.size() && part[at] >= '0' && part[at] <= '9'; ++at) {
        value = value * 10 + (part[at] - '0');
        // Digits stop once the value passes ChecksumCount (32). "123" stops at 123 and
        // "99999999999" at 99; either is out of range, so parseSelType drops it.
        if (value > ChecksumCount)  // already outside the list; stop before it can overflow
            break;
    }
    return static_cast<int>(negative ? -value : value);
}

}  // namespace

// {2, 5} gives "2|5", and an empty list gives an empty string.
std::string formatSelType(const std::vector<int>& positions)
{
    std::string text;
    for (int position : positions) {
        if (!text.empty())
            text += '|';
        text += std::to_string(position);
    }
    return text;
}

// Parts keep their order and duplicates stay. An empty part reads as 0 and is kept, so "2||5"
// gives {2, 0, 5}.
std::vector<int> parseSelType(const std::string& text)
{
    std::vector<int> positions;
    if (text.empty())
        return positions;
    size_t start = 0;
    while (true) {
        const size_t bar = text.find('|', start);
        // The last part runs to the end of the text, since no bar follows it.
        const int position = readPosition(text.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
        if (position >= 0 && position < ChecksumCount)
            positions.push_back(position);
        if (bar == std::string::npos)
            break;
        start = bar + 1;
    }
    return positions;
}

ChecksumDialogModel::ChecksumDialogModel(CProfileFile* profile, bool selectionExists)
    : m_profile(profile), m_selectionExists(selectionExists)
{
}

std::vector<std::string> ChecksumDialogModel::names() const
{
    std::vector<std::string> list;
    for (int32_t id = 0; id < ChecksumCount; ++id)
        list.push_back(checksumName(id));
    return list;
}

// With no profile, nothing is preselected.
std::vector<int> ChecksumDialogModel::preselected() const
{
    if (m_profile == nullptr)
        return {};
    return parseSelType(m_profile->GetString(profile::SEC_DlgChecksum_CFG, kSelTypeKey));
}

// Positions outside the list are dropped, the rest sorted and duplicates removed: {5, 2, 5, 40}
// becomes {2, 5}. Scope is 0 only when a selection exists and 0 was asked for; any other value
// means the whole document. The cleaned list is what gets remembered.
ChecksumChoice ChecksumDialogModel::confirm(const std::vector<int>& positions, int scope) const
{
    std::vector<int> chosen;
    for (int position : positions)
        if (position >= 0 && position < ChecksumCount)
            chosen.push_back(position);
    std::sort(chosen.begin(), chosen.end());
    chosen.erase(std::unique(chosen.begin(), chosen.end()), chosen.end());
    if (chosen.size() > static_cast<size_t>(kMaxChosen))
        chosen.resize(kMaxChosen);

    ChecksumChoice choice;
    choice.scope = m_selectionExists && scope == 0 ? 0 : 1;
    for (int position : chosen) {
        choice.ids.push_back(position);
        choice.names.push_back(checksumName(position));
    }
    if (m_profile != nullptr)
        m_profile->SetString(profile::SEC_DlgChecksum_CFG, kSelTypeKey, formatSelType(chosen));
    return choice;
}
