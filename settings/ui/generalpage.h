#pragma once
// CGeneralPage: the settings dialog's general page (resource 159): backups,
// the prompt before a backup, the desktop context-menu entry, the hidden
// tab double-click option, and the interface's language (read at start-up). Its rules are GeneralPageForm's; apply() writes
// the global settings and has the context-menu registration follow them.
// UI thread only.

// own
#include "settings/generalpageform.h"
#include "widgets/dialogpage.h"

// standard
#include <functional>

class QCheckBox;
class QComboBox;
class QLayout;

class CGeneralPage : public CDialogPage {
    Q_OBJECT
public:
    explicit CGeneralPage(std::function<void(int)> registerShellMenu, QWidget* parent = nullptr);

    void create() override;
    bool apply() override;
    QString title() const override;

private:
    QLayout* createLanguageRow();

    QCheckBox* m_generateBackup = nullptr;     // 1116
    QCheckBox* m_promptForBackup = nullptr;    // 1034
    QCheckBox* m_showInContextMenu = nullptr;  // 1135
    QCheckBox* m_tabDbClickCloseWin = nullptr; // 1134, hidden
    QCheckBox* m_reopenBookmarks = nullptr;    // 1291
    QComboBox* m_language = nullptr;           // 1290
    std::function<void(int)> m_registerShellMenu;
};
