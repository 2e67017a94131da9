// Printing: the pages of a document or of its selection printed to PDF and
// read back as text (pdftotext), the preview, direct printing with and
// without a default printer, and the remembered page setup.

// own
#include "app/childframe.h"
#include "app/dravikapp.h"
#include "app/dravikdoc.h"
#include "app/dravikview.h"
#include "app/editorpane.h"
#include "app/frame/commandset.h"
#include "app/frame/globalcfg.h"
#include "app/frame/mainframe.h"
#include "core/hexeditmodel.h"
#include "hexview/hexeditctrl.h"
#include "resources/commandids.h"
#include "resources/messageids.h"
#include "resources/stringtable.h"
#include "settings/globalsettings.h"
#include "settings/pagesetup.h"
#include "tests/gui/guitestsupport.h"
#include "widgets/printdialogs.h"

// Qt
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenuBar>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTabBar>

// standard
#include <algorithm>
#include <memory>

namespace {

// Prints to PDF files instead of asking: the print dialog and the preview
// write to pdf, the default printer is pdf too unless there is none.
class ScriptedPrintDialogs : public PrintDialogs {
public:
    // Registers itself through setPrintDialogs while it lives and passes nullptr on destruction,
    // so it answers only the print commands run inside its scope. That is why the first test
    // closes its first instance in a block before it drives a real dialog.
    ScriptedPrintDialogs() { setPrintDialogs(this); }
    ~ScriptedPrintDialogs() override { setPrintDialogs(nullptr); }

    // Read by toPdf at each call, not copied at construction. Setting it between two commands, as
    // the huge-file test does, sends each print to its own file.
    QString pdf;
    // When false, useDefaultPrinter answers false without touching the printer. The direct-print
    // test then expects the no-default-printer message and no file written.
    bool hasDefaultPrinter = true;
    // The print dialog's answer: print (the range as preset), or cancel.
    bool confirmPrint = true;
    // What the page setup dialog changes when confirmed.
    std::function<void(QPrinter&)> pageSetupChoice;

    // What the dialogs were shown.
    int printDialogs = 0;
    // Filled from fileProposal() each time the print dialog is asked, whatever confirmPrint says.
    QString proposedFile;
    bool selectionOffered = false;
    // The range the program set on the printer before asking, for example QPrinter::Selection when
    // a range of bytes is selected.
    QPrinter::PrintRange presetRange = QPrinter::AllPages;
    // Taken before toPdf runs, so it shows the layout the program chose, such as the remembered
    // page setup.
    QPageLayout printLayout;
    int previews = 0;
    bool barsHiddenInPreview = false;

