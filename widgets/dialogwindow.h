#pragma once
// How the program's dialogs and message boxes sit on the desktop: each
// belongs to the main window (or to the modal dialog in front of it), so the
// focus goes back there when it closes, and has a title and a close button
// but no minimise or maximise button. UI thread only.

// Qt
#include <Qt>

class QWidget;

// The window flags of a dialog or message box.
Qt::WindowFlags dialogWindowFlags();

// The owner of a new dialog or message box: the modal dialog in front, else
// the program's main window, else the active window (nullptr when there is
// none).
QWidget* dialogOwner();

// Gives the keyboard focus back to owner's window after a dialog or message
// box it owned has closed; a window manager usually does so too, but not
// every platform has one. Nothing when owner is nullptr or hidden.
void returnFocusTo(QWidget* owner);
