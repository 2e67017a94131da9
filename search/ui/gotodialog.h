#pragma once
// The go-to dialog (154, "转到...") and the go-to-sector dialog (161,
// "转到区段..."): a number, its base (DEC / HEX, converting the text when the
// base changes) and the origin it counts from. They open with the choice
// remembered in the profile and remember the confirmed one. UI thread only.

// own
#include "search/gotodialogmodel.h"

class CProfileFile;
class QWidget;

// sector: the go-to-sector form. store may be null (defaults, nothing
// remembered). True when confirmed; choice then holds the number and origin.
bool execGoToDialog(QWidget* parent, CProfileFile* store, bool sector, GoToChoice& choice);
