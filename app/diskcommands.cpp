// own
#include "app/diskcommands.h"
#include "hexview/sectorquestion.h"
#include "app/backgroundjob.h"
#include "app/childframe.h"
#include "app/dravikapp.h"
#include "app/dravikview.h"
#include "app/editorpane.h"
#include "app/frame/mainframe.h"
#include "core/hexeditmodel.h"
#include "disk/mountedwarning.h"
#include "disk/ui/copysectorsdialog.h"
#include "disk/ui/opendrivedialog.h"
#include "disk/ui/restoresectorsdialog.h"
#include "disk/ui/savesectorsdialog.h"
#include "hexview/hexeditctrl.h"
#include "jobs/ui/qtjobrunner.h"
#include "resources/commandids.h"
#include "resources/messageids.h"
#include "settings/showmessage.h"

// standard
#include <new>

namespace diskcommands {

namespace {

// Before sectors are written to a device that is mounted (or has a mounted
// partition): the warning naming its mount points; true to go on.
bool acceptWritingWhereMounted(const std::string& path)
{
    const std::string question = mountedDeviceQuestion(path);
    return question.empty() || ShowMessage(question, MessageWarning, MsgYesNo | MsgIconWarning) == MsgResultYes;
}

// The sector on screen is read again from the device, which a job may have
// written to; edits of a document that kept its own stay on top of it.
void rereadSector(EditorPane& pane)
{
    HexEditModel& model = pane.model();
    model.markCacheStale();
    model.refreshCache();
    pane.hexView()->update();
}

// Unsaved edits of the sector are settled first with the sector question
// (save in place, drop, or stop); false when the command should stop.
bool settleSectorEdits(EditorPane& pane)
{
    pane.hexView()->commitTyping();
    HexEditModel& model = pane.model();
    return !model.isModified() || goToSectorAsking(model, model.currentSector());
}

void saveSectors(CDravikView& view)
{
    EditorPane& pane = *view.editorPane();
    if (!settleSectorEdits(pane))
        return;
    HexEditModel& model = pane.model();
    SaveSectorsRequest request;
    if (!execSaveSectorsDialog(&view, *model.source().disk(), model.geometry(), request))
        return;
    const DiskMessage noRoom = checkSaveSpace(request);
    if (!noRoom.empty()) {
        showDiskMessage(noRoom);
        return;
    }
    BackgroundJob job(pane);
    runSaveSectorsJob(viewJobRunner(view), request);
}

void restoreSectors(CDravikView& view)
{
    EditorPane& pane = *view.editorPane();
    if (!settleSectorEdits(pane))
        return;
    HexEditModel& model = pane.model();
    RestoreSectorsRequest request;
    if (!execRestoreSectorsDialog(&view, *model.source().disk(), model.geometry(), request))
        return;
    if (!acceptWritingWhereMounted(model.source().path()) || !confirmRestore())
        return;
    {
        BackgroundJob job(pane);
        runRestoreSectorsJob(viewJobRunner(view), request);
    }
    rereadSector(pane);
}

void openDrive(CDravikApp& app)
{
    DriveChoice choice;
    if (!execOpenDriveDialog(app.mainFrame(), choice))
        return;
    app.openDiskDocument(QString::fromStdString(devicePath(choice.target.name)), choice.target, choice.geometry);
}

void copySectors(CDravikApp& app)
{
    CMainFrame* frame = app.mainFrame();
    CopySectorsRequest request;
    if (!execCopySectorsDialog(frame, request))
        return;
    if (!acceptWritingWhereMounted(devicePath(request.destination.name)))
        return;
    // The copy overwrites a whole run of the destination: the user says so first.
    const DiskMessage question =
        DiskMessage::withText(msg::ConfirmCopySectors, 1, devicePath(request.destination.name));
    if (showDiskMessage(question, MsgYesNo) != MsgResultYes)
        return;
    runCopySectorsJob(QtJobRunner::of(frame), request);
    for (CChildFrame* child : app.documents()) {
        EditorPane& pane = *child->view()->editorPane();
        if (pane.model().isDisk())
            rereadSector(pane);
    }
}

template <typename Command, typename Target>
void guarded(Command command, Target& target)
{
    try {
        command(target);
    } catch (const std::bad_alloc&) {
        ShowMessage(msg::OutOfMemory, MessageError);
    }
}

}  // namespace

bool commandState(CDravikView& view, int id, CommandState& state)
{
    if (id != cmd::SaveSectors && id != cmd::RestoreSectors)
        return false;
    state.enabled = view.editorPane()->model().isDisk();
    return true;
}

bool runCommand(CDravikView& view, int id)
{
    if (id == cmd::SaveSectors)
        guarded(saveSectors, view);
    else if (id == cmd::RestoreSectors)
        guarded(restoreSectors, view);
    else
        return false;
    return true;
}

bool appCommandState(int id, CommandState& state)
{
    if (id != cmd::OpenDrive && id != cmd::CopySectors)
        return false;
    state.enabled = true;
    return true;
}

bool runAppCommand(CDravikApp& app, int id)
{
    if (id == cmd::OpenDrive)
        guarded(openDrive, app);
    else if (id == cmd::CopySectors)
        guarded(copySectors, app);
    else
        return false;
    return true;
}

}  // namespace diskcommands
