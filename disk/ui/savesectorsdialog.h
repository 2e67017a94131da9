#pragma once
// The save-sectors dialog (167, "保存区段"): the range of the disk document's
// sectors to save and the image file to save them to. Start id1002, end
// id1079, count id1082 and size id1086 (read-only), whole disk id1120, file
// id1119 and its "..." id1008. OK runs acceptSaveRequest(); a refusal is
// shown and the dialog stays open. UI thread only.

// own
#include "disk/savesectors.h"

// Qt
#include <QDialog>

class QCheckBox;
class QLineEdit;

class CSaveSectorsDlg : public QDialog {
    Q_OBJECT
public:
    CSaveSectorsDlg(QWidget* parent, const DiskTarget& device, const DiskGeometry& geometry);

    // The accepted request (range corrected into the disk); valid once accepted.
    const SaveSectorsRequest& request() const { return m_request; }

private:
    void rangeEdited();
    void wholeDiskToggled(bool whole);
    void chooseFile();
    void showCount();
    void confirm();

    SaveSectorsRequest m_request;
    QLineEdit* m_start = nullptr;
    QLineEdit* m_end = nullptr;
    QLineEdit* m_count = nullptr;
    QLineEdit* m_size = nullptr;
    QCheckBox* m_wholeDisk = nullptr;
    QLineEdit* m_path = nullptr;
};

// Shows the dialog; true and request filled when the user confirmed it.
bool execSaveSectorsDialog(QWidget* parent, const DiskTarget& device, const DiskGeometry& geometry,
                           SaveSectorsRequest& request);
