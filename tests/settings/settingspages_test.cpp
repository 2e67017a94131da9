// The rules of the settings dialog's pages: what the controls show when the
// dialog opens, and what OK writes back into the global settings.

// own
#include "settings/displaypageform.h"
#include "tests/support/languageguard.h"
#include "settings/generalpageform.h"
#include "settings/globalsettings.h"
#include "resources/uilanguage.h"

// third party
#include <gtest/gtest.h>

// standard
#include <vector>

namespace {

// Records every registration the general page asks for.
struct Registrations {
    // The value passed to each registration call, in call order.
    std::vector<int> calls;
    // The lambda captures this, so the Registrations object must outlive every apply given its
    // recorder.
    auto recorder()
    {
        return [this](int on) { calls.push_back(on); };
    }
};

// Default GlobalSettings with only the two backup fields set.
GlobalSettings backups(int generate, int prompt)
{
    GlobalSettings settings;
    settings.generateBackup = generate;
    settings.promptForBackup = prompt;
    return settings;
}

}  // namespace

// --- general page ---------------------------------------------------------

TEST(GeneralPage, PromptBoxIsOffAndLockedWhenBackupsAreOffAtOpening)
{
    // With both stored as 1, the prompt box opens checked and enabled.
    GeneralPageForm on = GeneralPageForm::fromSettings(backups(1, 1));
    EXPECT_TRUE(on.generateBackup);
    EXPECT_TRUE(on.promptForBackup);
    EXPECT_TRUE(on.promptEnabled);

    // A stored prompt of 1 beside backups of 0 (a hand-edited file) still
    // shows the prompt box empty and disabled.
    GeneralPageForm off = GeneralPageForm::fromSettings(backups(0, 1));
    EXPECT_FALSE(off.generateBackup);
    EXPECT_FALSE(off.promptForBackup);
    EXPECT_FALSE(off.promptEnabled);
}

// The prompt box is still checked when apply runs, yet apply stores prompt 0 because backups are
// off.
TEST(GeneralPage, UncheckingBackupsClearsThePromptEvenWhenItsBoxIsChecked)
{
    GlobalSettings settings = backups(1, 1);
    GeneralPageForm form = GeneralPageForm::fromSettings(settings);
    form.generateBackup = false;
    ASSERT_TRUE(form.promptForBackup);
    Registrations registrations;
    form.apply(settings, registrations.recorder());
    EXPECT_EQ(settings.generateBackup, 0);
    EXPECT_EQ(settings.promptForBackup, 0);
}

// The prompt was off and disabled at opening, so turning backups on within the same dialog still
// stores prompt 0.
TEST(GeneralPage, CheckingBackupsAfterOpeningWithoutThemLeavesThePromptOff)
{
    GlobalSettings settings = backups(0, 0);
    GeneralPageForm form = GeneralPageForm::fromSettings(settings);
    form.generateBackup = true;  // the prompt box stays disabled and empty
    Registrations registrations;
    form.apply(settings, registrations.recorder());
    EXPECT_EQ(settings.generateBackup, 1);
    EXPECT_EQ(settings.promptForBackup, 0);
}

TEST(GeneralPage, UncheckingThePromptStopsTheBackupQuestion)
{
    GlobalSettings settings = backups(1, 1);
    GeneralPageForm form = GeneralPageForm::fromSettings(settings);
    form.promptForBackup = false;
    // Tests that don't check registration pass an empty {} as the callback.
    form.apply(settings, {});
    EXPECT_EQ(settings.generateBackup, 1);
    EXPECT_EQ(settings.promptForBackup, 0);
}

// apply calls the callback once each time, with the form's showInContextMenu value, even when
// nothing changed.
TEST(GeneralPage, EveryApplyRegistersTheContextMenuOnceWithTheNewValue)
{
    GlobalSettings settings;
    settings.showInContextMenu = 1;
    Registrations registrations;
    // Nothing changed: the registration still runs, once per OK.
    GeneralPageForm::fromSettings(settings).apply(settings, registrations.recorder());
    GeneralPageForm::fromSettings(settings).apply(settings, registrations.recorder());
    EXPECT_EQ(registrations.calls, (std::vector<int>{1, 1}));

    GeneralPageForm form = GeneralPageForm::fromSettings(settings);
    form.showInContextMenu = false;
    // After the box is cleared, the callback receives 0 and 0 is stored.
    form.apply(settings, registrations.recorder());
    EXPECT_EQ(registrations.calls, (std::vector<int>{1, 1, 0}));
    EXPECT_EQ(settings.showInContextMenu, 0);
}

