#pragma once
// The print commands. The view's: print (the print dialog, which offers the
// selection when there is one and starts with it chosen), direct print (the
// default printer, no dialog; the selection when there is one, else the
// whole document) and print preview (the same pages in the preview window,
// the main window's bars and panes hidden meanwhile). The application's:
// print setup (paper, orientation, margins), remembered in global.ini for
// every later print. A print of more than kManyPages pages asks first.
// UI thread only.

// own
#include "widgets/commandtarget.h"

// standard
#include <cstdint>

class CDravikView;
class QPrinter;
class QWidget;

namespace printcommands {

inline constexpr int64_t kManyPages = 1000;

bool commandState(CDravikView& view, int id, CommandState& state);
bool runCommand(CDravikView& view, int id);

bool appCommandState(int id, CommandState& state);
bool runAppCommand(QWidget* parent, int id);

// The remembered page setup onto printer, and printer's back into the store.
void applyPageSetup(QPrinter& printer);
void storePageSetup(const QPrinter& printer);

}  // namespace printcommands
