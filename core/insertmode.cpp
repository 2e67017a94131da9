// own
#include "core/insertmode.h"

namespace {
// One flag for every document; it starts in overwrite mode.
bool g_insertMode = false;
}

bool insertMode() { return g_insertMode; }

void setInsertMode(bool on) { g_insertMode = on; }
