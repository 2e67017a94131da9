#pragma once
// After a modal dialog of the find commands closes (the Find and Replace
// dialogs, the wrap question, the progress dialog), the window it covered is
// made the active window again, so the user's next key (F3, typing) reaches
// the document at once. A window manager usually does this by itself; without
// one (or with one that leaves the activation alone) the closed dialog would
// keep it. UI thread only.

class QWidget;

// Activates owner's top-level window unless it is hidden or already active.
void giveActivationBack(QWidget* owner);
