// own
#include "settings/inifile.h"
#include "tests/support/tempdir.h"

// third party
#include <gtest/gtest.h>

// standard
#include <string>

namespace {

// The marker survives only when value() finds nothing, which tells a missing key apart from an
// empty value.
std::string valueOf(const IniFile& ini, const std::string& section, const std::string& key)
{
    std::string out = "<missing>";
    ini.value(section, key, out);
    return out;
}

}  // namespace

TEST(IniFile, NamesMatchWithoutRegardToCase)
{
    // The blanks around a value are dropped on reading: "FontSize = 18 " gives "18".
    IniFile ini("[Sec_Global_Cfg]\nFontSize = 18 \n[other]\nfontsize=3\n");
    EXPECT_EQ(valueOf(ini, "SEC_GLOBAL_CFG", "FONTSIZE"), "18");
    EXPECT_EQ(valueOf(ini, "sec_global_cfg", "fontsize"), "18");
    EXPECT_EQ(valueOf(ini, "OTHER", "FontSize"), "3");
    EXPECT_EQ(valueOf(ini, "missing", "FontSize"), "<missing>");
    EXPECT_EQ(valueOf(ini, "other", "missing"), "<missing>");

    // Writing through another spelling changes the stored key, not a copy.
    ASSERT_TRUE(ini.setValue("sec_global_CFG", "FONTSIZE", "20"));
    // The stored spelling of the section and the key, and the text before '=' with its blank, stay
    // as they were; only the value after '=' is replaced.
    EXPECT_EQ(ini.text(), "[Sec_Global_Cfg]\nFontSize =20\n[other]\nfontsize=3\n");
}

TEST(IniFile, KeepsEverythingItDoesNotChange)
{
    const std::string original =
        "; written by hand\r\n"
        "[A]\r\n"
        "x=1\r\n"
        "garbage line without equals\r\n"
        "\r\n"
        "[B]\r\n"
        "y=2\r\n";
    // Text given to the constructor comes back unchanged: the comment, CR LF ends, the blank line
    // and the line without '=' are all kept.
    IniFile ini(original);
    EXPECT_EQ(ini.text(), original);

    ASSERT_TRUE(ini.setValue("A", "z", "3"));    // new key: after the section's last non-blank line
    ASSERT_TRUE(ini.setValue("B", "y", "22"));   // existing key: its line only
    ASSERT_TRUE(ini.setValue("C", "w", "4"));    // new section: at the end
    // Added lines take the file's CR LF ending.
    EXPECT_EQ(ini.text(),
              "; written by hand\r\n"
              "[A]\r\n"
              "x=1\r\n"
              "garbage line without equals\r\n"
              "z=3\r\n"
              "\r\n"
              "[B]\r\n"
              "y=22\r\n"
              "[C]\r\n"
              "w=4\r\n");
}

TEST(IniFile, FirstOfDuplicatesWinsAndLastLineWithoutNewlineIsKept)
{
    // "[S]" matches "s" too, yet the lookup returns the first "k" of the first matching section,
    // and a new key goes there, before "[S]".
    IniFile ini("[s]\nk=first\nk=second\n[S]\nk=third\nlast=1");
    EXPECT_EQ(valueOf(ini, "s", "k"), "first");
    ASSERT_TRUE(ini.setValue("s", "new", "2"));
    EXPECT_EQ(ini.text(), "[s]\nk=first\nk=second\nnew=2\n[S]\nk=third\nlast=1");
    ASSERT_TRUE(ini.setValue("t", "a", "b"));
    // The last line had no newline. Adding a section first ends that line, then appends "[t]".
    EXPECT_EQ(ini.text(), "[s]\nk=first\nk=second\nnew=2\n[S]\nk=third\nlast=1\n[t]\na=b\n");
}

TEST(IniFile, ValuesKeepInnerBlanksEqualsSignsAndUtf8)
{
    IniFile ini;
    ASSERT_TRUE(ini.setValue("s", "path", "C:=a b=c"));
    ASSERT_TRUE(ini.setValue("s", "text", "中文 值"));
    ASSERT_TRUE(ini.setValue("s", "empty", ""));
    EXPECT_EQ(valueOf(ini, "s", "path"), "C:=a b=c");
    EXPECT_EQ(valueOf(ini, "s", "text"), "中文 值");
    EXPECT_EQ(valueOf(ini, "s", "empty"), "");
}

TEST(IniFile, RefusesLineBreaksThatWouldBreakTheFile)
{
    IniFile ini("[s]\nk=v\n");
    // Each refused write returns false and leaves the text as it was: a line break in the value or
    // the section, an empty key, or a key containing '='.
    EXPECT_FALSE(ini.setValue("s", "k", "two\nlines"));
    EXPECT_FALSE(ini.setValue("s", "k", "cr\r"));
    EXPECT_FALSE(ini.setValue("s\n[x]", "k", "v"));
    EXPECT_FALSE(ini.setValue("s", "", "v"));
    EXPECT_FALSE(ini.setValue("s", "a=b", "v"));
    EXPECT_EQ(ini.text(), "[s]\nk=v\n");
}

TEST(IniFile, CommentsAreNotKeys)
{
    IniFile ini("[s]\n;k=commented\nk=real\n");
    // A line starting with ';' is a comment even when it holds '=', so ";k" is never a key.
    EXPECT_EQ(valueOf(ini, "s", ";k"), "<missing>");
    EXPECT_EQ(valueOf(ini, "s", "k"), "real");
}

TEST(IniFile, LoadAndSaveReplaceTheFileWhole)
{
    TempDir dir;
    IniFile ini;
    // Loading a missing file returns false and leaves the target empty.
    EXPECT_FALSE(IniFile::load(dir.file("missing.ini"), ini));
    EXPECT_EQ(ini.text(), "");

    std::string path = dir.file("sub/folder/global.ini");   // folders are created
    ASSERT_TRUE(ini.setValue("s", "k", "v"));
    ASSERT_TRUE(ini.save(path));
    IniFile again;
    ASSERT_TRUE(IniFile::load(path, again));
    EXPECT_EQ(again.text(), "[s]\nk=v\n");
}
