// own
#include "search/ui/selectblockdialog.h"
#include "settings/showmessage.h"
#include "widgets/controlname.h"
#include "widgets/dialogunits.h"
#include "widgets/dialogwindow.h"
#include "widgets/windowactivation.h"

// Qt
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QButtonGroup>
#include <QVBoxLayout>

namespace {

// Control ids: the fields and radios of this dialog, by the go-to dialog's
// numbering where the role is the same (1065 / 1066 DEC / HEX).
enum ControlId {
    // Each id becomes its control's object name through controlName(). DEC and HEX reuse 1065 and
    // 1066 so that both dialogs name their base radios alike.
    StartField = 1301,
    SecondField = 1302,
    ByEnd = 1303,
    ByLength = 1304,
    Decimal = 1065,
    Hexadecimal = 1066,
};

// Creates a radio owned by parent and named by id. The caller puts it into a button group and a
// layout.
QRadioButton* radio(QWidget* parent, const QString& text, int id)
{
    auto* button = new QRadioButton(text, parent);
    button->setObjectName(controlName(id));
    return button;
}

class SelectBlockDialog : public QDialog {
    Q_DECLARE_TR_FUNCTIONS(SelectBlockDialog)
public:
    // build() must run before showFields(), because showFields() writes into the widgets that
    // build() creates. The start field gets focus with its text selected, so typing replaces the
    // start value.
    SelectBlockDialog(QWidget* parent, CProfileFile* store, int64_t documentSize, const SelectBlockFields& fields)
        : QDialog(parent, dialogWindowFlags()), m_store(store), m_documentSize(documentSize), m_fields(fields)
    {
        setObjectName(QStringLiteral("selectBlockDialog"));
        setWindowTitle(tr("选择块"));
        build();
        showFields(m_fields);
        const DialogUnits units(font());
        // The size is the larger of the layout's hint and 220 by 100 dialog units of the dialog's
        // font. It is then fixed, so the dialog cannot be resized.
        setFixedSize(sizeHint().expandedTo(units.size(220, 100)));
        m_start->setFocus();
        m_start->selectAll();
    }

    // m_range is filled only by a successful accept(). It is meaningful only after exec() has
    // returned Accepted.
    SelectBlockRange range() const { return m_range; }

