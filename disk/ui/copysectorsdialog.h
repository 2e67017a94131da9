#pragma once
// The copy-sectors dialog (169, "复制区段"): a run of sectors of one drive or
// disk and where it goes on another. Source list id1121 (group "复制从"),
// start id1002, end id1079 (read-only), count id1082, size id1086
// (read-only); destination list id1122 (group "复制到") and its start id1123.
// Both lists hold DriveList's copy entries (physical disks, then logical
// drives), the item data of each entry as its data. OK refuses the same
// entry on both sides (61513) and then runs acceptCopyRequest(); a refusal
// is shown and the dialog stays open. UI thread only; reading a device's
// geometry blocks it briefly.

// own
#include "disk/copysectors.h"
#include "disk/drivelist.h"

// Qt
#include <QDialog>

// standard
#include <vector>

class QComboBox;
class QLineEdit;

class CCopySectorsDlg : public QDialog {
    Q_OBJECT
public:
    CCopySectorsDlg(QWidget* parent, std::vector<DriveItem> entries);

    // The accepted request, geometries read; valid once accepted.
    const CopySectorsRequest& request() const { return m_request; }

private:
    QComboBox* driveList(int id);
    const DriveItem* entryOf(const QComboBox* list) const;
    void readGeometry(const QComboBox* list, DiskGeometry& geometry);
    void runEdited();
    void confirm();

    std::vector<DriveItem> m_entries;
    CopySectorsRequest m_request;
    QComboBox* m_source = nullptr;
    QComboBox* m_destination = nullptr;
    QLineEdit* m_start = nullptr;
    QLineEdit* m_end = nullptr;
    QLineEdit* m_count = nullptr;
    QLineEdit* m_size = nullptr;
    QLineEdit* m_destinationStart = nullptr;
};

// Shows the dialog over the machine's drives; true and request filled when
// the user confirmed it.
bool execCopySectorsDialog(QWidget* parent, CopySectorsRequest& request);
