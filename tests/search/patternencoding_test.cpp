// Find as text in the text column's encoding: the byte string kind's bytes
// are the text in that encoding (iconv(1) is the reference), and case is
// ignored letter by letter in the encoding's own bytes.

// own
#include "search/patternbuilder.h"
#include "tests/core/encodingsamples.h"
#include "tests/support/tempdir.h"

// gtest
#include <gtest/gtest.h>

namespace {

std::vector<uint8_t> bytesOf(const std::string& text) { return {text.begin(), text.end()}; }

TEST(PatternEncodingTest, TextKindsTakeTheEncodingsBytes)
{
    TempDir dir;
    for (const EncodingSample& sample : encodingSamples()) {
        const std::string reference = iconvOutput(sample.text, sample.iconvName, dir.path());
        const SearchPattern pattern = patternFromPreview(
            previewText(sample.text, FindText, TextAscii, false, sample.encoding), TextAscii, false, sample.encoding);
        EXPECT_EQ(pattern.primary, bytesOf(reference)) << sample.iconvName;
        // "Either" searches the encoding's bytes or UTF-16 little-endian.
        const SearchPattern either = patternFromPreview(
            previewText(sample.text, FindText, TextAsciiOrUnicode, false, sample.encoding), TextAsciiOrUnicode, false,
            sample.encoding);
        EXPECT_EQ(either.primary, bytesOf(reference)) << sample.iconvName;
        EXPECT_EQ(either.secondary, bytesOf(iconvOutput(sample.text, "UTF-16LE", dir.path()))) << sample.iconvName;
    }
    // A character the encoding lacks leaves nothing to search.
    EXPECT_EQ(previewText("\xE4\xB8\xAD", FindText, TextAscii, false, TextEncoding::Latin1), "");
}

TEST(PatternEncodingTest, CaseAlternativesAreTheOtherCasesBytes)
{
    struct Case {
        TextEncoding encoding;
        std::string text;
        std::vector<uint8_t> lower;
        std::vector<uint8_t> upper;
    };
    const Case cases[] = {
        {TextEncoding::Utf16Be, "aB", {0x00, 0x61, 0x00, 0x62}, {0x00, 0x41, 0x00, 0x42}},
        {TextEncoding::Ebcdic037, "aZ1", {0x81, 0xA9, 0xF1}, {0xC1, 0xE9, 0xF1}},
        // "ア" is 83 41 in Shift-JIS: its 41 is no letter and stays.
        {TextEncoding::ShiftJis, "\xE3\x82\xA2x", {0x83, 0x41, 0x78}, {0x83, 0x41, 0x58}},
        {TextEncoding::Utf8, "\xC3\xA9Q", {0xC3, 0xA9, 0x71}, {0xC3, 0xA9, 0x51}},
    };
    for (const Case& c : cases) {
        const SearchPattern pattern = patternFromPreview(
            previewText(c.text, FindText, TextAscii, false, c.encoding), TextAscii, true, c.encoding);
        EXPECT_EQ(pattern.primary, c.lower) << textencoding::nameOf(c.encoding);
        EXPECT_EQ(pattern.primaryAlt, c.upper) << textencoding::nameOf(c.encoding);
    }
}

}  // namespace
