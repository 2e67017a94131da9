#pragma once
// ExportOptions: what one export writes (one record per page of the export
// dialog, handed over by value), and ExportSettings: the display settings the
// text dump reads (offset width and radix, text character set). Plain records.

// own
#include "core/textencoding.h"

// standard
#include <cstdint>
#include <string>

struct GlobalSettings;

enum ExportKind : int32_t { ExportTextDump = 0, ExportCSource = 1, ExportJavaSource = 2 };

struct ExportOptions {
    int32_t kind = ExportTextDump;
    // Bytes on one line: 1 to 255 and a multiple of unit (see normalized()).
    int32_t bytesPerLine = 16;
    // Text dump: bytes per group of the hexadecimal column (1, 2, 4, 8, 16).
    // C and Java: element size in bytes (1, 2, 4, 8).
    int32_t unit = 1;
    // Variable name of the C or Java array, at most 127 characters.
    std::string name = "DataArray";
    // Output file; empty for the clipboard.
    std::string path;
    // What the banner's "Source File" names: the document's file, or its
    // title when it has none.
    std::string sourceName;
    // Text dump: lines end in CR LF instead of LF (the text page's choice).
    // C and Java sources always end their lines in CR LF.
    bool crlf = false;
    // 1: the selection; 0: the whole document.
    int32_t selectionOnly = 0;
    // C and Java: 0 little-endian, 1 big-endian.
    int32_t byteOrder = 0;

    // The options under the export pages' rules: a unit outside the kind's
    // list becomes 1; bytesPerLine below 1 becomes 16, above 255 becomes 255,
    // then is rounded down to a multiple of unit (at least unit); byteOrder
    // outside 0/1 becomes 0; the name is cut to 127 characters.
    ExportOptions normalized() const;
};

// The range written: start and length in bytes.
struct ExportRange {
    int64_t start = 0;
    int64_t length = 0;
};

// The range of the options: the selection from selectionFirst to
// selectionLast (inclusive, either order) when selectionOnly is 1 and there is
// a selection (both >= 0), else the whole document.
ExportRange exportRangeOf(const ExportOptions& options, int64_t documentSize,
                          int64_t selectionFirst, int64_t selectionLast);

struct ExportSettings {
    int32_t offsetDigits = 8;   // LEN_ADDROFFSET: 8, 16, anything else shows no offset
    bool offsetInHex = true;    // IsOffsetInHex
    int32_t textSet = 0;        // HEXCONFIG byte 2: 0 shows 32-127 only, 1 all but 0
    // The document's last offset: when it does not fit the offset width,
    // every offset gets the digits it needs (ViewGeometry::offsetDigits).
    int64_t lastOffset = 0;
    // An iconv encoding here replaces the text set's rules: each character
    // on its first byte, invalid sequences and control characters as ".".
    TextEncoding encoding = TextEncoding::Ascii;

    static ExportSettings fromGlobal(const GlobalSettings& settings);
};

// Options for Copy as C / Java source from the page's stored settings
// (Group, Line, Order, Name): unit 2^group, the page's rules applied, name
// "DataArray" when empty, the selection, no path.
ExportOptions clipboardExportOptions(int32_t kind, int32_t group, int32_t line, int32_t order,
                                     const std::string& name);
