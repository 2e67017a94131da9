#pragma once
// The bookmark dialog (157, "书签"): description, start address with the
// address history, number base and length. It adds a bookmark (empty, or
// preset from the view's selection) and edits one in place. The dialog's
// decisions are bookmarks/bookmarkdialogmodel. UI thread only.

// own
#include "bookmarks/bookmark.h"

class CProfileFile;
class QWidget;

// preset: the values shown on opening (null: empty fields); hex: the base
// they are shown in. store may be null (no history, nothing remembered).
// True when confirmed; result then holds the bookmark the fields describe.
bool execBookmarkDialog(QWidget* parent, CProfileFile* store, const Bookmark* preset, bool hex, Bookmark& result);
