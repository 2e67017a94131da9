// own
#include "app/toolcommands.h"
#include "app/editorpane.h"
#include "desktop/calculator.h"
#include "desktop/texteditor.h"
#include "desktop/toolenvironment.h"
#include "desktop/ui/showproperties.h"
#include "resources/commandids.h"

namespace toolcommands {

// Both launchers are enabled with or without a document; other ids return false so another handler
// can claim them.
bool commandState(int id, CommandState& state)
{
    switch (id) {
    case cmd::Calculator:
    case cmd::Notepad:
        state.enabled = true;
        return true;
    default:
        return false;
    }
}

bool runCommand(int id)
{
    // The session is read each time: PATH or VISUAL may have changed.
    switch (id) {
    case cmd::Calculator:
        desktop::startCalculator(desktop::ToolEnvironment::current());
        return true;
    case cmd::Notepad:
        desktop::startTextEditor(desktop::ToolEnvironment::current());
        return true;
    default:
        return false;
    }
}

bool documentCommandState(const EditorPane& pane, int id, CommandState& state)
{
    if (id != cmd::Properties)
        return false;
    // A document with no source file disables Properties.
    state.enabled = pane.hasSource();
    return true;
}

bool runDocumentCommand(const EditorPane& pane, int id)
{
    if (id != cmd::Properties)
        return false;
    // Without a source file nothing opens, but the command still reports itself handled.
    if (pane.hasSource())
        showFileProperties(pane.sourcePath());
    return true;
}

}  // namespace toolcommands
