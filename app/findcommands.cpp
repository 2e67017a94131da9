// own
#include "app/findcommands.h"
#include "app/dravikview.h"

namespace findcommands {

bool commandState(CDravikView&, int, CommandState&) { return false; }

bool runCommand(CDravikView&, int) { return false; }

}  // namespace findcommands
