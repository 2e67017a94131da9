// own
#include "search/ui/findinfilesdialog.h"
#include "search/ui/findbasedialog.h"
#include "search/ui/historycombo.h"
#include "settings/profilefile.h"
#include "settings/profilesections.h"
#include "widgets/controlname.h"
#include "widgets/dialogunits.h"
#include "widgets/filechooser.h"
#include "widgets/windowactivation.h"

// Qt
#include <QCheckBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

const char kSubFolderKey[] = "SubFolder";
const char kEveryFile[] = "*";

FilesDialogScript& script()
{
    static FilesDialogScript instance;
    return instance;
}

// The form starts from the find or replace form, so the button texts and the replace part carry
// over; then the all button and the direction group are turned off.
FindDialogForm filesForm(bool replace)
{
    // The buttons of the find or replace dialog, without "all".
    FindDialogForm form = replace ? CFindBaseDialog::replaceForm() : CFindBaseDialog::findForm();
    form.resourceId = replace ? 152 : 143;
    form.caption = replace ? QCoreApplication::translate("FindInFilesDialog", "在文件中替换")
                           : QCoreApplication::translate("FindInFilesDialog", "在文件中查找");
    form.all = false;
    form.units = replace ? QSize(344, 260) : QSize(344, 207);
    form.direction = false;
    return form;
}

class FindInFilesDialog : public CFindBaseDialog {
    // Its own context: the base's tr() would look its texts up under the base.
    Q_DECLARE_TR_FUNCTIONS(FindInFilesDialog)
public:
    FindInFilesDialog(QWidget* parent, CProfileFile* profile, bool replace)
        : CFindBaseDialog(parent, profile, filesForm(replace)), m_profile(profile)
    {
        buildFileRows();
        // The combos exist only after buildFileRows, so the histories are loaded after it.
        m_filter->load(profile);
        // An empty field means every file; with nothing remembered the field
        // says so outright. "*" rather than "*.*": names without a dot
        // (Makefile, most programs) are files too.
        m_filter->lineEdit()->setPlaceholderText(QString::fromLatin1(kEveryFile));
        if (m_filter->count() == 0)
            m_filter->setEditText(QString::fromLatin1(kEveryFile));
        m_folder->load(profile);
        // Only a stored 1 checks the box; a missing key or no profile leaves it clear.
        m_subfolders->setChecked(profile != nullptr
                                 && profile->GetInt(profile::SEC_DlgFindInFiles_CFG, kSubFolderKey, 0) == 1);
        // The rows added make the dialog taller than the base made it.
        const DialogUnits units(font());
        // filesForm is called again for its unit size, for example 344 x 260 units for replace in
        // files, because the base's copy of the form is private.
        const FindDialogForm form = filesForm(replace);
        setFixedSize(sizeHint().expandedTo(units.size(form.units.width(), form.units.height())));
    }

protected:
    void confirmOwnFields(FindRequest& request) override
    {
        // confirm calls this before its own checks, so these values and keys are written even when
        // a warning keeps the dialog open.
        request.subfolders = m_subfolders->isChecked() ? 1 : 0;
        request.fileFilter = m_filter->text();
        request.folder = m_folder->text();
        m_filter->save(m_profile);
        m_folder->save(m_profile);
        if (m_profile != nullptr)
            m_profile->SetInt(profile::SEC_DlgFindInFiles_CFG, kSubFolderKey, request.subfolders);
    }

private:
    void buildFileRows()
    {
        m_filter = new HistoryCombo(profile::SEC_DlgFindInFiles_CFG, "Filter_", this);
        m_filter->setObjectName(controlName(1032));
        m_folder = new HistoryCombo(profile::SEC_DlgFindInFiles_CFG, "Dir_", this);
        m_folder->setObjectName(controlName(1111));
        auto* browse = new QPushButton(QStringLiteral("..."), this);
        browse->setObjectName(controlName(1008));
        // The browse button is not auto-default, so Enter still presses the dialog's default
        // button.
        browse->setAutoDefault(false);
        const DialogUnits units(font());
        browse->setFixedWidth(units.x(16));
        connect(browse, &QPushButton::clicked, this, [this] { browseFolder(); });
        m_subfolders = new QCheckBox(tr("查看子文件夹"), this);
        m_subfolders->setObjectName(controlName(1064));

        QGridLayout* grid = fieldGrid();
        // The new rows go below every row the base added, the replace rows included when present.
        const int row = grid->rowCount();
        auto* filterLabel = new QLabel(tr("文件/文件类型:"), this);
        filterLabel->setBuddy(m_filter);
        grid->addWidget(filterLabel, row, 0);
        grid->addWidget(m_filter, row, 1);
        auto* folderLabel = new QLabel(tr("目录:"), this);
        folderLabel->setBuddy(m_folder);
        auto* folderRow = new QHBoxLayout;
        folderRow->addWidget(m_folder, 1);
        folderRow->addWidget(browse);
        grid->addWidget(folderLabel, row + 1, 0);
        grid->addLayout(folderRow, row + 1, 1);
        // The check box sits in the field column and has no label of its own.
        grid->addWidget(m_subfolders, row + 2, 1);
    }

    // The chosen folder replaces the text; Cancel leaves it.
    void browseFolder()
    {
        // The current folder text is offered as the starting folder.
        const QString chosen =
            fileChooser().folderName(this, QStringLiteral("Browse"), QString::fromStdString(m_folder->text()));
        if (!chosen.isEmpty())
            m_folder->setEditText(chosen);
    }

    CProfileFile* m_profile;
    HistoryCombo* m_filter = nullptr;
    HistoryCombo* m_folder = nullptr;
    QCheckBox* m_subfolders = nullptr;
};

}  // namespace

void setFilesDialogScript(FilesDialogScript script_) { script() = std::move(script_); }

bool execFilesDialog(QWidget* parent, CProfileFile* profile, bool replace, FindDialogResult& result)
{
    // A set script answers for both kinds and is told which one was asked for.
    if (script())
        return script()(replace, result);
    FindInFilesDialog dialog(parent, profile, replace);
    const bool accepted = dialog.exec() == QDialog::Accepted;
    giveActivationBack(parent);
    if (!accepted)
        return false;
    // The result is replaced only on acceptance.
    result = dialog.findResult();
    return true;
}
