#pragma once
// The open-drive dialog (166, "打开驱动器"): the tree of logical drives and
// physical disks as DriveList lists them, one row per device with its
// columns: the device path, the model, the size, the partition's name, the
// file system's label and type, and where it is mounted. OK (or a double click on a drive)
// runs DriveList's checks; a refusal is shown and the dialog stays open.
// The tree is control id1124, OK id1, Cancel id2. Measuring the devices
// blocks the interface thread while the dialog fills. UI thread only.

// own
#include "disk/drivelist.h"

// Qt
#include <QDialog>

class QTreeWidget;
class QTreeWidgetItem;

class COpenDriveDlg : public QDialog {
    Q_OBJECT
public:
    enum Column { DeviceColumn, ModelColumn, SizeColumn, PartitionColumn, LabelColumn, FileSystemColumn,
                  MountColumn, ColumnCount };

    COpenDriveDlg(QWidget* parent, DriveList drives);

    // The chosen drive or disk with its geometry; valid once accepted.
    const DriveChoice& choice() const { return m_choice; }

private:
    void fill();
    void confirm();
    void onDoubleClick(QTreeWidgetItem* item);
    // The row of DriveList::items() the item shows, -1 for none.
    static int rowOf(const QTreeWidgetItem* item);

    DriveList m_drives;
    DriveChoice m_choice;
    QTreeWidget* m_tree = nullptr;
};

// Shows the dialog over the machine's drives; true and choice filled on OK.
bool execOpenDriveDialog(QWidget* parent, DriveChoice& choice);
