// The export dialog's rules and remembered values, and what Copy as C / Java
// source reads of them.

// own
#include "export/exportdialogmodel.h"
#include "tests/support/languageguard.h"
#include "resources/uilanguage.h"
#include "settings/profilefile.h"
#include "settings/profilesections.h"
#include "tests/support/tempdir.h"

// third party
#include <gtest/gtest.h>

// standard
#include <cstdint>
#include <string>
#include <vector>

namespace {

// Members are built in declaration order, so the temporary folder exists before the profile file,
// and the profile exists before the model that holds a pointer to it.
class ExportDialog : public ::testing::Test {
protected:
    TempDir m_folder;
    CProfileFile m_profile{m_folder.file("global.ini")};
    ExportDialogModel m_model{&m_profile};
};

// `page` and `lineText`/`group` are the page and the fields as typed; `bytesPerLine` and `unit`
// are what the model should derive from them.
struct LineCase {
    int page;
    std::string lineText;
    int group;
    int32_t bytesPerLine;
    int32_t unit;
};

class ExportLineRule : public ExportDialog, public ::testing::WithParamInterface<LineCase> {};

TEST_P(ExportLineRule, BytesPerLineFollowThePageRules)
{
    const LineCase& c = GetParam();
    ExportPageFields fields;
    fields.lineText = c.lineText;
    fields.group = c.group;
    // applyPage both returns the options and stores the page's values in the profile, which
    // pageFields reads back below.
    const ExportOptions options = m_model.applyPage(c.page, fields);
    EXPECT_EQ(options.bytesPerLine, c.bytesPerLine);
    EXPECT_EQ(options.unit, c.unit);
    EXPECT_EQ(options.kind, c.page);
    // What is stored is the rounded value, read back as the field's text.
    EXPECT_EQ(m_model.pageFields(c.page).lineText, std::to_string(c.bytesPerLine));
}

// The unit is 1 shifted left by the group index: 0 gives 1, 2 gives 4, 3 gives 8 and 4 gives 16.
// The line length is capped at 255 and rounded down to a whole number of units: "300" with unit 4
// gives 252, and "255" with unit 8 gives 248. A length below one unit is raised to one unit: "8"
// with unit 16 gives 16. "24 bytes" is read from its leading number. Zero, negative and
// non-numeric text fall back to 16.
INSTANTIATE_TEST_SUITE_P(Rules, ExportLineRule, ::testing::Values(
    LineCase{ExportPageText, "300", 2, 252, 4},
    LineCase{ExportPageText, "0", 0, 16, 1},
    LineCase{ExportPageText, "-5", 0, 16, 1},
    LineCase{ExportPageText, "abc", 0, 16, 1},
    LineCase{ExportPageText, "8", 4, 16, 16},
    LineCase{ExportPageText, "24 bytes", 3, 24, 8},
    LineCase{ExportPageText, "99999999999999999999", 0, 255, 1},
    LineCase{ExportPageC, "10", 2, 8, 4},
    LineCase{ExportPageJava, "255", 3, 248, 8},
    LineCase{ExportPageC, "3", 3, 8, 8}));

// With an empty profile every page shows 16 bytes per line, the first group and order, and the
// name "DataArray".
TEST_F(ExportDialog, NothingStoredGivesTheDefaults)
{
    EXPECT_EQ(m_model.startPage(), 0);
    EXPECT_EQ(m_model.storedPath(), "");
    for (int page : {ExportPageText, ExportPageC, ExportPageJava}) {
        const ExportPageFields fields = m_model.pageFields(page);
        EXPECT_EQ(fields.lineText, "16");
        EXPECT_EQ(fields.group, 0);
        EXPECT_EQ(fields.order, 0);
        EXPECT_EQ(fields.name, "DataArray");
    }
}

TEST_F(ExportDialog, EachPageKeepsItsOwnValues)
{
    // The three pages are applied in turn to show that later writes do not overwrite the earlier
    // pages' values.
    m_model.applyPage(ExportPageC, {"32", 2, 1, "Table"});
    m_model.applyPage(ExportPageJava, {"8", 1, 0, "bytes"});
    m_model.applyPage(ExportPageText, {"64", 3, 1, "ignored"});

    const ExportPageFields c = m_model.pageFields(ExportPageC);
    EXPECT_EQ(c.lineText, "32");
    EXPECT_EQ(c.group, 2);
    EXPECT_EQ(c.order, 1);
    EXPECT_EQ(c.name, "Table");
    const ExportPageFields java = m_model.pageFields(ExportPageJava);
    EXPECT_EQ(java.lineText, "8");
    EXPECT_EQ(java.group, 1);
    EXPECT_EQ(java.order, 0);
    EXPECT_EQ(java.name, "bytes");
    EXPECT_EQ(m_model.pageFields(ExportPageText).group, 3);
    // The text page has no order or name to store.
    EXPECT_EQ(m_profile.GetString(profile::SEC_EXPORTTEXT_CFG, "Name"), "");
    // The default of -7 can only come back if no "Order" key was written for the text page.
    EXPECT_EQ(m_profile.GetInt(profile::SEC_EXPORTTEXT_CFG, "Order", -7), -7);
}

TEST_F(ExportDialog, AnEmptyNameIsExportedAndStoredEmptyButShownAsDataArray)
{
    // The name is used and stored empty; only pageFields puts "DataArray" in its place for
    // display.
    const ExportOptions options = m_model.applyPage(ExportPageC, {"16", 0, 0, ""});
    EXPECT_EQ(options.name, "");
    EXPECT_EQ(m_profile.GetString(profile::SEC_EXPORTC_CFG, "Name"), "");
    EXPECT_EQ(m_model.pageFields(ExportPageC).name, "DataArray");
}

// "数" takes three bytes in UTF-8, so a cut at 127 bytes keeps 42 whole characters, 126 bytes,
// rather than splitting the 43rd.
TEST_F(ExportDialog, ALongNameIsCutTo127BytesOnACharacterBorder)
{
    const std::string ascii(200, 'n');
    EXPECT_EQ(m_model.applyPage(ExportPageC, {"16", 0, 0, ascii}).name, std::string(127, 'n'));
    // 42 three-byte characters are 126 bytes; a 43rd would pass 127.
    std::string wide;
    for (int i = 0; i < 50; ++i)
        wide += "数";
    const std::string cut = m_model.applyPage(ExportPageJava, {"16", 0, 0, wide}).name;
    EXPECT_EQ(cut, wide.substr(0, 126));
    EXPECT_EQ(m_profile.GetString(profile::SEC_EXPORTJ_CFG, "Name"), cut);
}

TEST_F(ExportDialog, OkNeedsAPathAndStoresNothingWithoutOne)
{
    ExportOptions options;
    // A path of only blanks and a tab counts as empty. The -1 defaults show that neither the
    // chosen page nor the page's fields were written.
    EXPECT_FALSE(m_model.confirm(ExportPageC, "  \t ", true, {"8", 1, 1, "x"}, options));
    EXPECT_EQ(m_profile.GetInt(profile::SEC_DLGEXPORT_CFG, "SelPage", -1), -1);
    EXPECT_EQ(m_profile.GetInt(profile::SEC_EXPORTC_CFG, "Line", -1), -1);
}

TEST_F(ExportDialog, OkExportsToTheTrimmedPathAndStoresItAsTyped)
{
    ExportOptions options;
    // The Java page with group 1 gives unit 2. The false passed for selection-only becomes 0, and
    // true becomes 1 further down.
    ASSERT_TRUE(m_model.confirm(ExportPageJava, "  /tmp/out.java ", false, {"20", 1, 1, "Data"}, options));
    EXPECT_EQ(options.path, "/tmp/out.java");
    EXPECT_EQ(options.selectionOnly, 0);
    EXPECT_EQ(options.kind, ExportJavaSource);
    EXPECT_EQ(options.unit, 2);
    EXPECT_EQ(options.bytesPerLine, 20);
    EXPECT_EQ(options.byteOrder, 1);
    EXPECT_EQ(options.name, "Data");
    // Written as typed; the configuration store gives values back without
    // the blanks around them.
    const std::vector<uint8_t> ini = TempDir::read(m_folder.file("global.ini"));
    // The raw file text is searched because storedPath() reads the value back trimmed and so
    // cannot show the blanks that were stored.
    EXPECT_NE(std::string(ini.begin(), ini.end()).find("=  /tmp/out.java "), std::string::npos);
    EXPECT_EQ(m_model.storedPath(), "/tmp/out.java");
    EXPECT_EQ(m_model.startPage(), ExportPageJava);

    ASSERT_TRUE(m_model.confirm(ExportPageText, "out.txt", true, {"16", 0, 0, ""}, options));
    EXPECT_EQ(options.selectionOnly, 1);
    EXPECT_EQ(m_model.startPage(), ExportPageText);
}

TEST_F(ExportDialog, StoredValuesOutsideTheListsFallBackToTheFirstItem)
{
    // These values lie outside their lists: there are three pages (0 to 2), five text groups, four
    // C groups and two orders, so each falls back to index 0. The valid SelPage 2 afterwards is
    // kept.
    m_profile.SetInt(profile::SEC_DLGEXPORT_CFG, "SelPage", 3);
    m_profile.SetInt(profile::SEC_EXPORTTEXT_CFG, "Group", 5);
    m_profile.SetInt(profile::SEC_EXPORTC_CFG, "Group", 4);
    m_profile.SetInt(profile::SEC_EXPORTC_CFG, "Order", -1);
    EXPECT_EQ(m_model.startPage(), 0);
    EXPECT_EQ(m_model.pageFields(ExportPageText).group, 0);
    EXPECT_EQ(m_model.pageFields(ExportPageC).group, 0);
    EXPECT_EQ(m_model.pageFields(ExportPageC).order, 0);
    m_profile.SetInt(profile::SEC_DLGEXPORT_CFG, "SelPage", 2);
    EXPECT_EQ(m_model.startPage(), 2);
}

// Copy as C / Java source reads exactly what the page stored.
TEST_F(ExportDialog, TheClipboardReadsWhatThePagesStored)
{
    // Clipboard options take the stored page values but always export the selection (selectionOnly
    // 1) with no path. The Java page's empty name comes back as "DataArray", and its group 3 comes
    // back as unit 8.
    m_model.applyPage(ExportPageC, {"10", 1, 1, "Table"});
    m_model.applyPage(ExportPageJava, {"64", 3, 0, ""});

    const ExportOptions c = m_model.clipboardOptions(ExportCSource);
    EXPECT_EQ(c.kind, ExportCSource);
    EXPECT_EQ(c.unit, 2);
    EXPECT_EQ(c.bytesPerLine, 10);
    EXPECT_EQ(c.byteOrder, 1);
    EXPECT_EQ(c.name, "Table");
    EXPECT_EQ(c.selectionOnly, 1);
    EXPECT_EQ(c.path, "");

    const ExportOptions java = m_model.clipboardOptions(ExportJavaSource);
    EXPECT_EQ(java.kind, ExportJavaSource);
    EXPECT_EQ(java.unit, 8);
    EXPECT_EQ(java.bytesPerLine, 64);
    EXPECT_EQ(java.name, "DataArray");
}

}  // namespace

// The lists speak the interface's language; only the chosen index is stored,
// so a profile reads the same in either language.
TEST(ExportDialogLists, FollowTheInterfaceLanguage)
{
    // The list texts are built from the current interface language each time they are asked for,
    // so switching with setUiLanguage changes the next result. The text page has a fifth group, 16
    // bytes, which the C page lacks.
    LanguageGuard chinese(UiLanguage::Chinese);
    using Items = std::vector<std::string>;
    EXPECT_EQ(ExportDialogModel::groupItems(ExportPageC), (Items{"8位", "16位", "32位", "64位"}));
    EXPECT_EQ(ExportDialogModel::orderItems(), (Items{"小字节序", "大字节序"}));
    setUiLanguage(UiLanguage::English);
    EXPECT_EQ(ExportDialogModel::groupItems(ExportPageC), (Items{"8-bit", "16-bit", "32-bit", "64-bit"}));
    EXPECT_EQ(ExportDialogModel::orderItems(), (Items{"Little endian", "Big endian"}));
    EXPECT_EQ(ExportDialogModel::groupItems(ExportPageText),
              (Items{"1(byte)", "2(short)", "4(long)", "8(quad)", "16 bytes"}));
}