    // Without a pageSetupChoice this acts as a cancelled dialog: the printer is left as it was and
    // false is returned.
    bool pageSetup(QWidget*, QPrinter& printer) override
    {
        if (!pageSetupChoice)
            return false;
        pageSetupChoice(printer);
        return true;
    }
    // Records what the dialog was given, then points the printer at the PDF even when it answers
    // cancel. The cancelled-print test can therefore tell that the program itself prints nothing
    // after a false answer.
    bool print(QWidget*, QPrinter& printer, bool selectionPossible) override
    {
        ++printDialogs;
        proposedFile = fileProposal();
        selectionOffered = selectionPossible;
        presetRange = printer.printRange();
        printLayout = printer.pageLayout();
        toPdf(printer);
        return confirmPrint;
    }
    bool useDefaultPrinter(QPrinter& printer) override
    {
        if (!hasDefaultPrinter)
            return false;
        toPdf(printer);
        return true;
    }
    // The menu bar is read during this call, while the preview would be open, which is how the
    // test sees the bars hidden. paint runs after toPdf, so the preview's pages land in the PDF.
    void preview(QWidget* parent, QPrinter& printer, const std::function<void(QPrinter*)>& paint) override
    {
        ++previews;
        if (auto* frame = qobject_cast<CMainFrame*>(parent))
            barsHiddenInPreview = frame->menuBar()->isHidden();
        toPdf(printer);
        paint(&printer);
        // A real preview runs its own event loop while the frame is bare.
        QTest::qWait(50);
    }

private:
    // Reads the layout first and sets it back after changing the output format and file name. This
    // keeps the page size, orientation and margins the program chose, which the page setup test
    // reads back from the file.
    void toPdf(QPrinter& printer)
    {
        const QPageLayout layout = printer.pageLayout();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        printer.setPageLayout(layout);
    }
};

// Finds the tool on the PATH. A missing tool, a run longer than 60 seconds or a nonzero exit code
// ends the whole run through qFatal rather than failing one test. Standard output is returned
// decoded as UTF-8.
QString runTool(const QString& tool, const QStringList& arguments)
{
    const QString program = QStandardPaths::findExecutable(tool);
    if (program.isEmpty())
        qFatal("%s (poppler-utils) is needed to read the printed pages", qPrintable(tool));
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        qFatal("%s failed on %s", qPrintable(tool), qPrintable(arguments.join(' ')));
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Takes N from the "Pages: N" line of pdfinfo's output. Without such a line it gives -1, which
// fails any page-count comparison and makes the page loops run zero times.
int pdfPages(const QString& pdf)
{
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(runTool(QStringLiteral("pdfinfo"), {pdf}));
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

// The text of one page, its lines as laid out, blanks runs made single.
QStringList pdfPageLines(const QString& pdf, int page)
{
    // The same page given to -f and -l limits the text to that page, and "-" writes it to standard
    // output. simplified() then trims each line and collapses its runs of blanks, which is why the
    // expected lines use single spaces between columns.
    const QString text = runTool(QStringLiteral("pdftotext"),
                                 {QStringLiteral("-layout"), QStringLiteral("-f"), QString::number(page),
                                  QStringLiteral("-l"), QString::number(page), pdf, QStringLiteral("-")});
    QStringList lines;
    for (QString line : text.split(QLatin1Char('\n'))) {
        line = line.simplified();
        if (!line.isEmpty())
            lines << line;
    }
    return lines;
}

// The offsets the data lines of a page start with (digits: their width).
QStringList offsetsOf(const QStringList& lines, int digits)
{
    QStringList offsets;
    // Matches exactly digits upper-case hex characters at the start, followed by a blank or the
    // line's end. With 8 digits, "00000120 24252627 ..." yields "00000120", while the header line
    // and "Page 1/3" yield nothing. Decimal offsets such as "00000256" match as well.
    const QRegularExpression data(QStringLiteral("^([0-9A-F]{%1})( |$)").arg(digits));
    for (const QString& line : lines)
        if (const QRegularExpressionMatch match = data.match(line); match.hasMatch())
            offsets << match.captured(1);
    return offsets;
}

QString hexOffset(qint64 offset, int digits = 8)
{
    return QStringLiteral("%1").arg(offset, digits, 16, QLatin1Char('0')).toUpper();
}

}  // namespace

class PrintTest : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_dir;
    std::unique_ptr<CDravikApp> m_app;

    QString path(const QString& name) const { return m_dir.filePath(name); }

    CChildFrame* open(const QString& file)
    {
        return openOrFail(*m_app, file);
    }
    static HexEditCtrl& view(CChildFrame* child) { return *child->view()->editorPane()->hexView(); }
    static HexEditModel& model(CChildFrame* child) { return child->view()->editorPane()->model(); }

    // updateStates comes first, so the action's enabled state reflects the current document and
    // selection before it is checked and triggered.
    void run(int id)
    {
        CommandSet* commands = m_app->mainFrame()->commands();
        commands->updateStates();
        QAction* action = commands->action(id);
        QVERIFY(action->isEnabled());
        action->trigger();
    }

    // Bytes 0, 1, 2 ... 255, 0, 1 ... : every line of 16 shows its own run.
    static QByteArray counting(int size)
    {
        // Byte i holds i & 0xFF, so in the selection test the byte at 0x124 is 0x24, shown as '$'
        // in the text column.
        QByteArray bytes(size, 0);
        for (int i = 0; i < size; ++i)
            bytes[i] = char(i & 0xFF);
        return bytes;
    }

    // The front tab of every tab group of the frame (pane groups and the
    // document tabs).
    QStringList frontTabs() const
    {
        // Only visible bars with a current tab count. Sorting makes the list independent of the
        // order findChildren returns the bars in, so two lists can be compared before and after
        // the preview.
        QStringList names;
        for (QTabBar* bar : m_app->mainFrame()->findChildren<QTabBar*>())
            if (bar->isVisible() && bar->currentIndex() >= 0)
                names << bar->tabText(bar->currentIndex());
        names.sort();
        return names;
    }

private slots:
    void init()
    {
        // Fixes the layout the expected lines depend on: 16 bytes per line in groups of 4, and
        // hexadecimal offsets 8 characters wide, as in "00000000 00010203 04050607 08090A0B
        // 0C0D0E0F".
        m_app = startTestProgram("/dravik-test-print-none");
        globalSettings().setBytesPerGroup(4);
        globalSettings().setBytesPerLine(16);
        globalSettings().setTextCharset(0);
        globalSettings().isOffsetInHex = 1;
        globalSettings().lenAddrOffset = 8;
    }
    void cleanup() { m_app.reset(); }

    // Printing to a file proposes "<document name>.pdf" in the document's
    // folder; a document without a file proposes its title in the home
    // folder. The toolkit's dialog shows the proposal in its file field.
    void printToAFileProposesTheDocumentsNameInItsFolder()
    {
        QDir().mkpath(path(QStringLiteral("rv")));
        // The file has no extension, so the proposal is its absolute path with ".pdf" appended,
        // ".../rv/ls.pdf".
        const QString file = writeFile(path(QStringLiteral("rv/ls")), counting(100));
        open(file);
        {
            // Scoped in a block so these dialogs stop answering before the ModalDriver part below.
            ScriptedPrintDialogs dialogs;
            dialogs.confirmPrint = false;
            run(cmd::FilePrint);
            QCOMPARE(dialogs.proposedFile, QFileInfo(file).absoluteFilePath() + QStringLiteral(".pdf"));
        }

        // The toolkit's own dialog, worked as a user would: the file field.
        QString shown;
        // shown stays empty when the dialog has no field named "filename", so the comparison after
        // it fails rather than passing by accident.
        ModalDriver driver([&](QDialog* dialog) {
            if (auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("filename")))
                shown = field->text();
            dialog->reject();
        });
        run(cmd::FilePrint);
        QCOMPARE(driver.opened, 1);
        QCOMPARE(shown, QFileInfo(file).absoluteFilePath() + QStringLiteral(".pdf"));

        // A new document has no file. Its proposal must sit directly in the home folder: no
        // further slash after the home path and its separator.
        ScriptedPrintDialogs dialogs;
        dialogs.confirmPrint = false;
        QVERIFY(m_app->mainFrame()->commands()->run(cmd::FileNew));
        run(cmd::FilePrint);
        QVERIFY2(dialogs.proposedFile.startsWith(QDir::homePath() + QLatin1Char('/')), qPrintable(dialogs.proposedFile));
        QVERIFY2(dialogs.proposedFile.endsWith(QStringLiteral(".pdf")), qPrintable(dialogs.proposedFile));
        QVERIFY(!dialogs.proposedFile.mid(QDir::homePath().size() + 1).contains(QLatin1Char('/')));
    }

