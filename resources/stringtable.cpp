// own
#include "resources/stringtable.h"
#include "resources/stringtable_data.h"

// standard
#include <cinttypes>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace {

using Table = std::unordered_map<int, std::string>;

Table buildTable(const resources::detail::TextEntry* entries, std::size_t count)
{
    Table table;
    table.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
        table.emplace(entries[i].id, entries[i].text);
    return table;
}

const Table& messageTable()
{
    static const Table table = buildTable(resources::detail::messageEntries(),
                                          resources::detail::messageEntryCount());
    return table;
}

const Table& menuTable()
{
    static const Table table = buildTable(resources::detail::commandEntries(),
                                          resources::detail::commandEntryCount());
    return table;
}

const std::string& lookup(const Table& table, int id)
{
    static const std::string empty;
    auto it = table.find(id);
    return it == table.end() ? empty : it->second;
}

// The length modifier of the platform's int64_t conversions ("l" or "ll").
std::string_view int64Modifier()
{
    std::string_view d = PRId64;
    return d.substr(0, d.size() - 1);
}

// Rewrites every "%[flags][width][.precision]I64<conv>" into the standard
// spelling; everything else is left for vsnprintf.
std::string standardFormat(const std::string& format)
{
    std::string out;
    out.reserve(format.size() + 8);
    for (std::size_t i = 0; i < format.size();) {
        if (format[i] != '%') {
            out += format[i++];
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '%') {
            out += "%%";
            i += 2;
            continue;
        }
        std::size_t j = i + 1;
        while (j < format.size() && std::strchr("-+ #0123456789.*", format[j]) != nullptr)
            ++j;
        out.append(format, i, j - i);
        if (format.compare(j, 3, "I64") == 0) {
            out += int64Modifier();
            j += 3;
        }
        i = j;
    }
    return out;
}

std::string formatList(const std::string& format, va_list args)
{
    std::string standard = standardFormat(format);
    va_list copy;
    va_copy(copy, args);
    int length = std::vsnprintf(nullptr, 0, standard.c_str(), copy);
    va_end(copy);
    if (length <= 0)
        return std::string();
    std::vector<char> buffer(static_cast<std::size_t>(length) + 1);
    std::vsnprintf(buffer.data(), buffer.size(), standard.c_str(), args);
    return std::string(buffer.data(), static_cast<std::size_t>(length));
}

}  // namespace

const std::string& loadString(int id) { return lookup(messageTable(), id); }

bool hasString(int id) { return messageTable().count(id) != 0; }

std::string formatString(const std::string& format, ...)
{
    va_list args;
    va_start(args, format);
    std::string result = formatList(format, args);
    va_end(args);
    return result;
}

std::string formatStringId(int id, ...)
{
    va_list args;
    va_start(args, id);
    std::string result = formatList(loadString(id), args);
    va_end(args);
    return result;
}

const std::string& commandText(int commandId) { return lookup(menuTable(), commandId); }
