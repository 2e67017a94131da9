// own
#include "app/gotocommands.h"
#include "hexview/sectorquestion.h"
#include "app/dravikview.h"
#include "app/editorpane.h"
#include "app/frame/globalcfg.h"
#include "core/hexeditmodel.h"
#include "hexview/hexeditctrl.h"
#include "resources/commandids.h"
#include "resources/messageids.h"
#include "search/ui/gotodialog.h"
#include "search/ui/insertblockdialog.h"
#include "search/ui/selectblockdialog.h"
#include "settings/showmessage.h"

// standard
#include <algorithm>
#include <new>

namespace gotocommands {

namespace {

// After a go-to or an inserted block: the caret in view, a fresh picture,
// the status bar and quick view.
void showOutcome(EditorPane& pane)
{
    HexEditCtrl* view = pane.hexView();
    view->scrollCaretIntoView();
    view->update();
    view->sendStatus();
}

void goTo(EditorPane& pane, int64_t number, int origin)
{
    pane.model().goTo(static_cast<GoToOrigin>(origin), number);
    showOutcome(pane);
}

void runGoTo(CDravikView& view)
{
    EditorPane& pane = *view.editorPane();
    GoToChoice choice;
    if (!execGoToDialog(&view, &globalCfg().profile(), false, choice))
        return;
    pane.lastGoTo() = {choice.number, choice.origin};
    goTo(pane, choice.number, choice.origin);
}

void runGoToSector(CDravikView& view)
{
    EditorPane& pane = *view.editorPane();
    GoToChoice choice;
    if (!execGoToDialog(&view, &globalCfg().profile(), true, choice))
        return;
    // The sector's changes are asked about first; the model sets the title.
    if (goToSectorFromAsking(pane.model(), static_cast<GoToOrigin>(choice.origin), choice.number))
        pane.hexView()->relayout();
}

void runInsertBlock(CDravikView& view)
{
    EditorPane& pane = *view.editorPane();
    // Bytes typed so far become an edit of their own before the block.
    pane.hexView()->commitTyping();
    InsertBlockChoice choice;
    if (!execInsertBlockDialog(&view, &globalCfg().profile(), choice))
        return;
    // A count below 1 (or a text without a number) inserts nothing, silently,
    // as cancelling would.
    const InsertBlockResult result = pane.model().insertBlock(choice.fill, choice.count, choice.random);
    if (result == InsertBlockResult::TooLarge)
        ShowMessage(msg::OutOfMemory, MessageError);
    if (result == InsertBlockResult::Inserted)
        showOutcome(pane);
}

// Selects the block and scrolls so that its start is in view; a block
// longer than the window then shows its first lines rather than its last.
void runSelectBlock(CDravikView& view)
{
    EditorPane& pane = *view.editorPane();
    HexEditModel& model = pane.model();
    pane.hexView()->commitTyping();
    if (model.size() <= 0)
        return;
    SelectBlockRange range;
    const int64_t caret = std::min(model.caret(), model.size() - 1);
    if (!execSelectBlockDialog(&view, &globalCfg().profile(), model.size(), model.selectionStart(),
                               model.selectionEnd(), caret, range))
        return;
    model.selectRange(range.first, range.last);
    HexEditCtrl* hexView = pane.hexView();
    const int64_t bytesPerLine = std::max<int64_t>(1, hexView->geometry().bpl);
    const int64_t firstLine = range.first / bytesPerLine;
    const int64_t lastLine = range.last / bytesPerLine;
    const int64_t lines = std::max<int64_t>(1, hexView->visibleLines());
    // A block that fits is scrolled just into view (its end at the bottom
    // when it lay below); one that does not fit starts at the top.
    if (firstLine < hexView->topLine() || lastLine >= hexView->topLine() + lines)
        hexView->scrollToLine(lastLine - firstLine < lines && firstLine >= hexView->topLine() ? lastLine - lines + 1
                                                                                              : firstLine);
    hexView->update();
    hexView->sendStatus();
}

}  // namespace

bool commandState(CDravikView& view, int id, CommandState& state)
{
    const HexEditModel& model = view.editorPane()->model();
    switch (id) {
    case cmd::GoTo: state.enabled = true; return true;
    case cmd::GoToAgain: state.enabled = view.editorPane()->lastGoTo().origin != -1; return true;
    case cmd::InsertBlock: state.enabled = !model.isDisk(); return true;
    case cmd::GoToSector: state.enabled = model.isDisk(); return true;
    case cmd::SelectBlock: state.enabled = model.size() > 0; return true;
    default: return false;
    }
}

bool runCommand(CDravikView& view, int id)
{
    EditorPane& pane = *view.editorPane();
    switch (id) {
    case cmd::GoTo: runGoTo(view); return true;
    case cmd::GoToAgain:
        if (pane.lastGoTo().origin != -1)
            goTo(pane, pane.lastGoTo().number, pane.lastGoTo().origin);
        return true;
    case cmd::InsertBlock:
        if (pane.model().isDisk())
            return true;
        try {
            runInsertBlock(view);
        } catch (const std::bad_alloc&) {
            ShowMessage(msg::OutOfMemory, MessageError);
        }
        return true;
    case cmd::GoToSector:
        if (pane.model().isDisk())
            runGoToSector(view);
        return true;
    case cmd::SelectBlock: runSelectBlock(view); return true;
    default: return false;
    }
}

}  // namespace gotocommands
