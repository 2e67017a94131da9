#pragma once
// Find in files (32775) and replace in files (32776): always enabled, with
// or without a document. Each shows its dialog, then runs its job over the
// folder with the progress dialog and lists the outcome in the find-in-files
// pane. Replace asks first (61489: it cannot be undone) and passes over the
// files that are open here with unsaved edits, naming them in the pane.
// A double click on a hit opens its file (or activates the window that
// shows it) and selects the hit. UI thread only.

// own
#include "widgets/commandtarget.h"

class CDravikApp;

namespace filescommands {

bool commandState(int id, CommandState& state);
// Runs id; true when it is one of these commands.
bool runCommand(CDravikApp& app, int id);

}  // namespace filescommands
