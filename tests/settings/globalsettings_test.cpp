// own
#include "settings/globalsettings.h"
#include "settings/profilefile.h"
#include "tests/support/tempdir.h"

// third party
#include <gtest/gtest.h>

// standard
#include <string>
#include <vector>

namespace {

// Returns the file's exact bytes as text, line ends included, for comparisons of whole files.
std::string fileText(const std::string& path)
{
    std::vector<uint8_t> bytes = TempDir::read(path);
    return std::string(bytes.begin(), bytes.end());
}

// Every field set away from its default.
GlobalSettings changedSettings()
{
    GlobalSettings s;
    // These three values go through setters rather than fields. The damaged-block case below shows
    // that bytes per line is stored inside the HEXCONFIG block.
    s.setBytesPerGroup(4);
    s.setBytesPerLine(32);
    s.setTextCharset(1);
    // Set directly, so the round trip shows that block bytes no setter touches are saved and
    // loaded too.
    s.hexConfig[35] = 0x5A;   // reserved bytes travel too
    s.showNoPageAtStart = 1;
    s.showInContextMenu = 1;
    s.generateBackup = 0;
    s.promptForBackup = 0;
    s.tabDbClickCloseWin = 1;
    s.highlightModify = 0;
    s.lenAddrOffset = 16;
    s.isBold = 1;
    s.fontSize = 24;
    s.isOffsetInHex = 0;
    s.isBigEndian = 1;
    s.statusBarStruct = "unsigned quad";
    s.isSigned = 0;
    s.language = 2;
    s.reopenBookmarks = 0;
    return s;
}

// There is no separate check of bytesPerLine, bytesPerGroup or textCharset; hexConfig is compared
// whole.
void expectSame(const GlobalSettings& a, const GlobalSettings& b)
{
    EXPECT_EQ(a.hexConfig, b.hexConfig);
    EXPECT_EQ(a.showNoPageAtStart, b.showNoPageAtStart);
    EXPECT_EQ(a.showInContextMenu, b.showInContextMenu);
    EXPECT_EQ(a.generateBackup, b.generateBackup);
    EXPECT_EQ(a.promptForBackup, b.promptForBackup);
    EXPECT_EQ(a.tabDbClickCloseWin, b.tabDbClickCloseWin);
    EXPECT_EQ(a.highlightModify, b.highlightModify);
    EXPECT_EQ(a.lenAddrOffset, b.lenAddrOffset);
    EXPECT_EQ(a.isBold, b.isBold);
    EXPECT_EQ(a.fontSize, b.fontSize);
    EXPECT_EQ(a.isOffsetInHex, b.isOffsetInHex);
    EXPECT_EQ(a.isBigEndian, b.isBigEndian);
    EXPECT_EQ(a.statusBarStruct, b.statusBarStruct);
    EXPECT_EQ(a.isSigned, b.isSigned);
    EXPECT_EQ(a.language, b.language);
    EXPECT_EQ(a.reopenBookmarks, b.reopenBookmarks);
}

}  // namespace

TEST(GlobalSettings, FreshStartHasTheDefaults)
{
    TempDir dir;
    // The path names a file that does not exist yet; loading from it must give the defaults, not
    // fail.
    CProfileFile profile(dir.file("global.ini"));   // no file yet
    GlobalSettings s;
    s.load(profile);
    EXPECT_EQ(s.bytesPerLine(), 16);
    EXPECT_EQ(s.bytesPerGroup(), 1);
    EXPECT_EQ(s.textCharset(), 0);
    EXPECT_EQ(s.isOffsetInHex, 1);
    EXPECT_EQ(s.lenAddrOffset, 8);
    EXPECT_EQ(s.fontSize, 16);
    EXPECT_EQ(s.isBold, 0);
    EXPECT_EQ(s.isBigEndian, 0);
    EXPECT_EQ(s.isSigned, 1);
    EXPECT_EQ(s.statusBarStruct, "int");
    EXPECT_EQ(s.generateBackup, 1);
    EXPECT_EQ(s.promptForBackup, 1);
    EXPECT_EQ(s.showInContextMenu, 0);
    EXPECT_EQ(s.highlightModify, 1);
    EXPECT_EQ(s.showNoPageAtStart, 0);
    EXPECT_EQ(s.tabDbClickCloseWin, 0);
    EXPECT_EQ(s.language, 0);
    EXPECT_EQ(s.reopenBookmarks, 1);
    EXPECT_FALSE(dir.path().empty());
}

