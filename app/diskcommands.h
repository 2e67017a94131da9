#pragma once
// The drive commands (磁盘 menu): open drive and copy sectors, which work with
// or without a document, and save and restore sectors, which work on the
// disk document of the active view. Each runs its dialog; the sector tools
// then run their job under the progress dialog. UI thread only.

// own
#include "widgets/commandtarget.h"

class CDravikApp;
class CDravikView;

namespace diskcommands {

// Save and restore sectors: enabled only for a drive or disk document.
bool commandState(CDravikView& view, int id, CommandState& state);
bool runCommand(CDravikView& view, int id);

// Open drive and copy sectors: always enabled.
bool appCommandState(int id, CommandState& state);
bool runAppCommand(CDravikApp& app, int id);

}  // namespace diskcommands
