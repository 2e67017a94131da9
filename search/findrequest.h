#pragma once
// FindRequest: what a confirmed find or replace dialog hands to its command,
// besides the pattern and the replacement bytes it built.

// own
#include "core/textencoding.h"

// standard
#include <cstdint>
#include <string>

struct FindRequest {
    int32_t textKind = -1;   // -1 no text (hex and value types), 0 Unicode, 1 ASCII, 2 either
    int32_t ignoreCase = 0;  // 1: letters match in either case (text only)
    int32_t bigEndian = 0;   // value types only
    int32_t all = 0;         // confirmed with Find All / Replace All
    int32_t direction = 1;   // 0 up, 1 down
    int32_t replaceAll = 0;  // Replace dialog: 1 for Replace All
    std::string fileFilter;  // in-files dialogs: patterns separated by ";"
    std::string folder;      // in-files dialogs
    int32_t subfolders = 0;  // in-files dialogs
    // The byte string kind's encoding: the text column's of the view the
    // dialog was opened over (given to the dialog, handed back unchanged).
    TextEncoding encoding = TextEncoding::WindowsAscii;
};
