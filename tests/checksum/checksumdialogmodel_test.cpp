// The checksum dialog apart from its widgets: the remembered choice (SelType)
// read and written, the scope it starts with, and the choice handed to the
// command in list order.

// own
#include "checksum/checksumdialogmodel.h"
#include "settings/profilefile.h"
#include "settings/profilesections.h"
#include "tests/support/tempdir.h"

// third party
#include <gtest/gtest.h>

namespace {

struct SelTypeCase {
    const char* text;
    std::vector<int> positions;
};

class SelTypeText : public ::testing::TestWithParam<SelTypeCase> {};

TEST_P(SelTypeText, NamesTheListPositions)
{
    EXPECT_EQ(parseSelType(GetParam().text), GetParam().positions);
}

INSTANTIATE_TEST_SUITE_P(Texts, SelTypeText,
                         ::testing::Values(SelTypeCase{"", {}}, SelTypeCase{"2", {2}}, SelTypeCase{"2|5", {2, 5}},
                                           SelTypeCase{"0|10", {0, 10}},
                                           // Positions outside the list are dropped, a
                                           // part reads up to its first stray character.
                                           SelTypeCase{"32|-1|3", {3}}, SelTypeCase{"11|31", {11, 31}}, SelTypeCase{"4x|7", {4, 7}},
                                           SelTypeCase{"99999999999999999999|1", {1}},
                                           SelTypeCase{"|", {0, 0}}));

TEST(SelTypeText, IsWrittenWithoutATrailingBar)
{
    EXPECT_EQ(formatSelType({}), "");
    EXPECT_EQ(formatSelType({5}), "5");
    EXPECT_EQ(formatSelType({2, 5, 10}), "2|5|10");
}

class ChecksumDialog : public ::testing::Test {
protected:
    TempDir m_folder;
    CProfileFile m_profile{m_folder.file("global.ini")};
};

TEST_F(ChecksumDialog, ListsTheAlgorithmsInIdentifierOrderTheClassicElevenFirst)
{
    const std::vector<std::string> expected = {"CRC16", "CRC16/CCITT", "CRC32", "MD2", "MD4", "MD5", "SHA1",
                                               "Checksum(8bit)", "Checksum(16bit)", "Checksum(32bit)",
                                               "Checksum(64bit)",
                                               "SHA-224", "SHA-256", "SHA-384", "SHA-512", "SHA3-256", "SHA3-512",
                                               "BLAKE2b-512", "CRC-32C", "CRC-16/ARC", "CRC-16/DNP", "CRC-16/GENIBUS",
                                               "CRC-16/IBM-SDLC", "CRC-16/KERMIT", "CRC-16/MAXIM-DOW",
                                               "CRC-16/MCRF4XX", "CRC-16/MODBUS", "CRC-16/SPI-FUJITSU",
                                               "CRC-16/T10-DIF", "CRC-16/UMTS", "CRC-16/USB", "CRC-16/XMODEM"};
    EXPECT_EQ(ChecksumDialogModel(&m_profile, true).names(), expected);
}

TEST_F(ChecksumDialog, ChoiceComesInListOrderAndIsRemembered)
{
    ChecksumDialogModel dialog(&m_profile, true);
    EXPECT_TRUE(dialog.preselected().empty());
    EXPECT_EQ(dialog.initialScope(), 0);
    // Clicked MD5 first, then CRC32.
    const ChecksumChoice choice = dialog.confirm({5, 2}, 0);
    EXPECT_EQ(choice.ids, (std::vector<int32_t>{2, 5}));
    EXPECT_EQ(choice.names, (std::vector<std::string>{"CRC32", "MD5"}));
    EXPECT_EQ(choice.scope, 0);
    EXPECT_EQ(m_profile.GetString(profile::SEC_DlgChecksum_CFG, "SelType"), "2|5");

    EXPECT_EQ(ChecksumDialogModel(&m_profile, false).preselected(), (std::vector<int>{2, 5}));

    // Choosing none is remembered as none.
    EXPECT_TRUE(dialog.confirm({}, 1).ids.empty());
    EXPECT_EQ(m_profile.GetString(profile::SEC_DlgChecksum_CFG, "SelType"), "");
    EXPECT_TRUE(ChecksumDialogModel(&m_profile, true).preselected().empty());
}

TEST_F(ChecksumDialog, WithoutASelectionTheWholeDocumentIsTaken)
{
    ChecksumDialogModel dialog(&m_profile, false);
    EXPECT_FALSE(dialog.selectionEnabled());
    EXPECT_EQ(dialog.initialScope(), 1);
    EXPECT_EQ(dialog.confirm({0}, 0).scope, 1);
}

}  // namespace

namespace {

// Every algorithm of the list can be chosen at once, more than the old
// thirty; a remembered choice of the new ones preselects them again.
TEST(ChecksumDialogChoice, TakesEveryAlgorithmOfTheListAtOnce)
{
    TempDir dir;
    CProfileFile profile(dir.file("global.ini"));
    std::vector<int> all;
    for (int position = ChecksumCount - 1; position >= 0; --position)
        all.push_back(position);
    const ChecksumChoice choice = ChecksumDialogModel(&profile, false).confirm(all, 1);
    ASSERT_EQ(choice.ids.size(), static_cast<size_t>(ChecksumCount));
    EXPECT_EQ(choice.ids.front(), 0);
    EXPECT_EQ(choice.ids.back(), ChecksumCount - 1);
    EXPECT_EQ(choice.names.back(), "CRC-16/XMODEM");
    std::vector<int> inOrder(all.rbegin(), all.rend());
    EXPECT_EQ(ChecksumDialogModel(&profile, false).preselected(), inOrder);
}

}  // namespace
