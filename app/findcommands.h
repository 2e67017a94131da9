#pragma once
// The find commands of a document view: Find, Replace, Find Next (F3) and
// Find Previous (Shift+F3), run through the document's search engine with
// the find results pane. State (enabled) and running. UI thread only.

// own
#include "widgets/commandtarget.h"

// standard
#include <cstdint>

class CDravikView;
class HexEditCtrl;

namespace findcommands {

// True when id is one of these commands; fills state.
bool commandState(CDravikView& view, int id, CommandState& state);
// Runs id; true when it is one of these commands.
bool runCommand(CDravikView& view, int id);
// Finds the next occurrence of value from the caret of the document view
// that holds hexView, as find next does (F3 then goes on with it).
void findByte(HexEditCtrl* hexView, uint8_t value);

}  // namespace findcommands