// A fromSettings/apply round trip must keep tabDbClickCloseWin as stored, for both 0 and 1.
TEST(GeneralPage, HiddenTabOptionKeepsItsStoredValue)
{
    for (int stored : {0, 1}) {
        GlobalSettings settings;
        settings.tabDbClickCloseWin = stored;
        GeneralPageForm::fromSettings(settings).apply(settings, {});
        EXPECT_EQ(settings.tabDbClickCloseWin, stored);
    }
}

// Automatic, Chinese and English round trip unchanged. The values 3 and -1 are shown as
// LanguageAutomatic, and OK then stores LanguageAutomatic over them.
TEST(GeneralPage, LanguageRoundTripsAndAValueOutsideTheListShowsAsAutomatic)
{
    struct Case {
        int stored;
        int shown;
    };
    const Case cases[] = {{LanguageAutomatic, LanguageAutomatic}, {LanguageChinese, LanguageChinese},
                          {LanguageEnglish, LanguageEnglish}, {3, LanguageAutomatic}, {-1, LanguageAutomatic}};
    for (const Case& c : cases) {
        GlobalSettings settings;
        settings.language = c.stored;
        const GeneralPageForm form = GeneralPageForm::fromSettings(settings);
        EXPECT_EQ(form.language, c.shown) << "stored " << c.stored;
        // The form is const here, so apply works on a const form.
        form.apply(settings, {});
        EXPECT_EQ(settings.language, c.shown) << "stored " << c.stored;
    }
    // The chosen item is what OK stores.
    GlobalSettings settings;
    GeneralPageForm form = GeneralPageForm::fromSettings(settings);
    form.language = LanguageEnglish;
    form.apply(settings, {});
    EXPECT_EQ(settings.language, LanguageEnglish);
}

// --- display page ---------------------------------------------------------

struct RoundCase {
    int bytesPerLine;
    int group;
    int expected;
};

class BytesPerLineRounding : public ::testing::TestWithParam<RoundCase> {};

// form.bytesPerLine is a list index, one less than the count (index 15 is "16"). The group index
// is found by searching groupItems for the text of c.group, and the assert stops the case if that
// size is not listed.
TEST_P(BytesPerLineRounding, BecomesAWholeNumberOfGroups)
{
    const RoundCase& c = GetParam();
    GlobalSettings settings;
    DisplayPageForm form = DisplayPageForm::fromSettings(settings);
    form.bytesPerLine = c.bytesPerLine - 1;
    form.group = -1;
    const std::vector<std::string>& groups = DisplayPageForm::groupItems();
    for (std::size_t i = 0; i < groups.size(); ++i)
        if (groups[i] == std::to_string(c.group))
            form.group = static_cast<int>(i);
    ASSERT_NE(form.group, -1);
    form.apply(settings);
    // The count comes out as a whole number of groups, never fewer than one group.
    EXPECT_EQ(settings.bytesPerLine(), c.expected);
    EXPECT_EQ(settings.bytesPerGroup(), c.group);
}

// Traced: 10 with 4 gives 8; 3 with 8 rises to one group, 8; 64 with 16 stays 64; 1 with 16 gives
// 16; 63 with 2 gives 62; 17 with 1 stays 17; 40 with 16 gives 32.
INSTANTIATE_TEST_SUITE_P(DisplayPage, BytesPerLineRounding,
                         ::testing::Values(RoundCase{10, 4, 8}, RoundCase{3, 8, 8}, RoundCase{64, 16, 64},
                                           RoundCase{1, 16, 16}, RoundCase{63, 2, 62}, RoundCase{17, 1, 17},
                                           RoundCase{40, 16, 32}));