TEST(GlobalSettings, SavesEveryKeyInOrderWithTheDefaultBlock)
{
    TempDir dir;
    CProfileFile profile(dir.file("global.ini"));
    ASSERT_TRUE(GlobalSettings().save(profile));
    // The expected text fixes each key's exact spelling and position. The HEXCONFIG value is 6 +
    // 66 + 2 = 74 hex digits, so the block is 37 bytes.
    EXPECT_EQ(fileText(profile.path()),
              "[SEC_GLOBAL_CFG]\n"
              "HEXCONFIG=011000" + std::string(66, '0') + "11\n"
              "IsOffsetInHex=1\n"
              "IsBigEndian=0\n"
              "StatusBarStruct=int\n"
              "IsSigned=1\n"
              "ShowNoPageAtStart=0\n"
              "ShowinContextMenu=0\n"
              "GenerateBackup=1\n"
              "PromptforBackup=1\n"
              "TabDbClickCloseWin=0\n"
              "HightLightModify=1\n"
              "LEN_ADDROFFSET=8\n"
              "IsBold=0\n"
              "FontSize=16\n"
              "Language=0\n"
              "ReopenBookmarks=1\n");
}

TEST(GlobalSettings, EverySettingRoundTripsThroughTheFile)
{
    TempDir dir;
    CProfileFile profile(dir.file("global.ini"));
    GlobalSettings saved = changedSettings();
    // If the save failed, loading would compare the defaults against changed values, so the test
    // stops here.
    ASSERT_TRUE(saved.save(profile));
    GlobalSettings loaded;
    loaded.load(profile);
    expectSame(loaded, saved);
}

TEST(GlobalSettings, EmptyStatusBarStructIsInt)
{
    TempDir dir;
    CProfileFile profile(dir.write("global.ini", std::string("[SEC_GLOBAL_CFG]\nStatusBarStruct=\nIsSigned=0\n")));
    GlobalSettings s;
    // The field is preset away from "int" so the check shows that an empty stored value resets it,
    // rather than leaving the earlier value in place.
    s.statusBarStruct = "double";
    s.load(profile);
    EXPECT_EQ(s.statusBarStruct, "int");
    EXPECT_EQ(s.isSigned, 0);
}

TEST(GlobalSettings, DamagedBlockKeepsDefaultsAndOtherKeysStillLoad)
{
    TempDir dir;
    // Bytes per line 32 but the checksum of the default block.
    std::string block = "012000" + std::string(66, '0') + "11";
    // The block's contents and its checksum disagree, so the whole block is rejected and the
    // defaults stay. FontSize, written after it, still loads.
    CProfileFile profile(dir.write("global.ini", "[SEC_GLOBAL_CFG]\nHEXCONFIG=" + block + "\nFontSize=20\n"));
    GlobalSettings s;
    s.load(profile);
    EXPECT_EQ(s.hexConfig, GlobalSettings::defaultHexConfig());
    EXPECT_EQ(s.fontSize, 20);
}

TEST(GlobalSettings, IntegersKeepTheirLow32BitsAndAreNotRangeChecked)
{
    TempDir dir;
    CProfileFile profile(dir.write("global.ini", std::string("[SEC_GLOBAL_CFG]\nFontSize=4294967298\n"
                                                             "LEN_ADDROFFSET=12\nIsBold=7x\nIsSigned=abc\n")));
    GlobalSettings s;
    s.load(profile);
    // 4294967298 is 2^32 + 2, so keeping the low 32 bits gives 2. "7x" reads as its leading 7,
    // "abc" as 0, and LEN_ADDROFFSET=12 is taken as it is.
    EXPECT_EQ(s.fontSize, 2);
    EXPECT_EQ(s.lenAddrOffset, 12);
    EXPECT_EQ(s.isBold, 7);
    EXPECT_EQ(s.isSigned, 0);
}
