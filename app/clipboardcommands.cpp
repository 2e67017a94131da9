// The clipboard commands. The model makes the text and puts pasted bytes into
// the document; this file moves the text to and from the system clipboard and
// keeps the window up to date afterwards.

// own
#include "app/clipboardcommands.h"
#include "settings/modelresult.h"
#include "app/childframe.h"
#include "app/documentname.h"
#include "app/dravikview.h"
#include "app/editorpane.h"
#include "widgets/filechooser.h"
#include "app/frameworktexts.h"
#include "checksum/modelbytesource.h"
#include "core/hexeditmodel.h"
#include "export/exportdialogmodel.h"
#include "export/exportoptions.h"
#include "export/exportwriter.h"
#include "app/frame/globalcfg.h"
#include "settings/globalsettings.h"
#include "settings/showmessage.h"
#include "resources/commandids.h"
#include "app/frame/commandset.h"
#include "app/frame/mainframe.h"
#include "hexview/clipboard.h"
#include "hexview/hexeditctrl.h"
#include "resources/messageids.h"
#include "resources/stringtable.h"

// Qt
#include <QMdiArea>
#include <QMdiSubWindow>

// standard
#include <ctime>
#include <new>
#include <string>

namespace clipboardcommands {

namespace {

constexpr const char* kAllFilesFilter = "All Files(*.*) (*)";

HexEditCtrl& hexView(CDravikView& view) { return *view.editorPane()->hexView(); }
HexEditModel& modelOf(CDravikView& view) { return view.editorPane()->model(); }

// The view repaints, the status bar follows and the caret is in sight.
void refresh(CDravikView& view)
{
    HexEditCtrl& ctrl = hexView(view);
    ctrl.update();
    ctrl.sendStatus();
    ctrl.scrollCaretIntoView();
}

// Copy in the caret's column format; the text copied is left in text.
bool copy(CDravikView& view, std::string& text)
{
    hexView(view).commitTyping();
    return showResult(modelOf(view).copySelection(text)) && putClipboardText(text);
}

bool copy(CDravikView& view)
{
    std::string text;
    return copy(view, text);
}

// Hexadecimal text with an invalid character: the user chooses (61449)
// whether it goes in as characters.
InvalidHexPaste invalidHexAnswer(HexEditModel& model, const std::string& text)
{
    if (!model.pasteHasInvalidHex(text))
        return InvalidHexPaste::BytesBeforeIt;
    return ShowMessage(msg::InvalidHexPasteAsText, MessageWarning, MsgYesNo) == MsgResultYes
        ? InvalidHexPaste::AsText
        : InvalidHexPaste::BytesBeforeIt;
}

// Paste of the clipboard's text in the caret's column format.
void paste(CDravikView& view)
{
    hexView(view).commitTyping();
    int64_t size = 0;
    if (!clipboardTextSize(size))
        return;
    const std::string text = getClipboardText(size + 1);
    modelOf(view).paste(text, invalidHexAnswer(modelOf(view), text));
}

// Paste over: the clipboard's bytes replace those from the caret on; a disk
// sector too short for them is left as it was, and the user told why.
void pasteOver(CDravikView& view)
{
    hexView(view).commitTyping();
    int64_t size = 0;
    if (!clipboardTextSize(size))
        return;
    const std::string text = getClipboardText(size + 1);
    const PasteOverResult result = modelOf(view).pasteOver(text, invalidHexAnswer(modelOf(view), text));
    if (result.status == PasteOverResult::PastSectorEnd)
        ShowMessage(formatStringId(msg::PasteOverPastSectorEnd, result.pasted, result.fit), MessageWarning);
}

// The options last saved on the export dialog's C or Java page, read by the
// dialog's own model so that both always use the same keys.
ExportOptions storedSourceOptions(ExportKind kind)
{
    return ExportDialogModel(&globalCfg().profile()).clipboardOptions(kind);
}

// Copy as C or Java source: the export text of the selection. The whole text
// is built in memory (about five characters a byte), so the clipboard's
// limit applies here too.
void copyAsSource(CDravikView& view, ExportKind kind)
{
    hexView(view).commitTyping();
    HexEditModel& model = modelOf(view);
    if (!model.hasSelection())
        return;
    if (model.selectionLength() > HexEditModel::kMaxCopyLength) {
        ShowMessage(msg::SelectionTooLargeForClipboard, MessageWarning);
        return;
    }
    ExportOptions options = storedSourceOptions(kind);
    options.sourceName = documentSourceName(view).toStdString();
    const ExportRange range =
        exportRangeOf(options, model.size(), model.selectionStart(), model.selectionStart() + model.selectionLength() - 1);
    ModelByteSource source(model);
    try {
        const std::string text =
            exportToText(source, options, ExportSettings::fromGlobal(globalSettings()), range, std::time(nullptr));
        if (!text.empty())
            putClipboardText(text);
    } catch (const std::bad_alloc&) {
        ShowMessage(msg::OutOfMemory, MessageError);
    }
}

// The document window FileNew made: the one not in before.
CChildFrame* newDocument(CMainFrame& frame)
{
    const QList<QMdiSubWindow*> before = frame.mdiArea()->subWindowList();
    if (!frame.commands() || !frame.commands()->run(cmd::FileNew))
        return nullptr;
    for (QMdiSubWindow* window : frame.mdiArea()->subWindowList()) {
        if (!before.contains(window))
            return qobject_cast<CChildFrame*>(window);
    }
    return nullptr;
}

// Copy, then the copied bytes in a new untitled document. The new window
// reads the text in the column it was copied from, so the bytes arrive as
// they were selected whichever column the copy came from.
void copyToNewWindow(CDravikView& view)
{
    std::string text;
    CMainFrame* frame = view.mainFrame();
    if (frame == nullptr || !copy(view, text))
        return;
    const bool inHex = modelOf(view).caretInHex();
    CChildFrame* child = newDocument(*frame);
    if (child == nullptr || child->view() == nullptr)
        return;
    CDravikView& target = *child->view();
    modelOf(target).setCaretInHex(inHex);
    modelOf(target).paste(text);
    refresh(target);
}

void saveSelection(CDravikView& view)
{
    hexView(view).commitTyping();
    HexEditModel& model = modelOf(view);
    if (!model.hasSelection())
        return;
    const QString path = fileChooser().saveFileName(&view, framework::text(framework::kSaveAsTitle), QString(),
                                                    QString::fromUtf8(kAllFilesFilter));
    if (path.isEmpty())
        return;
    showResult(model.saveSelection(path.toStdString()));
}

}  // namespace

bool commandState(CDravikView& view, int id, CommandState& state)
{
    HexEditModel& model = modelOf(view);
    switch (id) {
    case cmd::Copy:
    case cmd::CopyAsHex:
    case cmd::CopyAsText:
    case cmd::CopyAsC:
    case cmd::CopyAsJava:
    case cmd::SaveSelection: state.enabled = model.hasSelection(); return true;
    case cmd::CopyToNewWindow: state.enabled = model.hasSelection() && view.mainFrame() != nullptr; return true;
    case cmd::Cut: state.enabled = model.hasSelection() && !model.readOnly() && !model.isDisk(); return true;
    case cmd::Paste:
    case cmd::PasteOver:
    case cmd::PasteAsHex:
    case cmd::PasteAsText: state.enabled = !model.readOnly() && clipboardHasText(); return true;
    default: return false;
    }
}

bool runCommand(CDravikView& view, int id)
{
    HexEditModel& model = modelOf(view);
    switch (id) {
    case cmd::Copy: copy(view); break;
    case cmd::CopyAsHex:
    case cmd::CopyAsText:
        model.setCaretInHex(id == cmd::CopyAsHex);
        copy(view);
        break;
    case cmd::CopyAsC: copyAsSource(view, ExportCSource); break;
    case cmd::CopyAsJava: copyAsSource(view, ExportJavaSource); break;
    case cmd::Cut:
        // A disk sector keeps its bytes; a failed copy deletes nothing.
        if (copy(view) && !model.isDisk())
            hexView(view).deleteSelection();
        break;
    case cmd::Paste: paste(view); break;
    case cmd::PasteOver: pasteOver(view); break;
    case cmd::PasteAsHex:
    case cmd::PasteAsText:
        hexView(view).commitTyping();
        model.setCaretInHex(id == cmd::PasteAsHex);
        paste(view);
        break;
    case cmd::CopyToNewWindow:
        // The source is unchanged and now lies behind the new window, at a
        // size it does not have when shown: scrolling it to its caret here
        // would leave it scrolled away from where the user left it.
        copyToNewWindow(view);
        return true;
    case cmd::SaveSelection: saveSelection(view); break;
    default: return false;
    }
    refresh(view);
    return true;
}

}  // namespace clipboardcommands
