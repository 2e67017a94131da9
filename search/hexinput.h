#pragma once
// What a hexadecimal input box (find what and replace with, for the find
// type "16进制") lets the user type: hexadecimal digits and blanks. An edit
// that brings in any other character is refused; one that brings in none is
// let through even when characters of another kind remain from before (the
// text of an earlier search of another type, chosen from the history), so
// the user can still correct such a text one key at a time.
// Pure functions of UTF-16 texts; any thread.

// standard
#include <string>

enum class HexInput {
    Acceptable,  // only hexadecimal digits and blanks
    Tolerated,   // other characters, all of them there before the edit
    Refused,     // the edit brought in another character
};

// A hexadecimal digit (0-9, A-F, a-f) or a blank (space, tab).
bool isHexInputCharacter(char16_t c);

// Judges an edit of a hexadecimal box that turned before into after.
HexInput judgeHexEdit(const std::u16string& before, const std::u16string& after);
