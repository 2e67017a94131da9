// own
#include "structures/ui/qtstructureprompts.h"
#include "structures/ui/alignmentdialog.h"
#include "structures/ui/headerimportdialog.h"
#include "structures/ui/renamedialog.h"
#include "settings/showmessage.h"
#include "resources/messageids.h"
#include "resources/stringtable.h"

// Qt
#include <QString>

namespace {

// A single instance lives for the whole program. installStructurePrompts hands the model its
// address, so it must stay alive for as long as it is installed.
QtStructurePrompts g_dialogPrompts;

}  // namespace

int QtStructurePrompts::askPack() { return askImportPack(); }

// Remembered choices are loaded before the dialog opens and saved only after OK. With no profile,
// the caller's options are shown and returned without being stored.
bool QtStructurePrompts::askHeaderImportOptions(HeaderImportOptions& options)
{
    if (m_profile != nullptr)
        options.load(*m_profile);
    // The leading :: picks the free dialog function rather than this member of the same name,
    // which would call itself.
    if (!::askHeaderImportOptions(options))
        return false;
    if (m_profile != nullptr)
        options.save(*m_profile);
    return true;
}

bool QtStructurePrompts::askKeepPartialImport(int errors)
{
    const std::string question = formatStringId(msg::HeaderKeepPartialQuestion, errors);
    // The second button (No) is the default, so Enter does not keep a partial import; only an
    // explicit Yes returns true.
    return ShowMessage(question, MessageWarning, MsgYesNo | MsgIconQuestion | MsgDefaultButton2) == MsgResultYes;
}

bool QtStructurePrompts::askNewName(const std::string& existingName, std::string& newName)
{
    QString name;
    // On cancel, newName is left untouched and false is returned, which makes registerWithRename
    // give up.
    if (!askNewDefinitionName(QString::fromStdString(existingName), name))
        return false;
    newName = name.toStdString();
    return true;
}

// The profile is set before the prompts are installed, so the first header import already loads
// from it.
void installStructurePrompts(CProfileFile* profile)
{
    g_dialogPrompts.setProfile(profile);
    setStructurePrompts(&g_dialogPrompts);
}

void removeStructurePrompts() { setStructurePrompts(nullptr); }
