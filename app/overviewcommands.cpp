// own
#include "app/overviewcommands.h"
#include "app/frame/globalcfg.h"
#include "hexview/hexeditframe.h"
#include "resources/commandids.h"

namespace overviewcommands {

namespace {

// Section and keys in the global profile; both choices are stored as the integers 1 or 0.
const char kSection[] = "SEC_OVERVIEW_CFG";
const char kShownKey[] = "IsShown";
const char kByClassKey[] = "ColourByClass";

}  // namespace

void loadSettings()
{
    const CProfileFile& profile = globalCfg().profile();
    // Missing keys fall back to defaults: the strip is shown (1) and coloured by entropy rather
    // than by class (0). Any nonzero stored value counts as on.
    HexEditFrame::setOverviewShown(profile.GetInt(kSection, kShownKey, 1) != 0);
    HexEditFrame::setOverviewByClass(profile.GetInt(kSection, kByClassKey, 0) != 0);
}

// Returns false for ids it does not own, so the caller can offer them to other handlers.
bool commandState(int id, CommandState& state)
{
    switch (id) {
    case cmd::ViewOverview:
        state.enabled = true;
        state.checked = HexEditFrame::overviewShown();
        return true;
    case cmd::ViewOverviewByClass:
        // Colouring only matters while the strip is shown, so the by-class entry is greyed while
        // the strip is hidden but keeps its check.
        state.enabled = HexEditFrame::overviewShown();
        state.checked = HexEditFrame::overviewByClass();
        return true;
    default:
        return false;
    }
}

bool runCommand(int id)
{
    CProfileFile& profile = globalCfg().profile();
    switch (id) {
    case cmd::ViewOverview:
        // The toggle is applied first and the stored value is read back from the frame, so the
        // profile always matches what the views use.
        HexEditFrame::setOverviewShown(!HexEditFrame::overviewShown());
        profile.SetInt(kSection, kShownKey, HexEditFrame::overviewShown() ? 1 : 0);
        return true;
    case cmd::ViewOverviewByClass:
        HexEditFrame::setOverviewByClass(!HexEditFrame::overviewByClass());
        profile.SetInt(kSection, kByClassKey, HexEditFrame::overviewByClass() ? 1 : 0);
        return true;
    default:
        return false;
    }
}

}  // namespace overviewcommands
