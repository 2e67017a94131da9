// own
#include "desktop/ui/showproperties.h"
#include "desktop/fileproperties.h"
#include "desktop/ui/filemanager.h"
#include "desktop/ui/propertiesdialog.h"
#include "widgets/dialogwindow.h"

namespace {

void showOwnDialog(const std::string& path)
{
    // Facts are gathered first. When they cannot be, no dialog opens.
    desktop::FileProperties facts;
    if (!desktop::collectFileProperties(path, facts))
        return;
    QWidget* owner = dialogOwner();
    {
        PropertiesDialog dialog(facts, owner);
        dialog.exec();
    }
    returnFocusTo(owner);
}

}  // namespace

void showFileProperties(const QString& path)
{
    const std::string file = path.toStdString();
    // The path is copied into the lambda as a std::string, since the fallback may run later from
    // the event loop.
    askFileManagerForProperties(path, [file] { showOwnDialog(file); });
}
