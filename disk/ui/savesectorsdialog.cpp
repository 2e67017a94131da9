// own
#include "disk/ui/savesectorsdialog.h"
#include "disk/sectorfields.h"
#include "disk/ui/sectorfieldedits.h"
#include "widgets/dialogwindow.h"
#include "widgets/filechooser.h"
#include "widgets/windowactivation.h"
#include "widgets/controlname.h"

// Qt
#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

// Fills the request as the whole disk and shows its count and size before any signal is connected,
// so the dialog opens with the full range already in the fields.
CSaveSectorsDlg::CSaveSectorsDlg(QWidget* parent, const DiskTarget& device, const DiskGeometry& geometry)
    : QDialog(parent, dialogWindowFlags())
{
    setObjectName(controlName(167));
    setWindowTitle(tr("保存区段"));
    m_request.device = device;
    m_request.geometry = geometry;
    m_request.start = 0;
    // The end is inclusive: with totalSectors 2048 the range opens as 0..2047.
    m_request.end = geometry.totalSectors - 1;

    m_start = sectorNumberEdit(this, 1002, false);
    m_end = sectorNumberEdit(this, 1079, false);
    // Count and size are read-only and are written only through showCount.
    m_count = sectorNumberEdit(this, 1082, true);
    m_size = sectorNumberEdit(this, 1086, true);
    m_wholeDisk = new QCheckBox(tr("整个磁盘"), this);
    m_wholeDisk->setObjectName(controlName(1120));
    m_path = new QLineEdit(this);
    m_path->setObjectName(controlName(1119));
    auto* browse = new QPushButton(QStringLiteral("..."), this);
    browse->setObjectName(controlName(1008));
    // A narrow button beside a path that gets the width.
    browse->setFixedWidth(browse->sizeHint().height() * 2);
    // Both widths come from the button's hint height, so they follow the font: a hint height of 24
    // gives a 48-pixel button and a path at least 240 pixels wide.
    m_path->setMinimumWidth(browse->sizeHint().height() * 10);
    setSectorField(m_start, m_request.start);
    setSectorField(m_end, m_request.end);
    showCount();

    // textEdited fires only when the user types, not when setSectorField sets the text, so filling
    // the fields from code does not run rangeEdited again.
    connect(m_start, &QLineEdit::textEdited, this, &CSaveSectorsDlg::rangeEdited);
    connect(m_end, &QLineEdit::textEdited, this, &CSaveSectorsDlg::rangeEdited);
    connect(m_wholeDisk, &QCheckBox::toggled, this, &CSaveSectorsDlg::wholeDiskToggled);
    connect(browse, &QPushButton::clicked, this, &CSaveSectorsDlg::chooseFile);

    auto* file = new QHBoxLayout;
    file->addWidget(m_path, 1);
    file->addWidget(browse);
    auto* form = new QFormLayout;
    form->addRow(tr("起始扇区:"), m_start);
    form->addRow(tr("结束扇区:"), m_end);
    form->addRow(tr("扇区数:"), m_count);
    form->addRow(tr("大小(字节):"), m_size);
    form->addRow(QString(), m_wholeDisk);
    form->addRow(tr("保存到文件:"), file);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(form, 1);
    // OK runs confirm rather than accept, so the dialog closes only after confirm's checks pass.
    layout->addLayout(sectorDialogButtons(this, [this] { confirm(); }));
    m_start->setFocus(Qt::OtherFocusReason);
}

void CSaveSectorsDlg::rangeEdited()
{
    // While whole disk is checked, start and end are disabled and the request already spans the
    // disk, so edits are ignored.
    if (m_wholeDisk->isChecked())
        return;
    // A field that holds no number keeps its previous value, so the count stays on the last
    // readable range while the user types.
    m_request.start = sectorFieldValue(m_start, m_request.start);
    m_request.end = sectorFieldValue(m_end, m_request.end);
    showCount();
}

void CSaveSectorsDlg::wholeDiskToggled(bool whole)
{
    m_start->setEnabled(!whole);
    m_end->setEnabled(!whole);
    // Unchecking only enables the edits again; the range stays at the whole disk until the user
    // changes it.
    if (!whole)
        return;
    m_request.start = 0;
    m_request.end = m_request.geometry.totalSectors - 1;
    setSectorField(m_start, m_request.start);
    setSectorField(m_end, m_request.end);
    showCount();
}

void CSaveSectorsDlg::chooseFile()
{
    // The current path text is where the chooser starts; an empty result means it was cancelled,
    // and the field is left as it was.
    QString path = fileChooser().saveFileName(this, tr("保存区段"), m_path->text(),
                                              QStringLiteral("BIN File(*.bin)"));
    if (path.isEmpty())
        return;
    // The file dialog's default extension: a name typed without one gets ".bin".
    if (!path.section(QLatin1Char('/'), -1).contains(QLatin1Char('.')))
        path += QStringLiteral(".bin");
    m_path->setText(path);
}

void CSaveSectorsDlg::showCount()
{
    // Count and size come from the request, not from the edit text, so they show the last range
    // that was read.
    const int64_t count = saveSectorCount(m_request.start, m_request.end);
    setSectorField(m_count, count);
    setSectorField(m_size, sectorBytes(count, m_request.geometry.bytesPerSector));
}

void CSaveSectorsDlg::confirm()
{
    if (!sectorFieldsHoldNumbers({m_start, m_end}))
        return;
    // Works on a copy, so a refused request leaves m_request and the shown range unchanged.
    SaveSectorsRequest request = m_request;
    request.path = m_path->text().toStdString();
    // Both fields were checked just above; the previous values serve only as sectorFieldValue's
    // fallback.
    request.start = sectorFieldValue(m_start, m_request.start);
    request.end = sectorFieldValue(m_end, m_request.end);
    // A non-empty message is a refusal: it is shown, and the dialog stays open for correction.
    const DiskMessage refusal = acceptSaveRequest(request);
    if (!refusal.empty()) {
        showDiskMessage(refusal);
        return;
    }
    // Stores the request as acceptSaveRequest left it; this is what request() returns after exec.
    m_request = request;
    accept();
}

bool execSaveSectorsDialog(QWidget* parent, const DiskTarget& device, const DiskGeometry& geometry,
                           SaveSectorsRequest& request)
{
    CSaveSectorsDlg dialog(parent, device, geometry);
    const bool confirmed = dialog.exec() == QDialog::Accepted;
    // Activation goes back to the parent once the modal loop ends, whether the user confirmed or
    // cancelled.
    giveActivationBack(parent);
    // On cancel the caller's request is left untouched.
    if (confirmed)
        request = dialog.request();
    return confirmed;
}
