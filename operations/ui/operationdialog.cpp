// own
#include "operations/ui/operationdialog.h"
#include "settings/showmessage.h"
#include "widgets/dialogunits.h"
#include "widgets/dialogwindow.h"
#include "widgets/windowactivation.h"
#include "widgets/controlname.h"

// Qt
#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {


// Names the widget with controlName(id) and returns the same pointer. This lets creating, naming
// and storing a control happen in one expression.
template <typename T>
T* named(T* widget, int id)
{
    widget->setObjectName(controlName(id));
    return widget;
}

}  // namespace

// The model is built first because buildControls reads its type names, description and scope.
// showType must run after buildControls, because the controls it enables have to exist by then.
COperationDlg::COperationDlg(QWidget* parent, const OperationTable& table, int nameId, int descriptionId,
                             bool selectionExists)
    : QDialog(parent, dialogWindowFlags()), m_model(table, nameId, descriptionId, selectionExists)
{
    setObjectName(controlName(174));
    setWindowTitle(QString::fromStdString(m_model.caption()));
    buildControls();
    buildLayout();
    showType();
    m_operand->setFocus(Qt::OtherFocusReason);
}

void COperationDlg::buildControls()
{
    m_description = named(new QLabel(QString::fromStdString(m_model.description()), this), 1127);
    m_description->setWordWrap(true);
    m_description->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    // Both combo boxes are filled before their signals are connected below. Adding the first item
    // makes it current and emits currentIndexChanged, which typeChosen and setBigEndian must not
    // see while the dialog is being built.
    m_type = named(new QComboBox(this), 1051);
    for (const std::string& name : m_model.typeNames())
        m_type->addItem(QString::fromStdString(name));
    m_byteOrder = named(new QComboBox(this), 1105);
    // Index 0 means little-endian and index 1 means big-endian. The lambda connected below depends
    // on this order.
    m_byteOrder->addItems({tr("小字节序"), tr("大字节序")});
    m_operand = named(new QLineEdit(this), 1001);

    m_decimal = named(new QRadioButton(QStringLiteral("DEC"), this), 1066);
    m_hex = named(new QRadioButton(QStringLiteral("HEX"), this), 1130);
    // Button groups are exclusive, so exactly one base is checked. Checking DEC matches the model,
    // which starts in decimal.
    auto* bases = new QButtonGroup(this);
    bases->addButton(m_decimal);
    bases->addButton(m_hex);
    m_decimal->setChecked(true);

    m_selection = named(new QRadioButton(tr("选择"), this), 1131);
    m_wholeFile = named(new QRadioButton(tr("整个文件"), this), 1132);
    auto* scopes = new QButtonGroup(this);
    scopes->addButton(m_selection);
    scopes->addButton(m_wholeFile);
    // Without a selection the model's scope starts as WholeFile, so the whole-file button is the
    // one checked.
    m_selection->setEnabled(m_model.selectionEnabled());
    (m_model.scope() == OperationDialogModel::Scope::Selection ? m_selection : m_wholeFile)->setChecked(true);

    connect(m_type, &QComboBox::currentIndexChanged, this, &COperationDlg::typeChosen);
    connect(m_byteOrder, &QComboBox::currentIndexChanged, this,
            [this](int index) { m_model.setBigEndian(index == 1); });
    // The handlers use clicked, which fires only for the user's click and not for setChecked.
    // Clicking the base already chosen returns the text unchanged.
    connect(m_decimal, &QRadioButton::clicked, this, [this] { baseChosen(OperationDialogModel::Base::Decimal); });
    connect(m_hex, &QRadioButton::clicked, this, [this] { baseChosen(OperationDialogModel::Base::Hex); });
    // Only the selection button is connected. Because the group is exclusive, checking whole file
    // unchecks selection, which arrives here with on set to false.
    connect(m_selection, &QRadioButton::toggled, this, [this](bool on) {
        m_model.setScope(on ? OperationDialogModel::Scope::Selection : OperationDialogModel::Scope::WholeFile);
    });
}

