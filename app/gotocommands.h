#pragma once
// The go-to commands of a document view: go to (32777), go to again (32778,
// enabled once a go-to was confirmed in this view), insert block (32774, not
// on a disk), go to sector (32914, a disk only) and select block (33220,
// Ctrl+E, a document that has bytes). Each runs its dialog and
// hands the choice to the view's model. UI thread only.

// own
#include "widgets/commandtarget.h"

class CDravikView;

namespace gotocommands {

// True when id is one of these commands; fills state.
bool commandState(CDravikView& view, int id, CommandState& state);
// Runs id; true when it is one of these commands.
bool runCommand(CDravikView& view, int id);

}  // namespace gotocommands
