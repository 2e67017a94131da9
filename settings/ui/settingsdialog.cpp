// own
#include "settings/ui/settingsdialog.h"
#include "settings/ui/displaypage.h"
#include "settings/ui/generalpage.h"

// Qt
#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

CSettingsDialog::CSettingsDialog(QWidget* parent, std::function<void(int)> registerShellMenu)
    : CPageTreeDialog(parent)
{
    setObjectName(QStringLiteral("id164"));
    setWindowTitle(tr("设置"));
    // The general page is added first, so applyPages reaches it before the display page.
    addPage(new CGeneralPage(std::move(registerShellMenu)));
    addPage(new CDisplayPage);
    initPages();

    auto* ok = new QPushButton(tr("确定"), this);
    ok->setObjectName(QStringLiteral("id1"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(tr("取消"), this);
    cancel->setObjectName(QStringLiteral("id2"));
    // OK goes through confirm rather than straight to accept, so a page that refuses its fields
    // keeps the dialog open.
    connect(ok, &QPushButton::clicked, this, &CSettingsDialog::confirm);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pageArea(), 1);
    layout->addLayout(buttons);
    // At least 420 by 260: a size hint of 380 by 300 gives 420 by 300.
    setFixedSize(sizeHint().expandedTo(QSize(420, 260)));
}

void CSettingsDialog::confirm()
{
    if (applyPages())
        accept();
}
