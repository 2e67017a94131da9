// own
#include "structures/ui/structureeditor.h"
#include "structures/typeregistry.h"
#include "structures/ui/structureeditordialog.h"
#include "widgets/dialogwindow.h"

void execStructureEditor(QWidget* parent, TypeNode* edited)
{
    TypeRegistry& registry = sharedTypeRegistry();
    {
        // The block destroys the dialog before the registry resolves and lays out again.
        StructureEditorDialog dialog(parent != nullptr ? parent : dialogOwner(), registry, edited);
        dialog.exec();
    }
    registry.resolveAndRelayoutAll();
    // The focus goes back to parent as given, even when it is null.
    returnFocusTo(parent);
}
