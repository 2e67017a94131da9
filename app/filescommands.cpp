// own
#include "app/filescommands.h"
#include "app/childframe.h"
#include "app/dravikapp.h"
#include "app/dravikdoc.h"
#include "app/dravikview.h"
#include "app/editorpane.h"
#include "app/frame/globalcfg.h"
#include "app/frame/mainframe.h"
#include "hexview/hexeditctrl.h"
#include "jobs/ui/qtjobrunner.h"
#include "resources/commandids.h"
#include "resources/messageids.h"
#include "resources/stringtable.h"
#include "search/editedfiles.h"
#include "search/filesjobs.h"
#include "search/searchengine.h"
#include "search/ui/findinfilesdialog.h"
#include "search/ui/findinfilespane.h"
#include "settings/showmessage.h"

// Qt
#include <QFileInfo>

// standard
#include <new>

namespace filescommands {

namespace {

// Opens the hit's file, or activates the window that shows it, and selects
// the hit there (or warns that it lies outside the file, changed since).
void openHit(CDravikApp& app, const std::string& path, const SearchHit& hit)
{
    // A file gone since the search is named here; any other failure to open
    // is told by the document as it opens.
    if (!QFileInfo::exists(QString::fromStdString(path))) {
        ShowMessage(formatStringId(msg::CannotOpenFile, path.c_str()), MessageError);
        return;
    }
    CChildFrame* child = app.openDocumentFile(QString::fromStdString(path));
    if (child == nullptr || child->view() == nullptr)
        return;
    EditorPane* pane = child->view()->editorPane();
    SearchEngine& engine = pane->searchEngine();
    engine.activateResult(FindResult{hit, &engine});
    HexEditCtrl* view = pane->hexView();
    view->scrollCaretIntoView();
    view->update();
    view->sendStatus();
    view->setFocus(Qt::OtherFocusReason);
}

// The pane, shown and emptied for a new run; null without a main window.
FindInFilesPane* freshPane(CDravikApp& app)
{
    CMainFrame* frame = app.mainFrame();
    if (frame == nullptr)
        return nullptr;
    frame->showPane(pane::FindInFiles);
    FindInFilesPane* pane = frame->paneContent<FindInFilesPane>();
    if (pane == nullptr)
        return nullptr;
    pane->clear();
    CDravikApp* owner = &app;
    pane->setOpenHit([owner](const std::string& path, const SearchHit& hit) { openHit(*owner, path, hit); });
    return pane;
}

// The files whose documents hold edits not saved yet (disks are no files
// of a folder walk; a new document has no file).
EditedFiles editedFiles(const CDravikApp& app)
{
    EditedFiles edited;
    for (CChildFrame* child : app.documents()) {
        const CDravikDoc* doc = child->document();
        if (doc->isModified() && !doc->isDisk() && !doc->pathName().isEmpty())
            edited.add(doc->pathName().toStdString());
    }
    return edited;
}

void findInFiles(CDravikApp& app)
{
    CMainFrame* frame = app.mainFrame();
    FindDialogResult dialog;
    if (frame == nullptr || !execFilesDialog(frame, &globalCfg().profile(), false, dialog))
        return;
    FindInFilesPane* pane = freshPane(app);
    if (pane == nullptr)
        return;
    runFindInFiles(QtJobRunner::of(frame), dialog.request, dialog.pattern, pane->hitList(), pane);
}

void replaceInFiles(CDravikApp& app)
{
    CMainFrame* frame = app.mainFrame();
    FindDialogResult dialog;
    if (frame == nullptr || !execFilesDialog(frame, &globalCfg().profile(), true, dialog))
        return;
    if (ShowMessage(msg::ReplaceCannotBeUndone, MessageWarning, MsgYesNo) != MsgResultYes)
        return;
    FindInFilesPane* pane = freshPane(app);
    if (pane == nullptr)
        return;
    const EditedFiles edited = editedFiles(app);
    std::vector<FileReplaceResult> results;
    runReplaceInFiles(QtJobRunner::of(frame), dialog.request, dialog.pattern, dialog.replacement, results, pane,
                      &edited);
}

}  // namespace

bool commandState(int id, CommandState& state)
{
    if (id != cmd::FindInFiles && id != cmd::ReplaceInFiles)
        return false;
    state.enabled = true;
    return true;
}

bool runCommand(CDravikApp& app, int id)
{
    if (id != cmd::FindInFiles && id != cmd::ReplaceInFiles)
        return false;
    try {
        if (id == cmd::FindInFiles)
            findInFiles(app);
        else
            replaceInFiles(app);
    } catch (const std::bad_alloc&) {
        // Out of memory (a tree of countless hits): what was listed stays.
        ShowMessage(msg::OutOfMemory, MessageError);
    }
    return true;
}

}  // namespace filescommands
