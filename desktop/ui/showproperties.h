#pragma once
// The properties command of a document: the file manager shows the source
// file's properties; when it does not answer, the program's own dialog does.
// UI thread only.

// Qt
#include <QString>

// Shows path's properties. The fallback dialog belongs to the main window
// (dialogOwner() when it opens); a file that cannot be looked at by then is
// reported through ShowMessage.
void showFileProperties(const QString& path);
