// own
#include "disk/ui/opendrivedialog.h"
#include "disk/formatsize.h"
#include "widgets/dialogunits.h"
#include "widgets/dialogwindow.h"
#include "widgets/windowactivation.h"
#include "widgets/controlname.h"

// Qt
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {


// Both roles are stored on column 0. One holds the item's row in DriveList::items(), so a
// selection maps back to its entry despite the nesting; the other holds the entry's item data.
constexpr int kRowRole = Qt::UserRole;
constexpr int kItemDataRole = Qt::UserRole + 1;

}  // namespace

// The drive list is discovered by the caller and moved in; fill() and confirm() both index its
// items().
COpenDriveDlg::COpenDriveDlg(QWidget* parent, DriveList drives)
    : QDialog(parent, dialogWindowFlags()), m_drives(std::move(drives))
{
    setObjectName(controlName(166));
    setWindowTitle(tr("打开驱动器"));

    m_tree = new QTreeWidget(this);
    m_tree->setObjectName(controlName(1124));
    m_tree->setColumnCount(ColumnCount);
    m_tree->setHeaderLabels({tr("设备"), tr("型号"), tr("大小"), tr("分区名"), tr("卷标"), tr("文件系统"),
                             tr("挂载点")});
    m_tree->setRootIsDecorated(true);
    m_tree->setAllColumnsShowFocus(true);
    // A double click on a root only folds it; one on a drive confirms.
    m_tree->setExpandsOnDoubleClick(true);
    // onDoubleClick ignores roots, so on a root the double click only folds or unfolds it.
    connect(m_tree, &QTreeWidget::itemDoubleClicked, this, &COpenDriveDlg::onDoubleClick);

    auto* ok = new QPushButton(tr("确定"), this);
    ok->setObjectName(controlName(1));
    ok->setDefault(true);
    auto* cancel = new QPushButton(tr("取消"), this);
    cancel->setObjectName(controlName(2));
    connect(ok, &QPushButton::clicked, this, &COpenDriveDlg::confirm);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* side = new QVBoxLayout;
    side->addWidget(ok);
    side->addWidget(cancel);
    side->addStretch(1);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(m_tree, 1);
    layout->addLayout(side);

    // The tree is filled before sizing, so sizeHint includes the resized columns.
    fill();
    const DialogUnits units(font());
    // Wide enough for the columns of a typical machine's devices.
    resize(units.size(420, 180).expandedTo(sizeHint()));
    m_tree->setFocus(Qt::OtherFocusReason);
}

void COpenDriveDlg::fill()
{
    const std::vector<DriveItem>& items = m_drives.items();
    QTreeWidgetItem* root = nullptr;
    for (size_t row = 0; row < items.size(); ++row) {
        const DriveItem& drive = items[row];
        // Roots go at the top level, and each drive goes under the last root seen before it, so
        // this relies on DriveList listing each root before its drives.
        auto* item = drive.isRoot() ? new QTreeWidgetItem(m_tree) : new QTreeWidgetItem(root);
        if (drive.isRoot()) {
            item->setText(DeviceColumn, QString::fromStdString(drive.text));
            // A root shows only its text, so it spans all the columns.
            item->setFirstColumnSpanned(true);
        } else {
            item->setText(DeviceColumn, QString::fromStdString(drive.devicePath));
            item->setText(ModelColumn, QString::fromStdString(drive.model));
            item->setText(SizeColumn, QString::fromStdString(FormatSize(drive.sizeBytes, true)));
            item->setTextAlignment(SizeColumn, Qt::AlignRight | Qt::AlignVCenter);
            item->setText(PartitionColumn, QString::fromStdString(drive.partitionName));
            item->setText(LabelColumn, QString::fromStdString(drive.label));
            item->setText(FileSystemColumn, QString::fromStdString(drive.fileSystem));
            item->setText(MountColumn, QString::fromStdString(drive.mountPoint));
            // The device column shows only the path, so the entry's full text goes in the tooltip.
            item->setToolTip(DeviceColumn, QString::fromStdString(drive.text));
        }
        item->setData(0, kRowRole, static_cast<int>(row));
        item->setData(0, kItemDataRole, drive.itemData);
        if (drive.isRoot())
            root = item;
    }
    // The tree is expanded before the columns are sized, so the texts of the nested drives count
    // toward the widths.
    m_tree->expandAll();
    for (int column = 0; column < ColumnCount; ++column)
        m_tree->resizeColumnToContents(column);
}

int COpenDriveDlg::rowOf(const QTreeWidgetItem* item)
{
    // A null item gives -1.
    return item != nullptr ? item->data(0, kRowRole).toInt() : -1;
}

void COpenDriveDlg::confirm()
{
    const QList<QTreeWidgetItem*> selected = m_tree->selectedItems();
    // With nothing selected, -1 goes to DriveList::confirm, which decides on every row, including
    // -1 and roots.
    DriveChoice choice = m_drives.confirm(selected.isEmpty() ? -1 : rowOf(selected.front()));
    if (!choice.accepted()) {
        showDiskMessage(choice.refusal);
        return;
    }
    // The choice is kept only when it is accepted; on a refusal, m_choice keeps its earlier value.
    m_choice = std::move(choice);
    accept();
}

void COpenDriveDlg::onDoubleClick(QTreeWidgetItem* item)
{
    const int row = rowOf(item);
    // Null items and roots return here, so a double click on a root only toggles it.
    if (row < 0 || m_drives.items()[static_cast<size_t>(row)].isRoot())
        return;
    // Making the item current selects it, so confirm() finds it in selectedItems().
    m_tree->setCurrentItem(item);
    confirm();
}

bool execOpenDriveDialog(QWidget* parent, DriveChoice& choice)
{
    // discover() measures the devices before the dialog is built, which blocks the calling thread.
    COpenDriveDlg dialog(parent, DriveList::discover());
    const bool confirmed = dialog.exec() == QDialog::Accepted;
    giveActivationBack(parent);
    if (confirmed)
        choice = dialog.choice();
    return confirmed;
}
