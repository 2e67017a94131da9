// own
#include "structures/scalartype.h"

// standard
#include <algorithm>
#include <utility>

namespace {

std::string withoutChars(const std::string& text, const char* chars)
{
    std::string result;
    result.reserve(text.size());
    for (char c : text) {
        if (std::char_traits<char>::find(chars, std::char_traits<char>::length(chars), c) == nullptr)
            result += c;
    }
    return result;
}

// Case-insensitive for ASCII letters only: bytes of multi-byte characters are
// all above 0x7F and compare exactly.
bool equalIgnoringAsciiCase(const std::string& a, const std::string& b)
{
    auto lower = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c; };
    return a.size() == b.size()
        && std::equal(a.begin(), a.end(), b.begin(),
                      [&](char x, char y) { return lower(static_cast<unsigned char>(x)) == lower(static_cast<unsigned char>(y)); });
}

}  // namespace

ScalarType::ScalarType(std::string name, int size, std::vector<std::string> aliases)
    : TypeNode(std::move(name), KindStructure, size), m_aliases(std::move(aliases))
{
}

int ScalarType::matchName(const std::string& text) const
{
    std::string wanted = withoutChars(text, " \t");
    if (wanted.empty())
        return 1;
    if (equalIgnoringAsciiCase(wanted, withoutChars(m_name, " ")))
        return 0;
    for (const std::string& alias : m_aliases) {
        if (equalIgnoringAsciiCase(wanted, withoutChars(alias, " ")))
            return 0;
    }
    return 1;
}

std::string ScalarType::format(const uint8_t* data, int64_t available, bool swap) const
{
    if (data == nullptr || available < m_size)
        return "N/A";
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
    if (swap)
        std::reverse(bytes.begin(), bytes.end());
    return bytes;
}
