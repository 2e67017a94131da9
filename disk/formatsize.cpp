// own
#include "disk/formatsize.h"
#include "resources/stringtable.h"

// standard
#include <cstdio>

std::string FormatSize(int64_t bytes, bool shortForm)
{
    if (shortForm && bytes == 0)
        return std::string();
    // The long form always gives exact bytes. The short form does too for 1..999 and for negative
    // counts.
    if (!shortForm || bytes < 1000)
        return formatString("%I64d Bytes", bytes);

    const char* unit = "GB";
    double divisor = 1e9;
    // For example, 1,500,000 is neither below 1,000,000 nor at or above 1,000,000,000, so it
    // prints "1.50 MB".
    if (bytes < 1000000) {
        unit = "KB";
        divisor = 1e3;
    } else if (bytes < 1000000000) {
        unit = "MB";
        divisor = 1e6;
    }
    char text[64];
    std::snprintf(text, sizeof(text), "%.2f %s", static_cast<double>(bytes) / divisor, unit);
    return text;
}
