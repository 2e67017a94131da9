// What the frame shows of the active document: offsets past 4 GiB in the
// offset column, the status bar and the find results; the status bar and the
// find results pane following the active window (nothing without one); and
// the rows and marks of matches that an edit removed going away.

// own
#include "app/childframe.h"
#include "app/dravikapp.h"
#include "app/dravikview.h"
#include "app/editorpane.h"
#include "core/hexeditmodel.h"
#include "settings/globalsettings.h"
#include "resources/commandids.h"
#include "app/frame/commandset.h"
#include "app/frame/mainframe.h"
#include "hexview/hexeditctrl.h"
#include "resources/stringtable.h"
#include "search/searchengine.h"
#include "search/ui/finddialog.h"
#include "search/ui/findresultspane.h"
#include "jobs/ui/progressdialog.h"
#include "jobs/ui/qtjobrunner.h"
#include "tests/gui/guitestsupport.h"

// Qt
#include <QAction>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

// standard
#include <unistd.h>

#include <memory>

namespace {

constexpr int64_t kGiB20 = int64_t(20) << 30;

SearchPattern bytesPattern(const QByteArray& bytes)
{
    SearchPattern pattern;
    pattern.primary.assign(bytes.begin(), bytes.end());
    return pattern;
}

void scriptDialogs(const QByteArray& find, bool all, const QByteArray& replacement = {})
{
    setFindDialogScript([=](bool replace, FindDialogResult& result) {
        result.pattern = bytesPattern(find);
        result.replacement.assign(replacement.begin(), replacement.end());
        result.request.direction = 1;
        if (replace)
            result.request.replaceAll = all ? 1 : 0;
        else
            result.request.all = all ? 1 : 0;
        return true;
    });
}

QString rowText(QTableView* list, int row, int column)
{
    return list->model()->index(row, column).data().toString();
}

}  // namespace

class DocumentStateTest : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_dir;
    int m_serial = 0;
    std::unique_ptr<CDravikApp> m_app;
    std::unique_ptr<ScriptedMessages> m_messages;

    // The program as started with files on its command line.
    void start(const QStringList& files)
    {
        resetStoredSettings();
        globalSettings() = GlobalSettings();
        CDravikApp::Options options;
        options.files = files;
        options.handOverBlock = "/dravik-test-state-" + std::to_string(getpid()) + "-" + std::to_string(++m_serial);
        options.listen = false;
        m_app = std::make_unique<CDravikApp>(options);
        QVERIFY(m_app->initInstance());
        frame()->show();
        QVERIFY(QTest::qWaitForWindowExposed(frame()));
    }
    CMainFrame* frame() const { return m_app->mainFrame(); }
    QTableView* resultList() const { return frame()->paneContent<FindResultsPane>()->list(); }
    QString statusText(int pane) const { return frame()->statusPane(pane)->text(); }
    // The document started with, or opened last.
    CChildFrame* newest() const { return m_app->documents().isEmpty() ? nullptr : m_app->documents().last(); }
    HexEditCtrl* hexOf(CChildFrame* child) const { return child->view()->editorPane()->hexView(); }
    bool runFrameCommand(int id)
    {
        frame()->commands()->updateStates();
        QAction* action = frame()->commands()->action(id);
        if (action == nullptr || !action->isEnabled())
            return false;
        action->trigger();
        QCoreApplication::processEvents();
        return true;
    }

    // A 20 GiB file that takes no room (its length set, nothing written but marks).
    QString sparse20GiB(const QString& name, const QList<qint64>& marks = {}, const QByteArray& mark = "AB")
    {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            qFatal("cannot create %s", qPrintable(path));
        for (qint64 at : marks) {
            file.seek(at);
            file.write(mark);
        }
        file.resize(kGiB20);
        return path;
    }

    static QByteArray threeMatches()
    {
        QByteArray bytes(12000, '.');
        for (int at : {40, 70, 10238})
            bytes.replace(at, 2, "AB");
        return bytes;
    }

