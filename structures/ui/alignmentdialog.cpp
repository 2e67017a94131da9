// own
#include "structures/ui/alignmentdialog.h"
#include "structures/structureeditormodel.h"
#include "widgets/dialogunits.h"
#include "widgets/dialogwindow.h"

// Qt
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// Sets up the pack question as a combo of pack choices with OK and Cancel. m_pack starts at 1 and
// only confirm changes it, so a dialog closed by Cancel or the window frame still leaves a pack to
// return.
AlignmentDialog::AlignmentDialog(QWidget* parent) : QDialog(parent, dialogWindowFlags())
{
    setObjectName(QStringLiteral("id173"));
    setWindowTitle(tr("结构比对"));

    m_packs = new QComboBox(this);
    m_packs->setObjectName(QStringLiteral("id1080"));
    // Each entry's item data is the pack value itself, which confirm reads back. The visible text
    // comes from packChoiceText.
    for (int pack : structeditor::packChoices())
        m_packs->addItem(QString::fromStdString(structeditor::packChoiceText(pack)), pack);
    m_packs->setCurrentIndex(0);

    auto* ok = new QPushButton(tr("确定"), this);
    ok->setObjectName(QStringLiteral("id1"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(tr("取消"), this);
    cancel->setObjectName(QStringLiteral("id2"));
    connect(ok, &QPushButton::clicked, this, &AlignmentDialog::confirm);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* label = new QLabel(tr("请设置结构比:"), this);
    label->setBuddy(m_packs);
    auto* choice = new QHBoxLayout;
    choice->addWidget(label);
    choice->addWidget(m_packs, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(choice);
    layout->addStretch(1);
    layout->addLayout(buttons);

    const DialogUnits units(font());
    // The dialog-unit size is only a floor: expandedTo lets the layout's size hint win when the
    // font makes the contents larger.
    setFixedSize(units.size(186, 58).expandedTo(sizeHint()));
    m_packs->setFocus(Qt::OtherFocusReason);
}

void AlignmentDialog::confirm()
{
    // Only OK stores the selection; a reject leaves m_pack at 1.
    m_pack = m_packs->currentData().toInt();
    accept();
}

int askImportPack()
{
    QWidget* owner = dialogOwner();
    AlignmentDialog dialog(owner);
    dialog.exec();
    // Focus goes back to the owner after exec returns, whether the dialog was accepted or not.
    returnFocusTo(owner);
    return dialog.pack();
}
