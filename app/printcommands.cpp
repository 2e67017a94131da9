// own
#include "app/printcommands.h"
#include "app/childframe.h"
#include "app/documentname.h"
#include "app/dravikdoc.h"
#include "app/dravikview.h"
#include "app/editorpane.h"
#include "app/frame/globalcfg.h"
#include "app/frame/mainframe.h"
#include "core/hexeditmodel.h"
#include "hexview/hexeditctrl.h"
#include "hexview/hexprint.h"
#include "resources/commandids.h"
#include "resources/messageids.h"
#include "resources/stringtable.h"
#include "settings/pagesetup.h"
#include "settings/showmessage.h"
#include "widgets/printdialogs.h"

// Qt
#include <QPainter>
#include <QPrinter>

// standard
#include <algorithm>
#include <cmath>

namespace printcommands {

namespace {

// Walks up the widget parents from the view to the first CChildFrame and returns its document's
// title. A view outside any child frame yields an empty title.
QString documentTitle(CDravikView& view)
{
    for (QWidget* widget = &view; widget != nullptr; widget = widget->parentWidget())
        if (auto* child = qobject_cast<CChildFrame*>(widget))
            return child->document()->title();
    return QString();
}

// The hex control inside the view's editor pane, which every print step reads from.
HexEditCtrl& hexView(CDravikView& view) { return *view.editorPane()->hexView(); }

// Up to kManyPages (1000) pages pass without a question. At 1001 pages, a yes/no warning shows the
// count, and only Yes continues.
bool confirmPageCount(int64_t pages)
{
    if (pages <= kManyPages)
        return true;
    return ShowMessage(formatStringId(msg::PrintManyPages, pages), MessageWarning, MsgYesNo | MsgIconQuestion)
           == MsgResultYes;
}

// Prints the pages the printer asks for (all, or its page range) of the
// document or its selection. askFirst: a long print asks before it starts.
bool printPages(CDravikView& view, QPrinter& printer, bool selectionOnly, bool askFirst)
{
    // The job is built from the hex view, the printer as configured so far, the selection flag and
    // the title; its pageCount fixes the last page.
    const HexPagePrinter job(hexView(view), printer, selectionOnly, documentTitle(view));
    if (askFirst && !confirmPageCount(job.pageCount()))
        return false;
    int64_t from = 1;
    int64_t to = job.pageCount();
    // A page range from the dialog narrows the run. With 20 pages and a range of 5..30, from is 5
    // and to clamps to 20. A range of 25..30 gives from = to = 20, and a toPage of 0 means up to
    // the last page.
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        from = std::min<int64_t>(printer.fromPage(), to);
        to = std::clamp<int64_t>(printer.toPage() > 0 ? printer.toPage() : to, from, to);
    }
    QPainter painter;
    // When the painter cannot start on the printer, the error names the output file when one is
    // set, otherwise the printer.
    if (!painter.begin(&printer)) {
        const QString target = printer.outputFileName().isEmpty() ? printer.printerName() : printer.outputFileName();
        ShowMessage(formatStringId(msg::PrintFailed, target.toStdString()), MessageError);
        return false;
    }
    // Pages are numbered from 1. begin already opened the first page, so newPage comes only
    // between pages and no blank sheet follows the last.
    for (int64_t page = from; page <= to; ++page) {
        if (page > from)
            printer.newPage();
        job.printPage(painter, page);
    }
    // The result is whether the painter ended cleanly after the last page.
    return painter.end();
}

void print(CDravikView& view)
{
    // Unfinished typing is committed first so the printed bytes include it.
    hexView(view).commitTyping();
    QPrinter printer(QPrinter::HighResolution);
    applyPageSetup(printer);
    printer.setDocName(documentTitle(view));
    const bool selection = hexView(view).model().hasSelection();
    // The dialog starts with the selection chosen when one exists; the range the user leaves
    // chosen decides what prints.
    printer.setPrintRange(selection ? QPrinter::Selection : QPrinter::AllPages);
    printDialogs().setFileProposal(printFileProposal(view));
    // Cancelling the dialog prints nothing.
    if (!printDialogs().print(view.window(), printer, selection))
        return;
    // Only QPrinter::Selection restricts output to the selection. All pages or a page range print
    // the document, and the range is applied inside printPages.
    printPages(view, printer, printer.printRange() == QPrinter::Selection, true);
}

void printDirect(CDravikView& view)
{
    hexView(view).commitTyping();
    QPrinter printer(QPrinter::HighResolution);
    // Without a default printer, an error is shown and nothing prints.
    if (!printDialogs().useDefaultPrinter(printer)) {
        ShowMessage(msg::NoDefaultPrinter, MessageError);
        return;
    }
    // The page setup is applied after the default printer is chosen, so the remembered paper,
    // orientation and margins replace that printer's own.
    applyPageSetup(printer);
    printer.setDocName(documentTitle(view));
    printPages(view, printer, true, true);
}

void preview(CDravikView& view)
{
    hexView(view).commitTyping();
    QPrinter printer(QPrinter::HighResolution);
    applyPageSetup(printer);
    printer.setDocName(documentTitle(view));
    // The preview draws every page at once: a long one asks before it opens.
    if (!confirmPageCount(HexPagePrinter(hexView(view), printer, true, QString()).pageCount()))
        return;
    // Preview mode is switched on only around the preview call; a view without a main frame skips
    // both steps.
    CMainFrame* frame = view.mainFrame();
    if (frame)
        frame->setPrintPreviewMode(true);
    // The preview paints through this callback with askFirst false, because the page count was
    // confirmed just above.
    printDialogs().preview(view.window(), printer,
                           [&view](QPrinter* target) { printPages(view, *target, true, false); });
    if (frame)
        frame->setPrintPreviewMode(false);
}

void printSetup(QWidget* parent)
{
    // The dialog starts from the remembered setup; only an accepted dialog stores the result.
    QPrinter printer(QPrinter::HighResolution);
    applyPageSetup(printer);
    if (printDialogs().pageSetup(parent, printer))
        storePageSetup(printer);
}

}  // namespace

