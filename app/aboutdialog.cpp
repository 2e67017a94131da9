// own
#include "app/aboutdialog.h"
#include "widgets/dialogwindow.h"

// Qt
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QFrame* horizontalRule(QWidget* parent)
{
    auto* rule = new QFrame(parent);
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);
    return rule;
}

}  // namespace

// Lays the dialog out with the icon beside the name and version on top, then the maker line
// between two rules, then the close button pushed to the right by a stretch.
AboutDialog::AboutDialog(QWidget* parent) : QDialog(parent, dialogWindowFlags())
{
    setObjectName(QStringLiteral("id100"));
    setWindowTitle(tr("关于 Dravik"));

    auto* icon = new QLabel(this);
    icon->setPixmap(QPixmap(QStringLiteral(":/icons/dravik32.png")));
    icon->setAlignment(Qt::AlignTop);
    auto* product = new QLabel(tr("<b>Dravik</b> 十六进制编辑器<br>版本 %1")
                                   .arg(QStringLiteral(DRAVIK_VERSION)), this);
    auto* maker = new QLabel(QStringLiteral("Morvane"), this);

    auto* close = new QPushButton(tr("关闭"), this);
    close->setObjectName(QStringLiteral("id1"));
    // As the default button it also answers Enter, and it accepts, so exec() returns Accepted.
    close->setDefault(true);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    auto* top = new QHBoxLayout;
    top->addWidget(icon);
    top->addSpacing(12);
    top->addWidget(product, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(close);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(horizontalRule(this));
    layout->addWidget(maker);
    layout->addWidget(horizontalRule(this));
    layout->addLayout(bottom);
    // The dialog is fixed at its preferred size, but never narrower than 320 pixels: a hint of
    // 250×140 becomes 320×140.
    setFixedSize(sizeHint().expandedTo(QSize(320, 0)));
}
