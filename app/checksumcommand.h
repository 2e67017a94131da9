#pragma once
// The checksum command (生成校验和, tools menu and toolbar): the checksum
// dialog, the job over the view's document with the progress dialog, and
// the results in the checksum pane, which is shown. Enabled while the view
// takes commands. UI thread only.

// own
#include "widgets/commandtarget.h"

class CDravikView;

namespace checksumcommand {

// True when id is this command; fills state.
bool commandState(CDravikView& view, int id, CommandState& state);
// Runs id; true when it is this command.
bool runCommand(CDravikView& view, int id);

}  // namespace checksumcommand
