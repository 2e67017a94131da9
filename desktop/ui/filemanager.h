#pragma once
// Asking the desktop's file manager, over the session bus, to show the
// properties of a file (org.freedesktop.FileManager1.ShowItemProperties).
// The call does not block: the answer, or its absence, comes back through the
// event loop. UI thread only.

// Qt
#include <QString>

// standard
#include <functional>

// How long the file manager has to answer before the caller's own dialog
// steps in; a file manager that the bus first starts may need a moment.
constexpr int kFileManagerTimeoutMs = 2000;

// Asks for path's properties (made absolute, sent as a file:// URI with an
// empty startup id). unanswered runs once when nobody shows them: no session
// bus (at once), no file manager on the bus, an error reply, or no reply
// within kFileManagerTimeoutMs (later, from the event loop).
void askFileManagerForProperties(const QString& path, std::function<void()> unanswered);
