#pragma once
// ExportFormatter: renders bytes as a text dump (offset, hexadecimal and
// character columns), a C array or a Java array, one line at a time, with the
// comment banner in front. A text dump's lines end in LF, or in CR LF when
// the options ask for it; C and Java sources end theirs in CR LF. A Java element that
// does not fit its signed type as written gets a cast ("(byte)0xDE",
// "(short)0xDEAD") or, for long, the suffix L, so the array compiles.
//
// Built from normalized options (ExportOptions::normalized); holds copies of
// them. Const after construction, so any thread may use it. formatLine costs
// O(bytes of the line) and does not allocate once the caller's buffer is large
// enough.

// own
#include "export/exportoptions.h"

// standard
#include <cstdint>
#include <ctime>
#include <string>

class ExportFormatter {
public:
    ExportFormatter(const ExportOptions& options, const ExportSettings& settings);

    // The banner lines (source, time, range start and length) plus, for C
    // and Java, the declaration and the opening brace. timeText is the banner
    // time, see bannerTime().
    std::string formatHeader(const ExportRange& range, const std::string& timeText) const;

    // Appends one line for count bytes (1..bytesPerLine) whose first byte is
    // at lineOffset in the document; missing = bytesPerLine - count pads the
    // text dump's columns and adds nothing to C and Java lines. The before
    // bytes in front of bytes and the after bytes behind its count may be
    // read: in an iconv encoding they tell where characters at the line's
    // ends begin and end.
    void formatLine(std::string& line, const uint8_t* bytes, int32_t count, int64_t lineOffset,
                    int32_t missing, int32_t before = 0, int32_t after = 0) const;

    // "};" for C and Java, nothing for the text dump.
    std::string formatFooter() const;

    const ExportOptions& options() const { return m_options; }

    // Local time of a moment as the banner shows it ("%Y/%m/%d %H:%M:%S").
    static std::string bannerTime(std::time_t moment);

private:
    void appendOffset(std::string& line, int64_t offset) const;
    void appendTextDump(std::string& line, const uint8_t* bytes, int32_t count, int64_t lineOffset,
                        int32_t missing, int32_t before, int32_t after) const;
    void appendElements(std::string& line, const uint8_t* bytes, int32_t count) const;
    // One C or Java element whose digits are the count bytes, followed by ",".
    void appendElement(std::string& line, const uint8_t* digits, int32_t count) const;

    ExportOptions m_options;
    ExportSettings m_settings;
    const char* m_lineEnd;
};
