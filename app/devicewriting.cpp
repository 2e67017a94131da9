// own
#include "app/devicewriting.h"
#include "app/editorpane.h"
#include "core/hexeditmodel.h"
#include "disk/mountedwarning.h"
#include "resources/commandids.h"
#include "resources/messageids.h"
#include "resources/stringtable.h"
#include "settings/showmessage.h"

namespace devicewriting {

bool commandState(EditorPane& pane, int id, CommandState& state)
{
    // Only Allow Writing is claimed; any other id returns false for the next handler.
    if (id != cmd::AllowWriting)
        return false;
    state.enabled = pane.writingSwitchable();
    state.checked = !pane.model().readOnly();
    return true;
}

bool runCommand(EditorPane& pane, int id)
{
    if (id != cmd::AllowWriting)
        return false;
    // Passing the current read-only state as the wish toggles writing: read-only turns writing on,
    // writable turns it off.
    if (pane.writingSwitchable())
        setWritingAllowed(pane, pane.model().readOnly());
    return true;
}

bool setWritingAllowed(EditorPane& pane, bool allowed)
{
    HexEditModel& model = pane.model();
    // With nothing to change, the result says whether the state already matches: allowing a
    // writable model gives true, allowing an unswitchable read-only one gives false.
    if (!pane.writingSwitchable() || allowed == !model.readOnly())
        return allowed == !model.readOnly();
    if (!allowed) {
        // Typed bytes still pending become an edit before the document turns read-only.
        model.commitPending();
        model.setReadOnly(true);
        return true;
    }
    if (model.isDevice()) {
        // A mounted device gets the stronger question instead of the usual one.
        std::string question = mountedDeviceQuestion(model.source().path());
        // An empty mounted-device question means the ordinary device question is asked.
        if (question.empty())
            question = formatStringId(msg::AllowDeviceWritingQuestion, model.source().path().c_str());
        if (ShowMessage(question, MessageWarning, MsgYesNo | MsgIconWarning) != MsgResultYes)
            return false;
    }
    model.setReadOnly(false);
    return true;
}

void askBeforeDeviceWrites(HexEditModel& model)
{
    // The check gets the device name and the count of sectors to write; only a Yes lets the write
    // go on.
    model.setDeviceWriteCheck([](const std::string& device, int64_t sectors) {
        const std::string question = formatStringId(msg::WriteSectorsToDeviceQuestion, sectors, device.c_str());
        return ShowMessage(question, MessageWarning, MsgYesNo | MsgIconWarning) == MsgResultYes;
    });
}

}  // namespace devicewriting
