#pragma once
// The commands of the Operations menu (数学) and the math toolbar: each opens
// the operation dialog for its operation and applies the confirmed choice to
// the view's document as one undoable edit. Always enabled while the view
// takes commands. UI thread only.

// own
#include "widgets/commandtarget.h"

class CDravikView;

namespace operationcommands {

// True when id is one of these commands; fills state.
bool commandState(CDravikView& view, int id, CommandState& state);
// Runs id; true when it is one of these commands.
bool runCommand(CDravikView& view, int id);

}  // namespace operationcommands