    void theWholeDocumentPrintsPageAfterPageWithHeaderAndFooter()
    {
        ScriptedPrintDialogs dialogs;
        dialogs.pdf = path("whole.pdf");
        // 3205 bytes make 200 full lines and one line of 5. The last line starts at 3200 = 0xC80
        // and holds 0x80 to 0x84, hence "00000C80 80818283 84 ....." on the last page.
        const QString file = writeFile(path("whole.bin"), counting(16 * 200 + 5));
        CChildFrame* child = open(file);
        view(child).resize(600, 300);
        view(child).scrollToLine(7);
        const int64_t caret = model(child).caret();

        QAction* entry = menuEntry(m_app->mainFrame(), QStringLiteral("menu129File"), cmd::FilePrint);
        QVERIFY(entry->isEnabled());
        entry->trigger();

        QCOMPARE(dialogs.printDialogs, 1);
        QVERIFY(!dialogs.selectionOffered);
        const int pages = pdfPages(dialogs.pdf);
        QVERIFY2(pages >= 2, "the test document needs more than one page");

        const QStringList first = pdfPageLines(dialogs.pdf, 1);
        // Header: the title and today's date; footer: the page number.
        QVERIFY(first.first().startsWith(file));
        QVERIFY(first.first().endsWith(QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd"))));
        QCOMPARE(first.last(), QStringLiteral("Page 1/%1").arg(pages));
        QVERIFY(first.contains(QStringLiteral("00000000 00010203 04050607 08090A0B 0C0D0E0F ................")));
        QVERIFY(first.contains(QStringLiteral("00000040 40414243 44454647 48494A4B 4C4D4E4F @ABCDEFGHIJKLMNO")));

        // Every line once, in order, across the pages; the last one partial.
        QStringList offsets;
        for (int page = 1; page <= pages; ++page) {
            const QStringList lines = pdfPageLines(dialogs.pdf, page);
            QCOMPARE(lines.last(), QStringLiteral("Page %1/%2").arg(page).arg(pages));
            offsets += offsetsOf(lines, 8);
        }
        QCOMPARE(offsets.size(), 201);
        for (int line = 0; line < offsets.size(); ++line)
            QCOMPARE(offsets.at(line), hexOffset(line * 16));
        QVERIFY(pdfPageLines(dialogs.pdf, pages).contains(QStringLiteral("00000C80 80818283 84 .....")));

        // The view has not moved.
        QCOMPARE(view(child).topLine(), int64_t(7));
        QCOMPARE(model(child).caret(), caret);
    }

    void offsetsPrintInTheViewsBase_data()
    {
        QTest::addColumn<int>("inHex");
        QTest::addColumn<QString>("seventeenthLine");
        // The seventeenth line starts at 16 × 16 = 256 = 0x100, and its first byte is 256 & 0xFF =
        // 0, so both rows expect "00010203" after the offset.
        QTest::newRow("hexadecimal") << 1 << QStringLiteral("00000100 00010203");
        QTest::newRow("decimal") << 0 << QStringLiteral("00000256 00010203");
    }
    void offsetsPrintInTheViewsBase()
    {
        QFETCH(int, inHex);
        QFETCH(QString, seventeenthLine);
        globalSettings().isOffsetInHex = inHex;
        ScriptedPrintDialogs dialogs;
        dialogs.pdf = path("base.pdf");
        open(writeFile(path("base.bin"), counting(300)));
        run(cmd::FilePrint);
        const QStringList lines = pdfPageLines(dialogs.pdf, 1);
        // any_of, because the header line and any blank-collapsed lines come before the data.
        QVERIFY(std::any_of(lines.begin(), lines.end(),
                            [&](const QString& line) { return line.startsWith(seventeenthLine); }));
    }

    void aSelectionPrintsOnlyItsBytes()
    {
        ScriptedPrintDialogs dialogs;
        dialogs.pdf = path("selection.pdf");
        CChildFrame* child = open(writeFile(path("selection.bin"), counting(4096)));
        // From the middle of one line to the middle of another.
        model(child).selectRange(0x124, 0x15B);
        run(cmd::FilePrint);
        QVERIFY(dialogs.selectionOffered);
        QCOMPARE(dialogs.presetRange, QPrinter::Selection);
        QCOMPARE(pdfPages(dialogs.pdf), 1);
        const QStringList lines = pdfPageLines(dialogs.pdf, 1);
        QCOMPARE(offsetsOf(lines, 8), (QStringList{"00000120", "00000130", "00000140", "00000150"}));
        QVERIFY(lines.contains(QStringLiteral("00000120 24252627 28292A2B 2C2D2E2F $%&'()*+,-./")));
        QVERIFY(lines.contains(QStringLiteral("00000150 50515253 54555657 58595A5B PQRSTUVWXYZ[")));
        QCOMPARE(lines.last(), QStringLiteral("Page 1/1"));
    }

    void aPrintDialogCancelledPrintsNothing()
    {
        ScriptedPrintDialogs dialogs;
        dialogs.pdf = path("cancelled.pdf");
        dialogs.confirmPrint = false;
        open(writeFile(path("cancelled.bin"), counting(64)));
        run(cmd::FilePrint);
        QCOMPARE(dialogs.printDialogs, 1);
        QVERIFY(!QFile::exists(dialogs.pdf));
    }

    void anEmptyDocumentPrintsOnePageWithAnOffset()
    {
        ScriptedPrintDialogs dialogs;
        dialogs.pdf = path("empty.pdf");
        m_app->newDocument();
        run(cmd::FilePrint);
        QCOMPARE(pdfPages(dialogs.pdf), 1);
        const QStringList lines = pdfPageLines(dialogs.pdf, 1);
        QVERIFY(lines.first().startsWith(QStringLiteral("无标题1")));
        // Even with no bytes, one data line with offset zero is printed.
        QCOMPARE(offsetsOf(lines, 8), QStringList{"00000000"});
        QCOMPARE(lines.last(), QStringLiteral("Page 1/1"));
    }

    // A 10 GiB file with a hole where its bytes would be: nothing is written.
    void aSelectionOfAHugeDocumentPrintsOnlyItsPages()
    {
        // 10 × 2^30 = 10,737,418,240 bytes, set with resize alone so no data is written.
        const qint64 tenGiB = 10LL << 30;
        QFile huge(path("huge.bin"));
        QVERIFY(huge.open(QIODevice::WriteOnly));
        QVERIFY(huge.resize(tenGiB));
        huge.close();
        ScriptedPrintDialogs dialogs;
        ScriptedMessages messages;
        CChildFrame* child = open(huge.fileName());
        // 5 × 2^30 = 0x140000000 needs nine hex digits, hence the width 9 given to offsetsOf and
        // hexOffset below.
        const qint64 start = 5LL << 30;

        // The whole document would be millions of pages: asked first, not printed.
        dialogs.pdf = path("huge-preview.pdf");
        run(cmd::FilePrintPreview);
        // Previewing the whole document shows one message and no preview.
        QCOMPARE(messages.shown.size(), size_t(1));
        QCOMPARE(dialogs.previews, 0);

        dialogs.pdf = path("huge-selection.pdf");
        model(child).selectRange(start, start + 4095);
        run(cmd::FilePrint);
        // Still one message: printing a 4096-byte selection of the same document asks nothing.
        QCOMPARE(messages.shown.size(), size_t(1));
        const int pages = pdfPages(dialogs.pdf);
        QStringList offsets;
        for (int page = 1; page <= pages; ++page)
            offsets += offsetsOf(pdfPageLines(dialogs.pdf, page), 9);
        // 4096 bytes at a line start make 256 lines of 16; the last starts at start + 4080.
        QCOMPARE(offsets.size(), 256);
        QCOMPARE(offsets.first(), hexOffset(start, 9));
        QCOMPARE(offsets.last(), hexOffset(start + 4096 - 16, 9));
        QCOMPARE(pdfPageLines(dialogs.pdf, pages).last(), QStringLiteral("Page %1/%1").arg(pages));
    }

    void thePreviewShowsThePagesWithTheBarsHidden()
    {
        ScriptedPrintDialogs dialogs;
        dialogs.pdf = path("preview.pdf");
        CChildFrame* child = open(writeFile(path("preview.bin"), counting(4096)));
        // 0x200 to 0x20F is exactly one line, so the previewed selection prints the single offset
        // "00000200".
        model(child).selectRange(0x200, 0x20F);
        // Shown and exposed, so that the menu bar's hidden state during the preview is a real
        // change.
        m_app->mainFrame()->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_app->mainFrame()));
        QVERIFY(!m_app->mainFrame()->menuBar()->isHidden());
        const QStringList tabsBefore = frontTabs();
        run(cmd::FilePrintPreview);
        QCOMPARE(dialogs.previews, 1);
        QVERIFY(dialogs.barsHiddenInPreview);
        // Once the preview returns, the menu bar is back.
        QVERIFY(!m_app->mainFrame()->menuBar()->isHidden());
        // Each tab group shows the same tab in front as before.
        QCOMPARE(frontTabs(), tabsBefore);
        QCOMPARE(offsetsOf(pdfPageLines(dialogs.pdf, 1), 8), QStringList{"00000200"});
    }

