#pragma once
// The hex view's commands as the document view claims them: undo, redo,
// delete, select all, the offset base, byte order, status-bar type and sign,
// the two font-size commands and the sector commands (pages on a file).
// State (enabled, check mark) and running; the settings they change are the
// program's global settings. UI thread only.

// own
#include "widgets/commandtarget.h"

class HexEditCtrl;

namespace hexcommands {

// True when id is one of these commands; fills state.
bool commandState(HexEditCtrl& view, int id, CommandState& state);
// Runs id; true when it is one of these commands. fontChanged is set when
// every view must lay itself out again with the new font.
bool runCommand(HexEditCtrl& view, int id, bool& fontChanged);

}  // namespace hexcommands
