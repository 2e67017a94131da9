#pragma once
// The program's insert/overwrite state: one flag for every document (the
// Insert key toggles it). A disk document always overwrites, whatever it says.
// UI thread.

bool insertMode();
void setInsertMode(bool on);
