// own
#include "settings/ui/generalpage.h"
#include "resources/stringtable.h"
#include "widgets/controlname.h"

// Qt
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

namespace {

QCheckBox* checkBox(const QString& text, int id, QWidget* parent)
{
    auto* box = new QCheckBox(text, parent);
    // Names the box after its control number, the one noted beside each member in the header.
    box->setObjectName(controlName(id));
    return box;
}

}  // namespace

CGeneralPage::CGeneralPage(std::function<void(int)> registerShellMenu, QWidget* parent)
    : CDialogPage(parent), m_registerShellMenu(std::move(registerShellMenu))
{
    // The page takes its resource number, 159, as its name.
    setObjectName(QStringLiteral("id159"));
}

void CGeneralPage::create()
{
    m_generateBackup = checkBox(tr("保存时生成备份"), 1116, this);
    m_promptForBackup = checkBox(tr("提示备份"), 1034, this);
    m_showInContextMenu = checkBox(tr("添加Dravik成鼠标右键菜单"), 1135, this);
    m_tabDbClickCloseWin = checkBox(tr("双击鼠标左键，关闭窗口"), 1134, this);
    m_reopenBookmarks = checkBox(tr("重新打开文件时显示它的书签"), 1291, this);
    // The tab option keeps its stored value but is not offered: its box,
    // with the label and line above it, stays hidden.
    auto* tabLabel = new QLabel(this);
    auto* tabLine = new QFrame(this);
    tabLine->setFrameShape(QFrame::HLine);
    tabLine->setFrameShadow(QFrame::Sunken);
    // The casts give the braced list one element type, QWidget*, so the loop can walk it.
    for (QWidget* hidden : {static_cast<QWidget*>(tabLabel), static_cast<QWidget*>(tabLine),
                            static_cast<QWidget*>(m_tabDbClickCloseWin)})
        hidden->hide();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_generateBackup);
    layout->addWidget(m_promptForBackup);
    layout->addSpacing(8);
    layout->addWidget(m_showInContextMenu);
    layout->addWidget(m_reopenBookmarks);
    layout->addWidget(tabLabel);
    layout->addWidget(tabLine);
    layout->addWidget(m_tabDbClickCloseWin);
    layout->addSpacing(8);
    // createLanguageRow sets m_language, which the form's language is copied into below, so it
    // must run before that.
    layout->addLayout(createLanguageRow());
    layout->addStretch(1);

    // The form is read after every widget exists, since each one is set from it.
    const GeneralPageForm form = GeneralPageForm::fromSettings(globalSettings());
    m_generateBackup->setChecked(form.generateBackup);
    m_promptForBackup->setChecked(form.promptForBackup);
    // The prompt box's enabled state comes from the form and apply reads it back, so it passes
    // through unchanged unless something else enables it.
    m_promptForBackup->setEnabled(form.promptEnabled);
    m_showInContextMenu->setChecked(form.showInContextMenu);
    m_tabDbClickCloseWin->setChecked(form.tabDbClickCloseWin);
    m_reopenBookmarks->setChecked(form.reopenBookmarks);
    m_language->setCurrentIndex(form.language);
}

// The language names stay in their own language, so a user who cannot read
// the current one still finds theirs.
QLayout* CGeneralPage::createLanguageRow()
{
    m_language = new QComboBox(this);
    m_language->setObjectName(controlName(1290));
    // Item order is the stored value: 0 automatic, 1 Chinese, 2 English.
    m_language->addItems({tr("自动"), QStringLiteral("中文"), QStringLiteral("English")});
    auto* label = new QLabel(tr("界面语言(&L):"), this);
    // The buddy lets the label's &L shortcut move focus to the list.
    label->setBuddy(m_language);
    auto* note = new QLabel(tr("重新启动后生效"), this);
    auto* row = new QHBoxLayout;
    row->addWidget(label);
    row->addWidget(m_language);
    row->addWidget(note);
    row->addStretch(1);
    return row;
}

bool CGeneralPage::apply()
{
    GeneralPageForm form;
    form.generateBackup = m_generateBackup->isChecked();
    form.promptForBackup = m_promptForBackup->isChecked();
    form.promptEnabled = m_promptForBackup->isEnabled();
    form.showInContextMenu = m_showInContextMenu->isChecked();
    // The hidden tab box still holds the value loaded in create, so the stored option is written
    // back as it was.
    form.tabDbClickCloseWin = m_tabDbClickCloseWin->isChecked();
    form.reopenBookmarks = m_reopenBookmarks->isChecked();
    form.language = m_language->currentIndex();
    // The callback given to the form forwards to registerShellMenu only when one was given; an
    // empty function is never called.
    form.apply(globalSettings(), [this](int on) {
        if (m_registerShellMenu)
            m_registerShellMenu(on);
    });
    // Always true: this page never holds the dialog open.
    return true;
}

QString CGeneralPage::title() const { return QString::fromStdString(loadString(msg::PageGeneral)); }
