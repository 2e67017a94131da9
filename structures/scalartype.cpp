// own
#include "structures/scalartype.h"

// standard
#include <algorithm>
#include <utility>

namespace {

// Blanks and tabs removed, ASCII letters lowered. Bytes of multi-byte
// characters are all above 0x7F and stay as they are.
std::string matchKey(const std::string& text)
{
    // "Unsigned  Long" becomes "unsignedlong": the two blanks are dropped and U and L are lowered,
    // while any byte at or above 0x80 passes through unchanged.
    std::string key;
    key.reserve(text.size());
    for (char c : text) {
        if (c == ' ' || c == '\t')
            continue;
        key += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return key;
}

}  // namespace

ScalarType::ScalarType(std::string name, int size, std::vector<std::string> aliases)
    : TypeNode(std::move(name), KindStructure, size), m_aliases(std::move(aliases))
{
    // The name's key comes first, then one key per alias, so a text matches the name and every
    // alias the same way.
    m_matchKeys.push_back(matchKey(m_name));
    for (const std::string& alias : m_aliases)
        m_matchKeys.push_back(matchKey(alias));
}

int ScalarType::matchName(const std::string& text) const
{
    const std::string key = matchKey(text);
    // A text made only of blanks and tabs matches nothing.
    if (key.empty())
        return 1;
    // Compare-style result: 0 means the text names this type, 1 means it does not.
    return std::find(m_matchKeys.begin(), m_matchKeys.end(), key) != m_matchKeys.end() ? 0 : 1;
}

std::string ScalarType::format(const uint8_t* data, int64_t available, bool swap) const
{
    if (data == nullptr || available < m_size)
        return "N/A";
    // The copy of exactly size() bytes lets the swap reverse the whole value without touching the
    // caller's buffer: bytes 12 34 swapped become 34 12, which formatValue reads little-endian as
    // 0x1234.
    std::vector<uint8_t> scratch(data, data + m_size);
    if (swap)
        std::reverse(scratch.begin(), scratch.end());
    return formatValue(scratch.data());
}

std::vector<uint8_t> ScalarType::parse(const std::string& text, bool swap) const
{
    std::vector<uint8_t> bytes(static_cast<size_t>(m_size), 0);
    if (!parseValue(text, bytes.data()))
        return {};
    // The swap follows the parse, so parseValue always works on little-endian bytes, as format's
    // does.
    if (swap)
        std::reverse(bytes.begin(), bytes.end());
    return bytes;
}
