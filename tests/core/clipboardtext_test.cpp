// The clipboard's text forms: hexadecimal groups, characters by text set, and
// the paste parser's reading of valid and invalid hexadecimal text.

// own
#include "core/clipboardtext.h"

// third party
#include <gtest/gtest.h>

// standard
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

struct HexCase {
    const char* name;
    Bytes bytes;
    // Bytes per space-separated group; the cases show that zero or a negative value gives one byte
    // per group.
    int group;
    std::string expected;
};

class HexTextTest : public ::testing::TestWithParam<HexCase> {};

TEST_P(HexTextTest, GroupsCountFromTheFirstByte)
{
    const HexCase& c = GetParam();
    // The text starts as "x" so the test shows that appendHex adds after existing content instead
    // of replacing it.
    std::string text = "x";  // appends to what is there
    clipboardtext::appendHex(text, c.bytes.data(), c.bytes.size(), c.group);
    EXPECT_EQ(text, "x" + c.expected);
}

// A space follows each complete group only: with group 2, bytes 41 42 43 give "4142 43", and the
// trailing 43 is a partial group so no space follows it.
INSTANTIATE_TEST_SUITE_P(
    Cases, HexTextTest,
    ::testing::Values(HexCase{"group1_space_after_every_byte", {0x41, 0x42, 0x43}, 1, "41 42 43 "},
                      HexCase{"group2_partial_last_group_has_no_space", {0x41, 0x42, 0x43}, 2, "4142 43"},
                      HexCase{"group2_whole_last_group_ends_with_space", {0x41, 0x42, 0x43, 0x44}, 2, "4142 4344 "},
                      HexCase{"group4_shorter_than_a_group", {0x00, 0xFF}, 4, "00FF"},
                      HexCase{"upper_case_digits", {0xab, 0xcd, 0xef}, 1, "AB CD EF "},
                      HexCase{"group16", Bytes(17, 0x5A), 16, "5A5A5A5A5A5A5A5A5A5A5A5A5A5A5A5A 5A"},
                      HexCase{"group0_counts_as_1", {0x01, 0x02}, 0, "01 02 "},
                      HexCase{"negative_group_counts_as_1", {0x01}, -3, "01 "},
                      HexCase{"no_bytes", {}, 1, ""}),
    [](const ::testing::TestParamInfo<HexCase>& info) { return std::string(info.param.name); });

TEST(ClipboardCharacters, TextSetsHideDifferentBytes)
{
    const Bytes bytes = {0x00, 0x09, 0x1F, 0x20, 0x41, 0x7E, 0x7F, 0x80, 0xC4, 0xFF};
    std::string set0;
    clipboardtext::appendCharacters(set0, bytes.data(), bytes.size(), 0);
    // In set 0, the bytes 00, 09, 1F, 80, C4 and FF each become '.', while 20 through 7F, 7F
    // included, are kept as they are.
    EXPECT_EQ(set0, std::string("... A~\x7F...", 10));
    std::string set1;
    clipboardtext::appendCharacters(set1, bytes.data(), bytes.size(), 1);
    // In set 1, only the NUL byte becomes '.'; every other byte, control and high bytes included,
    // is copied unchanged.
    EXPECT_EQ(set1, std::string(".\x09\x1F A~\x7F\x80\xC4\xFF", 10));
    // A stored set outside the list shows as set 0.
    std::string set7;
    clipboardtext::appendCharacters(set7, bytes.data(), bytes.size(), 7);
    EXPECT_EQ(set7, set0);
}

struct ParseCase {
    const char* name;
    std::string text;
    Bytes bytes;
    bool valid;
    // The offset of the first character the parser rejects; it is only compared when valid is
    // false.
    size_t invalidAt;
};

class HexParseTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(HexParseTest, ReadsBytesUpToTheFirstInvalidCharacter)
{
    const ParseCase& c = GetParam();
    // The result keeps every byte read before the first rejected character, including a byte whose
    // high digit was read just before that character.
    const clipboardtext::HexParse parsed = clipboardtext::parseHex(c.text);
    EXPECT_EQ(parsed.bytes, c.bytes);
    EXPECT_EQ(parsed.valid, c.valid);
    if (!c.valid) {
        EXPECT_EQ(parsed.invalidAt, c.invalidAt);
    }
}

// Traces: "41 4G" reads 0x41, then '4' starts 0x40, and 'G' at offset 4 is rejected. "0x41" reads
// '0' as 0x00 and rejects 'x' at 1. Only space, CR and LF separate bytes, so a tab is rejected. A
// NUL ends the text as valid, and nothing after it is read.
INSTANTIATE_TEST_SUITE_P(
    Cases, HexParseTest,
    ::testing::Values(
        ParseCase{"lone_digit_is_high_half", "4", {0x40}, true, 0},
        ParseCase{"pairs_without_separators", "414243", {0x41, 0x42, 0x43}, true, 0},
        ParseCase{"copied_text_round_trips", "4142 43", {0x41, 0x42, 0x43}, true, 0},
        ParseCase{"lower_case_digits", "ab cD", {0xAB, 0xCD}, true, 0},
        ParseCase{"space_after_digit_leaves_low_half_zero", "4 1", {0x40, 0x10}, true, 0},
        ParseCase{"cr_lf_separate_bytes", "41\r\n42\n\r43\r", {0x41, 0x42, 0x43}, true, 0},
        ParseCase{"cr_after_single_digit", "A\r\nB", {0xA0, 0xB0}, true, 0},
        ParseCase{"odd_digit_count_starts_a_new_byte", "123", {0x12, 0x30}, true, 0},
        ParseCase{"leading_and_trailing_separators", "  \n41  ", {0x41}, true, 0},
        ParseCase{"only_separators", " \r\n ", {}, true, 0},
        ParseCase{"empty", "", {}, true, 0},
        ParseCase{"invalid_low_half_keeps_started_byte", "41 4G", {0x41, 0x40}, false, 4},
        ParseCase{"invalid_between_bytes", "41 G4", {0x41}, false, 3},
        ParseCase{"invalid_first_character", "x41", {}, false, 0},
        ParseCase{"tab_is_invalid_after_a_digit", "4\t1", {0x40}, false, 1},
        ParseCase{"tab_is_invalid_between_bytes", "41\t42", {0x41}, false, 2},
        ParseCase{"0x_prefix_is_invalid", "0x41", {0x00}, false, 1},
        ParseCase{"text_ends_at_nul", std::string("41\0zz", 5), {0x41}, true, 0}),
    [](const ::testing::TestParamInfo<ParseCase>& info) { return std::string(info.param.name); });

TEST(ClipboardTextBytes, StopAtTheFirstNul)
{
    // textBytes copies the string's bytes up to its first NUL and keeps any others, such as 0xC4
    // or a tab, unchanged.
    EXPECT_EQ(clipboardtext::textBytes("ABC"), (Bytes{0x41, 0x42, 0x43}));
    EXPECT_EQ(clipboardtext::textBytes(std::string("A\0B", 3)), (Bytes{0x41}));
    EXPECT_EQ(clipboardtext::textBytes("\xC4\xE3 \t"), (Bytes{0xC4, 0xE3, 0x20, 0x09}));
    // An empty string gives no bytes.
    EXPECT_TRUE(clipboardtext::textBytes("").empty());
}

}  // namespace
