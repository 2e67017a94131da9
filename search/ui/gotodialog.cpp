// own
#include "search/ui/gotodialog.h"
#include "settings/profilesections.h"
#include "settings/showmessage.h"
#include "widgets/dialogunits.h"
#include "widgets/dialogwindow.h"
#include "widgets/windowactivation.h"
#include "widgets/controlname.h"

// Qt
#include <QCoreApplication>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Creates a radio button owned by parent, so Qt deletes it with the dialog, and names it through
// controlName(id).
QRadioButton* radio(QWidget* parent, const QString& text, int id)
{
    auto* button = new QRadioButton(text, parent);
    button->setObjectName(controlName(id));
    return button;
}

// The constructor builds the controls and fills them from the choice the model loads. accept lets
// the model judge the text and records the choice only when the model does not refuse it.
class GoToDialog : public QDialog {
    Q_DECLARE_TR_FUNCTIONS(GoToDialog)
public:
    // The model gets the sector or the plain section, so the two forms keep separate remembered
    // choices.
    GoToDialog(QWidget* parent, CProfileFile* store, bool sector)
        : QDialog(parent, dialogWindowFlags()),
          m_model(sector ? profile::SEC_DlgGotoSector_CFG : profile::SEC_DlgGoto_CFG), m_store(store)
    {
        setObjectName(sector ? QStringLiteral("id161") : QStringLiteral("id154"));
        setWindowTitle(sector ? tr("转到区段...") : tr("转到..."));
        build(sector);
        // Must run after build: m_dec, m_hex, m_number and m_origins are null until build creates
        // them.
        const GoToChoice choice = m_model.load(store);
        // m_inHex has to match the checked radio before any click, because setBase compares
        // against it; a mismatch would convert the text on a click of the base already shown.
        m_inHex = choice.inHex;
        (m_inHex ? m_hex : m_dec)->setChecked(true);
        m_number->setText(QString::fromStdString(GoToDialogModel::text(choice)));
        // choice.origin indexes the three origin radios directly, so the model's load has to give
        // 0, 1 or 2.
        m_origins[choice.origin]->setChecked(true);
        const DialogUnits units(font());
        // The size is fixed at the larger of the layout's hint and a minimum in dialog units of
        // the font, so larger fonts grow the dialog but it never shrinks below that minimum.
        setFixedSize(sizeHint().expandedTo(units.size(229, 123)));
    }

    GoToChoice choice() const { return m_choice; }

    void accept() override
    {
        // The origin is the index of the checked radio. The three share the group box, so at most
        // one is checked; with none checked, origin stays 0.
        int origin = 0;
        for (int i = 0; i < 3; ++i)
            if (m_origins[i]->isChecked())
                origin = i;
        const std::string refusal = GoToDialogModel::refusal(m_number->text().toStdString(), m_inHex);
        // A non-empty refusal keeps the dialog open: the warning is shown and the text is selected
        // in the focused field, ready to be typed over.
        if (!refusal.empty()) {
            ShowMessage(refusal, MessageWarning);
            m_number->setFocus();
            m_number->selectAll();
            return;
        }
        // The model stores the confirmed values and returns the choice before the dialog closes as
        // Accepted.
        m_choice = m_model.confirm(m_store, m_number->text().toStdString(), m_inHex, origin);
        QDialog::accept();
    }

private:
    void build(bool sector)
    {
        // The sector form's number is a sector index, not a byte offset.
        auto* label = new QLabel(sector ? tr("扇区:") : tr("偏移:"), this);
        m_number = new QLineEdit(this);
        m_number->setObjectName(QStringLiteral("id1104"));
        label->setBuddy(m_number);
        m_dec = radio(this, QStringLiteral("DEC"), 1065);
        m_hex = radio(this, QStringLiteral("HEX"), 1066);
        // clicked, unlike toggled, is not emitted by setChecked, so checking the base in the
        // constructor converts nothing.
        connect(m_dec, &QRadioButton::clicked, this, [this] { setBase(false); });
        connect(m_hex, &QRadioButton::clicked, this, [this] { setBase(true); });

        auto* from = new QGroupBox(tr("来自"), this);
        const QString texts[3] = {sector ? tr("第一区段") : tr("文件开始"), tr("您现在的位置"),
                                  sector ? tr("最后一个区段(返回)") : tr("文件结尾(返回)")};
        auto* fromLayout = new QVBoxLayout(from);
        for (int i = 0; i < 3; ++i) {
            // The ids are consecutive, so radio i names origin i, the same index accept reads
            // back.
            m_origins[i] = radio(from, texts[i], 1070 + i);
            fromLayout->addWidget(m_origins[i]);
        }

        auto* ok = new QPushButton(tr("确定"), this);
        ok->setObjectName(QStringLiteral("id1"));
        ok->setDefault(true);
        auto* cancel = new QPushButton(tr("取消"), this);
        cancel->setObjectName(QStringLiteral("id2"));
        // OK is the default button, so Enter also reaches the overridden accept and its check.
        connect(ok, &QPushButton::clicked, this, &QDialog::accept);
        connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

        auto* numberRow = new QHBoxLayout;
        numberRow->addWidget(label);
        numberRow->addWidget(m_number, 1);
        auto* baseRow = new QHBoxLayout;
        baseRow->addWidget(m_dec);
        baseRow->addWidget(m_hex);
        baseRow->addStretch(1);
        auto* left = new QVBoxLayout;
        left->addLayout(numberRow);
        left->addLayout(baseRow);
        left->addWidget(from);
        auto* buttons = new QVBoxLayout;
        buttons->addWidget(ok);
        buttons->addWidget(cancel);
        buttons->addStretch(1);
        auto* layout = new QHBoxLayout(this);
        layout->addLayout(left, 1);
        layout->addLayout(buttons);
    }

    // The radio of the current base changes nothing; the other converts the text.
    void setBase(bool hex)
    {
        if (hex == m_inHex)
            return;
        // The text is converted before the new base is recorded; a second click on the same radio
        // then returns early.
        m_number->setText(QString::fromStdString(convertBase(m_number->text().toStdString(), hex, true)));
        m_inHex = hex;
    }

    GoToDialogModel m_model;
    CProfileFile* m_store;
    bool m_inHex = false;
    QLineEdit* m_number = nullptr;
    QRadioButton* m_dec = nullptr;
    QRadioButton* m_hex = nullptr;
    QRadioButton* m_origins[3] = {};
    GoToChoice m_choice;
};

}  // namespace

// The dialog runs modally on the stack. Activation goes back to parent whether it was accepted or
// not, and choice is written only on acceptance, so a cancel leaves the caller's value untouched.
bool execGoToDialog(QWidget* parent, CProfileFile* store, bool sector, GoToChoice& choice)
{
    GoToDialog dialog(parent, store, sector);
    const bool accepted = dialog.exec() == QDialog::Accepted;
    giveActivationBack(parent);
    if (accepted)
        choice = dialog.choice();
    return accepted;
}
