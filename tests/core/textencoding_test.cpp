// The text column's encodings: every sample's bytes against iconv(1), the
// cells that read them back, invalid sequences, and the names.

// own
#include "core/textencoding.h"
#include "tests/core/encodingsamples.h"
#include "tests/support/tempdir.h"

// gtest
#include <gtest/gtest.h>

namespace {


// The cells' characters in order; continuation cells add nothing.
std::string cellText(const std::vector<textencoding::TextCell>& cells)
{
    std::string text;
    for (const auto& cell : cells)
        text += cell.length > 0 ? cell.text : std::string();
    return text;
}

class EncodingSampleTest : public ::testing::TestWithParam<EncodingSample> {
protected:
    TempDir m_dir;
};

TEST_P(EncodingSampleTest, EncodesAsIconvAndDecodesBack)
{
    const EncodingSample& sample = GetParam();
    const std::string reference = iconvOutput(sample.text, sample.iconvName, m_dir.path());
    ASSERT_FALSE(reference.empty()) << sample.iconvName;
    std::string bytes;
    ASSERT_TRUE(textencoding::encode(sample.encoding, sample.text, bytes));
    EXPECT_EQ(bytes, reference);

    std::vector<textencoding::TextCell> cells;
    const auto* data = reinterpret_cast<const uint8_t*>(reference.data());
    textencoding::decodeCells(sample.encoding, data, reference.size(), 0, reference.size(), 0, cells);
    ASSERT_EQ(cells.size(), reference.size());
    EXPECT_EQ(cellText(cells), sample.text);
    // Every byte is a character's first byte or one of its others.
    std::size_t covered = 0;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (cells[i].length > 0) {
            EXPECT_EQ(covered, i) << "a character starts inside another at " << i;
            covered = i + std::size_t(cells[i].length);
        }
    }
    EXPECT_EQ(covered, cells.size());
}

