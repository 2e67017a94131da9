#pragma once
// The clipboard commands of a document view: copy (both formats, as C and
// Java source), cut, paste (both modes), copy and open in a new window, and
// save selection. State (enabled) and running. UI thread only.

// own
#include "widgets/commandtarget.h"

class CDravikView;

namespace clipboardcommands {

// True when id is one of these commands; fills state.
bool commandState(CDravikView& view, int id, CommandState& state);
// Runs id; true when it is one of these commands.
bool runCommand(CDravikView& view, int id);

}  // namespace clipboardcommands
