#pragma once
// The checksum dialog (155): the algorithms to compute, several at once, and
// whether over the selection or the whole document. The remembered choice
// and the result are ChecksumDialogModel's; this class only shows them. Each
// control is named "id<N>" after its id. UI thread only.

// own
#include "checksum/checksumdialogmodel.h"

// Qt
#include <QDialog>

class QListWidget;
class QRadioButton;

class CChecksumDlg : public QDialog {
    Q_OBJECT
public:
    CChecksumDlg(QWidget* parent, CProfileFile* profile, bool selectionExists);

    // Valid once the dialog was accepted.
    const ChecksumChoice& choice() const { return m_choice; }

private:
    void confirm();

    ChecksumDialogModel m_model;
    ChecksumChoice m_choice;
    QListWidget* m_list = nullptr;
    QRadioButton* m_selection = nullptr;
    QRadioButton* m_wholeDocument = nullptr;
};

// Shows the dialog owned by parent's window; true and choice filled when the
// user confirmed it (with or without algorithms chosen).
bool execChecksumDialog(QWidget* parent, CProfileFile* profile, bool selectionExists, ChecksumChoice& choice);
