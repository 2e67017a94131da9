// own
#include "search/ui/comparedialog.h"
#include "resources/stringtable.h"
#include "search/comparedialogmodel.h"
#include "settings/showmessage.h"
#include "widgets/controlname.h"
#include "widgets/dialogunits.h"
#include "widgets/dialogwindow.h"
#include "widgets/filechooser.h"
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
#include <QRadioButton>

namespace {

// The single filter the browse buttons' file chooser offers.
const char kAllFilesFilter[] = "All Files (*)";

// A modal dialog whose accept checks the two paths through CompareDialogModel and stays open on a
// refusal. execCompareDialog reads the confirmed pair from paths() afterwards.
class CompareDialog : public QDialog {
    Q_DECLARE_TR_FUNCTIONS(CompareDialog)
public:
    CompareDialog(QWidget* parent, CProfileFile* store) : QDialog(parent, dialogWindowFlags()), m_store(store)
    {
        setObjectName(controlName(136));
        setWindowTitle(tr("比较文件"));
        build();
        // Both boxes get the same items in the same order, so the first box's items can stand for
        // the whole history when it is saved.
        for (const std::string& item : CompareDialogModel::loadHistory(store)) {
            m_boxes[0]->addItem(QString::fromStdString(item));
            m_boxes[1]->addItem(QString::fromStdString(item));
        }
        // Both fields start empty: the history is there to pick from.
        for (QComboBox* box : m_boxes) {
            box->setCurrentIndex(-1);
            box->setEditText(QString());
        }
        const DialogUnits units(font());
        // The size hint is only grown, to at least 344 by 86 dialog units of the current font, and
        // is never shrunk below what the layout needs.
        resize(sizeHint().expandedTo(units.size(344, 86)));
    }

    ComparePaths paths() const { return m_paths; }

    // Paths are trimmed before the check, so the model checks them, and the history stores them,
    // without surrounding blanks. A refusal shows its message, with the argument formatted in when
    // there is one, and returns without closing.
    void accept() override
    {
        const std::string first = CompareDialogModel::trimmed(m_boxes[0]->currentText().toStdString());
        const std::string second = CompareDialogModel::trimmed(m_boxes[1]->currentText().toStdString());
        const CompareRefusal refusal = CompareDialogModel::check(first, second);
        if (refusal.refused()) {
            if (refusal.argument.empty())
                ShowMessage(refusal.messageId, refusal.kind);
            else
                ShowMessage(formatStringId(refusal.messageId, refusal.argument.c_str()), refusal.kind);
            return;
        }
        // History and mode are saved and paths filled only after the check passes, so a refused or
        // cancelled dialog writes nothing. The first box's items stand for the shared history, and
        // updatedHistory puts the confirmed pair at its head.
        std::vector<std::string> items;
        for (int i = 0; i < m_boxes[0]->count(); ++i)
            items.push_back(m_boxes[0]->itemText(i).toStdString());
        CompareDialogModel::saveHistory(m_store, CompareDialogModel::updatedHistory(first, second, items));
        const CompareMode mode = m_aligned->isChecked() ? CompareMode::Aligned : CompareMode::ByOffset;
        CompareDialogModel::saveMode(m_store, mode);
        m_paths = {first, second, mode};
        QDialog::accept();
    }

private:
    // Typed text is never inserted as an item, so the list changes only through saveHistory on
    // accept.
    QComboBox* fileBox(int id)
    {
        auto* box = new QComboBox(this);
        box->setObjectName(controlName(id));
        box->setEditable(true);
        box->setInsertPolicy(QComboBox::NoInsert);
        // A history item must never complete what the user types.
        box->setCompleter(nullptr);
        // Long paths scroll inside the field instead of widening the dialog.
        box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        box->setMinimumContentsLength(30);
        return box;
    }

