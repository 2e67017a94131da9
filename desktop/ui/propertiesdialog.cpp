// own
#include "desktop/ui/propertiesdialog.h"
#include "widgets/dialogwindow.h"

// Qt
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QLineEdit* valueField(const std::string& text, const char* name, QWidget* parent)
{
    auto* field = new QLineEdit(QString::fromStdString(text), parent);
    field->setObjectName(QString::fromLatin1(name));
    field->setReadOnly(true);
    field->setFrame(false);
    // Long paths show their start; the rest is a scroll of the caret away.
    field->setCursorPosition(0);
    field->setMinimumWidth(360);
    return field;
}

QFrame* horizontalRule(QWidget* parent)
{
    auto* rule = new QFrame(parent);
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);
    return rule;
}

}  // namespace

PropertiesDialog::PropertiesDialog(const desktop::FileProperties& facts, QWidget* parent)
    : QDialog(parent, dialogWindowFlags())
{
    setWindowTitle(QStringLiteral("属性"));

    auto* where = new QFormLayout;
    where->addRow(QStringLiteral("位置:"), valueField(facts.path, "propertiesPath", this));
    where->addRow(QStringLiteral("大小:"), valueField(facts.size, "propertiesSize", this));
    auto* when = new QFormLayout;
    when->addRow(QStringLiteral("修改时间:"), valueField(facts.modified, "propertiesModified", this));
    when->addRow(QStringLiteral("访问时间:"), valueField(facts.accessed, "propertiesAccessed", this));
    when->addRow(QStringLiteral("状态更改时间:"), valueField(facts.changed, "propertiesChanged", this));
    auto* who = new QFormLayout;
    who->addRow(QStringLiteral("权限:"), valueField(facts.permissions, "propertiesPermissions", this));
    who->addRow(QStringLiteral("所有者:"), valueField(facts.owner, "propertiesOwner", this));
    who->addRow(QStringLiteral("组:"), valueField(facts.group, "propertiesGroup", this));

    auto* close = new QPushButton(QStringLiteral("确定"), this);
    close->setObjectName(QStringLiteral("id1"));
    close->setDefault(true);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(close);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(where);
    layout->addWidget(horizontalRule(this));
    layout->addLayout(when);
    layout->addWidget(horizontalRule(this));
    layout->addLayout(who);
    layout->addSpacing(6);
    layout->addLayout(buttons);
    setFixedHeight(sizeHint().height());
    close->setFocus();
}
