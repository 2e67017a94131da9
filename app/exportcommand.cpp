// own
#include "app/exportcommand.h"
#include "app/backgroundjob.h"
#include "app/documentname.h"
#include "app/dravikview.h"
#include "app/editorpane.h"
#include "app/frame/globalcfg.h"
#include "checksum/modelbytesource.h"
#include "core/hexeditmodel.h"
#include "export/exportjob.h"
#include "export/exporttarget.h"
#include "export/ui/exportdialog.h"
#include "hexview/hexeditctrl.h"
#include "jobs/ui/qtjobrunner.h"
#include "resources/commandids.h"
#include "resources/messageids.h"
#include "resources/stringtable.h"
#include "settings/globalsettings.h"
#include "settings/showmessage.h"

// standard
#include <ctime>
#include <new>

namespace exportcommand {

namespace {

// Typed bytes are committed before the dialog opens, so the export and the selection it offers see
// them; a cancelled dialog ends the command with nothing written.
void runExport(CDravikView& view)
{
    EditorPane& pane = *view.editorPane();
    pane.hexView()->commitTyping();
    HexEditModel& model = pane.model();
    ExportOptions options;
    if (!execExportDialog(&view, &globalCfg().profile(), model.hasSelection(), options))
        return;
    options.sourceName = documentSourceName(view).toStdString();
    // A target path that would replace this document's own bytes is refused with an error before
    // any range or settings are built.
    if (exportReplacesDocument(options.path, model)) {
        ShowMessage(formatStringId(msg::ExportIntoOpenDocument, options.path.c_str()), MessageError);
        return;
    }
    // The selection is passed with an inclusive end: start 16 and length 4 give 16 to 19.
    const ExportRange range = exportRangeOf(options, model.size(), model.selectionStart(),
                                            model.selectionStart() + model.selectionLength() - 1);
    ExportSettings settings = ExportSettings::fromGlobal(globalSettings());
    // The command is enabled only for a non-empty document, so a 256-byte document gives 255 here,
    // never -1.
    settings.lastOffset = model.size() - 1;
    // The text dump's character column reads as the view's text column does.
    settings.encoding = pane.hexView()->textEncoding();
    // Only the two ASCII encodings set the text set (1 for the Windows one, 0 for plain); any
    // other keeps the global settings' value.
    if (settings.encoding == TextEncoding::WindowsAscii || settings.encoding == TextEncoding::Ascii)
        settings.textSet = settings.encoding == TextEncoding::WindowsAscii ? 1 : 0;
    const ExportFormatter formatter(options.normalized(), settings);
    int error = 0;
    ExportFileOutcome outcome;
    {
        ModelByteSource source(model);
        BackgroundJob job(pane);
        outcome = runExportJob(viewJobRunner(view), source, formatter, range,
                               ExportFormatter::bannerTime(std::time(nullptr)), options.path, error);
    }
    reportExportOutcome(outcome, options.path, error);
}

}  // namespace

bool commandState(CDravikView& view, int id, CommandState& state)
{
    if (id != cmd::Export)
        return false;
    // Enabled only while the document holds at least one byte.
    state.enabled = view.editorPane()->model().size() > 0;
    return true;
}

bool runCommand(CDravikView& view, int id)
{
    if (id != cmd::Export)
        return false;
    // Running out of memory is told to the user, and the command still counts as handled.
    try {
        runExport(view);
    } catch (const std::bad_alloc&) {
        ShowMessage(msg::OutOfMemory, MessageError);
    }
    return true;
}

}  // namespace exportcommand
