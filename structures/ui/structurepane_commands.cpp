// The structure commands of the structure pane: add, edit, delete, import,
// export and clear. The frame forwards them from the menus and the pane's
// own context menu runs them; each works with or without a document open.

// own
#include "resources/commandids.h"
#include "resources/stringtable.h"
#include "settings/showmessage.h"
#include "structures/cheaderimport.h"
#include "structures/structurefile.h"
#include "structures/typeregistry.h"
#include "structures/ui/headerimportreportbox.h"
#include "structures/ui/structureeditor.h"
#include "structures/ui/structurepane.h"
#include "structures/ui/structuretreemodel.h"
#include "widgets/filechooser.h"
#include "widgets/treelistview.h"

// Qt
#include <QFileInfo>

namespace {

const char kImportFilter[] = "All supported files (*.h *.c *.cpp *.dkst *.dkst2)";
const char kExportFilter[] = "Structure Files (*.dkst2)";
const char kImportExtension[] = ".dkst";
const char kExportExtension[] = ".dkst2";

// The command's menu text as a dialog title: no accelerator, no "(&X)".
QString commandTitle(int id)
{
    QString text = QString::fromStdString(commandText(id)).section(QLatin1Char('\t'), 0, 0);
    const qsizetype mnemonic = text.indexOf(QStringLiteral("(&"));
    if (mnemonic >= 0)
        text.truncate(mnemonic);
    return text.remove(QLatin1Char('&'));
}

// A name typed without an extension gets the dialog's default one.
QString withDefaultExtension(const QString& path, const char* extension)
{
    return QFileInfo(path).suffix().isEmpty() ? path + QLatin1String(extension) : path;
}

}  // namespace

bool StructurePane::commandState(int id, CommandState& state)
{
    switch (id) {
    case cmd::AddStructure:
    case cmd::ImportStructure:
    case cmd::ExportStructure:
    case cmd::ClearStructures: state.enabled = true; return true;
    case cmd::EditStructure:
    case cmd::DeleteStructure: state.enabled = selectedDefinition() != nullptr; return true;
    default: return false;
    }
}

bool StructurePane::runCommand(int id)
{
    switch (id) {
    case cmd::AddStructure: addStructure(); return true;
    case cmd::EditStructure: editStructure(); return true;
    case cmd::DeleteStructure: deleteStructure(); return true;
    case cmd::ImportStructure: importStructures(); return true;
    case cmd::ExportStructure: exportStructures(); return true;
    case cmd::ClearStructures: clearStructures(); return true;
    default: return false;
    }
}

// The editor changes definitions while its dialog runs, and the pane may
// repaint meanwhile: the rows go first.
void StructurePane::addStructure()
{
    m_model->detach();
    execStructureEditor(m_tree->window(), nullptr);
    rebuild();
}

void StructurePane::editStructure()
{
    TypeNode* definition = selectedDefinition();
    if (definition == nullptr)
        return;
    m_model->detach();
    execStructureEditor(m_tree->window(), definition);
    rebuild();
}

void StructurePane::deleteStructure()
{
    TypeNode* definition = selectedDefinition();
    if (definition == nullptr)
        return;
    m_model->detach();
    sharedTypeRegistry().removeUserType(definition);
    rebuild();
}

void StructurePane::importStructures()
{
    QString path = fileChooser().openFileName(m_tree->window(), commandTitle(cmd::ImportStructure),
                                              QString::fromLatin1(kImportFilter));
    if (path.isEmpty())
        return;
    if (!QFileInfo::exists(path))
        path = withDefaultExtension(path, kImportExtension);
    // A clash of names asks for a new one while the import runs.
    m_model->detach();
    HeaderImportReport report;
    importStructureFile(sharedTypeRegistry(), path.toStdString(), true, structurePrompts(), &report);
    rebuild();
    showHeaderImportReport(report);
}

void StructurePane::exportStructures()
{
    const QString chosen = fileChooser().saveFileName(m_tree->window(), commandTitle(cmd::ExportStructure), QString(),
                                                      QString::fromLatin1(kExportFilter));
    if (chosen.isEmpty())
        return;
    // The dialog asked about replacing the name it returned; a name the
    // extension was added to is asked about here.
    const QString path = withDefaultExtension(chosen, kExportExtension);
    if (path != chosen && QFileInfo::exists(path)) {
        const std::string question = tr("%1 已存在。\n要替换它吗?").arg(path).toStdString();
        if (ShowMessage(question, MessageWarning, MsgYesNo | MsgIconWarning | MsgDefaultButton2) != MsgResultYes)
            return;
    }
    saveStructureFile(sharedTypeRegistry(), path.toStdString(), true);
}

// Every user definition goes, and the library is written from what is left
// at exit: one slip of the mouse must not lose them all.
void StructurePane::clearStructures()
{
    if (sharedTypeRegistry().userTypes().empty())
        return;
    const std::string question = tr("确定要清除所有结构吗? 此操作无法撤消.").toStdString();
    if (ShowMessage(question, MessageWarning, MsgYesNo | MsgIconQuestion | MsgDefaultButton2) != MsgResultYes)
        return;
    m_model->detach();
    sharedTypeRegistry().clearUserTypes();
    rebuild();
}
