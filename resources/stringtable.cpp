// own
#include "resources/stringtable.h"
#include "resources/stringtable_data.h"
#include "resources/uilanguage.h"

// standard
#include <unordered_map>

namespace {

using Table = std::unordered_map<int, std::string>;

// Each id maps to a copy of its text. When an id appears twice, emplace keeps the first entry and
// ignores the later one. The count comes from the generated data, and reserve sizes the buckets
// once.
Table buildTable(const resources::detail::TextEntry* entries, std::size_t count)
{
    Table table;
    table.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
        table.emplace(entries[i].id, entries[i].text);
    return table;
}

// A table in both languages, built on first use and kept: the references
// loadString() returns stay valid for the life of the process.
struct Tables {
    // Both languages are built together. After setUiLanguage() switches, the next lookup finds the
    // other table already in place, without rebuilding.
    Table chinese;
    Table english;

    const Table& in(UiLanguage language) const { return language == UiLanguage::English ? english : chinese; }
};

Tables buildTables(const resources::detail::TextEntry* (*entries)(UiLanguage),
                   std::size_t (*count)(UiLanguage))
{
    return Tables{buildTable(entries(UiLanguage::Chinese), count(UiLanguage::Chinese)),
                  buildTable(entries(UiLanguage::English), count(UiLanguage::English))};
}

const Table& messageTable(UiLanguage language)
{
    // A function-local static is built once, on first call, even when several threads arrive
    // together. Because it is const and never modified afterwards, element references stay valid.
    static const Tables tables =
        buildTables(resources::detail::messageEntries, resources::detail::messageEntryCount);
    return tables.in(language);
}

const Table& menuTable(UiLanguage language)
{
    static const Tables tables =
        buildTables(resources::detail::commandEntries, resources::detail::commandEntryCount);
    return tables.in(language);
}

const std::string& lookup(const Table& table, int id)
{
    // One shared empty string serves every unknown id in both tables. Its returned reference
    // therefore outlives the call, like a real entry.
    static const std::string empty;
    auto it = table.find(id);
    return it == table.end() ? empty : it->second;
}

}  // namespace

// Every lookup answers in the process's language (uiLanguage()).
const std::string& loadString(int id) { return lookup(messageTable(uiLanguage()), id); }

// Checks the current language only, so an id present in one language's table but not the other
// gives a different answer after the language changes.
bool hasString(int id) { return messageTable(uiLanguage()).count(id) != 0; }

const std::string& commandText(int commandId) { return lookup(menuTable(uiLanguage()), commandId); }
