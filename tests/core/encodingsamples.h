#pragma once
// A sample text for every iconv encoding of the text column, and the bytes
// iconv(1) gives for it: the independent reference the encoding tests
// compare with. Test-only.

// own
#include "core/textencoding.h"

// standard
#include <cstdio>
#include <string>
#include <vector>

struct EncodingSample {
    TextEncoding encoding;
    const char* iconvName;  // the name iconv(1) takes
    const char* text;       // UTF-8, printable characters only
};

inline const std::vector<EncodingSample>& encodingSamples()
{
    static const std::vector<EncodingSample> samples{
        {TextEncoding::Utf8, "UTF-8", "Gr\xC3\xBC\xC3\x9F" "e, \xE4\xB8\x96\xE7\x95\x8C \xF0\x9F\x98\x80!"},
        {TextEncoding::Utf16Le, "UTF-16LE", "Gr\xC3\xBC\xC3\x9F" "e, \xE4\xB8\x96\xE7\x95\x8C \xF0\x9F\x98\x80!"},
        {TextEncoding::Utf16Be, "UTF-16BE", "Gr\xC3\xBC\xC3\x9F" "e, \xE4\xB8\x96\xE7\x95\x8C \xF0\x9F\x98\x80!"},
        {TextEncoding::Latin1, "ISO-8859-1", "Gr\xC3\xBC\xC3\x9F" "e, caf\xC3\xA9 \xC2\xBD"},
        {TextEncoding::Windows1252, "CP1252", "\xE2\x82\xAC 5, \xE2\x80\x9Cquoted\xE2\x80\x9D Gr\xC3\xBC\xC3\x9F" "e"},
        {TextEncoding::Gbk, "GBK", "\xE4\xB8\xAD\xE6\x96\x87\xE5\xAD\x97\xE7\xAC\xA6 ABC"},
        {TextEncoding::Gb18030, "GB18030", "\xE4\xB8\xAD\xE6\x96\x87 \xF0\x9F\x98\x80 \xE2\x82\xAC"},
        {TextEncoding::Big5, "BIG5", "\xE7\xB9\x81\xE9\xAB\x94\xE4\xB8\xAD\xE6\x96\x87 OK"},
        {TextEncoding::ShiftJis, "SHIFT_JIS",
         "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\xE3\x82\xA2\xE3\x82\xBD \xEF\xBD\xB6\xEF\xBE\x80"},
        {TextEncoding::EucKr, "EUC-KR", "\xED\x95\x9C\xEA\xB5\xAD\xEC\x96\xB4 text"},
        {TextEncoding::Koi8R, "KOI8-R", "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82, \xD0\xBC\xD0\xB8\xD1\x80"},
        {TextEncoding::Ebcdic037, "IBM037", "Hello, World 123"},
    };
    return samples;
}

// What iconv(1) makes of text in the named encoding; empty when it fails.
inline std::string iconvOutput(const std::string& text, const std::string& iconvName, const std::string& folder)
{
    const std::string input = folder + "/iconv-input.txt";
    if (FILE* file = std::fopen(input.c_str(), "wb")) {
        std::fwrite(text.data(), 1, text.size(), file);
        std::fclose(file);
    }
    const std::string command = "iconv -f UTF-8 -t " + iconvName + " '" + input + "'";
    std::string out;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[256];
        std::size_t n = 0;
        while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
            out.append(buffer, n);
        if (::pclose(pipe) != 0)
            out.clear();
    }
    return out;
}
