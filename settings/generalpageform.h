#pragma once
// GeneralPageForm: the state of the settings dialog's general page (backups,
// the shell context menu, the tab double click), filled from the global
// settings when the page opens and written back when the user confirms.
// The page widget only mirrors these fields; the rules live here so they can
// be checked without a window. Plain record, any thread.

// own
#include "settings/globalsettings.h"

// standard
#include <functional>

struct GeneralPageForm {
    bool generateBackup = false;      // check box 1116
    bool promptForBackup = false;     // check box 1034
    // 1034 can be changed only when backups were on as the page opened;
    // turning 1116 on later does not enable it.
    bool promptEnabled = false;
    bool showInContextMenu = false;   // check box 1135
    bool tabDbClickCloseWin = false;  // check box 1134 (hidden, kept as loaded)
    // List 1290: the interface's language, a LanguageSetting (0 automatic,
    // 1 Chinese, 2 English); a stored value outside the list shows as
    // automatic. Takes effect at the next start.
    int language = 0;
    // Check box 1291: a file opened again shows the bookmarks kept for it.
    bool reopenBookmarks = true;

    // The check boxes as the page opens.
    static GeneralPageForm fromSettings(const GlobalSettings& settings);

    // Writes the boxes into settings, then asks registerShellMenu to follow
    // the context-menu setting; it runs once on every call, changed or not.
    // Never fails.
    void apply(GlobalSettings& settings, const std::function<void(int on)>& registerShellMenu) const;
};
