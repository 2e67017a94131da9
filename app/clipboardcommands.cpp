// own
#include "app/clipboardcommands.h"
#include "app/dravikview.h"

namespace clipboardcommands {

bool commandState(CDravikView&, int, CommandState&) { return false; }

bool runCommand(CDravikView&, int) { return false; }

}  // namespace clipboardcommands
