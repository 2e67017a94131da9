// own
#include "cli/printedname.h"

// standard
#include <cstdio>

namespace cli {

std::string printedName(const std::string& name)
{
    std::string out;
    out.reserve(name.size());
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        // The four named escapes are handled first, and continue skips the generic test below.
        switch (c) {
        case '\\': out += "\\\\"; continue;
        case '\n': out += "\\n"; continue;
        case '\t': out += "\\t"; continue;
        case '\r': out += "\\r"; continue;
        default: break;
        }
        // Other control bytes and DEL become \x with two lower-case digits (0x1B prints as \x1b).
        // Bytes 0x80 and above compare as unsigned and pass through.
        if (byte < 0x20 || byte == 0x7F) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\x%02x", byte);
            out += escape;
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace cli
