#pragma once
// The generated tables behind loadString() and commandText()
// (stringtable_data.cpp, written by scripts/gen_strings.py; edit the
// generator's input, not the generated file).

// standard
#include <cstddef>

namespace resources::detail {

struct TextEntry {
    int id;
    const char* text;   // UTF-8
};

const TextEntry* messageEntries();
std::size_t messageEntryCount();
const TextEntry* commandEntries();
std::size_t commandEntryCount();

}  // namespace resources::detail