private slots:
    void init() { m_messages = std::make_unique<ScriptedMessages>(); }
    void cleanup()
    {
        setFindDialogScript({});
        m_app.reset();
        m_messages.reset();
        globalSettings() = GlobalSettings();
    }

    // --- offsets past 4 GiB ----------------------------------------------------

    void aTwentyGiBFileShowsItsWholeOffsetsAtItsEnd_data()
    {
        QTest::addColumn<int>("hex");
        QTest::addColumn<int>("digits");
        QTest::addColumn<QString>("lastLine");
        QTest::addColumn<QString>("caret");
        QTest::addColumn<QString>("endLine");
        QTest::newRow("hexadecimal") << 1 << 9 << "4FFFFFFF0" << QStringLiteral("偏移量: 4FFFFFFF0") << "500000000";
        QTest::newRow("decimal") << 0 << 11 << "21474836464" << QStringLiteral("偏移量: 21474836464")
                                 << "21474836480";
    }
    void aTwentyGiBFileShowsItsWholeOffsetsAtItsEnd()
    {
        QFETCH(int, hex);
        QFETCH(int, digits);
        QFETCH(QString, lastLine);
        QFETCH(QString, caret);
        QFETCH(QString, endLine);
        start({sparse20GiB("big.bin")});
        globalSettings().isOffsetInHex = hex;
        HexEditCtrl* view = hexOf(newest());
        view->setFocus();
        // End puts the caret after the last byte, its line at the bottom of
        // a view full of the last lines.
        QTest::keyClick(view, Qt::Key_End);
        QCoreApplication::processEvents();
        view->grab();  // a paint lays the view out with the document's digits
        const ViewGeometry& g = view->geometry();
        QCOMPARE(g.digits, digits);
        QCOMPARE(g.hexX(), (digits + 4) * g.cw);
        const int bottom = view->visibleLines() - 1;
        QVERIFY(bottom > 0);
        QCOMPARE(view->offsetColumnText(bottom), endLine);
        QCOMPARE(view->topLine() + bottom, kGiB20 / g.bpl);
        // One line up: the line of the last bytes.
        QTest::keyClick(view, Qt::Key_Up);
        QCoreApplication::processEvents();
        view->grab();
        // The line of the last byte, wherever the window put it.
        const int64_t lastStart = (kGiB20 - 1) / g.bpl * g.bpl;
        const int64_t line = lastStart / g.bpl - view->topLine();
        QVERIFY(line >= 0 && line < view->visibleLines());
        QCOMPARE(view->offsetColumnText(int(line)), lastLine);
        QCOMPARE(view->offsetColumnText(0).size(), digits);
        QCOMPARE(statusText(1), caret);
        QCOMPARE(statusText(3), QStringLiteral("21474836480 字节"));
    }

    void aSmallFileKeepsEightDigits()
    {
        start({writeFile(m_dir.filePath("small.bin"), QByteArray(100, 'x'))});
        HexEditCtrl* view = hexOf(newest());
        view->grab();
        QCOMPARE(view->geometry().digits, 8);
        QCOMPARE(view->offsetColumnText(1), QStringLiteral("00000010"));
        QCOMPARE(statusText(1), QStringLiteral("偏移量: 00000000"));
    }

    // Find all over a 20 GiB file, cancelled once the first matches are
    // listed (a whole pass would take minutes): the rows show their whole
    // offsets with the document's nine digits.
    void findResultsOfATwentyGiBFileTakeItsDigits()
    {
        QList<qint64> marks;
        for (qint64 at = 0x10; at < (1 << 20); at += 0x1000)
            marks << at;
        start({sparse20GiB("marks.bin", marks)});
        QtJobRunner& runner = QtJobRunner::of(frame());
        QTimer cancel;
        cancel.setSingleShot(true);
        connect(&cancel, &QTimer::timeout, runner.dialog(), [&runner] { runner.dialog()->cancelButton()->click(); });
        QMetaObject::Connection opened =
            connect(runner.dialog(), &ProgressDialog::opened, &cancel, [&cancel] { cancel.start(500); });
        scriptDialogs("AB", true);
        QVERIFY(newest()->view()->runCommand(cmd::Find));
        disconnect(opened);
        QVERIFY(resultList()->model()->rowCount() >= 3);
        QCOMPARE(rowText(resultList(), 0, 0), QStringLiteral("0"));
        QCOMPARE(rowText(resultList(), 0, 1), QStringLiteral("000000010"));
        QCOMPARE(rowText(resultList(), 1, 1), QStringLiteral("000001010"));
        globalSettings().isOffsetInHex = 0;
        frame()->offsetRadixChanged();
        QCOMPARE(rowText(resultList(), 1, 1), QStringLiteral("00000004112"));
    }

    // --- the active document's state ------------------------------------------

    void theStatusBarShowsTheActiveDocumentAndNothingWithoutOne()
    {
        start({writeFile(m_dir.filePath("ten.bin"), QByteArray(1000, 'x'))});
        HexEditCtrl* view = hexOf(newest());
        QTest::keyClick(view, Qt::Key_End);
        QCOMPARE(statusText(1), QStringLiteral("偏移量: 000003E8"));
        QCOMPARE(statusText(3), QStringLiteral("1000 字节"));
        // A new document shows its own state.
        QVERIFY(runFrameCommand(cmd::FileNew));
        QCOMPARE(m_app->documents().size(), 2);
        QCOMPARE(statusText(1), QStringLiteral("偏移量: 00000000"));
        QCOMPARE(statusText(3), QStringLiteral("0 字节"));
        // Back to the first: its state again.
        frame()->mdiArea()->setActiveSubWindow(m_app->documents().first());
        QCOMPARE(statusText(1), QStringLiteral("偏移量: 000003E8"));
        QCOMPARE(statusText(3), QStringLiteral("1000 字节"));
        // Every document closed: the panes say nothing.
        while (!m_app->documents().isEmpty()) {
            const int before = int(m_app->documents().size());
            QVERIFY(runFrameCommand(cmd::FileClose));
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCOMPARE(int(m_app->documents().size()), before - 1);
        }
        QTRY_COMPARE(statusText(1), QString());
        QCOMPARE(statusText(2), QString());
        QCOMPARE(statusText(3), QString());
        QCOMPARE(statusText(4), QString());
        // A new document fills them all again.
        QVERIFY(runFrameCommand(cmd::FileNew));
        QCOMPARE(statusText(1), QStringLiteral("偏移量: 00000000"));
        QCOMPARE(statusText(3), QStringLiteral("0 字节"));
        QVERIFY(statusText(2).startsWith(QStringLiteral("值：")));
        QCOMPARE(statusText(4), QString::fromStdString(loadString(msg::StatusOverwrite)));
    }

    // A selection shows its start, end and length in the offset base; without
    // one the caret's offset comes back.
    void theStatusBarShowsTheSelection()
    {
        start({writeFile(m_dir.filePath("selection.bin"), QByteArray(1000, 'x'))});
        CChildFrame* child = newest();
        HexEditCtrl* view = hexOf(child);
        view->setFocus();
        QTest::keyClick(view, Qt::Key_Right);
        QTest::keyClick(view, Qt::Key_Down, Qt::ShiftModifier);
        QTest::keyClick(view, Qt::Key_Down, Qt::ShiftModifier);
        QCOMPARE(statusText(1), QStringLiteral("选定: 00000001 - 00000020, 长度 20"));
        QVERIFY(child->view()->runCommand(cmd::OffsetDecimal));
        QCOMPARE(statusText(1), QStringLiteral("选定: 1 - 32, 长度 32"));
        QTest::keyClick(view, Qt::Key_Right);
        QCOMPARE(statusText(1), QStringLiteral("偏移量: 34"));
        QVERIFY(frame()->statusPane(1)->width() >= frame()->statusPane(1)->minimumWidth());
    }

    void theFindResultsPaneShowsTheActiveWindowsResults()
    {
        start({writeFile(m_dir.filePath("first.bin"), threeMatches())});
        CChildFrame* first = newest();
        scriptDialogs("AB", true);
        QVERIFY(first->view()->runCommand(cmd::Find));
        QCOMPARE(resultList()->model()->rowCount(), 4);
        // Another window: the pane shows its results, none yet.
        CChildFrame* second = m_app->openDocumentFile(writeFile(m_dir.filePath("second.bin"), QByteArray(50, 'z')));
        QVERIFY(second);
        QCOMPARE(resultList()->model()->rowCount(), 0);
        // Back to the first window (as a click on its tab does): its rows again, live.
        frame()->mdiArea()->setActiveSubWindow(first);
        QCOMPARE(resultList()->model()->rowCount(), 4);
        QCOMPARE(rowText(resultList(), 1, 1), QStringLiteral("00000046"));
        FindResultsPane* pane = frame()->paneContent<FindResultsPane>();
        QVERIFY(pane->isLive(1));
        pane->activateRow(1);
        QCOMPARE(first->view()->editorPane()->model().selectionStart(), int64_t(70));
        // No window left: nothing listed.
        while (!m_app->documents().isEmpty()) {
            QVERIFY(runFrameCommand(cmd::FileClose));
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        QTRY_COMPARE(resultList()->model()->rowCount(), 0);
    }

    void replaceAllTakesAwayTheRowsAndMarksOfTheMatchesItReplaced()
    {
        start({writeFile(m_dir.filePath("replace.bin"), threeMatches())});
        CChildFrame* child = newest();
        HexEditCtrl* view = hexOf(child);
        scriptDialogs("AB", true);
        QVERIFY(child->view()->runCommand(cmd::Find));
        QCOMPARE(resultList()->model()->rowCount(), 4);
        const ViewGeometry& g = view->geometry();
        const int y = g.lineToY(40 / g.bpl) + 1;
        const QColor marked(255 ^ 50, 255 ^ 50, 255 ^ 100);
        QCOMPARE(QColor(view->grab().toImage().pixel(g.textByteX(40 % g.bpl), y)), marked);

        scriptDialogs("AB", true, "xyz");
        QVERIFY(child->view()->runCommand(cmd::Replace));
        // Only the summary of the find all is left, counting what the
        // document now holds, and no byte is marked.
        QCOMPARE(resultList()->model()->rowCount(), 1);
        QCOMPARE(rowText(resultList(), 0, 1), QString::fromStdString(formatStringId(msg::OccurrencesFound, int64_t(0))));
        QVERIFY(child->view()->editorPane()->searchEngine().results().empty());
        QVERIFY(QColor(view->grab().toImage().pixel(g.textByteX(40 % g.bpl), y)) != marked);
    }
};

DRAVIK_GUI_TEST_MAIN(DocumentStateTest)
#include "tst_documentstate.moc"
