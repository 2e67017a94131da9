#pragma once
// CSettingsDialog: the settings dialog (resource 164, "设置"), a page-tree
// dialog with the general and display pages. OK applies both pages, in page
// order, to the global settings in memory (they reach global.ini when the
// program ends); Cancel applies nothing. There is no remembered start page.
// UI thread only.

// own
#include "frame/ui/pagetreedialog.h"

class CMainFrame;

class CSettingsDialog : public CPageTreeDialog {
    Q_OBJECT
public:
    explicit CSettingsDialog(QWidget* parent);

private:
    void confirm();
};

// The settings command: runs the dialog modally over frame, then, whatever
// the user chose, makes the hex-view font again and has every open view
// re-apply the display settings.
void runSettingsCommand(CMainFrame& frame);
