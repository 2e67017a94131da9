// own
#include "settings/profilefile.h"
#include "settings/inifile.h"
#include "platform/filesystem.h"

// standard
#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <limits>
#include <vector>

namespace {

int hexDigit(char c)
{
    // Either case is accepted; any other character gives -1, which GetStruct treats as a damaged
    // block.
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// The decimal conversion of GetInt: like strtoll, without locale and with
// "no digits" meaning 0.
int64_t decimalValue(const std::string& text)
{
    std::string::size_type i = 0;
    // Skips the same six characters that isspace accepts in the C locale.
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r'
                               || text[i] == '\v' || text[i] == '\f'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    // A negative number may reach a magnitude of 2^63, one more than the positive limit, so that
    // INT64_MIN can be read.
    const uint64_t limit = negative ? uint64_t(1) << 63 : uint64_t(std::numeric_limits<int64_t>::max());
    uint64_t magnitude = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        auto digit = static_cast<uint64_t>(text[i] - '0');
        // Checked before multiplying, so nothing wraps: with magnitude 922337203685477580, digit 7
        // reaches INT64_MAX exactly, while digit 8 gives (limit - 8) / 10 = 922337203685477579 <
        // magnitude and saturates.
        if (magnitude > (limit - digit) / 10) {
            magnitude = limit;   // saturate, as strtoll does
            break;
        }
        magnitude = magnitude * 10 + digit;
    }
    if (!negative)
        return static_cast<int64_t>(magnitude);
    // Negating 2^63 as an int64_t would overflow, so that one magnitude maps straight to the
    // minimum.
    return magnitude == limit ? std::numeric_limits<int64_t>::min() : -static_cast<int64_t>(magnitude);
}

}  // namespace

bool CProfileFile::read(const std::string& section, const std::string& key, std::string& out) const
{
    out.clear();
    if (m_path.empty())
        return false;
    IniFile ini;
    // The file is loaded again on every read, so changes made by others since the last call are
    // seen.
    if (!IniFile::load(m_path, ini))
        return false;
    return ini.value(section, key, out);
}

bool CProfileFile::write(const std::string& section, const std::string& key, const std::string& text)
{
    if (m_path.empty())
        return false;
    IniFile ini;
    // A missing file starts empty; one that is there but cannot be read now
    // is left alone, or rewriting it would drop every other line it holds.
    if (!IniFile::load(m_path, ini) && platform::fileExists(m_path))
        return false;
    // setValue refuses line breaks before anything is written, and save runs only after the change
    // succeeds.
    return ini.setValue(section, key, text) && ini.save(m_path);
}

int64_t CProfileFile::GetInt(const std::string& section, const std::string& key, int32_t defaultValue) const
{
    std::string text;
    // An empty value ("Key=") gives the default too, not 0.
    if (!read(section, key, text) || text.empty())
        return defaultValue;
    return decimalValue(text);
}

bool CProfileFile::SetInt(const std::string& section, const std::string& key, int64_t value)
{
    char buffer[32];
    // 32 bytes hold any int64_t in decimal: at most 19 digits, a sign and the terminating NUL.
    std::snprintf(buffer, sizeof buffer, "%" PRId64, value);
    return write(section, key, buffer);
}

std::size_t CProfileFile::GetString(const std::string& section, const std::string& key, std::string& out) const
{
    // read() clears out first, so a missing key gives an empty text and 0.
    read(section, key, out);
    return out.size();
}

std::string CProfileFile::GetString(const std::string& section, const std::string& key) const
{
    std::string out;
    read(section, key, out);
    return out;
}

bool CProfileFile::SetString(const std::string& section, const std::string& key, const std::string& text)
{
    return write(section, key, text);
}

std::string CProfileFile::structText(const void* source, std::size_t size)
{
    static const char digits[] = "0123456789ABCDEF";
    const auto* bytes = static_cast<const uint8_t*>(source);
    std::string text;
    // Two digits per byte plus two for the checksum: a 36-byte block gives 74 characters.
    text.reserve(size * 2 + 2);
    unsigned sum = 0;
    for (std::size_t i = 0; i < size; ++i) {
        text += digits[bytes[i] >> 4];
        text += digits[bytes[i] & 0xF];
        sum += bytes[i];
    }
    // Only the low 8 bits of the sum are written: bytes {1, 16, 0} give "011000" and sum 17, so
    // the text is "01100011".
    text += digits[(sum >> 4) & 0xF];
    text += digits[sum & 0xF];
    return text;
}

bool CProfileFile::GetStruct(const std::string& section, const std::string& key, void* destination,
                             std::size_t size) const
{
    std::string text;
    // The length must be exactly two digits per byte plus two, so a block of any other size is
    // refused.
    if (!read(section, key, text) || text.size() != size * 2 + 2)
        return false;
    std::vector<uint8_t> bytes(size + 1);
    // The loop runs to size inclusive, so bytes[size] receives the stored checksum.
    for (std::size_t i = 0; i <= size; ++i) {
        int high = hexDigit(text[2 * i]);
        int low = hexDigit(text[2 * i + 1]);
        if (high < 0 || low < 0)
            return false;
        bytes[i] = static_cast<uint8_t>(high * 16 + low);
    }
    unsigned sum = 0;
    for (std::size_t i = 0; i < size; ++i)
        sum += bytes[i];
    if ((sum & 0xFF) != bytes[size])
        return false;
    auto* out = static_cast<uint8_t*>(destination);
    // The destination is written only after every check has passed.
    std::copy(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(size), out);
    return true;
}

bool CProfileFile::SetStruct(const std::string& section, const std::string& key, const void* source,
                             std::size_t size)
{
    return write(section, key, structText(source, size));
}
