// own
#include "disk/ui/restoresectorsdialog.h"
#include "disk/sectorfields.h"
#include "disk/ui/sectorfieldedits.h"
#include "widgets/dialogwindow.h"
#include "widgets/filechooser.h"
#include "widgets/windowactivation.h"
#include "widgets/controlname.h"

// Qt
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

// standard
#include <algorithm>

CRestoreSectorsDlg::CRestoreSectorsDlg(QWidget* parent, const DiskTarget& device, const DiskGeometry& geometry)
    : QDialog(parent, dialogWindowFlags())
{
    setObjectName(controlName(168));
    setWindowTitle(tr("还原区段"));
    // The device and its geometry stay fixed while the dialog is open; the geometry's sector size
    // feeds the size field.
    m_request.device = device;
    m_request.geometry = geometry;

    m_path = new QLineEdit(this);
    m_path->setObjectName(controlName(1119));
    auto* browse = new QPushButton(QStringLiteral("..."), this);
    browse->setObjectName(controlName(1008));
    // A narrow button beside a path that gets the width.
    browse->setFixedWidth(browse->sizeHint().height() * 2);
    m_path->setMinimumWidth(browse->sizeHint().height() * 10);
    m_start = sectorNumberEdit(this, 1002, false);
    m_end = sectorNumberEdit(this, 1079, true);
    // Here the count is read-only as well, since it follows the file, unlike the copy dialog's
    // typed count.
    m_count = sectorNumberEdit(this, 1082, true);
    m_size = sectorNumberEdit(this, 1086, true);

    connect(browse, &QPushButton::clicked, this, &CRestoreSectorsDlg::chooseFile);
    connect(m_start, &QLineEdit::textEdited, this, &CRestoreSectorsDlg::startEdited);
    // A typed name shows its run as soon as it names a file; a wrong one is
    // reported on OK, not while the user is still typing.
    connect(m_path, &QLineEdit::textEdited, this, [this] { takeTypedFile(false); });

    auto* file = new QHBoxLayout;
    file->addWidget(m_path, 1);
    file->addWidget(browse);
    auto* form = new QFormLayout;
    form->addRow(tr("源文件:"), file);
    form->addRow(tr("起始扇区:"), m_start);
    form->addRow(tr("结束扇区:"), m_end);
    form->addRow(tr("扇区数:"), m_count);
    form->addRow(tr("大小(字节):"), m_size);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(form, 1);
    layout->addLayout(sectorDialogButtons(this, [this] { confirm(); }));
    browse->setFocus(Qt::OtherFocusReason);
}

void CRestoreSectorsDlg::chooseFile()
{
    const QString path = fileChooser().openFileName(this, tr("还原区段"),
                                                    QStringLiteral("BIN File(*.bin)"));
    // An empty path means the chooser was cancelled; the request is left as it was.
    if (path.isEmpty())
        return;
    // On success, chooseRestoreFile fills the request's file, and the field then shows the path as
    // the request holds it.
    const DiskMessage refusal = chooseRestoreFile(m_request, path.toStdString());
    if (!refusal.empty()) {
        showDiskMessage(refusal);
        return;
    }
    m_path->setText(QString::fromStdString(m_request.path));
    showRun();
}

bool CRestoreSectorsDlg::takeTypedFile(bool report)
{
    const std::string typed = m_path->text().toStdString();
    // Text equal to the request's path is not measured again, so an OK after a chosen file does
    // not reopen it.
    if (typed == m_request.path)
        return true;
    if (typed.empty()) {
        // No file: OK's own check names what is missing.
        m_request.path.clear();
        // With no file, the count is 0, so showRun shows end 0, count 0 and size 0.
        m_request.fileSectors = 0;
        showRun();
        return true;
    }
    const DiskMessage refusal = chooseRestoreFile(m_request, typed);
    if (!refusal.empty()) {
        // While the user is typing (report false), a name that cannot be opened is passed over
        // silently; only OK reports it.
        if (report) {
            showDiskMessage(refusal);
            // Focus and selection go to the path so the user can type over the refused name.
            m_path->setFocus();
            m_path->selectAll();
        }
        return false;
    }
    showRun();
    return true;
}

void CRestoreSectorsDlg::startEdited()
{
    // A text without a number keeps the previous start, and a negative one is shown as 0.
    m_request.start = std::max<int64_t>(0, sectorFieldValue(m_start, m_request.start));
    showRun();
}

void CRestoreSectorsDlg::showRun()
{
    // The run is the file's sector count from the start: start 2048 and 100 sectors of 512 bytes
    // show end 2147, count 100 and 51200 bytes.
    const SectorRunFields run = sectorRunFields(m_request.start, m_request.fileSectors,
                                                m_request.geometry.bytesPerSector);
    setSectorField(m_end, run.end);
    setSectorField(m_count, run.count);
    setSectorField(m_size, run.bytes);
}

void CRestoreSectorsDlg::confirm()
{
    // The typed file is checked first, with reporting on, so a name that cannot be opened stops OK
    // before the start is read.
    if (!takeTypedFile(true))
        return;
    if (!sectorFieldsHoldNumbers({m_start}))
        return;
    // The check works on a copy, so m_request changes only when acceptRestoreRequest accepts it.
    RestoreSectorsRequest request = m_request;
    // The start is read again without the clamp to 0 that startEdited applies;
    // acceptRestoreRequest judges it.
    request.start = sectorFieldValue(m_start, m_request.start);
    const DiskMessage refusal = acceptRestoreRequest(request);
    if (!refusal.empty()) {
        showDiskMessage(refusal);
        return;
    }
    m_request = request;
    accept();
}

bool execRestoreSectorsDialog(QWidget* parent, const DiskTarget& device, const DiskGeometry& geometry,
                              RestoreSectorsRequest& request)
{
    CRestoreSectorsDlg dialog(parent, device, geometry);
    const bool confirmed = dialog.exec() == QDialog::Accepted;
    // Activation goes back to the parent whether the dialog was accepted or cancelled.
    giveActivationBack(parent);
    if (confirmed)
        request = dialog.request();
    return confirmed;
}
