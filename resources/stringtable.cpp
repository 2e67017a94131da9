// own
#include "resources/stringtable.h"
#include "resources/stringtable_data.h"

// standard
#include <unordered_map>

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

}  // namespace

const std::string& loadString(int id) { return lookup(messageTable(), id); }

bool hasString(int id) { return messageTable().count(id) != 0; }

const std::string& commandText(int commandId) { return lookup(menuTable(), commandId); }
