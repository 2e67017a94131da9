// own
#include "search/ui/wrapquestiondialog.h"
#include "widgets/dialogwindow.h"
#include "resources/stringtable.h"
#include "widgets/dialogunits.h"
#include "widgets/windowactivation.h"

// Qt
#include <QCheckBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// dontShowAgain is cleared first, so a cancelled dialog leaves it false. The dialog lives on the
// stack and runs modally. Direction 0 picks WrapToEndQuestion and any other direction
// WrapToStartQuestion, the same choice the base class makes.
bool WrapQuestionDialog::show(int direction, bool& dontShowAgain)
{
    dontShowAgain = false;
    QDialog dialog(m_parent, dialogWindowFlags());
    dialog.setObjectName(QStringLiteral("id149"));
    dialog.setWindowTitle(tr("警告"));

    const int question = direction == 0 ? msg::WrapToEndQuestion : msg::WrapToStartQuestion;
    auto* text = new QLabel(QString::fromStdString(loadString(question)), &dialog);
    text->setObjectName(QStringLiteral("id1046"));
    // Word wrap together with the stretch factor of 1 lets a long question grow downwards instead
    // of widening the dialog.
    text->setWordWrap(true);
    auto* again = new QCheckBox(tr("不要再显示此消息"), &dialog);
    again->setObjectName(QStringLiteral("id1033"));
    auto* ok = new QPushButton(tr("确定"), &dialog);
    ok->setObjectName(QStringLiteral("id1"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(tr("取消"), &dialog);
    cancel->setObjectName(QStringLiteral("id2"));
    QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(text, 1);
    layout->addWidget(again);
    layout->addLayout(buttons);
    const DialogUnits units(dialog.font());
    // The fixed size is at least 198 by 93 dialog units of the dialog's font, or the layout's hint
    // when that is larger.
    dialog.setFixedSize(dialog.sizeHint().expandedTo(units.size(198, 93)));

    const bool accepted = dialog.exec() == QDialog::Accepted;
    // Activation goes back to the parent before the result is used, in both outcomes.
    giveActivationBack(m_parent);
    if (!accepted)
        return false;
    // The check box counts only on OK. After Cancel, ask() receives false and remembers nothing.
    dontShowAgain = again->isChecked();
    return true;
}
