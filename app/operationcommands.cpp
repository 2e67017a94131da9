// own
#include "app/operationcommands.h"
#include "app/dravikview.h"
#include "app/editorpane.h"
#include "app/frame/globalcfg.h"
#include "core/hexeditmodel.h"
#include "hexview/hexeditctrl.h"
#include "operations/operationids.h"
#include "operations/ui/operationdialog.h"
#include "resources/messageids.h"
#include "settings/showmessage.h"

// standard
#include <new>

namespace operationcommands {

namespace {

// Returns the first OperationIds::kMenu entry whose commandId matches, or null; a null result
// makes both commandState and runCommand disown the id.
const OperationIds::MenuEntry* entryOf(int id)
{
    for (const OperationIds::MenuEntry& entry : OperationIds::kMenu)
        if (entry.commandId == id)
            return &entry;
    return nullptr;
}

void runOperation(CDravikView& view, const OperationIds::MenuEntry& entry)
{
    EditorPane& pane = *view.editorPane();
    HexEditCtrl* hex = pane.hexView();
    // Bytes typed so far become an edit of their own before the dialog looks
    // at the selection.
    hex->commitTyping();
    HexEditModel& model = pane.model();
    OperationChoice choice;
    // A cancelled dialog leaves the document untouched.
    if (!execOperationDialog(&view, globalCfg().operations(), entry.nameId, entry.descriptionId,
                             model.hasSelection(), choice))
        return;
    const OperationResult result =
        model.applyOperation(choice.operation, choice.operand.data(), choice.bigEndian, choice.selectionOnly);
    // A refusal carries its own message, shown as a warning; any other result that was not applied
    // ends silently, with no redraw.
    if (result.status == OperationResult::Refused) {
        ShowMessage(result.message, MessageWarning);
        return;
    }
    if (!result.applied())
        return;
    // The view is repainted only after bytes have changed.
    hex->update();
    // The value at the caret and the quick view show the new bytes.
    hex->sendStatus();
}

}  // namespace

bool commandState(CDravikView&, int id, CommandState& state)
{
    if (entryOf(id) == nullptr)
        return false;
    // Every operation command is enabled, whether or not the view has a selection.
    state.enabled = true;
    return true;
}

bool runCommand(CDravikView& view, int id)
{
    const OperationIds::MenuEntry* entry = entryOf(id);
    if (entry == nullptr)
        return false;
    // Running out of memory in the dialog or the operation shows the out-of-memory message; the
    // command still counts as handled, so true is returned either way.
    try {
        runOperation(view, *entry);
    } catch (const std::bad_alloc&) {
        ShowMessage(msg::OutOfMemory, MessageError);
    }
    return true;
}

}  // namespace operationcommands
