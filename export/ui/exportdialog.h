#pragma once
// The export dialog (132, "输出"): the output file, a page per form of text
// (text dump, C source, Java source) listed in the tree on the left, and
// whether the selection or the whole document is written. "保存设置" stores
// the values of all pages and leaves the dialog open; OK stores the shown
// page's values, the page and the path, and hands back the page's options;
// Cancel stores nothing. Its rules are ExportDialogModel's. UI thread only.

// own
#include "export/exportdialogmodel.h"
#include "widgets/pagetreedialog.h"

class CExportPage;
class QLineEdit;
class QRadioButton;

class CExportDlg : public CPageTreeDialog {
    Q_OBJECT
public:
    // profile may be null: nothing is remembered.
    CExportDlg(QWidget* parent, CProfileFile* profile, bool hasSelection);

    // Valid once the dialog was accepted: path trimmed, selectionOnly set.
    const ExportOptions& options() const { return m_options; }

private:
    void browse();
    void saveSettings();
    void confirm();
    CExportPage* exportPage(int index) const;

    ExportDialogModel m_model;
    ExportOptions m_options;
    QLineEdit* m_path = nullptr;         // 1099
    QRadioButton* m_selection = nullptr; // 1014
    QRadioButton* m_whole = nullptr;     // 1015
};

// Shows the dialog owned by parent's window; true and options filled when the
// user confirmed it.
bool execExportDialog(QWidget* parent, CProfileFile* profile, bool hasSelection, ExportOptions& options);