// Sizes are stored in hundredths of a millimetre, so a custom width of 21000 becomes 210 mm. A
// custom paper with a zero or negative dimension leaves the printer's own paper, as does an id
// outside Qt's range.
void applyPageSetup(QPrinter& printer)
{
    const PageSetup setup = PageSetup::load(globalCfg().profile());
    if (setup.paper == QPageSize::Custom && setup.paperWidth > 0 && setup.paperHeight > 0) {
        printer.setPageSize(QPageSize(QSizeF(setup.paperWidth / 100.0, setup.paperHeight / 100.0),
                                      QPageSize::Millimeter));
    } else if (setup.paper >= 0 && setup.paper <= QPageSize::LastPageSize && setup.paper != QPageSize::Custom) {
        printer.setPageSize(QPageSize(QPageSize::PageSizeId(setup.paper)));
    }
    printer.setPageOrientation(setup.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    // Margins are applied only when the store has them, in the same hundredths: 1500 is 15 mm.
    if (setup.hasMargins()) {
        printer.setPageMargins(QMarginsF(setup.marginLeft / 100.0, setup.marginTop / 100.0,
                                         setup.marginRight / 100.0, setup.marginBottom / 100.0),
                               QPageLayout::Millimeter);
    }
}

void storePageSetup(const QPrinter& printer)
{
    const QPageLayout layout = printer.pageLayout();
    // Rounds to the nearest hundredth of a millimetre: 210.004 mm gives 21000 and 297.006 mm gives
    // 29701.
    const auto hundredths = [](qreal millimetres) { return int(std::lround(millimetres * 100)); };
    PageSetup setup;
    // Both the id and the size are stored, so applyPageSetup can rebuild a custom paper from its
    // width and height.
    setup.paper = layout.pageSize().id();
    const QSizeF size = layout.pageSize().size(QPageSize::Millimeter);
    setup.paperWidth = hundredths(size.width());
    setup.paperHeight = hundredths(size.height());
    setup.landscape = layout.orientation() == QPageLayout::Landscape;
    const QMarginsF margins = layout.margins(QPageLayout::Millimeter);
    setup.marginLeft = hundredths(margins.left());
    setup.marginTop = hundredths(margins.top());
    setup.marginRight = hundredths(margins.right());
    setup.marginBottom = hundredths(margins.bottom());
    setup.save(globalCfg().profile());
}

// The view's three print commands are always enabled; other ids are left to other handlers.
bool commandState(CDravikView&, int id, CommandState& state)
{
    switch (id) {
    case cmd::FilePrint:
    case cmd::FilePrintDirect:
    case cmd::FilePrintPreview:
        state.enabled = true;
        return true;
    default:
        return false;
    }
}

bool runCommand(CDravikView& view, int id)
{
    switch (id) {
    case cmd::FilePrint: print(view); return true;
    case cmd::FilePrintDirect: printDirect(view); return true;
    case cmd::FilePrintPreview: preview(view); return true;
    default: return false;
    }
}

// Print setup needs no view, so the application claims it with or without a document.
bool appCommandState(int id, CommandState& state)
{
    if (id != cmd::FilePrintSetup)
        return false;
    state.enabled = true;
    return true;
}

bool runAppCommand(QWidget* parent, int id)
{
    if (id != cmd::FilePrintSetup)
        return false;
    printSetup(parent);
    return true;
}

}  // namespace printcommands
