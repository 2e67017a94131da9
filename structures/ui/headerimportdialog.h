#pragma once
// The options of a C header import through the compiler: the target whose
// data model lays the definitions out, the packing (the compiler's own, or 1
// to 16 bytes), the include folders and the macro definitions (each list
// separated by ";"). It opens on the remembered choices; OK remembers them
// (SEC_DlgHeaderImport_CFG) and Cancel imports nothing. Controls are named
// "id<N>": 1080 the packing (as in the alignment dialog), 1081 the target,
// 1082 the folders, 1083 the definitions, 1 OK, 2 Cancel. UI thread only.

// own
#include "structures/headerimportoptions.h"

// Qt
#include <QDialog>

class QComboBox;
class QLineEdit;

class HeaderImportDialog : public QDialog {
    Q_OBJECT
public:
    HeaderImportDialog(QWidget* parent, const HeaderImportOptions& options);

    const HeaderImportOptions& options() const { return m_options; }

private:
    void confirm();

    HeaderImportOptions m_options;
    QComboBox* m_targets = nullptr;
    QComboBox* m_packs = nullptr;
    QLineEdit* m_folders = nullptr;
    QLineEdit* m_defines = nullptr;
};

// Shows the dialog over the window in front; false when it is cancelled.
bool askHeaderImportOptions(HeaderImportOptions& options);
