#pragma once
// CSettingsDialog: the settings dialog (resource 164, "设置"), a page-tree
// dialog with the general and display pages. OK applies both pages, in page
// order, to the global settings in memory (they reach global.ini when the
// program ends); Cancel applies nothing. There is no remembered start page.
// UI thread only.

// own
#include "widgets/pagetreedialog.h"

// standard
#include <functional>

class CSettingsDialog : public CPageTreeDialog {
    Q_OBJECT
public:
    // registerShellMenu is asked on every OK whether the desktop context-menu
    // entry is wanted (1) or not (0); empty: nobody asks.
    CSettingsDialog(QWidget* parent, std::function<void(int)> registerShellMenu);

private:
    void confirm();
};
