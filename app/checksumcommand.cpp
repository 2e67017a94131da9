// own
#include "app/checksumcommand.h"
#include "app/backgroundjob.h"
#include "app/dravikview.h"
#include "app/editorpane.h"
#include "app/frame/globalcfg.h"
#include "app/frame/mainframe.h"
#include "checksum/documentchecksum.h"
#include "checksum/ui/checksumdialog.h"
#include "checksum/ui/checksumpane.h"
#include "core/hexeditmodel.h"
#include "hexview/hexeditctrl.h"
#include "jobs/ui/qtjobrunner.h"
#include "resources/commandids.h"
#include "resources/messageids.h"
#include "settings/showmessage.h"

// Qt
#include <QCoreApplication>

// standard
#include <new>

namespace checksumcommand {

namespace {

const char kReadFailed[] = QT_TRANSLATE_NOOP("ChecksumCommand", "读取文档时出错, 无法生成校验和.");

// Typing still in the editor is committed first, so the checksum reads the bytes the user sees.
void runChecksum(CDravikView& view)
{
    EditorPane& pane = *view.editorPane();
    pane.hexView()->commitTyping();
    HexEditModel& model = pane.model();
    ChecksumChoice choice;
    // If the dialog is cancelled, the pane's earlier results stay.
    if (!execChecksumDialog(&view, &globalCfg().profile(), model.hasSelection(), choice))
        return;
    CMainFrame* frame = view.mainFrame();
    ChecksumPane* results = frame != nullptr ? frame->paneContent<ChecksumPane>() : nullptr;
    // Old rows are cleared once the dialog is accepted, even when no algorithm was chosen.
    if (results != nullptr)
        results->clear();
    if (choice.ids.empty())
        return;

    std::vector<std::string> texts;
    ChecksumOutcome outcome;
    {
        // The guard ends before any message or pane update, so the view takes commands again
        // before the user sees a result.
        BackgroundJob job(pane);
        outcome = RunChecksumJob(viewJobRunner(view), model, choice.ids, choice.scope, texts);
    }
    // Texts of a part of the bytes would pass for the document's checksums;
    // a cancel is the user's own choice and shows what was read.
    if (outcome == ChecksumOutcome::ReadFailed) {
        ShowMessage(QCoreApplication::translate("ChecksumCommand", kReadFailed).toStdString(), MessageError);
        return;
    }
    if (frame == nullptr || results == nullptr)
        return;
    frame->showPane(pane::Checksum);
    // Each chosen name gets one row; texts may be fewer than names, and a name without a text gets
    // an empty value, so three names and two texts give a blank third row.
    for (size_t i = 0; i < choice.names.size(); ++i)
        results->addRow(QString::fromStdString(choice.names[i]),
                        QString::fromStdString(i < texts.size() ? texts[i] : std::string()));
}

}  // namespace

// The command is enabled without any condition on the document or its selection.
bool commandState(CDravikView&, int id, CommandState& state)
{
    if (id != cmd::Checksum)
        return false;
    state.enabled = true;
    return true;
}

bool runCommand(CDravikView& view, int id)
{
    if (id != cmd::Checksum)
        return false;
    // Running out of memory in the dialog, the job or the rows ends with the out-of-memory
    // message; true is still returned because the id was handled.
    try {
        runChecksum(view);
    } catch (const std::bad_alloc&) {
        ShowMessage(msg::OutOfMemory, MessageError);
    }
    return true;
}

}  // namespace checksumcommand
