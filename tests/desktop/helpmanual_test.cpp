// Where the manual is found: beside the program (the build tree) before the
// install prefix's share/dravik/help, and nowhere else; the first page of the
// interface language's manual, else of the other language's.

// own
#include "desktop/helpmanual.h"
#include "platform/filesystem.h"
#include "tests/support/languageguard.h"
#include "tests/support/tempdir.h"

// third party
#include <gtest/gtest.h>

// standard
#include <string>
#include <vector>

namespace {

// The program's folder is prefix/bin. One copy of the manual sits in help beside it, and the
// installed one sits under the prefix's share/dravik/help.
const std::string kBeside = "prefix/bin/help/";
const std::string kInstalled = "prefix/share/dravik/help/";

// Makes the page's folders and then writes a minimal page. An ASSERT failure here returns only
// from put, but the test is still marked failed.
void put(const TempDir& dir, const std::string& relative)
{
    ASSERT_TRUE(platform::makeDirectories(platform::folderOf(dir.file(relative))));
    dir.write(relative, std::string("<html></html>"));
}

}  // namespace

TEST(HelpManual, TheInstalledPrefixIsFoundFromItsBinFolder)
{
    TempDir dir;
    put(dir, kInstalled + "zh/index.html");
    // prefix/bin is made empty, so the program's folder exists while no copy sits beside it.
    ASSERT_TRUE(platform::makeDirectories(dir.file("prefix/bin")));
    // findHelpPage takes the program's folder and a page relative to the manual's root, and
    // returns the full path of the copy it finds.
    EXPECT_EQ(desktop::findHelpPage(dir.file("prefix/bin"), "zh/index.html"), dir.file(kInstalled + "zh/index.html"));
}

TEST(HelpManual, TheCopyBesideTheProgramComesFirst)
{
    TempDir dir;
    put(dir, kInstalled + "zh/index.html");
    put(dir, kBeside + "zh/index.html");
    EXPECT_EQ(desktop::findHelpPage(dir.file("prefix/bin"), "zh/index.html"), dir.file(kBeside + "zh/index.html"));
}

// The first page is the index of the language's own folder, zh or en.
TEST(HelpManual, EachLanguageHasItsFirstPage)
{
    EXPECT_EQ(desktop::helpFirstPage(UiLanguage::Chinese), "zh/index.html");
    EXPECT_EQ(desktop::helpFirstPage(UiLanguage::English), "en/index.html");
}

namespace {

// pages are relative to the temporary folder, and so is expected when it is not empty.
struct FirstPageCase {
    const char* name;
    UiLanguage language;
    std::vector<std::string> pages;  // the files there are
    std::string expected;            // "" for none
};

class HelpFirstPage : public ::testing::TestWithParam<FirstPageCase> {};

}  // namespace

TEST_P(HelpFirstPage, IsTheLanguagesElseTheOthers)
{
    const FirstPageCase& c = GetParam();
    TempDir dir;
    ASSERT_TRUE(platform::makeDirectories(dir.file("prefix/bin")));
    for (const std::string& page : c.pages)
        put(dir, page);
    EXPECT_EQ(desktop::findHelpFirstPage(dir.file("prefix/bin"), c.language),
              c.expected.empty() ? "" : dir.file(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Manuals, HelpFirstPage,
    ::testing::Values(
        FirstPageCase{"EnglishOfBoth", UiLanguage::English, {kBeside + "zh/index.html", kBeside + "en/index.html"},
                      kBeside + "en/index.html"},
        FirstPageCase{"ChineseOfBoth", UiLanguage::Chinese, {kBeside + "zh/index.html", kBeside + "en/index.html"},
                      kBeside + "zh/index.html"},
        FirstPageCase{"EnglishInstalled", UiLanguage::English,
                      {kInstalled + "zh/index.html", kInstalled + "en/index.html"}, kInstalled + "en/index.html"},
        // The language counts before the place: an installed English manual
        // beats a Chinese one beside the program.
        FirstPageCase{"LanguageBeforePlace", UiLanguage::English,
                      {kBeside + "zh/index.html", kInstalled + "en/index.html"}, kInstalled + "en/index.html"},
        FirstPageCase{"EnglishMissing", UiLanguage::English, {kBeside + "zh/index.html"}, kBeside + "zh/index.html"},
        FirstPageCase{"ChineseMissing", UiLanguage::Chinese, {kInstalled + "en/index.html"},
                      kInstalled + "en/index.html"},
        // Other pages are no manual's first page.
        FirstPageCase{"NoFirstPage", UiLanguage::English,
                      {kBeside + "zh/edit.html", kInstalled + "en/edit.html", kInstalled + "help_en.html"}, ""},
        FirstPageCase{"NoManual", UiLanguage::Chinese, {}, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// With no guard the interface is Chinese. The one-argument overload follows the language in force
// when it is called, so the same folders give the English page once the guard is made.
TEST(HelpManual, TheFirstPageFollowsTheInterfacesLanguage)
{
    TempDir dir;
    put(dir, kBeside + "zh/index.html");
    put(dir, kBeside + "en/index.html");
    EXPECT_EQ(desktop::findHelpFirstPage(dir.file("prefix/bin")), dir.file(kBeside + "zh/index.html"));
    const LanguageGuard english(UiLanguage::English);
    EXPECT_EQ(desktop::findHelpFirstPage(dir.file("prefix/bin")), dir.file(kBeside + "en/index.html"));
}
