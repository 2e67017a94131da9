// own
#include "app/panes.h"
#include "app/bookmarkcommands.h"
#include "app/frame/mainframe.h"
#include "app/informationpane.h"
#include "checksum/ui/checksumpane.h"
#include "resources/commandids.h"
#include "search/ui/findinfilespane.h"
#include "search/ui/differencepane.h"
#include "search/ui/findresultspane.h"
#include "structures/ui/quickviewpane.h"
#include "structures/ui/structurepane.h"
#include "stats/ui/statisticspane.h"
#include "app/findcommands.h"

// Hands each pane to frame as a unique pointer, in this order. The bookmark pane is built by its
// own command module from the frame. The statistics pane receives findcommands::findByte as its
// callback; the others need nothing at construction.
void registerPanes(CMainFrame& frame)
{
    frame.addPane(std::make_unique<ChecksumPane>());
    frame.addPane(std::make_unique<QuickViewPane>());
    frame.addPane(std::make_unique<StructurePane>());
    frame.addPane(bookmarkcommands::makePane(frame));
    frame.addPane(std::make_unique<InformationPane>());
    frame.addPane(std::make_unique<FindResultsPane>());
    frame.addPane(std::make_unique<FindInFilesPane>());
    frame.addPane(std::make_unique<StatisticsPane>(findcommands::findByte));
    frame.addPane(std::make_unique<DifferencePane>());
}
