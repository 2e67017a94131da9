// own
#include "settings/profilefile.h"
#include "settings/windowplacement.h"
#include "tests/support/tempdir.h"

// third party
#include <gtest/gtest.h>

// standard
#include <string>

// A file with no stored placement reads as maximised, at 0,0,600,400.
TEST(WindowPlacement, FreshFileOpensMaximisedWithTheDefaultRectangle)
{
    TempDir dir;
    WindowPlacement placement = readWindowPlacement(CProfileFile(dir.file("global.ini")));
    EXPECT_TRUE(placement.maximised);
    EXPECT_EQ(placement.rect, (WindowRect{0, 0, 600, 400}));
}

// screen is the rectangle passed to the write; stored holds the edges expected in SEC_WINPOS_CFG.
struct CorrectionCase {
    WindowRect screen;
    WindowRect stored;
};

class PlacementCorrection : public ::testing::TestWithParam<CorrectionCase> {};

// A Normal close reads back as not maximised. Each edge is checked in the file itself, with 99 as
// the default so that a missing key shows.
TEST_P(PlacementCorrection, IsAppliedBeforeWriting)
{
    TempDir dir;
    CProfileFile profile(dir.file("global.ini"));
    writeWindowPlacement(profile, WindowShowState::Normal, GetParam().screen);
    WindowPlacement placement = readWindowPlacement(profile);
    EXPECT_FALSE(placement.maximised);
    EXPECT_EQ(profile.GetInt("SEC_WINPOS_CFG", "left", 99), GetParam().stored.left);
    EXPECT_EQ(profile.GetInt("SEC_WINPOS_CFG", "top", 99), GetParam().stored.top);
    EXPECT_EQ(profile.GetInt("SEC_WINPOS_CFG", "right", 99), GetParam().stored.right);
    EXPECT_EQ(profile.GetInt("SEC_WINPOS_CFG", "bottom", 99), GetParam().stored.bottom);
}

// Traced: a left or top of -8 becomes 0. Left 1024 becomes 0 while top 1023 is kept, which leaves
// a width of 1500, so right becomes 600. A width of 1024 also sets right to 600, while 1023 is
// kept. A rectangle with no area gets right 600 and bottom 400.
INSTANTIATE_TEST_SUITE_P(
    Rectangles, PlacementCorrection,
    ::testing::Values(CorrectionCase{{10, 20, 810, 620}, {10, 20, 810, 620}},       // kept
                      CorrectionCase{{-8, -8, 1000, 700}, {0, 0, 1000, 700}},       // partly off screen
                      CorrectionCase{{1024, 1023, 1500, 1400}, {0, 1023, 600, 1400}},  // width counted from the corrected left
                      CorrectionCase{{0, 0, 1024, 768}, {0, 0, 600, 768}},          // width 1024
                      CorrectionCase{{0, 0, 1023, 1023}, {0, 0, 1023, 1023}},       // widest kept
                      CorrectionCase{{100, 100, 100, 50}, {100, 100, 600, 400}}));  // no area

// A maximised or minimised close stores the maximised flag but not its rectangle, so the edges
// from the earlier Normal close remain.
TEST(WindowPlacement, MaximisedOrMinimisedCloseKeepsTheStoredEdges)
{
    for (WindowShowState state : {WindowShowState::Maximised, WindowShowState::Minimised}) {
        TempDir dir;
        CProfileFile profile(dir.file("global.ini"));
        writeWindowPlacement(profile, WindowShowState::Normal, {30, 40, 530, 440});
        writeWindowPlacement(profile, state, {-4, -4, 1924, 1084});
        WindowPlacement placement = readWindowPlacement(profile);
        EXPECT_TRUE(placement.maximised);
        EXPECT_EQ(placement.rect, (WindowRect{30, 40, 530, 440}));
    }
}

TEST(WindowPlacement, ARectangleWithoutAreaOpensWithASize)
{
    // Corrections can store left 900 with right 600 (width 1100 -> right 600).
    TempDir dir;
    CProfileFile profile(dir.file("global.ini"));
    // Width 1100 is too wide, so 900,10,600,300 is stored. On reading, right becomes left plus
    // 600, which is 1500, and top and bottom are kept.
    writeWindowPlacement(profile, WindowShowState::Normal, {900, 10, 2000, 300});
    WindowPlacement placement = readWindowPlacement(profile);
    EXPECT_EQ(placement.rect, (WindowRect{900, 10, 1500, 300}));
}
