// own
#include "app/frame/globalcfg.h"
#include "settings/profilefile.h"
#include "platform/filesystem.h"
#include "tests/support/scriptedmessages.h"
#include "tests/support/tempdir.h"
#include "resources/messageids.h"

// third party
#include <gtest/gtest.h>

// standard
#include <string>
#include <vector>

// The constructor loads the profile at the given path. With the second argument true, the
// destructor writes the settings back, which is why the checks after the inner block see the
// change made inside it.
TEST(GlobalCfg, LoadsWhenBuiltAndSavesWhenDestroyed)
{
    TempDir dir;
    std::string path = dir.write("global.ini", std::string("[SEC_GLOBAL_CFG]\nFontSize=22\n[keep]\nx=1\n"));
    {
        CGlobalCfg cfg(path, true);
        EXPECT_EQ(cfg.settings().fontSize, 22);
        // cfg.settings() and globalSettings() are one object, so a change made through either is
        // seen through the other.
        EXPECT_EQ(&cfg.settings(), &globalSettings());
        EXPECT_EQ(cfg.profile().path(), path);
        cfg.settings().isBigEndian = 1;
        // Nothing reaches the file before the end.
        EXPECT_EQ(CProfileFile(path).GetInt("SEC_GLOBAL_CFG", "IsBigEndian", 9), 9);
    }
    // Read after the scope ends: the changed key, the FontSize that was loaded, and the unrelated
    // [keep] section are all in the file.
    CProfileFile after(path);
    EXPECT_EQ(after.GetInt("SEC_GLOBAL_CFG", "IsBigEndian", 9), 1);
    EXPECT_EQ(after.GetInt("SEC_GLOBAL_CFG", "FontSize", 9), 22);
    EXPECT_EQ(after.GetInt("keep", "x", 9), 1);
}

TEST(GlobalCfg, ReadOnlyUseLeavesTheFileAlone)
{
    TempDir dir;
    std::string path = dir.write("global.ini", std::string("[SEC_GLOBAL_CFG]\nIsOffsetInHex=0\n"));
    {
        // With false the settings still load, but the change to fontSize below is never written,
        // as the byte-for-byte comparison shows.
        CGlobalCfg cfg(path, false);
        EXPECT_EQ(cfg.settings().isOffsetInHex, 0);
        cfg.settings().fontSize = 20;
    }
    std::vector<uint8_t> bytes = TempDir::read(path);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "[SEC_GLOBAL_CFG]\nIsOffsetInHex=0\n");

    // No profile at all: the defaults, and nothing written anywhere.
    CGlobalCfg none("", true);
    EXPECT_EQ(none.settings().isOffsetInHex, 1);
}

TEST(GlobalCfg, DefaultProfileLivesInTheConfigFolder)
{
    EXPECT_EQ(CGlobalCfg::defaultProfilePath(), platform::joinPath(platform::configFolder(), "global.ini"));
}

TEST(GlobalCfg, ShowMessageGoesThroughTheSink)
{
    ScriptedMessages messages({MsgResultYes});
    CGlobalCfg cfg("", false);
    EXPECT_EQ(cfg.ShowMessage(msg::LargeDocumentSave, MessageWarning, MsgYesNo), MsgResultYes);
    // This overload returns 0 and records nothing, so the sink holds only the first message.
    EXPECT_EQ(cfg.ShowMessage("x", 5), 0);
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].title, "Warning");
}
