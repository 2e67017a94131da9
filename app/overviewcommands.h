#pragma once
// The View menu's overview strip commands, claimed by the main frame with or
// without a document: show or hide the strip beside every hex view, and
// colour it by byte class instead of entropy. Both are remembered in
// global.ini (SEC_OVERVIEW_CFG) and applied at start-up. UI thread only.

// own
#include "widgets/commandtarget.h"

namespace overviewcommands {

// Reads the remembered choices and applies them to every hex view.
void loadSettings();

bool commandState(int id, CommandState& state);
bool runCommand(int id);

}  // namespace overviewcommands
