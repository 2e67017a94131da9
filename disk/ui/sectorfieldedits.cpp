// own
#include "disk/ui/sectorfieldedits.h"
#include "disk/sectorfields.h"
#include "settings/showmessage.h"
#include "settings/typednumber.h"
#include "widgets/controlname.h"

// Qt
#include <QCoreApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>


// Read-only edits take focus only by click, so Tab passes over them while their text can still be
// clicked and selected.
QLineEdit* sectorNumberEdit(QWidget* parent, int id, bool readOnly)
{
    auto* edit = new QLineEdit(QStringLiteral("0"), parent);
    edit->setObjectName(controlName(id));
    edit->setReadOnly(readOnly);
    if (readOnly)
        edit->setFocusPolicy(Qt::ClickFocus);
    return edit;
}

int64_t sectorFieldValue(const QLineEdit* edit, int64_t previous)
{
    // readSectorField decides what counts as a number; when the text is not one, previous is
    // returned unchanged, so a half-typed value does not reset the range.
    return readSectorField(edit->text().toStdString(), previous);
}

void setSectorField(QLineEdit* edit, int64_t value)
{
    edit->setText(QString::fromStdString(sectorFieldText(value)));
}

// Edits are checked in list order, and the first one typedNumberRefusal rejects ends the check:
// with {start, end}, an invalid start is reported even when end is also invalid.
bool sectorFieldsHoldNumbers(std::initializer_list<QLineEdit*> edits)
{
    for (QLineEdit* edit : edits) {
        const std::string refusal = typedNumberRefusal(edit->text().toStdString(), false);
        if (!refusal.empty()) {
            ShowMessage(refusal, MessageWarning);
            // Focus and selection move to the refused edit so the user can retype it at once.
            edit->setFocus();
            edit->selectAll();
            return false;
        }
    }
    return true;
}

QLayout* sectorDialogButtons(QDialog* dialog, const std::function<void()>& confirm)
{
    auto* ok = new QPushButton(QCoreApplication::translate("SectorFieldEdits", "确定"), dialog);
    ok->setObjectName(controlName(1));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QCoreApplication::translate("SectorFieldEdits", "取消"), dialog);
    cancel->setObjectName(controlName(2));
    // The dialog is the connection's context, so confirm is no longer called once the dialog is
    // destroyed.
    QObject::connect(ok, &QPushButton::clicked, dialog, confirm);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    // The stretch keeps both buttons at the top of the column.
    buttons->addStretch(1);
    return buttons;
}
