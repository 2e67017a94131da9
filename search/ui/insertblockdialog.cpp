// own
#include "search/ui/insertblockdialog.h"
#include "settings/showmessage.h"
#include "widgets/dialogunits.h"
#include "widgets/dialogwindow.h"
#include "widgets/windowactivation.h"
#include "widgets/controlname.h"

// Qt
#include <QCheckBox>
#include <QCoreApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// The constructor loads the remembered choice into the controls. accept has the model judge count,
// base, fill and random together before anything is stored.
class InsertBlockDialog : public QDialog {
    Q_DECLARE_TR_FUNCTIONS(InsertBlockDialog)
public:
    InsertBlockDialog(QWidget* parent, CProfileFile* store) : QDialog(parent, dialogWindowFlags()), m_store(store)
    {
        setObjectName(QStringLiteral("id153"));
        setWindowTitle(tr("插入块"));
        build();
        // This follows build: the fields it fills do not exist before that.
        const InsertBlockChoice choice = m_model.load(store);
        // Sets the base state that setBase compares against, so it matches the radio checked next.
        m_inHex = choice.inHex;
        (m_inHex ? m_hex : m_dec)->setChecked(true);
        m_count->setText(QString::fromStdString(InsertBlockDialogModel::countText(choice)));
        m_fill->setText(QString::fromStdString(InsertBlockDialogModel::fillText(choice)));
        m_random->setChecked(choice.random);
        // The checkbox's clicked handler is not run by setChecked, so the fill field's enabled
        // state is set here to match the loaded random flag.
        m_fill->setEnabled(!choice.random);
        const DialogUnits units(font());
        // The same sizing rule as the go-to dialog: at least the minimum in dialog units, more if
        // the layout needs it.
        setFixedSize(sizeHint().expandedTo(units.size(259, 103)));
    }

    InsertBlockChoice choice() const { return m_choice; }

    void accept() override
    {
        // All four inputs are judged together; a random block can be judged differently from one
        // with a fill text.
        const std::string refusal = InsertBlockDialogModel::refusal(
            m_count->text().toStdString(), m_inHex, m_fill->text().toStdString(), m_random->isChecked());
        // On refusal only the warning is shown and the dialog stays open; focus is not moved to a
        // field.
        if (!refusal.empty()) {
            ShowMessage(refusal, MessageWarning);
            return;
        }
        // Stores the values through the model and keeps the returned choice for
        // execInsertBlockDialog to read after exec.
        m_choice = m_model.confirm(m_store, m_count->text().toStdString(), m_inHex, m_fill->text().toStdString(),
                                   m_random->isChecked());
        QDialog::accept();
    }

private:
    QLineEdit* edit(int id)
    {
        auto* field = new QLineEdit(this);
        field->setObjectName(controlName(id));
        return field;
    }

    // text is taken as UTF-8; the button is owned by the dialog.
    QRadioButton* radio(const char* text, int id)
    {
        auto* button = new QRadioButton(QString::fromUtf8(text), this);
        button->setObjectName(controlName(id));
        return button;
    }

    void build()
    {
        auto* countLabel = new QLabel(tr("插入字节:"), this);
        m_count = edit(1062);
        countLabel->setBuddy(m_count);
        m_dec = radio("DEC", 1065);
        m_hex = radio("HEX", 1066);
        connect(m_dec, &QRadioButton::clicked, this, [this] { setBase(false); });
        connect(m_hex, &QRadioButton::clicked, this, [this] { setBase(true); });
        auto* fillLabel = new QLabel(tr("请填写后面的字节(HEX):"), this);
        m_fill = edit(1067);
        fillLabel->setBuddy(m_fill);
        m_random = new QCheckBox(tr("随机数据"), this);
        m_random->setObjectName(QStringLiteral("id1126"));
        // The fill field is enabled exactly while random is unchecked; random data makes the fill
        // byte irrelevant.
        connect(m_random, &QCheckBox::clicked, this, [this](bool checked) { m_fill->setEnabled(!checked); });

        auto* ok = new QPushButton(tr("确定"), this);
        ok->setObjectName(QStringLiteral("id1"));
        ok->setDefault(true);
        auto* cancel = new QPushButton(tr("取消"), this);
        cancel->setObjectName(QStringLiteral("id2"));
        connect(ok, &QPushButton::clicked, this, &QDialog::accept);
        connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

        auto* countRow = new QHBoxLayout;
        countRow->addWidget(countLabel);
        countRow->addWidget(m_count, 1);
        countRow->addWidget(m_dec);
        countRow->addWidget(m_hex);
        auto* fillRow = new QHBoxLayout;
        fillRow->addWidget(fillLabel);
        fillRow->addWidget(m_fill, 1);
        auto* left = new QVBoxLayout;
        left->addLayout(countRow);
        left->addLayout(fillRow);
        left->addWidget(m_random);
        left->addStretch(1);
        auto* buttons = new QVBoxLayout;
        buttons->addWidget(ok);
        buttons->addWidget(cancel);
        buttons->addStretch(1);
        auto* layout = new QHBoxLayout(this);
        layout->addLayout(left, 1);
        layout->addLayout(buttons);
    }

    // The radio of the current base changes nothing; the other converts the count.
    void setBase(bool hex)
    {
        if (hex == m_inHex)
            return;
        // Only the count changes base; the fill label states it is always hexadecimal, and the
        // fill text is not converted.
        m_count->setText(QString::fromStdString(convertBase(m_count->text().toStdString(), hex, false)));
        m_inHex = hex;
    }

    InsertBlockDialogModel m_model;
    CProfileFile* m_store;
    bool m_inHex = false;
    QLineEdit* m_count = nullptr;
    QLineEdit* m_fill = nullptr;
    QRadioButton* m_dec = nullptr;
    QRadioButton* m_hex = nullptr;
    QCheckBox* m_random = nullptr;
    InsertBlockChoice m_choice;
};

}  // namespace

// Modal on the stack; activation goes back to parent in both outcomes, and choice is written only
// when confirmed.
bool execInsertBlockDialog(QWidget* parent, CProfileFile* store, InsertBlockChoice& choice)
{
    InsertBlockDialog dialog(parent, store);
    const bool accepted = dialog.exec() == QDialog::Accepted;
    giveActivationBack(parent);
    if (accepted)
        choice = dialog.choice();
    return accepted;
}
