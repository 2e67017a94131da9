#pragma once
// The bookmark pane's ties to the main frame and the document windows: the
// pane follows the window in front, shows itself after an add, offers the
// frame's bookmark commands in its popup, and receives each window's
// bookmarks when the window closes. The recent-set entries (32854 + i) of
// the "最近的书签" menus are made from the store whenever such a menu opens.
// UI thread only.

// standard
#include <memory>

class CChildFrame;
class CMainFrame;
class Pane;

namespace bookmarkcommands {

// The bookmark pane for frame (app/panes.cpp adds it).
std::unique_ptr<Pane> makePane(CMainFrame& frame);
// A view came in front: the pane shows its window's bookmarks.
void viewActivated(CMainFrame* frame);
// A new document window: when it closes, its bookmarks become a recent set
// named by its document's full path.
void followWindow(CMainFrame* frame, CChildFrame* child);
// A file was opened in child: its bookmarks kept as a recent set come back
// (when the general page's setting asks for it).
void restoreBookmarks(CMainFrame* frame, CChildFrame* child);

}  // namespace bookmarkcommands
