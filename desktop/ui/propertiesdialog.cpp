// own
#include "desktop/ui/propertiesdialog.h"
#include "widgets/dialogwindow.h"

// Qt
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Widest a value field grows to show a long path whole; longer ones scroll.
constexpr int kMaxFieldWidth = 720;
// The narrowest a value field gets, so short values such as a size do not leave the dialog
// cramped.
constexpr int kMinFieldWidth = 360;

QLineEdit* valueField(const std::string& text, const char* name, QWidget* parent)
{
    auto* field = new QLineEdit(QString::fromStdString(text), parent);
    field->setObjectName(QString::fromLatin1(name));
    field->setReadOnly(true);
    field->setFrame(false);
    // Selectable text on the dialog's own background: facts, not input.
    QPalette colours = field->palette();
    colours.setColor(QPalette::Base, colours.color(QPalette::Window));
    field->setPalette(colours);
    // The wanted width is the text width plus a 12-pixel margin, clamped to the two limits. A
    // 500-pixel path gives 512, a 900-pixel one gives 720 and scrolls, and a 100-pixel size gives
    // 360.
    const int wanted = field->fontMetrics().horizontalAdvance(field->text()) + 12;
    field->setMinimumWidth(qBound(kMinFieldWidth, wanted, kMaxFieldWidth));
    // setCursorPosition(0) makes a long value that scrolls show its start rather than its end.
    field->setCursorPosition(0);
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
    setWindowTitle(tr("属性"));

    // One form, so the values of every group line up.
    auto* form = new QFormLayout;
    form->addRow(tr("位置:"), valueField(facts.path, "propertiesPath", this));
    form->addRow(tr("大小:"), valueField(facts.size, "propertiesSize", this));
    // Horizontal rules split the rows into three groups: place and size, the three times, and
    // access.
    form->addRow(horizontalRule(this));
    form->addRow(tr("修改时间:"), valueField(facts.modified, "propertiesModified", this));
    form->addRow(tr("访问时间:"), valueField(facts.accessed, "propertiesAccessed", this));
    form->addRow(tr("状态更改时间:"), valueField(facts.changed, "propertiesChanged", this));
    form->addRow(horizontalRule(this));
    form->addRow(tr("权限:"), valueField(facts.permissions, "propertiesPermissions", this));
    form->addRow(tr("所有者:"), valueField(facts.owner, "propertiesOwner", this));
    form->addRow(tr("组:"), valueField(facts.group, "propertiesGroup", this));

    auto* close = new QPushButton(tr("确定"), this);
    close->setObjectName(QStringLiteral("id1"));
    // Being the default button, it lets Enter close the dialog from anywhere in it.
    close->setDefault(true);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(close);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addSpacing(6);
    layout->addLayout(buttons);
    // The size is fixed once every row is in place, so the dialog cannot be resized. Calling this
    // before the form is filled would fix too small a size.
    setFixedSize(sizeHint());
    // Focus goes to the button, not the first field, so Enter or Space closes the dialog at once.
    close->setFocus();
}
