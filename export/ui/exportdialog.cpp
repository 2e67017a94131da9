// own
#include "export/ui/exportdialog.h"
#include "export/ui/exportpage.h"
#include "resources/messageids.h"
#include "settings/showmessage.h"
#include "widgets/controlname.h"
#include "widgets/filechooser.h"
#include "widgets/windowactivation.h"

// Qt
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Filters separated by ";;", each a label with its file patterns in parentheses; whichever filter
// the user picks, the name returned is taken as it stands.
const char kBrowseFilter[] = "Txt File (*.txt);;C Source (*.c *.cpp);;Java Source (*.java)";
// Appended by browse() only to a chosen name with no suffix, so "out" becomes "out.txt" while
// "out.c" is kept as it is.
const char kDefaultSuffix[] = "txt";

// Each dialog button gets an object name from its control id; autoDefault is off so that a focused
// button does not take Return, leaving Return to the OK button the constructor makes default.
QPushButton* button(int id, const QString& text, QWidget* parent)
{
    auto* pushButton = new QPushButton(text, parent);
    pushButton->setObjectName(controlName(id));
    pushButton->setAutoDefault(false);
    return pushButton;
}

}  // namespace

// Pages are added in index order, so a page's position in the tree is the index it was built with;
// confirm() relies on this when it hands currentPage() both to exportPage() and to the model.
CExportDlg::CExportDlg(QWidget* parent, CProfileFile* profile, bool hasSelection)
    : CPageTreeDialog(parent), m_model(profile)
{
    setObjectName(controlName(132));
    setWindowTitle(tr("输出"));
    for (int index = 0; index < ExportPageCount; ++index)
        addPage(new CExportPage(index, m_model));
    initPages();

    // The path field starts with the path the model has stored.
    m_path = new QLineEdit(QString::fromStdString(m_model.storedPath()), this);
    m_path->setObjectName(controlName(1099));
    QPushButton* browseButton = button(1008, QStringLiteral("..."), this);
    connect(browseButton, &QPushButton::clicked, this, &CExportDlg::browse);
    auto* pathRow = new QHBoxLayout;
    pathRow->addWidget(new QLabel(tr("文件:"), this));
    pathRow->addWidget(m_path, 1);
    pathRow->addWidget(browseButton);

    auto* scope = new QGroupBox(this);
    m_selection = new QRadioButton(tr("选择"), scope);
    m_selection->setObjectName(controlName(1014));
    m_whole = new QRadioButton(tr("整个文件"), scope);
    m_whole->setObjectName(controlName(1015));
    // Without a selection, the selection button is disabled and the whole document is checked, so
    // confirm() passes false; with a selection, the selection is preselected.
    m_selection->setEnabled(hasSelection);
    (hasSelection ? m_selection : m_whole)->setChecked(true);
    auto* scopeRow = new QHBoxLayout(scope);
    scopeRow->addWidget(m_selection);
    scopeRow->addWidget(m_whole);
    scopeRow->addStretch(1);

    QPushButton* ok = button(1, tr("输出"), this);
    ok->setDefault(true);
    QPushButton* cancel = button(2, tr("取消"), this);
    QPushButton* save = button(1013, tr("保存设置"), this);
    connect(ok, &QPushButton::clicked, this, &CExportDlg::confirm);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(save, &QPushButton::clicked, this, &CExportDlg::saveSettings);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(save);
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(pathRow);
    layout->addWidget(pageArea(), 1);
    layout->addWidget(scope);
    layout->addLayout(buttons);
    // The preferred size, grown to at least 440 by 280 in each dimension separately: a hint of 400
    // by 300 gives 440 by 300.
    setFixedSize(sizeHint().expandedTo(QSize(440, 280)));

    // Opens on the page the model names as its start page.
    showPage(m_model.startPage());
}

// An unchecked cast, valid because the constructor adds only CExportPage objects; confirm() still
// guards against a null result.
CExportPage* CExportDlg::exportPage(int index) const { return static_cast<CExportPage*>(page(index)); }

// The filter shown does not follow the page: any form may go to any name.
void CExportDlg::browse()
{
    // The trimmed field text is offered as the starting name; an empty result means the user
    // cancelled, and the field is left untouched.
    const QString chosen = fileChooser().saveFileName(this, tr("输出"), m_path->text().trimmed(),
                                                      QString::fromLatin1(kBrowseFilter));
    if (chosen.isEmpty())
        return;
    // The dialog asked about replacing the name it returned; a name the
    // extension was added to is asked about here.
    QString path = chosen;
    if (QFileInfo(chosen).suffix().isEmpty())
        path += QLatin1Char('.') + QLatin1String(kDefaultSuffix);
    // Asked only when the suffix was added and that file already exists; any answer but Yes (No is
    // the default) leaves the field unchanged.
    if (path != chosen && QFileInfo::exists(path)) {
        const std::string question = tr("%1 已存在。\n要替换它吗?").arg(path).toStdString();
        if (ShowMessage(question, MessageWarning, MsgYesNo | MsgIconWarning | MsgDefaultButton2) != MsgResultYes)
            return;
    }
    m_path->setText(path);
}

// Stores every page's values; the dialog stays open because neither accept() nor reject() is
// called.
void CExportDlg::saveSettings() { applyPages(); }

void CExportDlg::confirm()
{
    const int current = currentPage();
    CExportPage* shown = exportPage(current);
    if (shown == nullptr)
        return;
    // The model checks and stores the shown page's fields, the raw path text and the scope, and
    // fills m_options; when it refuses, a warning is shown and the dialog stays open.
    if (!m_model.confirm(current, m_path->text().toStdString(), m_selection->isChecked(), shown->fields(),
                         m_options)) {
        ShowMessage(msg::SetExportFile, MessageWarning);
        return;
    }
    accept();
}

// Runs the dialog modally; options is written only on OK, so after Cancel the caller's options
// keep their previous values.
bool execExportDialog(QWidget* parent, CProfileFile* profile, bool hasSelection, ExportOptions& options)
{
    CExportDlg dialog(parent, profile, hasSelection);
    const bool confirmed = dialog.exec() == QDialog::Accepted;
    giveActivationBack(parent);
    if (confirmed)
        options = dialog.options();
    return confirmed;
}