    // validate() both judges the typed fields and fills m_range. On a refusal the warning is shown
    // and the dialog stays open, with nothing saved. m_fields already holds the typed texts, so a
    // later radio click converts what the user typed.
    void accept() override
    {
        m_fields = readTexts();
        const std::string refusal = SelectBlockDialogModel::validate(m_fields, m_documentSize, m_range);
        if (!refusal.empty()) {
            ShowMessage(refusal, MessageWarning);
            return;
        }
        SelectBlockDialogModel::save(m_store, m_fields);
        QDialog::accept();
    }

private:
    void build()
    {
        m_start = new QLineEdit(this);
        m_start->setObjectName(controlName(StartField));
        m_second = new QLineEdit(this);
        m_second->setObjectName(controlName(SecondField));
        m_byEnd = radio(this, tr("结束(&E):"), ByEnd);
        m_byLength = radio(this, tr("长度(&L):"), ByLength);
        // Each pair of radios gets its own exclusive group. One kind and one base are therefore
        // always checked, independently of each other.
        auto* kinds = new QButtonGroup(this);
        kinds->addButton(m_byEnd);
        kinds->addButton(m_byLength);
        m_decimal = radio(this, QStringLiteral("DEC"), Decimal);
        m_hexadecimal = radio(this, QStringLiteral("HEX"), Hexadecimal);
        auto* bases = new QButtonGroup(this);
        bases->addButton(m_decimal);
        bases->addButton(m_hexadecimal);
        // A radio converts the texts at once, so the numbers always read in
        // the base and kind shown.
        for (QRadioButton* button : {m_byEnd, m_byLength, m_decimal, m_hexadecimal})
            connect(button, &QRadioButton::clicked, this, [this] {
                // readTexts() still carries the kind and base that the texts were shown in, while
                // the radios' states give the new ones. converted() turns the one into the other,
                // and showFields() then records the new kind and base for the next click.
                showFields(SelectBlockDialogModel::converted(readTexts(), m_byLength->isChecked(),
                                                             m_hexadecimal->isChecked()));
            });

        auto* startLabel = new QLabel(tr("起始(&S):"), this);
        startLabel->setBuddy(m_start);
        // The start; the second number beside the two radios saying what it is; the base.
        auto* form = new QGridLayout;
        form->addWidget(startLabel, 0, 0);
        form->addWidget(m_start, 0, 1);
        form->addWidget(m_byEnd, 1, 0);
        form->addWidget(m_byLength, 2, 0);
        // The second field spans rows 1 and 2, centred between the end and length radios, because
        // one field serves both meanings.
        form->addWidget(m_second, 1, 1, 2, 1, Qt::AlignVCenter);
        auto* baseRow = new QHBoxLayout;
        baseRow->addWidget(m_decimal);
        baseRow->addWidget(m_hexadecimal);
        baseRow->addStretch(1);
        form->addLayout(baseRow, 3, 1);
        form->setColumnStretch(1, 1);

        auto* buttons = new QDialogButtonBox(this);
        QPushButton* ok = buttons->addButton(tr("确定"), QDialogButtonBox::AcceptRole);
        // OK and Cancel are named by ids 1 and 2. OK is the default button, so Enter goes through
        // the validating accept().
        ok->setObjectName(controlName(1));
        ok->setDefault(true);
        QPushButton* cancel = buttons->addButton(tr("取消"), QDialogButtonBox::RejectRole);
        cancel->setObjectName(controlName(2));
        // accepted() reaches the overridden accept(), so OK always validates before closing.
        // Cancel closes without saving.
        connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
        connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

        auto* layout = new QVBoxLayout(this);
        layout->addLayout(form);
        layout->addWidget(buttons);
    }

    // The texts as typed, in the base and kind the fields were last shown in.
    SelectBlockFields readTexts() const
    {
        // The copy keeps byLength and inHex as they were last shown, and only the two texts are
        // replaced. Conversion relies on this to know the texts' current base.
        SelectBlockFields fields = m_fields;
        fields.start = m_start->text().toStdString();
        fields.second = m_second->text().toStdString();
        return fields;
    }
    void showFields(const SelectBlockFields& fields)
    {
        // m_fields must always describe what is on screen, because readTexts() and accept() start
        // from it.
        m_fields = fields;
        m_start->setText(QString::fromStdString(fields.start));
        m_second->setText(QString::fromStdString(fields.second));
        (fields.byLength ? m_byLength : m_byEnd)->setChecked(true);
        (fields.inHex ? m_hexadecimal : m_decimal)->setChecked(true);
    }

    CProfileFile* m_store;
    int64_t m_documentSize;
    SelectBlockFields m_fields;
    SelectBlockRange m_range;
    QLineEdit* m_start = nullptr;
    QLineEdit* m_second = nullptr;
    QRadioButton* m_byEnd = nullptr;
    QRadioButton* m_byLength = nullptr;
    QRadioButton* m_decimal = nullptr;
    QRadioButton* m_hexadecimal = nullptr;
};

}  // namespace

// load() builds the opening fields from the store, the selection and the caret. Activation is
// handed back to the parent whether or not the dialog was confirmed. range is written only on
// acceptance and is otherwise left as the caller passed it.
bool execSelectBlockDialog(QWidget* parent, CProfileFile* store, int64_t documentSize, int64_t selectionStart,
                           int64_t selectionEnd, int64_t caret, SelectBlockRange& range)
{
    SelectBlockDialog dialog(parent, store, documentSize,
                             SelectBlockDialogModel::load(store, selectionStart, selectionEnd, caret));
    const bool accepted = dialog.exec() == QDialog::Accepted;
    giveActivationBack(parent);
    if (accepted)
        range = dialog.range();
    return accepted;
}