void COperationDlg::buildLayout()
{
    const DialogUnits units(font());

    auto* describe = new QGroupBox(tr("描述"), this);
    auto* describeLayout = new QVBoxLayout(describe);
    describeLayout->addWidget(m_description);
    m_description->setMinimumHeight(units.y(32));

    auto* operand = new QGroupBox(tr("操作数"), this);
    auto* fields = new QGridLayout(operand);
    fields->setColumnStretch(1, 1);
    // Each label is the buddy of its field, so the label's mnemonic moves focus to that field.
    // Fields sit in the stretching column 1.
    auto addRow = [this, fields](int row, const QString& text, QWidget* field) {
        auto* label = new QLabel(text, this);
        label->setBuddy(field);
        fields->addWidget(label, row, 0);
        fields->addWidget(field, row, 1);
    };
    addRow(0, tr("会将数据视为:"), m_type);
    addRow(1, tr("字节序:"), m_byteOrder);
    addRow(2, tr("值:"), m_operand);
    auto* baseRow = new QHBoxLayout;
    baseRow->addWidget(m_decimal);
    baseRow->addWidget(m_hex);
    baseRow->addStretch(1);
    // The base row and the scope row have no label and take column 1 only.
    fields->addLayout(baseRow, 3, 1);
    auto* scopeRow = new QHBoxLayout;
    scopeRow->addWidget(m_selection);
    scopeRow->addWidget(m_wholeFile);
    scopeRow->addStretch(1);
    fields->addLayout(scopeRow, 4, 1);

    auto* ok = named(new QPushButton(tr("确定"), this), 1);
    // Making OK the default button means Enter in the value field confirms the dialog.
    ok->setDefault(true);
    auto* cancel = named(new QPushButton(tr("取消"), this), 2);
    // OK is connected to confirm, not accept, so a refused value keeps the dialog open.
    connect(ok, &QPushButton::clicked, this, &COperationDlg::confirm);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(describe);
    layout->addWidget(operand);
    layout->addStretch(1);
    layout->addLayout(buttons);
    // A fixed form, as the dialog's resource lays it out.
    setFixedSize(units.size(264, 226).expandedTo(sizeHint()));
}

// The controls that the chosen type uses are enabled; a one-byte type shows
// little-endian.
void COperationDlg::showType()
{
    // For a one-byte type the combo is forced to index 0. This emits a signal that calls
    // setBigEndian(false), which matches what chooseType already set.
    if (!m_model.byteOrderEnabled())
        m_byteOrder->setCurrentIndex(0);
    m_byteOrder->setEnabled(m_model.byteOrderEnabled());
    const bool operand = m_model.operandEnabled();
    m_operand->setEnabled(operand);
    m_decimal->setEnabled(operand);
    m_hex->setEnabled(operand);
}

// The model rewrites the text for the new type. For example, decimal "300" becomes "44" for an
// unsigned byte. The controls are then enabled for that type.
void COperationDlg::typeChosen(int index)
{
    const std::string text = m_model.chooseType(index, m_operand->text().toStdString());
    m_operand->setText(QString::fromStdString(text));
    showType();
}

// For example, "255" as an unsigned byte switched to hexadecimal becomes "FF".
void COperationDlg::baseChosen(OperationDialogModel::Base base)
{
    const std::string text = m_model.chooseBase(base, m_operand->text().toStdString());
    m_operand->setText(QString::fromStdString(text));
}

void COperationDlg::confirm()
{
    // m_choice is filled even when the value is refused, but it is read only after an accept.
    const std::string refusal = m_model.confirm(m_operand->text().toStdString(), m_choice);
    if (refusal.empty()) {
        accept();
        return;
    }
    // After the warning the text is selected, so typing replaces the rejected value.
    ShowMessage(refusal, MessageWarning);
    m_operand->setFocus(Qt::OtherFocusReason);
    m_operand->selectAll();
}

// Runs the dialog modally and calls giveActivationBack whether or not it was confirmed. choice is
// written only on confirmation, so a cancel leaves the caller's choice untouched.
bool execOperationDialog(QWidget* parent, const OperationTable& table, int nameId, int descriptionId,
                         bool selectionExists, OperationChoice& choice)
{
    COperationDlg dialog(parent, table, nameId, descriptionId, selectionExists);
    const bool confirmed = dialog.exec() == QDialog::Accepted;
    giveActivationBack(parent);
    if (confirmed)
        choice = dialog.choice();
    return confirmed;
}
