#pragma once
// File comparison in the interface: the compare command (32771) of the main
// frame and its dialog, compareFiles (closing the two files' documents,
// counting the differences, opening them as a linked pair shown side by
// side, then listing the differences in the mode the dialog remembers:
// app/comparesession), the compare windows' start, next / previous
// difference (32960 / 32961) and carrying a difference across (33180) in a
// linked window, and the difference pane's View entry (33181). UI thread only.

// own
#include "widgets/commandtarget.h"

class CDravikApp;
class CDravikView;
class CMainFrame;

namespace comparecommands {

// The frame's compare command: always enabled; the difference pane's entry
// is checked while the pane is open.
bool commandState(const CMainFrame& frame, int id, CommandState& state);
bool runCommand(CMainFrame& frame, int id);

// Next and previous difference: enabled in a window linked to a partner.
bool viewCommandState(CDravikView& view, int id, CommandState& state);
bool runViewCommand(CDravikView& view, int id);

// A view made while a comparison opens its documents becomes a compare
// window: read-only for its lifetime, paired with the other one.
void adoptCompareWindow(CDravikView& view);

// Carries out the frame's comparisons (its dialog and the hand-over ask the
// frame; the documents are the application's).
void install(CDravikApp& app);

}  // namespace comparecommands
