// own
#include "disk/ui/copysectorsdialog.h"
#include "disk/devicegeometry.h"
#include "disk/sectorfields.h"
#include "disk/ui/sectorfieldedits.h"
#include "resources/messageids.h"
#include "widgets/dialogwindow.h"
#include "widgets/windowactivation.h"
#include "widgets/controlname.h"

// Qt
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

// standard
#include <algorithm>

// Each list's items are added in m_entries order, so a combo index is also an index into
// m_entries.
CCopySectorsDlg::CCopySectorsDlg(QWidget* parent, std::vector<DriveItem> entries)
    : QDialog(parent, dialogWindowFlags()), m_entries(std::move(entries))
{
    setObjectName(controlName(169));
    setWindowTitle(tr("复制区段"));

    auto* from = new QGroupBox(tr("复制从"), this);
    // driveList reads m_entries, which the initializer list has already filled.
    m_source = driveList(1121);
    m_start = sectorNumberEdit(this, 1002, false);
    // The third argument is true for the fields the dialog fills itself (end and size) and false
    // for those the user types.
    m_end = sectorNumberEdit(this, 1079, true);
    m_count = sectorNumberEdit(this, 1082, false);
    m_size = sectorNumberEdit(this, 1086, true);
    auto* fromForm = new QFormLayout(from);
    fromForm->addRow(tr("驱动器:"), m_source);
    fromForm->addRow(tr("起始扇区:"), m_start);
    fromForm->addRow(tr("结束扇区:"), m_end);
    fromForm->addRow(tr("扇区数:"), m_count);
    fromForm->addRow(tr("大小(字节):"), m_size);

    auto* to = new QGroupBox(tr("复制到"), this);
    m_destination = driveList(1122);
    m_destinationStart = sectorNumberEdit(this, 1123, false);
    auto* toForm = new QFormLayout(to);
    toForm->addRow(tr("驱动器:"), m_destination);
    toForm->addRow(tr("起始扇区:"), m_destinationStart);

    // Each side's geometry is read now for the first entry, and again whenever its selection
    // changes.
    readGeometry(m_source, m_request.sourceGeometry);
    readGeometry(m_destination, m_request.destinationGeometry);
    connect(m_source, &QComboBox::currentIndexChanged, this,
            [this] { readGeometry(m_source, m_request.sourceGeometry); });
    connect(m_destination, &QComboBox::currentIndexChanged, this, [this] {
        readGeometry(m_destination, m_request.destinationGeometry);
    });
    // textEdited fires only on user edits, not on setText, so runEdited writing the end and size
    // fields does not call itself again.
    connect(m_start, &QLineEdit::textEdited, this, &CCopySectorsDlg::runEdited);
    connect(m_count, &QLineEdit::textEdited, this, &CCopySectorsDlg::runEdited);

    auto* groups = new QVBoxLayout;
    groups->addWidget(from);
    groups->addWidget(to);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(groups, 1);
    layout->addLayout(sectorDialogButtons(this, [this] { confirm(); }));
    m_source->setFocus(Qt::OtherFocusReason);
}

QComboBox* CCopySectorsDlg::driveList(int id)
{
    auto* list = new QComboBox(this);
    list->setObjectName(controlName(id));
    for (const DriveItem& entry : m_entries)
        list->addItem(QString::fromStdString(entry.text), entry.itemData);
    // With no entries the list stays empty at index -1; entryOf then gives null, and OK shows
    // ChooseDrive.
    if (list->count() > 0)
        list->setCurrentIndex(0);
    return list;
}

const DriveItem* CCopySectorsDlg::entryOf(const QComboBox* list) const
{
    const int index = list->currentIndex();
    // The bounds check turns the -1 of an empty list, or any index past m_entries, into null.
    return index >= 0 && index < static_cast<int>(m_entries.size()) ? &m_entries[static_cast<size_t>(index)]
                                                                     : nullptr;
}

void CCopySectorsDlg::readGeometry(const QComboBox* list, DiskGeometry& geometry)
{
    // Reset first, so that with no entry the geometry is the default and not the previous drive's.
    geometry = DiskGeometry();
    if (const DriveItem* entry = entryOf(list))
        QueryDiskGeometry(entry->target.name, geometry, entry->isLogical());
}

void CCopySectorsDlg::runEdited()
{
    // A text without a number keeps the previous start, and a negative one is shown as 0: "abc"
    // keeps the value, and "-5" gives 0.
    m_request.start = std::max<int64_t>(0, sectorFieldValue(m_start, m_request.start));
    m_request.count = std::max<int64_t>(0, sectorFieldValue(m_count, m_request.count));
    const SectorRunFields run =
        sectorRunFields(m_request.start, m_request.count, m_request.destinationGeometry.bytesPerSector);
    setSectorField(m_end, run.end);
    setSectorField(m_size, run.bytes);
}

void CCopySectorsDlg::confirm()
{
    const DriveItem* source = entryOf(m_source);
    const DriveItem* destination = entryOf(m_destination);
    if (source == nullptr || destination == nullptr) {
        showDiskMessage(DiskMessage::make(msg::ChooseDrive, 1));
        return;
    }
    // Two entries with equal item data count as the same disk on both sides, even if their texts
    // differ.
    if (source->itemData == destination->itemData) {
        showDiskMessage(DiskMessage::make(msg::SameDisk, 1));
        return;
    }
    // If any of the three typed fields fails this check, the dialog stays open.
    if (!sectorFieldsHoldNumbers({m_start, m_count, m_destinationStart}))
        return;
    CopySectorsRequest request;
    request.source = source->target;
    request.destination = destination->target;
    // The values are read again from the fields here, without the clamp to 0 that runEdited
    // applies; acceptCopyRequest judges them.
    request.start = sectorFieldValue(m_start, m_request.start);
    request.count = sectorFieldValue(m_count, m_request.count);
    request.destinationStart = sectorFieldValue(m_destinationStart, m_request.destinationStart);
    const DiskMessage refusal = acceptCopyRequest(request);
    if (!refusal.empty()) {
        showDiskMessage(refusal);
        return;
    }
    // m_request is replaced only once the request has been accepted.
    m_request = request;
    accept();
}

bool execCopySectorsDialog(QWidget* parent, CopySectorsRequest& request)
{
    CCopySectorsDlg dialog(parent, DriveList::discover().copyListItems());
    const bool confirmed = dialog.exec() == QDialog::Accepted;
    // Activation goes back to the parent whether the dialog was accepted or cancelled.
    giveActivationBack(parent);
    if (confirmed)
        request = dialog.request();
    return confirmed;
}