TEST(DisplayPage, OpensOnTheItemsOfTheStoredValues)
{
    GlobalSettings settings;
    settings.setBytesPerLine(32);
    settings.setBytesPerGroup(8);
    settings.setTextCharset(1);
    // lenAddrOffset counts hex digits, so 16 selects the second offset item.
    settings.lenAddrOffset = 16;
    settings.isBold = 1;
    settings.fontSize = 22;
    settings.highlightModify = 0;
    DisplayPageForm form = DisplayPageForm::fromSettings(settings);
    // The line-count index is the count minus one; each other index is the position of the stored
    // value's item in its list.
    EXPECT_EQ(form.bytesPerLine, 31);  // "32"
    EXPECT_EQ(form.group, 3);          // "8"
    EXPECT_EQ(form.offsetLength, 1);   // "8字节"
    EXPECT_EQ(form.textSet, 1);        // "Windows ASCII"
    EXPECT_EQ(form.bold, 1);           // "加粗"
    EXPECT_EQ(form.fontSize, 4);       // "22"
    EXPECT_FALSE(form.highlightModify);

    // Default settings open on 16 bytes per line, groups of 1, 8-digit offsets, charset 0, normal
    // weight, font 16 and highlighting on.
    DisplayPageForm defaults = DisplayPageForm::fromSettings(GlobalSettings());
    EXPECT_EQ(defaults.bytesPerLine, 15);  // "16"
    EXPECT_EQ(defaults.group, 0);          // "1"
    EXPECT_EQ(defaults.offsetLength, 0);   // "4字节"
    EXPECT_EQ(defaults.textSet, 0);
    EXPECT_EQ(defaults.bold, 0);
    EXPECT_EQ(defaults.fontSize, 1);       // "16"
    EXPECT_TRUE(defaults.highlightModify);
}

// Item indices map back to stored values: offset item 1 gives 16 digits, and font item 5 gives 24.
TEST(DisplayPage, AppliesTheChosenItems)
{
    GlobalSettings settings;
    DisplayPageForm form = DisplayPageForm::fromSettings(settings);
    form.offsetLength = 1;
    form.textSet = 1;
    form.bold = 1;
    form.fontSize = 5;
    form.highlightModify = false;
    form.apply(settings);
    EXPECT_EQ(settings.lenAddrOffset, 16);  // "8字节": offsets of 8 bytes, 16 digits
    EXPECT_EQ(settings.textCharset(), 1);
    EXPECT_EQ(settings.isBold, 1);
    EXPECT_EQ(settings.fontSize, 24);
    EXPECT_EQ(settings.highlightModify, 0);

    // Offset item 0 stores 8 digits.
    form.offsetLength = 0;
    form.apply(settings);
    EXPECT_EQ(settings.lenAddrOffset, 8);
}

// With nothing changed, the whole hexConfig array equals a fresh one's, including byte 20, which
// no form field sets.
TEST(DisplayPage, UnchangedDefaultsSurviveARoundTrip)
{
    GlobalSettings settings;
    settings.hexConfig[20] = 0x7E;  // reserved bytes stay as they were
    DisplayPageForm::fromSettings(settings).apply(settings);
    GlobalSettings expected;
    expected.hexConfig[20] = 0x7E;
    EXPECT_EQ(settings.hexConfig, expected.hexConfig);
    EXPECT_EQ(settings.lenAddrOffset, expected.lenAddrOffset);
    EXPECT_EQ(settings.isBold, expected.isBold);
    EXPECT_EQ(settings.fontSize, expected.fontSize);
    EXPECT_EQ(settings.highlightModify, expected.highlightModify);
}

