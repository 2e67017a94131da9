// own
#include "checksum/ui/checksumdialog.h"
#include "checksum/checksumalgorithm.h"
#include "widgets/dialogunits.h"
#include "widgets/dialogwindow.h"
#include "widgets/windowactivation.h"
#include "widgets/controlname.h"

// Qt
#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

// The list, the scope radios and the buttons are filled from the model's remembered state. The
// model, not the widgets, decides what is shown at open and what confirm returns.
CChecksumDlg::CChecksumDlg(QWidget* parent, CProfileFile* profile, bool selectionExists)
    : QDialog(parent, dialogWindowFlags()), m_model(profile, selectionExists)
{
    setObjectName(controlName(155));
    setWindowTitle(tr("校验"));

    // A click adds an algorithm to the choice or takes it out again.
    m_list = new QListWidget(this);
    m_list->setObjectName(controlName(1073));
    // MultiSelection lets each click toggle a row without modifier keys, which is how several
    // algorithms are chosen at once.
    m_list->setSelectionMode(QAbstractItemView::MultiSelection);
    // A name alone does not say which CRC-16 the classic "CRC16" is, nor
    // the parameters of a catalogue CRC: the tooltip does.
    for (const std::string& name : m_model.names()) {
        m_list->addItem(QString::fromStdString(name));
        // The row just added is at count() - 1, and that position is the index passed to
        // checksumDescription. The list must therefore keep the model's names() order for each
        // tooltip to match its row.
        const std::string description = checksumDescription(m_list->count() - 1);
        m_list->item(m_list->count() - 1)->setToolTip(QString::fromStdString(description));
    }
    // preselected gives row positions. They hold only because the rows were added in names() order
    // just above.
    for (int position : m_model.preselected())
        m_list->item(position)->setSelected(true);

    auto* scope = new QGroupBox(this);
    m_selection = new QRadioButton(tr("选择"), scope);
    m_selection->setObjectName(controlName(1074));
    m_wholeDocument = new QRadioButton(tr("整份文件"), scope);
    m_wholeDocument->setObjectName(controlName(1075));
    auto* scopes = new QButtonGroup(this);
    scopes->addButton(m_selection);
    scopes->addButton(m_wholeDocument);
    // Without a selection the selection radio is disabled. initialScope 0 checks the selection and
    // any other value checks the whole document.
    m_selection->setEnabled(m_model.selectionEnabled());
    (m_model.initialScope() == 0 ? m_selection : m_wholeDocument)->setChecked(true);
    auto* scopeLayout = new QVBoxLayout(scope);
    scopeLayout->addWidget(m_selection);
    scopeLayout->addWidget(m_wholeDocument);
    scopeLayout->addStretch(1);

    auto* ok = new QPushButton(tr("确定"), this);
    ok->setObjectName(controlName(1));
    ok->setDefault(true);
    auto* cancel = new QPushButton(tr("取消"), this);
    cancel->setObjectName(controlName(2));
    connect(ok, &QPushButton::clicked, this, &CChecksumDlg::confirm);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* side = new QVBoxLayout;
    side->addWidget(scope);
    side->addStretch(1);
    side->addWidget(ok);
    side->addWidget(cancel);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(m_list, 1);
    layout->addLayout(side);

    // Dialog units follow the font, so the fixed size scales with it. expandedTo keeps the size
    // from falling below what the layout asks for.
    const DialogUnits units(font());
    // Taller than the eleven classic names needed, so the list shows most
    // of the modern ones without scrolling.
    setFixedSize(units.size(220, 240).expandedTo(sizeHint()));
    m_list->setFocus(Qt::OtherFocusReason);
}

void CChecksumDlg::confirm()
{
    // Rows are collected in row order, not in the order they were clicked. An empty set is still
    // passed on and the dialog still accepts.
    std::vector<int> positions;
    for (int row = 0; row < m_list->count(); ++row)
        if (m_list->item(row)->isSelected())
            positions.push_back(row);
    // Scope 0 stands for the selection and 1 for the whole document, matching initialScope's
    // values.
    m_choice = m_model.confirm(positions, m_selection->isChecked() ? 0 : 1);
    accept();
}

bool execChecksumDialog(QWidget* parent, CProfileFile* profile, bool selectionExists, ChecksumChoice& choice)
{
    CChecksumDlg dialog(parent, profile, selectionExists);
    const bool confirmed = dialog.exec() == QDialog::Accepted;
    // Activation goes back to the parent's window whether the dialog was accepted or not. choice
    // is written only on accept, so a cancel leaves the caller's value as it was.
    giveActivationBack(parent);
    if (confirmed)
        choice = dialog.choice();
    return confirmed;
}
