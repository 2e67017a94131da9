#pragma once
// The bookmark dialog (157, "书签"): description, start address with the
// address history, number base and length. It adds a bookmark (empty, or
// preset from the view's selection) and edits one in place. The dialog's
// decisions are bookmarks/bookmarkdialogmodel. UI thread only.

// own
#include "bookmarks/bookmark.h"

// standard
#include <cstdint>

class CProfileFile;
class QWidget;

// preset: the values shown on opening (null: empty fields); hex: the base
// they are shown in. store may be null (no history, nothing remembered).
// documentLength: the size of the document the bookmark marks (negative when
// there is none); OK refuses a bookmark beyond it, or fields that hold no
// number, and the dialog stays open. True when confirmed; result then holds
// the bookmark the fields describe.
bool execBookmarkDialog(QWidget* parent, CProfileFile* store, const Bookmark* preset, bool hex,
                        int64_t documentLength, Bookmark& result);
