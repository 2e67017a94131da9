#pragma once
// SkipReason: why find or replace in files passed over an entry of the
// folder tree without reading it. Each skipped entry is listed in the pane
// with a message of its own, so that nothing is left out silently.

// standard
#include <cstdint>

enum class SkipReason : int32_t {
    None = 0,
    Loop,          // a folder (through a link or a mount) that is being walked already
    FolderLink,    // a symbolic link to a folder elsewhere: the walk keeps to its tree
    Fifo,          // opening a named pipe would wait for a writer
    Socket,
    Device,        // a character or block device
    UnsavedEdits,  // replace: open in the program with edits not saved yet
    UnreadableFolder,  // a subfolder that could not be listed (wholly or in part)
    HardLinks,     // replace: a file with several names; a new file would part them
    Changed,       // replace: another program changed the file while it was replaced
};

// The message (formatted with the path) that names a skipped entry.
int skipMessage(SkipReason reason);
