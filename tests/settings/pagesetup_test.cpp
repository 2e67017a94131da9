// The remembered page setup: written and read back, and what a damaged
// store gives.

// own
#include "settings/pagesetup.h"
#include "settings/profilefile.h"
#include "settings/profilesections.h"
#include "tests/support/tempdir.h"

// third party
#include <gtest/gtest.h>

// Each field gets a distinct value, so a swapped pair would show. marginRight is 0 and still loads
// back as 0, and hasMargins stays true.
TEST(PageSetup, whatIsSavedIsReadBack)
{
    TempDir dir;
    CProfileFile profile(dir.file("global.ini"));
    PageSetup setup;
    setup.paper = 30;
    setup.paperWidth = 21590;
    setup.paperHeight = 27940;
    setup.landscape = true;
    setup.marginLeft = 1000;
    setup.marginTop = 1250;
    setup.marginRight = 0;
    setup.marginBottom = 2000;
    setup.save(profile);
    const PageSetup back = PageSetup::load(profile);
    EXPECT_EQ(back.paper, 30);
    EXPECT_EQ(back.paperWidth, 21590);
    EXPECT_EQ(back.paperHeight, 27940);
    EXPECT_TRUE(back.landscape);
    EXPECT_EQ(back.marginLeft, 1000);
    EXPECT_EQ(back.marginTop, 1250);
    EXPECT_EQ(back.marginRight, 0);
    EXPECT_EQ(back.marginBottom, 2000);
    EXPECT_TRUE(back.hasMargins());
}

TEST(PageSetup, anEmptyOrDamagedStoreLeavesThePrintersDefaults)
{
    TempDir dir;
    CProfileFile profile(dir.file("global.ini"));
    // With nothing stored, paper is -1, landscape is false and hasMargins is false.
    const PageSetup empty = PageSetup::load(profile);
    EXPECT_EQ(empty.paper, -1);
    EXPECT_FALSE(empty.landscape);
    EXPECT_FALSE(empty.hasMargins());
    // Out-of-range values (an unknown paper number, a negative margin, a margin of 5000000) load
    // back as -1, the unset value, and not as stored.
    profile.SetInt(profile::SEC_PAGESETUP_CFG, "Paper", 123456);
    profile.SetInt(profile::SEC_PAGESETUP_CFG, "MarginLeft", -5);
    profile.SetInt(profile::SEC_PAGESETUP_CFG, "MarginTop", 5000000);
    const PageSetup damaged = PageSetup::load(profile);
    EXPECT_EQ(damaged.paper, -1);
    EXPECT_EQ(damaged.marginLeft, -1);
    EXPECT_EQ(damaged.marginTop, -1);
    EXPECT_FALSE(damaged.hasMargins());
}
