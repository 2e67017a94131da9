#pragma once
// CommandTarget: one link of the chain a menu, toolbar or accelerator command
// travels along: the active view, its document, its child frame, the main
// frame, the application. The first target that claims a command decides its
// state and runs it; a command nobody claims is shown disabled. Later parts of
// the program add commands by claiming them in their view or pane. UI thread
// only.

struct CommandState {
    bool enabled = true;
    bool checked = false;  // shown only for checkable actions
};

class CommandTarget {
public:
    virtual ~CommandTarget() = default;
    // True when this target handles id; then fills state (enabled, checked).
    virtual bool commandState(int id, CommandState& state) = 0;
    // Runs id; true when handled here.
    virtual bool runCommand(int id) = 0;
};
