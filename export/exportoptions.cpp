// own
#include "export/exportoptions.h"
#include "settings/globalsettings.h"

// standard
#include <algorithm>

namespace {

// Units 1, 2, 4 and 8 suit every kind, but 16 suits only the text dump, so a C export with unit 16
// is normalized to unit 1.
bool unitAllowed(int32_t kind, int32_t unit)
{
    switch (unit) {
    case 1:
    case 2:
    case 4:
    case 8: return true;
    case 16: return kind == ExportTextDump;
    default: return false;
    }
}

}  // namespace

ExportOptions ExportOptions::normalized() const
{
    ExportOptions result = *this;
    // An unknown kind falls back to the text dump before the unit check, so the unit is judged
    // against the kind that will be used.
    if (result.kind < ExportTextDump || result.kind > ExportJavaSource)
        result.kind = ExportTextDump;
    if (!unitAllowed(result.kind, result.unit))
        result.unit = 1;
    int32_t n = result.bytesPerLine;
    if (n < 1)
        n = 16;
    if (n > 255)
        n = 255;
    // Example: 300 with unit 8 is capped at 255 and rounded to 248; 3 with unit 4 rounds to 0 and
    // is raised to 4.
    n = n / result.unit * result.unit;
    if (n < result.unit)
        n = result.unit;
    result.bytesPerLine = n;
    if (result.byteOrder != 0 && result.byteOrder != 1)
        result.byteOrder = 0;
    if (result.name.size() > 127)
        result.name.resize(127);
    return result;
}

ExportRange exportRangeOf(const ExportOptions& options, int64_t documentSize,
                          int64_t selectionFirst, int64_t selectionLast)
{
    // Either end may be the larger: first 20 and last 10 give start 10 and length 11.
    if (options.selectionOnly && selectionFirst >= 0 && selectionLast >= 0) {
        int64_t first = std::min(selectionFirst, selectionLast);
        int64_t last = std::max(selectionFirst, selectionLast);
        return {first, last - first + 1};
    }
    // A negative document size gives an empty range.
    return {0, std::max<int64_t>(documentSize, 0)};
}

ExportSettings ExportSettings::fromGlobal(const GlobalSettings& settings)
{
    ExportSettings result;
    result.offsetDigits = settings.lenAddrOffset;
    result.offsetInHex = settings.isOffsetInHex != 0;
    result.textSet = settings.textCharset();
    return result;
}

ExportOptions clipboardExportOptions(int32_t kind, int32_t group, int32_t line, int32_t order,
                                     const std::string& name)
{
    ExportOptions options;
    options.kind = kind;
    // The group is a list index: 0..3 give 1, 2, 4 or 8 bytes and anything else gives unit 1, and
    // normalized applies the remaining rules.
    options.unit = (group >= 0 && group <= 3) ? (1 << group) : 1;
    options.bytesPerLine = line;
    options.byteOrder = order;
    options.name = name.empty() ? "DataArray" : name;
    options.selectionOnly = 1;
    options.path.clear();
    return options.normalized();
}
