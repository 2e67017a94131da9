#pragma once
// The export command (输出, file menu): the export dialog, then the export of
// the selection or the whole document to the chosen file as a long job with
// the progress dialog. Enabled when the document is not empty. UI thread only.

// own
#include "widgets/commandtarget.h"

class CDravikView;

namespace exportcommand {

// True when id is this command; fills state.
bool commandState(CDravikView& view, int id, CommandState& state);
// Runs id; true when it is this command.
bool runCommand(CDravikView& view, int id);

}  // namespace exportcommand
