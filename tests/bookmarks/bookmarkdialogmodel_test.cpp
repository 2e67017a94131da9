// own
#include "bookmarks/bookmarkdialogmodel.h"
#include "settings/profilefile.h"
#include "settings/profilesections.h"
#include "tests/support/tempdir.h"

// third party
#include <gtest/gtest.h>

// standard
#include <string>
#include <vector>

using namespace bookmarkdialog;

namespace {

// One row of the parameterised number table: the field's text, whether it is read in hexadecimal,
// and the value parseNumber must return for it.
struct NumberCase {
    const char* text;
    bool hex;
    int64_t value;
};

class BookmarkDialogNumber : public testing::TestWithParam<NumberCase> {};

// The expected values show a prefix rule. "12G4" in hex stops at G and gives 0x12. "0xZ", "zz",
// the empty text and "ff" read in decimal all give 0. "FFFFFFFFFFFFFFFF" in hex wraps to -1 as a
// signed 64-bit value.
TEST_P(BookmarkDialogNumber, ReadsAsFormattedInput)
{
    EXPECT_EQ(parseNumber(GetParam().text, GetParam().hex), GetParam().value) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(Cases, BookmarkDialogNumber,
                         testing::Values(NumberCase{"000000FF", true, 255}, NumberCase{"  ff  ", true, 255},
                                         NumberCase{"0x10", true, 16}, NumberCase{"0xZ", true, 0},
                                         NumberCase{"12G4", true, 0x12}, NumberCase{"00000255", false, 255},
                                         NumberCase{"-5", false, -5}, NumberCase{"ff", false, 0},
                                         NumberCase{"", true, 0}, NumberCase{"zz", false, 0},
                                         NumberCase{"FFFFFFFFFFFFFFFF", true, -1},
                                         NumberCase{"9223372036854775807", false, INT64_MAX}));

// Zeros pad a number to eight digits, but a longer number is never cut: 0x123456789A keeps its ten
// digits. In hex, -1 shows all sixteen F digits of its 64-bit pattern.
TEST(BookmarkDialog, NumbersShowEightDigitsAtLeast)
{
    EXPECT_EQ(formatNumber(16, true), "00000010");
    EXPECT_EQ(formatNumber(255, false), "00000255");
    EXPECT_EQ(formatNumber(0x123456789A, true), "123456789A");
    EXPECT_EQ(formatNumber(-1, true), "FFFFFFFFFFFFFFFF");
}

// rebase reads the text in the old base and writes it in the new one: 000000FF in hex is 255,
// shown as 00000255. An empty field stays empty, but text with no number reads as 0 and comes back
// as eight zeros.
TEST(BookmarkDialog, SwitchingTheBaseRewritesFilledFieldsOnly)
{
    EXPECT_EQ(rebase("000000FF", true, false), "00000255");
    EXPECT_EQ(rebase("00000255", false, true), "000000FF");
    EXPECT_EQ(rebase("", true, false), "");
    EXPECT_EQ(rebase("xyz", false, true), "00000000");
}

// Each test gets a profile file in a fresh temporary folder; set and get reach keys of the
// bookmark dialog's section in it.
class BookmarkDialogHistory : public testing::Test {
protected:
    TempDir m_folder;
    CProfileFile m_profile{m_folder.file("global.ini")};

    void set(const char* key, const char* value) { m_profile.SetString(profile::SEC_DlgBookmarks_CFG, key, value); }
    std::string get(const std::string& key) { return m_profile.GetString(profile::SEC_DlgBookmarks_CFG, key); }
};

TEST_F(BookmarkDialogHistory, OpeningBaseIsHexadecimalUnlessOffsetBaseSaysDecimal)
{
    // With no OffsetBase key, and even with no profile at all, the dialog opens in hex; only the
    // value "0" switches it to decimal.
    EXPECT_TRUE(openingBaseIsHex(&m_profile));
    EXPECT_TRUE(openingBaseIsHex(nullptr));
    set("OffsetBase", "0");
    EXPECT_FALSE(openingBaseIsHex(&m_profile));
}

TEST_F(BookmarkDialogHistory, ReadingStopsAtTheFirstMissingOrEmptyKey)
{
    set("Addr_0", "16");
    set("Addr_1", "255");
    set("Addr_3", "7");  // after a gap: not read
    // Addr_2 is missing, so reading stops after Addr_1 and Addr_3 is never reached.
    EXPECT_EQ(readHistory(&m_profile), (std::vector<int64_t>{16, 255}));
    // historyTexts formats each stored value in the chosen base, padded to eight digits: 16
    // becomes 00000010 and 255 becomes 000000FF in hex.
    EXPECT_EQ(historyTexts(readHistory(&m_profile), true), (std::vector<std::string>{"00000010", "000000FF"}));
    set("Addr_1", "");
    EXPECT_EQ(readHistory(&m_profile), (std::vector<int64_t>{16}));
}

TEST_F(BookmarkDialogHistory, NewAddressGoesOnTopAndAKnownOneLeavesTheOrder)
{
    std::vector<std::string> list = {"00000010", "000000FF"};
    // The text 000000FF is already in the list, so neither the list nor the profile changes.
    list = rememberAddress(&m_profile, list, "000000FF", true);
    EXPECT_EQ(list, (std::vector<std::string>{"00000010", "000000FF"}));
    EXPECT_EQ(get("Addr_0"), "");  // nothing written

    // " 20" is new, so it goes on top as typed. The profile stores every entry's value in decimal,
    // in list order: 0x20 is 32, then 16 and 255.
    list = rememberAddress(&m_profile, list, " 20", true);
    EXPECT_EQ(list, (std::vector<std::string>{" 20", "00000010", "000000FF"}));
    EXPECT_EQ(get("Addr_0"), "32");
    EXPECT_EQ(get("Addr_1"), "16");
    EXPECT_EQ(get("Addr_2"), "255");
}

TEST_F(BookmarkDialogHistory, AtMostTenAddressesAreWritten)
{
    std::vector<std::string> list;
    // In decimal, "1" to "12" each go on top. The list keeps all twelve, but only the ten newest,
    // 12 down to 3, are written as Addr_0 to Addr_9.
    for (int i = 1; i <= 12; ++i)
        list = rememberAddress(&m_profile, list, std::to_string(i), false);
    EXPECT_EQ(list.size(), 12u);
    EXPECT_EQ(readHistory(&m_profile), (std::vector<int64_t>{12, 11, 10, 9, 8, 7, 6, 5, 4, 3}));
    EXPECT_EQ(get("Addr_10"), "");
}

TEST(BookmarkDialog, ConfirmedFieldsMakeTheBookmarkWithoutRangeCheck)
{
    // Both numbers are parsed in the given base with no range check: "-3" in decimal stays -3 and
    // "junk" becomes 0.
    EXPECT_EQ(confirmedBookmark("head", "00000010", "00000010", true), (Bookmark{"head", 16, 16}));
    EXPECT_EQ(confirmedBookmark("", "-3", "junk", false), (Bookmark{"", -3, 0}));
}

}  // namespace
