#pragma once
// Writing to a document that opened read-only: a disk, a partition or a
// block device opened as a file, or a file opened with File > Open Read-Only
// (or `dravik --read-only`). The Allow Writing command (Edit menu and the
// status bar's toggle) turns writing on for that one document, after a
// question naming the device when it is one, and off again; every save onto
// a device asks once more, naming the device and the sectors it writes.
// Called by the document (the command) and the editor pane (the check).
// UI thread only.

// own
#include "widgets/commandtarget.h"

class EditorPane;
class HexEditModel;

namespace devicewriting {

// Allow Writing: enabled for a document whose writing may be switched,
// checked while it may be written.
bool commandState(EditorPane& pane, int id, CommandState& state);
bool runCommand(EditorPane& pane, int id);

// Turns writing on (asking first for a device; false when the user said
// no) or off (typed bytes not yet committed become an edit first).
bool setWritingAllowed(EditorPane& pane, bool allowed);

// Makes model ask the user before it writes onto a device.
void askBeforeDeviceWrites(HexEditModel& model);

}  // namespace devicewriting
