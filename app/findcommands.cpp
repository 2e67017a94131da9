// own
#include "app/findcommands.h"
#include "app/backgroundjob.h"
#include "app/dravikview.h"
#include "app/editorpane.h"
#include "app/frame/globalcfg.h"
#include "settings/globalsettings.h"
#include "settings/showmessage.h"
#include "resources/commandids.h"
#include "app/frame/mainframe.h"
#include "hexview/hexeditctrl.h"
#include "search/searchengine.h"
#include "search/ui/finddialog.h"
#include "search/ui/findresultspane.h"
#include "jobs/ui/qtjobrunner.h"
#include "resources/messageids.h"

// Qt
#include <QPointer>

// standard
#include <new>

namespace findcommands {

namespace {

// After every find or replace: the caret in view, a fresh picture, the status bar.
void showOutcome(EditorPane& pane)
{
    HexEditCtrl* view = pane.hexView();
    view->scrollCaretIntoView();
    view->update();
    view->sendStatus();
}

// The results pane of the view's frame, with the view's engine bound to it.
FindResultsPane* resultsPane(CDravikView& view)
{
    // Without a results pane nothing is bound and find all gets a null pane.
    FindResultsPane* results = view.mainFrame()->paneContent<FindResultsPane>();
    if (results == nullptr)
        return nullptr;
    EditorPane* pane = view.editorPane();
    // QPointer guards let each callback outlive either widget: once the pane or the list is
    // destroyed, its callback does nothing.
    QPointer<EditorPane> alive(pane);
    QPointer<FindResultsPane> list(results);
    results->bindEngine(&pane->searchEngine(), &view, [alive] {
        if (alive != nullptr)
            showOutcome(*alive);
    });
    // Each call replaces the pane's earlier released handler, so only the latest list hears of
    // released records.
    pane->setResultsReleasedHandler([list](SearchEngine* engine) {
        if (list != nullptr)
            list->released(engine);
    });
    return results;
}

void findAll(CDravikView& view, const SearchPattern& pattern)
{
    EditorPane& pane = *view.editorPane();
    SearchEngine& engine = pane.searchEngine();
    FindResultsPane* results = resultsPane(view);
    // The offset format of the records follows the global setting at each find all.
    engine.setOffsetInHex(globalSettings().isOffsetInHex != 0);
    QtJobRunner& runner = viewJobRunner(view);
    {
        // The job's scope ends before runFind shows the outcome, so the view's commands come back
        // first.
        BackgroundJob job(pane);
        engine.findAll(pattern, runner, results);
    }
}

// Find next: the scan runs on a worker and shows the progress dialog only
// when it lasts; the view's commands wait until the command ends.
void findNext(CDravikView& view, const SearchPattern& pattern, int direction)
{
    EditorPane& pane = *view.editorPane();
    QtJobRunner& runner = viewJobRunner(view);
    // Here the job lasts until the function returns, after the search.
    BackgroundJob job(pane);
    pane.searchEngine().findNext(pattern, direction, &runner);
}

void runFind(CDravikView& view)
{
    FindDialogResult dialog;
    // The dialog opens with the view's text encoding, so text patterns read as the text column
    // does.
    dialog.request.encoding = view.editorPane()->hexView()->textEncoding();
    if (!execFindDialog(&view, &globalCfg().profile(), dialog))
        return;
    EditorPane& pane = *view.editorPane();
    // Typing is committed only once the dialog is accepted and before the scan, so the search sees
    // the typed bytes.
    pane.hexView()->commitTyping();
    // The find pane is shown and emptied for find all and find next alike; without a main frame
    // this step is skipped.
    if (CMainFrame* frame = view.mainFrame()) {
        frame->showPane(pane::Find);
        if (FindResultsPane* results = frame->paneContent<FindResultsPane>())
            results->clear();
    }
    // A nonzero all flag chooses find all; otherwise one find in the dialog's direction.
    if (dialog.request.all != 0)
        findAll(view, dialog.pattern);
    else
        findNext(view, dialog.pattern, dialog.request.direction);
    showOutcome(pane);
}

void runReplace(CDravikView& view)
{
    FindDialogResult dialog;
    dialog.request.encoding = view.editorPane()->hexView()->textEncoding();
    if (!execReplaceDialog(&view, &globalCfg().profile(), dialog))
        return;
    EditorPane& pane = *view.editorPane();
    pane.hexView()->commitTyping();
    SearchEngine& engine = pane.searchEngine();
    // A nonzero replace-all flag replaces every match; otherwise one match in the dialog's
    // direction.
    if (dialog.request.replaceAll != 0) {
        QtJobRunner& runner = viewJobRunner(view);
        BackgroundJob job(pane);
        engine.replaceAll(dialog.pattern, dialog.replacement, runner);
    } else {
        QtJobRunner& runner = viewJobRunner(view);
        BackgroundJob job(pane);
        engine.replaceNext(dialog.pattern, dialog.replacement, dialog.request.direction, &runner);
    }
    showOutcome(pane);
}

void runAgain(CDravikView& view, int direction)
{
    EditorPane& pane = *view.editorPane();
    pane.hexView()->commitTyping();
    bool found = false;
    {
        QtJobRunner& runner = viewJobRunner(view);
        BackgroundJob job(pane);
        found = pane.searchEngine().findAgain(direction, &runner);
    }
    // A search that found nothing leaves the caret and the picture as they were.
    if (found)
        showOutcome(pane);
}

}  // namespace

void findByte(HexEditCtrl* hexView, uint8_t value)
{
    CDravikView* view = nullptr;
    // Walks up the parents from hexView; the loop stops at the first CDravikView.
    for (QWidget* widget = hexView; widget != nullptr && view == nullptr; widget = widget->parentWidget())
        view = qobject_cast<CDravikView*>(widget);
    // With no such view, or while a job runs on it, the call does nothing at all, not even a
    // repaint.
    if (view == nullptr || view->editorPane()->inBackgroundJob())
        return;
    EditorPane& pane = *view->editorPane();
    try {
        pane.hexView()->commitTyping();
        SearchPattern pattern;
        // The pattern is the single byte: value 65 looks for one byte 65 downward from the caret.
        pattern.primary = {value};
        findNext(*view, pattern, SearchEngine::Down);
    } catch (const std::bad_alloc&) {
        ShowMessage(msg::OutOfMemory, MessageError);
    }
    // The outcome is shown and focus returns to the hex view even after an out-of-memory failure.
    showOutcome(pane);
    pane.hexView()->setFocus();
}

bool commandState(CDravikView& view, int id, CommandState& state)
{
    SearchEngine& engine = view.editorPane()->searchEngine();
    switch (id) {
    case cmd::Find:
    case cmd::Replace:
        // Find and Replace follow canFind, Find Next follows canFindAgain, and Find Previous is
        // always enabled.
        state.enabled = engine.canFind();
        return true;
    case cmd::FindNext:
        state.enabled = engine.canFindAgain();
        return true;
    case cmd::FindPrevious:
        state.enabled = true;
        return true;
    default:
        return false;
    }
}

bool runCommand(CDravikView& view, int id)
{
    // Unknown ids return false from inside the try; an out-of-memory failure in any command is
    // reported and returns true.
    try {
        switch (id) {
        case cmd::Find:
            runFind(view);
            return true;
        case cmd::Replace:
            runReplace(view);
            return true;
        case cmd::FindNext:
            runAgain(view, SearchEngine::Down);
            return true;
        case cmd::FindPrevious:
            runAgain(view, SearchEngine::Up);
            return true;
        default:
            return false;
        }
    } catch (const std::bad_alloc&) {
        // Out of memory (a find all of countless rows): what was built stays.
        ShowMessage(msg::OutOfMemory, MessageError);
        return true;
    }
}

}  // namespace findcommands
