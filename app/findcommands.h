#pragma once
// The find commands of a document view: Find, Replace, Find Next (F3) and
// Find Previous (Shift+F3), run through the document's search engine with
// the find results pane. State (enabled) and running. UI thread only.

// own
#include "widgets/commandtarget.h"

class CDravikView;

namespace findcommands {

// True when id is one of these commands; fills state.
bool commandState(CDravikView& view, int id, CommandState& state);
// Runs id; true when it is one of these commands.
bool runCommand(CDravikView& view, int id);

}  // namespace findcommands