    void directPrintUsesTheDefaultPrinterOrSaysThereIsNone()
    {
        ScriptedPrintDialogs dialogs;
        ScriptedMessages messages;
        dialogs.pdf = path("direct.pdf");
        dialogs.hasDefaultPrinter = false;
        open(writeFile(path("direct.bin"), counting(100)));
        QAction* entry = menuEntry(m_app->mainFrame(), QStringLiteral("menu129File"), cmd::FilePrintDirect);
        entry->trigger();
        QCOMPARE(messages.shown.size(), size_t(1));
        QCOMPARE(messages.shown.front().text, loadString(msg::NoDefaultPrinter));
        QVERIFY(!QFile::exists(dialogs.pdf));

        dialogs.hasDefaultPrinter = true;
        entry->trigger();
        // The second trigger adds no message, and it bypasses the print dialog.
        QCOMPARE(messages.shown.size(), size_t(1));
        QCOMPARE(dialogs.printDialogs, 0);
        QCOMPARE(pdfPages(dialogs.pdf), 1);
        // 100 bytes make 6 full lines and one of 4, so 7 offsets.
        QCOMPARE(offsetsOf(pdfPageLines(dialogs.pdf, 1), 8).size(), 7);
    }

    void aPrintThatCannotBeWrittenIsReported()
    {
        ScriptedPrintDialogs dialogs;
        ScriptedMessages messages;
        // The folder does not exist, so the PDF cannot be written and the failure message names
        // this path.
        dialogs.pdf = path("no-such-folder/out.pdf");
        open(writeFile(path("unwritable.bin"), counting(100)));
        run(cmd::FilePrint);
        QCOMPARE(messages.shown.size(), size_t(1));
        QCOMPARE(messages.shown.front().text, formatStringId(msg::PrintFailed, dialogs.pdf.toStdString()));
    }

