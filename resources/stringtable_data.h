#pragma once
// The generated tables behind loadString() and commandText()
// (stringtable_data.cpp, written by scripts/gen_strings.py; edit the
// generator's input, not the generated file). Each table is there in Chinese,
// the source texts, and in English (resources/strings_en.txt), with the same ids.

// own
#include "resources/uilanguage.h"

// standard
#include <cstddef>

namespace resources::detail {

struct TextEntry {
    int id;
    const char* text;   // UTF-8
};

const TextEntry* messageEntries(UiLanguage language);
std::size_t messageEntryCount(UiLanguage language);
const TextEntry* commandEntries(UiLanguage language);
std::size_t commandEntryCount(UiLanguage language);

}  // namespace resources::detail
