#pragma once
// DisplayPageForm: the state of the settings dialog's display page, as the
// selected item of each drop-down list (-1: no item selected) and the
// highlight check box. fromSettings() selects the items that show the stored
// values; apply() turns the selections back into settings. A stored value
// that matches no item leaves its list without a selection, and apply() then
// keeps that field as it is. Plain record, any thread.

// own
#include "settings/globalsettings.h"

// standard
#include <string>
#include <vector>

struct DisplayPageForm {
    static constexpr int NoItem = -1;

    int bytesPerLine = NoItem;  // list 1081: "1" to "64"
    int group = NoItem;         // list 1085: "1", "2", "4", "8", "16"
    int offsetLength = NoItem;  // list 1088: "4字节", "8字节"
    int textSet = NoItem;       // list 1090: "ASCII", "Windows ASCII"
    int bold = NoItem;          // list 1080: "正常", "加粗"
    int fontSize = NoItem;      // list 1082: "14" to "24" in steps of 2
    bool highlightModify = false;  // check box 1117

    // The items of each list, in order (UTF-8); the words in the process's
    // language (uiLanguage()).
    static const std::vector<std::string>& bytesPerLineItems();
    static const std::vector<std::string>& groupItems();
    static const std::vector<std::string>& offsetLengthItems();
    static const std::vector<std::string>& textSetItems();
    static const std::vector<std::string>& boldItems();
    static const std::vector<std::string>& fontSizeItems();

    static DisplayPageForm fromSettings(const GlobalSettings& settings);
    // Never fails. Bytes per line become a whole multiple of the group
    // (rounded down, at least one group).
    void apply(GlobalSettings& settings) const;

    // bytesPerLine rounded down to a whole number of groups, and one group
    // when that is none. A group outside 1 to 64 leaves the count as it is.
    static int roundToGroup(int bytesPerLine, int group);
};
