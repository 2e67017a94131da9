// own
#include "structures/ui/headerimportdialog.h"
#include "structures/structureeditormodel.h"
#include "widgets/dialogwindow.h"

// Qt
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// The dialog works on its own copy of the options. The controls show that copy, and only confirm
// writes the controls back into it, so cancelling leaves the copy exactly as it was passed in.
HeaderImportDialog::HeaderImportDialog(QWidget* parent, const HeaderImportOptions& options)
    : QDialog(parent, dialogWindowFlags()), m_options(options)
{
    // The import's question dialog (173), grown from the pack alone to the
    // compiler's options.
    setObjectName(QStringLiteral("id173"));
    setWindowTitle(tr("结构比对"));

    m_targets = new QComboBox(this);
    m_targets->setObjectName(QStringLiteral("id1081"));
    // Each target entry's item data is its enum value taken as an int. findData can then select
    // the remembered target and confirm can cast it back, which relies on the targets running from
    // 0 to ImportTargetCount - 1.
    for (int i = 0; i < ImportTargetCount; ++i)
        m_targets->addItem(QString::fromStdString(importTargetName(static_cast<ImportTarget>(i))), i);
    m_targets->setCurrentIndex(m_targets->findData(static_cast<int>(options.target)));

    m_packs = new QComboBox(this);
    m_packs->setObjectName(QStringLiteral("id1080"));
    // Pack 0 stands for the compiler's own packing and comes first, ahead of the fixed choices
    // from packChoices.
    m_packs->addItem(tr("编译器默认"), 0);
    for (int pack : structeditor::packChoices())
        m_packs->addItem(QString::fromStdString(structeditor::packChoiceText(pack)), pack);
    // A remembered pack with no matching entry makes findData return -1; std::max clamps that to
    // 0, so the compiler default is selected instead.
    m_packs->setCurrentIndex(std::max(0, m_packs->findData(options.pack)));

    // Each list is shown joined on one line and split again in confirm, so whatever the user types
    // goes through splitList.
    m_folders = new QLineEdit(QString::fromStdString(joinList(options.includeFolders)), this);
    m_folders->setObjectName(QStringLiteral("id1082"));
    m_defines = new QLineEdit(QString::fromStdString(joinList(options.defines)), this);
    m_defines->setObjectName(QStringLiteral("id1083"));
    m_defines->setPlaceholderText(QStringLiteral("NAME=VALUE;NAME"));

    auto* form = new QFormLayout;
    form->addRow(tr("目标平台:"), m_targets);
    form->addRow(tr("结构比:"), m_packs);
    form->addRow(tr("包含文件夹 (以 ; 分隔):"), m_folders);
    form->addRow(tr("宏定义 (以 ; 分隔):"), m_defines);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(tr("确定"));
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("id1"));
    buttons->button(QDialogButtonBox::Cancel)->setText(tr("取消"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("id2"));
    // Accepted goes to confirm rather than straight to accept, so the controls are copied into
    // m_options before the dialog closes.
    connect(buttons, &QDialogButtonBox::accepted, this, &HeaderImportDialog::confirm);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    m_targets->setFocus(Qt::OtherFocusReason);
}

void HeaderImportDialog::confirm()
{
    // The fields are read together: target and pack from the combos' item data, and the two lists
    // split from the typed text.
    m_options.target = static_cast<ImportTarget>(m_targets->currentData().toInt());
    m_options.pack = m_packs->currentData().toInt();
    m_options.includeFolders = splitList(m_folders->text().toStdString());
    m_options.defines = splitList(m_defines->text().toStdString());
    accept();
}

bool askHeaderImportOptions(HeaderImportOptions& options)
{
    QWidget* owner = dialogOwner();
    HeaderImportDialog dialog(owner, options);
    // The caller's options are replaced only on OK, so a cancel leaves them as they were passed
    // in.
    const bool accepted = dialog.exec() == QDialog::Accepted;
    returnFocusTo(owner);
    if (accepted)
        options = dialog.options();
    return accepted;
}
