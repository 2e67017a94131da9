// own
#include "search/ui/findinfilespane.h"
#include "resources/commandids.h"
#include "widgets/treelistctrl.h"

FindInFilesPane::FindInFilesPane() : TreeListPane(pane::FindInFiles, "findInFilesTree", {{"结果", 400}, {"索引", 60}}) {}

void FindInFilesPane::frameClosing() { tree()->deleteAllItems(); }
