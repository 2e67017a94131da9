#pragma once
// The Tools commands that hand work to other programs of the desktop:
// Calculator and Text editor (claimed by the main frame, with or without a
// document) and Properties (claimed by a document: the properties of its
// source file). UI thread only.

// own
#include "widgets/commandtarget.h"

class EditorPane;

namespace toolcommands {

// Calculator (32796) and Text editor (32844): always enabled.
bool commandState(int id, CommandState& state);
bool runCommand(int id);

// Properties (32779): enabled when pane has a source file (a new, unsaved
// document has none).
bool documentCommandState(const EditorPane& pane, int id, CommandState& state);
bool runDocumentCommand(const EditorPane& pane, int id);

}  // namespace toolcommands
