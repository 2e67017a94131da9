// The numbers of the go-to and insert-block dialogs as formatted input and
// output treat them, the change of base, and what the dialogs remember.

// own
#include "search/gotodialogmodel.h"
#include "settings/profilefile.h"
#include "settings/profilesections.h"
#include "tests/support/tempdir.h"

// third party
#include <gtest/gtest.h>

// standard
#include <fstream>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>

namespace {

struct ScanCase {
    const char* text;
    bool hex;
    bool wide;
    std::optional<int64_t> expected;
};

// A name for the test list: the text with blanks shown, its base and width.
void PrintTo(const ScanCase& c, std::ostream* out)
{
    // Each blank or tab is printed as an underscore so the test name shows it, e.g. "  \t-12abc"
    // in decimal, 64 bits becomes "___-12abc_dec64".
    for (const char* at = c.text; *at != 0; ++at)
        *out << (*at == ' ' || *at == '\t' ? '_' : *at);
    *out << (c.hex ? "_hex" : "_dec") << (c.wide ? "64" : "32");
}

class ScanTest : public ::testing::TestWithParam<ScanCase> {};

TEST_P(ScanTest, ReadsLikeFormattedInput)
{
    const ScanCase& c = GetParam();
    EXPECT_EQ(scanNumber(c.text, c.hex, c.wide), c.expected) << '"' << c.text << '"';
}

// Leading blanks are skipped, a sign is taken, and reading stops at the first byte that is not a
// digit ("-12abc" gives -12, " 1ffz9" gives 511). No digit at all gives nullopt, as with "" or "-
// 5". Hex takes a 0x prefix, but "0xg" reads only the 0. Values wrap to the width: sixteen F's
// give -1, eight F's give -1 in 32 bits, and 2147483648 gives INT32_MIN.
INSTANTIATE_TEST_SUITE_P(
    Texts, ScanTest,
    ::testing::Values(ScanCase{"4096", false, true, 4096}, ScanCase{"  \t-12abc", false, true, -12},
                      ScanCase{"+7", false, true, 7}, ScanCase{"", false, true, std::nullopt},
                      ScanCase{"x12", false, true, std::nullopt}, ScanCase{"- 5", false, true, std::nullopt},
                      ScanCase{"00001000", true, true, 4096}, ScanCase{"0x1f", true, true, 31},
                      ScanCase{"0X1F", true, true, 31}, ScanCase{"-10", true, true, -16},
                      ScanCase{" 1ffz9", true, true, 511}, ScanCase{"0xg", true, true, 0},
                      ScanCase{"zz", true, true, std::nullopt},
                      ScanCase{"FFFFFFFFFFFFFFFF", true, true, -1},
                      ScanCase{"9223372036854775807", false, true, INT64_MAX},
                      ScanCase{"64", true, false, 100}, ScanCase{"FFFFFFFF", true, false, -1},
                      ScanCase{"1FF", true, false, 511}, ScanCase{"2147483648", false, false, INT32_MIN},
                      ScanCase{"12", false, false, 12}));

struct FormatCase {
    int64_t value;
    bool hex;
    bool wide;
    const char* expected;
};

void PrintTo(const FormatCase& c, std::ostream* out) { *out << c.expected; }

class FormatTest : public ::testing::TestWithParam<FormatCase> {};

// Hex output is uppercase and padded to at least eight digits, so 100 gives "00000064". Wider
// values get no padding, so 0x123456789A gives ten digits. A negative value shows its two's
// complement in the chosen width. Decimal output is signed.
TEST_P(FormatTest, WritesLikeFormattedOutput)
{
    const FormatCase& c = GetParam();
    EXPECT_EQ(formatNumber(c.value, c.hex, c.wide), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Values, FormatTest,
                         ::testing::Values(FormatCase{4096, true, true, "00001000"},
                                           FormatCase{4096, false, true, "4096"},
                                           FormatCase{-1, true, true, "FFFFFFFFFFFFFFFF"},
                                           FormatCase{0x123456789A, true, true, "123456789A"},
                                           FormatCase{-1, true, false, "FFFFFFFF"},
                                           FormatCase{-5, false, false, "-5"},
                                           FormatCase{100, true, false, "00000064"}));

// The second argument is the base the text is turned into, and the text is read in the other base.
// "00001000" read as hex gives "4096". "64" read as decimal gives "00000040". Text with no number
// gives zero.
TEST(ConvertBaseTest, TurnsTheTextIntoTheOtherBase)
{
    EXPECT_EQ(convertBase("00001000", false, true), "4096");
    EXPECT_EQ(convertBase("4096", true, true), "00001000");
    EXPECT_EQ(convertBase("64", true, false), "00000040");
    EXPECT_EQ(convertBase("00000064", false, false), "100");
    EXPECT_EQ(convertBase("-1", true, false), "FFFFFFFF");
    EXPECT_EQ(convertBase("nothing", true, true), "00000000");
}

// The profile's text, so the order of the writes shows.
std::string fileText(const std::string& path)
{
    // The whole file is read through its buffer, so the expected text covers the sections, the key
    // order and the newlines.
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Each test gets a new temporary folder, so its global.ini starts out missing.
class DialogSettingsTest : public ::testing::Test {
protected:
    TempDir m_folder;
    CProfileFile m_profile{m_folder.file("global.ini")};
};

TEST_F(DialogSettingsTest, GoToRemembersItsChoiceInItsOwnSection)
{
    const GoToDialogModel goTo(profile::SEC_DlgGoto_CFG);
    const GoToDialogModel sector(profile::SEC_DlgGotoSector_CFG);
    // With nothing stored, load gives the value 0, origin 0 and decimal input.
    const GoToChoice fresh = goTo.load(&m_profile);
    EXPECT_EQ(GoToDialogModel::text(fresh), "0");
    EXPECT_EQ(fresh.origin, 0);
    EXPECT_FALSE(fresh.inHex);

    // In hex, "1000" is 4096. The profile keeps the decimal value, the base flag and the origin
    // under this dialog's own section.
    const GoToChoice chosen = goTo.confirm(&m_profile, "1000", true, 1);
    EXPECT_EQ(chosen.number, 4096);
    EXPECT_EQ(fileText(m_profile.path()), "[SEC_DlgGoto_CFG]\nOffset=4096\nInHex=1\nPos=1\n");

    const GoToChoice reopened = goTo.load(&m_profile);
    EXPECT_EQ(GoToDialogModel::text(reopened), "00001000");
    EXPECT_EQ(reopened.origin, 1);
    EXPECT_TRUE(reopened.inHex);
    // The sector dialog reads its own section, which the go-to write left untouched, so it still
    // shows the default.
    EXPECT_EQ(GoToDialogModel::text(sector.load(&m_profile)), "0");

    EXPECT_EQ(sector.confirm(&m_profile, "-3", false, 2).number, -3);
    EXPECT_EQ(m_profile.GetInt(profile::SEC_DlgGotoSector_CFG, "Offset", 0), -3);
    // Empty text confirms as 0.
    EXPECT_EQ(goTo.confirm(&m_profile, "", true, 0).number, 0);
}

TEST_F(DialogSettingsTest, InsertBlockRemembersCountBaseFillAndRandom)
{
    const InsertBlockDialogModel dialog;
    const InsertBlockChoice fresh = dialog.load(&m_profile);
    // The defaults are a count of 100 shown in decimal and a fill shown as two hex digits.
    EXPECT_EQ(InsertBlockDialogModel::countText(fresh), "100");
    EXPECT_EQ(InsertBlockDialogModel::fillText(fresh), "FF");
    EXPECT_FALSE(fresh.random);

    // "64" in hex is a count of 100. The fill "1FF" reads as 511, and only its low byte 0xFF is
    // kept, stored as Val=255.
    const InsertBlockChoice chosen = dialog.confirm(&m_profile, "64", true, "1FF", true);
    EXPECT_EQ(chosen.count, 100);
    EXPECT_EQ(chosen.fill, 0xFF);
    EXPECT_TRUE(chosen.random);
    EXPECT_EQ(fileText(m_profile.path()), "[SEC_DlgInsBlock_CFG]\nInsBytes=100\nInHex=1\nVal=255\nRandomData=1\n");

    const InsertBlockChoice reopened = dialog.load(&m_profile);
    EXPECT_EQ(InsertBlockDialogModel::countText(reopened), "00000064");
    EXPECT_TRUE(reopened.random);

    // "none" scans to nothing, so the count is 0. The fill is read as hex even though the count is
    // decimal, so "0a" gives 0x0A, shown again in uppercase.
    const InsertBlockChoice empty = dialog.confirm(&m_profile, "none", false, "0a", false);
    EXPECT_EQ(empty.count, 0);
    EXPECT_EQ(empty.fill, 0x0A);
    EXPECT_EQ(InsertBlockDialogModel::fillText(dialog.load(&m_profile)), "0A");
}

}  // namespace
