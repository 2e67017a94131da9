// own
#include "bookmarks/ui/bookmarkdialog.h"
#include "bookmarks/bookmarkdialogmodel.h"
#include "settings/showmessage.h"
#include "widgets/controlname.h"
#include "widgets/dialogunits.h"
#include "widgets/dialogwindow.h"
#include "widgets/windowactivation.h"

// Qt
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// standard
#include <string>
#include <vector>

namespace {

// Row indexes of the base box; they follow the order of addItems in build, so both must change
// together.
constexpr int kBaseDecimal = 0;
constexpr int kBaseHex = 1;

// Holds its fields in the base m_hex; parsing, checking, formatting and remembering go through the
// bookmarkdialog functions, and the dialog only moves text between widgets and them.
class BookmarkDialog : public QDialog {
    Q_DECLARE_TR_FUNCTIONS(BookmarkDialog)
public:
    BookmarkDialog(QWidget* parent, CProfileFile* store, const Bookmark* preset, bool hex, int64_t documentLength)
        : QDialog(parent, dialogWindowFlags()), m_store(store), m_hex(hex), m_documentLength(documentLength)
    {
        setObjectName(controlName(157));
        setWindowTitle(tr("书签"));
        build();
        // The index is set before the connection below is made, so opening never runs setBase.
        m_base->setCurrentIndex(m_hex ? kBaseHex : kBaseDecimal);
        // History is loaded before the preset, so the preset address ends up as the edit text
        // above the list.
        loadHistory();
        if (preset != nullptr) {
            m_description->setText(QString::fromStdString(preset->description));
            m_length->setText(QString::fromStdString(bookmarkdialog::formatNumber(preset->length, m_hex)));
            m_address->setEditText(QString::fromStdString(bookmarkdialog::formatNumber(preset->offset, m_hex)));
        }
        connect(m_base, &QComboBox::currentIndexChanged, this, [this](int index) { setBase(index == kBaseHex); });
        const DialogUnits units(font());
        // The size is fixed at the larger of the laid-out hint and 186 by 90 dialog units in each
        // direction.
        setFixedSize(sizeHint().expandedTo(units.size(186, 90)));
    }

    const Bookmark& result() const { return m_result; }

    // Reached from OK and from Enter; returning without calling the base class keeps the dialog
    // open after a refusal.
    void accept() override
    {
        const std::string typed = m_address->currentText().toStdString();
        const std::string refusal =
            bookmarkdialog::refusal(typed, m_length->text().toStdString(), m_hex, m_documentLength);
        if (!refusal.empty()) {
            ShowMessage(refusal, MessageWarning);
            return;
        }
        // Every entry now in the list, in the current base, is passed along with the typed
        // address.
        std::vector<std::string> list;
        for (int i = 0; i < m_address->count(); ++i)
            list.push_back(m_address->itemText(i).toStdString());
        bookmarkdialog::rememberAddress(m_store, list, typed, m_hex);
        // The result is built only once the same texts have passed the check above.
        m_result = bookmarkdialog::confirmedBookmark(m_description->text().toStdString(), typed,
                                                     m_length->text().toStdString(), m_hex);
        QDialog::accept();
    }

private:
    // Fields sit in a grid on the left, OK and Cancel stacked on the right; every widget is
    // parented to the dialog, which deletes them.
    void build()
    {
        m_description = new QLineEdit(this);
        m_description->setObjectName(controlName(1100));
        m_address = new QComboBox(this);
        m_address->setObjectName(controlName(1057));
        m_address->setEditable(true);
        // Typed text is never added to the list by the box itself: OK decides.
        m_address->setInsertPolicy(QComboBox::NoInsert);
        m_base = new QComboBox(this);
        m_base->setObjectName(controlName(1058));
        m_base->addItems({tr("十进制"), tr("16进制")});
        m_length = new QLineEdit(this);
        m_length->setObjectName(controlName(1059));

        auto* fields = new QGridLayout;
        addRow(fields, 0, tr("描述:"), m_description);
        addRow(fields, 1, tr("地址:"), m_address);
        addRow(fields, 2, tr("基址:"), m_base);
        addRow(fields, 3, tr("长度:"), m_length);
        fields->setColumnStretch(1, 1);

        auto* ok = new QPushButton(tr("确定"), this);
        ok->setObjectName(controlName(1));
        // As the default button, OK is triggered by Enter in a field.
        ok->setDefault(true);
        auto* cancel = new QPushButton(tr("取消"), this);
        cancel->setObjectName(controlName(2));
        connect(ok, &QPushButton::clicked, this, &QDialog::accept);
        connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
        auto* buttons = new QVBoxLayout;
        buttons->addWidget(ok);
        buttons->addWidget(cancel);
        buttons->addStretch(1);

        auto* layout = new QHBoxLayout(this);
        layout->addLayout(fields, 1);
        layout->addLayout(buttons);
    }

    // Label in column 0, field in column 1; the buddy ties the label to the field it names.
    void addRow(QGridLayout* grid, int row, const QString& text, QWidget* field)
    {
        auto* label = new QLabel(text, this);
        label->setBuddy(field);
        grid->addWidget(label, row, 0);
        grid->addWidget(field, row, 1);
    }

    // The address list in the current base; the typed text is kept.
    void loadHistory()
    {
        const QString typed = m_address->currentText();
        // clear also wipes the edit text, which is why it was saved above and is put back once the
        // list is rebuilt.
        m_address->clear();
        for (const std::string& text :
             bookmarkdialog::historyTexts(bookmarkdialog::readHistory(m_store), m_hex))
            m_address->addItem(QString::fromStdString(text));
        m_address->setEditText(typed);
    }

    // Both numbers are read in the old base and shown again in the new one.
    void setBase(bool hex)
    {
        // Picking the base already in use changes nothing.
        if (hex == m_hex)
            return;
        const std::string address = m_address->currentText().toStdString();
        const std::string length = m_length->text().toStdString();
        // m_hex changes before loadHistory so the list is formatted in the new base; the address
        // was read first because loadHistory puts back the old text, which the rebased text then
        // replaces.
        const bool wasHex = m_hex;
        m_hex = hex;
        m_length->setText(QString::fromStdString(bookmarkdialog::rebase(length, wasHex, hex)));
        loadHistory();
        m_address->setEditText(QString::fromStdString(bookmarkdialog::rebase(address, wasHex, hex)));
    }

    // May be null, as the header allows; the dialog only hands it on to readHistory and
    // rememberAddress.
    CProfileFile* m_store;
    bool m_hex;
    int64_t m_documentLength;
    QLineEdit* m_description = nullptr;
    QComboBox* m_address = nullptr;
    QComboBox* m_base = nullptr;
    QLineEdit* m_length = nullptr;
    // Written only by accept, so it stays default-constructed until OK succeeds.
    Bookmark m_result;
};

}  // namespace

bool execBookmarkDialog(QWidget* parent, CProfileFile* store, const Bookmark* preset, bool hex,
                        int64_t documentLength, Bookmark& result)
{
    BookmarkDialog dialog(parent, store, preset, hex, documentLength);
    const bool accepted = dialog.exec() == QDialog::Accepted;
    // Activation goes back to parent after OK and Cancel alike; on Cancel result is left
    // untouched.
    giveActivationBack(parent);
    if (accepted)
        result = dialog.result();
    return accepted;
}
