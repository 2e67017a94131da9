#pragma once
// The insert-block dialog (153, "插入块"): how many bytes (in DEC or HEX,
// converting the text when the base changes), the fill byte in hexadecimal,
// or random bytes instead. Opens with the choice remembered in the profile
// and remembers the confirmed one. UI thread only.

// own
#include "search/gotodialogmodel.h"

class CProfileFile;
class QWidget;

// store may be null (defaults, nothing remembered). True when confirmed.
bool execInsertBlockDialog(QWidget* parent, CProfileFile* store, InsertBlockChoice& choice);
