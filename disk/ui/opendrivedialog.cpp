// own
#include "disk/ui/opendrivedialog.h"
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


constexpr int kRowRole = Qt::UserRole;
constexpr int kItemDataRole = Qt::UserRole + 1;

}  // namespace

COpenDriveDlg::COpenDriveDlg(QWidget* parent, DriveList drives)
    : QDialog(parent, dialogWindowFlags()), m_drives(std::move(drives))
{
    setObjectName(controlName(166));
    setWindowTitle(tr("打开驱动器"));

    m_tree = new QTreeWidget(this);
    m_tree->setObjectName(controlName(1124));
    m_tree->setHeaderHidden(true);
    m_tree->setColumnCount(1);
    // A double click on a root only folds it; one on a drive confirms.
    m_tree->setExpandsOnDoubleClick(true);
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

    fill();
    const DialogUnits units(font());
    resize(units.size(260, 150).expandedTo(sizeHint()));
    m_tree->setFocus(Qt::OtherFocusReason);
}

void COpenDriveDlg::fill()
{
    const std::vector<DriveItem>& items = m_drives.items();
    QTreeWidgetItem* root = nullptr;
    for (size_t row = 0; row < items.size(); ++row) {
        const DriveItem& drive = items[row];
        auto* item = drive.isRoot() ? new QTreeWidgetItem(m_tree) : new QTreeWidgetItem(root);
        item->setText(0, QString::fromStdString(drive.text));
        item->setData(0, kRowRole, static_cast<int>(row));
        item->setData(0, kItemDataRole, drive.itemData);
        if (drive.isRoot())
            root = item;
    }
    m_tree->expandAll();
}

int COpenDriveDlg::rowOf(const QTreeWidgetItem* item)
{
    return item != nullptr ? item->data(0, kRowRole).toInt() : -1;
}

void COpenDriveDlg::confirm()
{
    const QList<QTreeWidgetItem*> selected = m_tree->selectedItems();
    DriveChoice choice = m_drives.confirm(selected.isEmpty() ? -1 : rowOf(selected.front()));
    if (!choice.accepted()) {
        showDiskMessage(choice.refusal);
        return;
    }
    m_choice = std::move(choice);
    accept();
}

void COpenDriveDlg::onDoubleClick(QTreeWidgetItem* item)
{
    const int row = rowOf(item);
    if (row < 0 || m_drives.items()[static_cast<size_t>(row)].isRoot())
        return;
    m_tree->setCurrentItem(item);
    confirm();
}

bool execOpenDriveDialog(QWidget* parent, DriveChoice& choice)
{
    COpenDriveDlg dialog(parent, DriveList::discover());
    const bool confirmed = dialog.exec() == QDialog::Accepted;
    giveActivationBack(parent);
    if (confirmed)
        choice = dialog.choice();
    return confirmed;
}
