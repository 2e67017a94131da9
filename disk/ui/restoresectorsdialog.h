#pragma once
// The restore-sectors dialog (168, "还原区段"): an image file and the sector
// of the disk document it goes to. File id1119 (typed, or chosen with its
// "..." id1008: a typed name is measured as it is typed and again on OK,
// where one that cannot be opened is refused), start id1002; end id1079, count id1082 and size id1086 are
// read-only and follow the file and the start. OK runs
// acceptRestoreRequest(); a refusal is shown and the dialog stays open.
// UI thread only.

// own
#include "disk/restoresectors.h"

// Qt
#include <QDialog>

class QLineEdit;

class CRestoreSectorsDlg : public QDialog {
    Q_OBJECT
public:
    CRestoreSectorsDlg(QWidget* parent, const DiskTarget& device, const DiskGeometry& geometry);

    // The accepted request; valid once accepted.
    const RestoreSectorsRequest& request() const { return m_request; }

private:
    void chooseFile();
    // Measures the file named in the field; false (message shown when
    // report is set) when it cannot be opened.
    bool takeTypedFile(bool report);
    void startEdited();
    void showRun();
    void confirm();

    RestoreSectorsRequest m_request;
    QLineEdit* m_path = nullptr;
    QLineEdit* m_start = nullptr;
    QLineEdit* m_end = nullptr;
    QLineEdit* m_count = nullptr;
    QLineEdit* m_size = nullptr;
};

// Shows the dialog; true and request filled when the user confirmed it.
bool execRestoreSectorsDialog(QWidget* parent, const DiskTarget& device, const DiskGeometry& geometry,
                              RestoreSectorsRequest& request);