    QPushButton* browseButton(int id, QComboBox* box)
    {
        auto* button = new QPushButton(QStringLiteral("..."), this);
        button->setObjectName(controlName(id));
        button->setAutoDefault(false);
        // A width of four dots plus padding keeps the button narrow whatever the font.
        button->setFixedWidth(button->fontMetrics().horizontalAdvance(QStringLiteral("....")) + 16);
        // The box is captured so that each button fills only its own field. A cancelled chooser
        // returns an empty path and leaves the field as it was.
        connect(button, &QPushButton::clicked, this, [this, box] {
            const QString path = fileChooser().openFileName(this, tr("打开"), QString::fromUtf8(kAllFilesFilter));
            if (!path.isEmpty())
                box->setEditText(path);
        });
        return button;
    }

    void build()
    {
        m_boxes[0] = fileBox(1106);
        m_boxes[1] = fileBox(1108);
        auto* grid = new QGridLayout;
        const QString labels[2] = {tr("文件1:"), tr("文件2:")};
        const int browseIds[2] = {1021, 1023};
        QPushButton* browse[2] = {};
        for (int row = 0; row < 2; ++row) {
            auto* label = new QLabel(labels[row], this);
            label->setBuddy(m_boxes[row]);
            browse[row] = browseButton(browseIds[row], m_boxes[row]);
            grid->addWidget(label, row, 0);
            grid->addWidget(m_boxes[row], row, 1);
            grid->addWidget(browse[row], row, 2);
        }
        // Tab goes row by row, each field before its browse button.
        setTabOrder(m_boxes[0], browse[0]);
        setTabOrder(browse[0], m_boxes[1]);
        setTabOrder(m_boxes[1], browse[1]);
        grid->setColumnStretch(1, 1);

        // How the bytes are paired: the choice of the last comparison.
        m_byOffset = new QRadioButton(tr("按偏移比较(&O)"), this);
        m_byOffset->setObjectName(QStringLiteral("compareByOffset"));
        m_aligned = new QRadioButton(tr("对齐比较, 找出插入和删除的字节(&A)"), this);
        m_aligned->setObjectName(QStringLiteral("compareAligned"));
        (CompareDialogModel::loadMode(m_store) == CompareMode::Aligned ? m_aligned : m_byOffset)->setChecked(true);
        auto* modes = new QHBoxLayout;
        modes->addWidget(m_byOffset);
        modes->addWidget(m_aligned);
        modes->addStretch(1);
        grid->addLayout(modes, 2, 1, 1, 2);
        // Tab goes on from the last browse button into the mode choice.
        setTabOrder(browse[1], m_byOffset);
        setTabOrder(m_byOffset, m_aligned);

        auto* compare = new QPushButton(tr("比较"), this);
        compare->setObjectName(controlName(1024));
        // Made the default button so that Enter leads to the check in accept; the browse buttons
        // are kept from becoming default.
        compare->setDefault(true);
        auto* cancel = new QPushButton(tr("取消"), this);
        cancel->setObjectName(controlName(2));
        connect(compare, &QPushButton::clicked, this, &QDialog::accept);
        connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
        auto* buttons = new QVBoxLayout;
        buttons->addWidget(compare);
        buttons->addWidget(cancel);
        buttons->addStretch(1);

        auto* layout = new QHBoxLayout(this);
        layout->addLayout(grid, 1);
        layout->addLayout(buttons);
    }

    CProfileFile* m_store;
    QComboBox* m_boxes[2] = {};
    QRadioButton* m_byOffset = nullptr;
    QRadioButton* m_aligned = nullptr;
    ComparePaths m_paths;
};

}  // namespace

// The dialog lives on the stack for one exec. Activation is given back to parent whether or not
// the dialog was confirmed, and paths is written only on confirmation.
bool execCompareDialog(QWidget* parent, CProfileFile* store, ComparePaths& paths)
{
    CompareDialog dialog(parent, store);
    const bool accepted = dialog.exec() == QDialog::Accepted;
    giveActivationBack(parent);
    if (accepted)
        paths = dialog.paths();
    return accepted;
}