// Values no item shows (a hand-edited global.ini) leave their lists without
// a selection, and OK keeps them as they are.
TEST(DisplayPage, StoredValuesOutsideTheListsSelectNothingAndAreKept)
{
    // None of font 15, group 3, 12 digits, bold 2 or charset 7 has an item. A count of 12 is still
    // within the 1–64 list, so it selects index 11.
    GlobalSettings settings;
    settings.fontSize = 15;
    settings.setBytesPerGroup(3);
    settings.setBytesPerLine(12);
    settings.lenAddrOffset = 12;
    settings.isBold = 2;
    settings.setTextCharset(7);
    DisplayPageForm form = DisplayPageForm::fromSettings(settings);
    EXPECT_EQ(form.fontSize, DisplayPageForm::NoItem);
    EXPECT_EQ(form.group, DisplayPageForm::NoItem);
    EXPECT_EQ(form.offsetLength, DisplayPageForm::NoItem);
    EXPECT_EQ(form.bold, DisplayPageForm::NoItem);
    EXPECT_EQ(form.textSet, DisplayPageForm::NoItem);
    EXPECT_EQ(form.bytesPerLine, 11);

    // Applying leaves every stored value as it was.
    form.apply(settings);
    EXPECT_EQ(settings.fontSize, 15);
    EXPECT_EQ(settings.bytesPerGroup(), 3);
    EXPECT_EQ(settings.bytesPerLine(), 12);
    EXPECT_EQ(settings.lenAddrOffset, 12);
    EXPECT_EQ(settings.isBold, 2);
    EXPECT_EQ(settings.textCharset(), 7);
}

// Counts of 0, 65 and 200 select no line item. Choosing group "4" (index 2) still rounds the kept
// count down to whole groups, with 0 raised to one group: 0 gives 4, 65 gives 64, and 200 stays
// 200.
TEST(DisplayPage, BytesPerLineOutsideOneToSixtyFourSelectNothing)
{
    for (int stored : {0, 65, 200}) {
        GlobalSettings settings;
        settings.setBytesPerLine(stored);
        DisplayPageForm form = DisplayPageForm::fromSettings(settings);
        EXPECT_EQ(form.bytesPerLine, DisplayPageForm::NoItem) << stored;
        // Choosing a group still rounds the kept count.
        form.group = 2;  // "4"
        form.apply(settings);
        EXPECT_EQ(settings.bytesPerLine(), stored == 0 ? 4 : 4 * (stored / 4)) << stored;
    }
}

// A stored group of 0 selects no item. Applying line item 9 stores the count 10 unrounded and
// keeps group 0.
TEST(DisplayPage, DamagedGroupOfZeroNeverDividesByZero)
{
    GlobalSettings settings;
    settings.setBytesPerGroup(0);
    DisplayPageForm form = DisplayPageForm::fromSettings(settings);
    EXPECT_EQ(form.group, DisplayPageForm::NoItem);
    form.bytesPerLine = 9;  // "10"
    form.apply(settings);
    EXPECT_EQ(settings.bytesPerLine(), 10);
    EXPECT_EQ(settings.bytesPerGroup(), 0);
}

// The lists with words speak the process's language; what OK stores is the
// item's number, the same in either.
TEST(DisplayPage, WordedListsFollowTheProcessLanguageAndStoreTheSameValues)
{
    // Each pass holds a LanguageGuard for one UI language. The worded items change, but item 1
    // stores 16 digits and bold 1 in both languages, and reading back selects item 1 again.
    for (UiLanguage language : {UiLanguage::Chinese, UiLanguage::English}) {
        LanguageGuard guard(language);
        const bool english = language == UiLanguage::English;
        EXPECT_EQ(DisplayPageForm::offsetLengthItems(),
                  (english ? std::vector<std::string>{"4 bytes", "8 bytes"} : std::vector<std::string>{"4字节", "8字节"}));
        EXPECT_EQ(DisplayPageForm::boldItems(),
                  (english ? std::vector<std::string>{"Normal", "Bold"} : std::vector<std::string>{"正常", "加粗"}));
        GlobalSettings settings;
        DisplayPageForm form = DisplayPageForm::fromSettings(settings);
        form.offsetLength = 1;
        form.bold = 1;
        form.apply(settings);
        EXPECT_EQ(settings.lenAddrOffset, 16);
        EXPECT_EQ(settings.isBold, 1);
        EXPECT_EQ(DisplayPageForm::fromSettings(settings).offsetLength, 1);
    }
}
