// Where the manual is found: beside the program (the build tree) before the
// install prefix's share/dravik/help, and nowhere else.

// own
#include "desktop/helpmanual.h"
#include "platform/filesystem.h"
#include "tests/support/tempdir.h"

// third party
#include <gtest/gtest.h>

// standard
#include <string>

namespace {

void put(const TempDir& dir, const std::string& relative)
{
    ASSERT_TRUE(platform::makeDirectories(platform::folderOf(dir.file(relative))));
    dir.write(relative, std::string("<html></html>"));
}

}  // namespace

TEST(HelpManual, TheInstalledPrefixIsFoundFromItsBinFolder)
{
    TempDir dir;
    put(dir, "prefix/share/dravik/help/zh/index.html");
    ASSERT_TRUE(platform::makeDirectories(dir.file("prefix/bin")));
    EXPECT_EQ(desktop::findHelpPage(dir.file("prefix/bin"), desktop::kHelpFirstPage),
              dir.file("prefix/share/dravik/help/zh/index.html"));
}

TEST(HelpManual, TheCopyBesideTheProgramComesFirst)
{
    TempDir dir;
    put(dir, "prefix/share/dravik/help/zh/index.html");
    put(dir, "prefix/bin/help/zh/index.html");
    EXPECT_EQ(desktop::findHelpPage(dir.file("prefix/bin"), desktop::kHelpFirstPage),
              dir.file("prefix/bin/help/zh/index.html"));
}

TEST(HelpManual, NoneWhenNeitherHasThePage)
{
    TempDir dir;
    put(dir, "prefix/share/dravik/help/help_en.html");
    EXPECT_EQ(desktop::findHelpPage(dir.file("prefix/bin"), desktop::kHelpFirstPage), "");
}