// A window that starts inside a character marks the bytes as its
// continuation when the bytes before it are given, and completes a character
// cut at the window's end from the bytes after it.
TEST_P(EncodingSampleTest, AWindowSeesCharactersAcrossItsEnds)
{
    const EncodingSample& sample = GetParam();
    std::string bytes;
    ASSERT_TRUE(textencoding::encode(sample.encoding, sample.text, bytes));
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
    std::vector<textencoding::TextCell> whole;
    textencoding::decodeCells(sample.encoding, data, bytes.size(), 0, bytes.size(), 0, whole);
    for (std::size_t first = 1; first + 3 <= bytes.size(); first += 3) {
        std::vector<textencoding::TextCell> window;
        textencoding::decodeCells(sample.encoding, data, bytes.size(), first, 3, 0, window);
        for (std::size_t i = 0; i < window.size(); ++i) {
            EXPECT_EQ(window[i].length, whole[first + i].length) << sample.iconvName << " at " << first + i;
            EXPECT_EQ(window[i].text, whole[first + i].text) << sample.iconvName << " at " << first + i;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Encodings, EncodingSampleTest, ::testing::ValuesIn(encodingSamples()),
                         [](const auto& info) {
                             std::string name = textencoding::cliName(info.param.encoding);
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return name;
                         });

struct InvalidCase {
    TextEncoding encoding;
    std::string bytes;
    std::vector<std::pair<std::string, int>> cells;  // text, length
};

TEST(TextEncodingTest, InvalidSequencesAndControlsShowDots)
{
    const InvalidCase cases[] = {
        // A stray continuation byte, a lead byte cut off by another lead.
        {TextEncoding::Utf8, "\x80" "A\xC3" "B", {{".", 1}, {"A", 1}, {".", 1}, {"B", 1}}},
        // An overlong form is no character.
        {TextEncoding::Utf8, "\xC0\xAF", {{".", 1}, {".", 1}}},
        // A control character keeps its length but shows a dot.
        {TextEncoding::Utf8, "\xC2\x85" "a", {{".", 2}, {"", 0}, {"a", 1}}},
        // A lone high surrogate in UTF-16.
        {TextEncoding::Utf16Le, std::string("\x00\xD8" "A\x00", 4), {{".", 2}, {"", 0}, {"A", 2}, {"", 0}}},
        {TextEncoding::Utf16Be, std::string("\x00\x0A\x00" "B", 4), {{".", 2}, {"", 0}, {"B", 2}, {"", 0}}},
        // Shift-JIS: 0x82 needs a trail byte, and 0x20 is none.
        {TextEncoding::ShiftJis, "\x82 x", {{".", 1}, {" ", 1}, {"x", 1}}},
        // EBCDIC's control bytes.
        {TextEncoding::Ebcdic037, std::string("\x00\x25\xC1", 3), {{".", 1}, {".", 1}, {"A", 1}}},
    };
    for (const InvalidCase& c : cases) {
        std::vector<textencoding::TextCell> cells;
        const auto* data = reinterpret_cast<const uint8_t*>(c.bytes.data());
        textencoding::decodeCells(c.encoding, data, c.bytes.size(), 0, c.bytes.size(), 0, cells);
        ASSERT_EQ(cells.size(), c.cells.size()) << textencoding::nameOf(c.encoding);
        for (std::size_t i = 0; i < cells.size(); ++i) {
            EXPECT_EQ(cells[i].text, c.cells[i].first) << textencoding::nameOf(c.encoding) << " cell " << i;
            EXPECT_EQ(cells[i].length, c.cells[i].second) << textencoding::nameOf(c.encoding) << " cell " << i;
        }
    }
}

// UTF-16's units start at even document offsets whatever the window.
TEST(TextEncodingTest, Utf16UnitsFollowTheDocumentOffset)
{
    const std::string bytes("A\x00" "B\x00", 4);
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
    std::vector<textencoding::TextCell> cells;
    // data[0] at offset 1: the first byte is the second half of a unit.
    textencoding::decodeCells(TextEncoding::Utf16Le, data, 4, 0, 4, 1, cells);
    EXPECT_EQ(cells[0].text, ".");
    EXPECT_EQ(cells[1].length, 2);
}

TEST(TextEncodingTest, ACharacterTheEncodingLacksIsRefused)
{
    std::string bytes;
    EXPECT_FALSE(textencoding::encode(TextEncoding::Latin1, "\xE4\xB8\xAD", bytes));
    EXPECT_FALSE(textencoding::encode(TextEncoding::Koi8R, "\xC3\xBC", bytes));
    EXPECT_FALSE(textencoding::encode(TextEncoding::Ebcdic037, "\xE2\x82\xAC", bytes));
    EXPECT_TRUE(textencoding::encode(TextEncoding::Gb18030, "\xF0\x9F\x98\x80", bytes));
    EXPECT_EQ(bytes.size(), 4u);
}

TEST(TextEncodingTest, NamesReadBackWhateverTheirSpelling)
{
    for (TextEncoding encoding : textencoding::all()) {
        EXPECT_EQ(textencoding::fromName(textencoding::nameOf(encoding)), encoding);
        EXPECT_EQ(textencoding::fromName(textencoding::cliName(encoding)), encoding);
    }
    EXPECT_EQ(textencoding::fromName("utf16le"), TextEncoding::Utf16Le);
    EXPECT_EQ(textencoding::fromName("UTF-16 BE"), TextEncoding::Utf16Be);
    EXPECT_EQ(textencoding::fromName("Shift_JIS"), TextEncoding::ShiftJis);
    EXPECT_EQ(textencoding::fromName("cp037"), TextEncoding::Ebcdic037);
    EXPECT_EQ(textencoding::fromName("latin1"), TextEncoding::Latin1);
    EXPECT_EQ(textencoding::fromName("utf-7"), std::nullopt);
    EXPECT_EQ(textencoding::fromName(""), std::nullopt);
    EXPECT_EQ(textencoding::cliName(TextEncoding::WindowsAscii), "windows-ascii");
    EXPECT_EQ(textencoding::cliName(TextEncoding::Ebcdic037), "ebcdic-037");
}

}  // namespace
