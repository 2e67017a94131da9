// own
#include "structures/ui/renamedialog.h"
#include "widgets/dialogunits.h"
#include "widgets/dialogwindow.h"

// Qt
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Blanks and tabs only, as the registry trims the names it is given.
QString trimmedBlanks(const QString& text)
{
    // The two indices close in from both ends, so "  ab\t" gives first 2 and end 4 and returns
    // "ab"; other whitespace, such as a line break, stays in the name.
    qsizetype first = 0;
    qsizetype end = text.size();
    auto blank = [](QChar c) { return c == u' ' || c == u'\t'; };
    while (first < end && blank(text.at(first)))
        ++first;
    // The end > first test keeps all-blank text at an empty result: for "   " first reaches 3,
    // this loop never runs, and mid(3, 0) is empty.
    while (end > first && blank(text.at(end - 1)))
        --end;
    return text.mid(first, end - first);
}

}  // namespace

// The existing name is shown read-only for reference; the new name field starts empty and gets the
// focus, so the user types straight into it.
RenameDialog::RenameDialog(QWidget* parent, const QString& existingName) : QDialog(parent, dialogWindowFlags())
{
    setObjectName(QStringLiteral("id130"));
    setWindowTitle(tr("重命名"));

    auto* existing = new QLineEdit(existingName, this);
    existing->setObjectName(QStringLiteral("id1010"));
    existing->setReadOnly(true);
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("id1100"));

    auto* ok = new QPushButton(tr("确定"), this);
    ok->setObjectName(QStringLiteral("id1"));
    // As the default button, OK takes Enter pressed in the name field, so Enter runs confirm as a
    // click would.
    ok->setDefault(true);
    auto* cancel = new QPushButton(tr("取消"), this);
    cancel->setObjectName(QStringLiteral("id2"));
    connect(ok, &QPushButton::clicked, this, &RenameDialog::confirm);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* fields = new QGridLayout;
    fields->setColumnStretch(1, 1);
    fields->addWidget(new QLabel(tr("结构名称是现有的"), this), 0, 0);
    fields->addWidget(existing, 0, 1);
    auto* label = new QLabel(tr("新名称:"), this);
    label->setBuddy(m_name);
    fields->addWidget(label, 1, 0);
    fields->addWidget(m_name, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addStretch(1);
    layout->addLayout(buttons);

    const DialogUnits units(font());
    // 220 by 70 dialog units, grown to the size hint so a large font cannot clip the controls; the
    // size is fixed, so the user cannot resize the dialog.
    setFixedSize(units.size(220, 70).expandedTo(sizeHint()));
    m_name->setFocus(Qt::OtherFocusReason);
}

void RenameDialog::confirm()
{
    // An empty result keeps the dialog open with the focus back in the field; this is the only
    // check made here, and uniqueness of the name is not tested.
    const QString name = trimmedBlanks(m_name->text());
    if (name.isEmpty()) {
        m_name->setFocus(Qt::OtherFocusReason);
        return;
    }
    m_newName = name;
    accept();
}

// The dialog runs modally over the window in front; newName is written only on OK and stays
// untouched on Cancel or close.
bool askNewDefinitionName(const QString& existingName, QString& newName)
{
    QWidget* owner = dialogOwner();
    RenameDialog dialog(owner, existingName);
    const bool confirmed = dialog.exec() == QDialog::Accepted;
    // Focus goes back to the owner whether the user confirmed or not.
    returnFocusTo(owner);
    if (confirmed)
        newName = dialog.newName();
    return confirmed;
}