    void thePageSetupIsRememberedForLaterPrints()
    {
        ScriptedPrintDialogs dialogs;
        dialogs.pdf = path("setup.pdf");
        // A5 landscape with margins of 12, 7, 12 and 9 mm (left, top, right, bottom). The stored
        // values below are these in hundredths of a millimetre, so 12 mm is 1200.
        dialogs.pageSetupChoice = [](QPrinter& printer) {
            printer.setPageSize(QPageSize(QPageSize::A5));
            printer.setPageOrientation(QPageLayout::Landscape);
            printer.setPageMargins(QMarginsF(12, 7, 12, 9), QPageLayout::Millimeter);
        };
        // Print setup works without a document.
        QAction* setup = menuEntry(m_app->mainFrame(), QStringLiteral("menu128File"), cmd::FilePrintSetup);
        QVERIFY(setup->isEnabled());
        setup->trigger();

        // Loaded back from the profile, which shows the setup was stored and not only kept on the
        // printer.
        const PageSetup stored = PageSetup::load(globalCfg().profile());
        QCOMPARE(stored.paper, int(QPageSize::A5));
        QVERIFY(stored.landscape);
        QCOMPARE(stored.marginLeft, 1200);
        QCOMPARE(stored.marginTop, 700);
        QCOMPARE(stored.marginBottom, 900);

        open(writeFile(path("setup.bin"), counting(100)));
        run(cmd::FilePrint);
        // A later print, opened after setup, starts from the remembered layout.
        QCOMPARE(dialogs.printLayout.pageSize().id(), QPageSize::A5);
        QCOMPARE(dialogs.printLayout.orientation(), QPageLayout::Landscape);
        QCOMPARE(dialogs.printLayout.margins(QPageLayout::Millimeter).toMargins(), QMargins(12, 7, 12, 9));
        // A5 landscape: the page is wider than high.
        const QString size = runTool(QStringLiteral("pdfinfo"), {dialogs.pdf});
        // pdfinfo reports "Page size: W x H pts". A5 is 148 × 210 mm, so in landscape the first
        // number, about 595, exceeds the second, about 420.
        const QRegularExpressionMatch match =
            QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+)")).match(size);
        QVERIFY(match.hasMatch());
        QVERIFY(match.captured(1).toDouble() > match.captured(2).toDouble());
    }
};

DRAVIK_GUI_TEST_MAIN(PrintTest)
#include "tst_print.moc"
