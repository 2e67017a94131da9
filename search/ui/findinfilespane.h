#pragma once
// FindInFilesPane: the pane of the find-in-files results ("findInFilesTree":
// the result and its index). The results are not kept past the session: the
// list is emptied when the main window closes. UI thread only.

// own
#include "widgets/treelistpane.h"

class FindInFilesPane : public TreeListPane {
public:
    FindInFilesPane();
    void frameClosing() override;
};
