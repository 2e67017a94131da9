// own
#include "structures/ui/qtstructureprompts.h"
#include "structures/ui/alignmentdialog.h"
#include "structures/ui/renamedialog.h"

// Qt
#include <QString>

namespace {

QtStructurePrompts g_dialogPrompts;

}  // namespace

int QtStructurePrompts::askPack() { return askImportPack(); }

bool QtStructurePrompts::askNewName(const std::string& existingName, std::string& newName)
{
    QString name;
    if (!askNewDefinitionName(QString::fromStdString(existingName), name))
        return false;
    newName = name.toStdString();
    return true;
}

void installStructurePrompts() { setStructurePrompts(&g_dialogPrompts); }

void removeStructurePrompts() { setStructurePrompts(nullptr); }
