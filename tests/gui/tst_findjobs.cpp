// Long jobs in the program: the runner with its progress dialog (short jobs,
// cancelling, a close request racing the Cancel button, interface calls from
// the worker, input held back while the worker ends), and the find commands
// of a document window with the find results pane and the view's marks.

// own
#include "app/childframe.h"
#include "app/dravikapp.h"
#include "app/dravikview.h"
#include "app/editorpane.h"
#include "core/hexeditmodel.h"
#include "app/frame/globalcfg.h"
#include "settings/globalsettings.h"
#include "resources/commandids.h"
#include "app/frame/mainframe.h"
#include "hexview/hexeditctrl.h"
#include "resources/stringtable.h"
#include "jobs/headlessjobrunner.h"
#include "jobs/jobstatus.h"
#include "search/searchengine.h"
#include "search/ui/finddialog.h"
#include "search/ui/findresultspane.h"
#include "jobs/ui/progressdialog.h"
#include "jobs/ui/qtjobrunner.h"
#include "tests/gui/guitestsupport.h"

// Qt
#include <QDockWidget>
#include <QFile>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QLineEdit>
#include <QMdiArea>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QTableView>

// standard
#include <atomic>
#include <memory>
#include <vector>

namespace {

SearchPattern bytesPattern(const QByteArray& bytes)
{
    SearchPattern pattern;
    pattern.primary.assign(bytes.begin(), bytes.end());
    return pattern;
}

// Answers the Find and Replace dialogs with one request each time.
void scriptDialogs(const QByteArray& find, bool all, int direction = 1, const QByteArray& replacement = {})
{
    setFindDialogScript([=](bool replace, FindDialogResult& result) {
        result.pattern = bytesPattern(find);
        result.replacement.assign(replacement.begin(), replacement.end());
        result.request.direction = direction;
        if (replace)
            result.request.replaceAll = all ? 1 : 0;
        else
            result.request.all = all ? 1 : 0;
        return true;
    });
}

std::string text(int id, long long count) { return formatStringId(id, count); }

// The calling thread's niceness, as the kernel reports it (field 19 of its stat line).
int threadNiceness()
{
    QFile stat(QStringLiteral("/proc/thread-self/stat"));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray line = stat.readAll();
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    return fields.size() > 16 ? fields[16].toInt() : 0;
}

struct Row {
    QString number;
    QString address;
};

// The list's rows as it draws them.
QString cell(QTableView* list, int row, int column, int role = Qt::DisplayRole)
{
    return list->model()->index(row, column).data(role).toString();
}

QVariant cellData(QTableView* list, int row, int column, int role)
{
    return list->model()->index(row, column).data(role);
}

int rowCount(QTableView* list) { return list->model()->rowCount(); }

std::vector<Row> rows(QTableView* list)
{
    std::vector<Row> out;
    for (int i = 0; i < rowCount(list); ++i)
        out.push_back({cell(list, i, 0), cell(list, i, 1)});
    return out;
}

QPoint rowCentre(QTableView* list, int row) { return list->visualRect(list->model()->index(row, 0)).center(); }

}  // namespace

class FindJobsTest : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_dir;
    std::unique_ptr<CDravikApp> m_app;
    std::unique_ptr<ScriptedMessages> m_messages;

    CDravikView* open(const QString& name, const QByteArray& bytes)
    {
        return openOrFail(*m_app, writeFile(m_dir.filePath(name), bytes))->view();
    }
    CMainFrame* frame() const { return m_app->mainFrame(); }
    QTableView* resultList() const { return frame()->paneContent<FindResultsPane>()->list(); }
    bool run(CDravikView* view, int id) { return view->runCommand(id); }
    CommandState state(CDravikView* view, int id)
    {
        CommandState s;
        view->commandState(id, s);
        return s;
    }

    // Bytes with "AB" at 40, 10238 (across the first block border) and 70.
    static QByteArray threeMatches()
    {
        QByteArray bytes(12000, '.');
        for (int at : {40, 70, 10238})
            bytes.replace(at, 2, "AB");
        return bytes;
    }

private slots:
    void init()
    {
        m_app = startTestProgram("/dravik-test-findjobs-none");
        m_messages = std::make_unique<ScriptedMessages>();
    }
    void cleanup()
    {
        setFindDialogScript({});
        m_app.reset();
        m_messages.reset();
    }

    // --- the runner ---------------------------------------------------------

    void aJobShorterThanATimerTickShowsTheDialogAndClosesItself()
    {
        QWidget owner;
        JobStatus status;
        QtJobRunner runner(status, &owner);
        int opened = 0;
        QString shownText;
        QString shownTitle;
        connect(runner.dialog(), &ProgressDialog::opened, this, [&] {
            ++opened;
            shownText = runner.dialog()->statusLine()->text();
            shownTitle = runner.dialog()->windowTitle();
        });
        status.prepare(msg::FindTitle, msg::OccurrencesFound);
        std::atomic<bool> onOtherThread{false};
        std::atomic<int> priority{-1};
        std::atomic<int> niceness{0};
        runner.run([&] {
            runner.waitUntilOpen();
            onOtherThread = QThread::currentThread() != qApp->thread();
            priority = QThread::currentThread()->priority();
            niceness = threadNiceness();
            runner.requestClose();
        });
        // The worker runs below the interface thread.
        QVERIFY(niceness.load() > threadNiceness());
        QCOMPARE(opened, 1);
        QCOMPARE(shownTitle, QString::fromStdString(loadString(msg::FindTitle)));
        QCOMPARE(shownText, QString::fromStdString(text(msg::OccurrencesFound, 0)));
        QVERIFY(onOtherThread);
        QCOMPARE(priority.load(), int(QThread::LowPriority));
        QVERIFY(!runner.dialog()->isVisible());
        QVERIFY(!runner.isOpen());
        // Whatever ended the job, cancel is set once the dialog has gone.
        QVERIFY(status.cancelled());
        // The caller goes on normally: a second job runs the same way.
        status.prepare(msg::ReplaceTitle, msg::OccurrencesReplaced);
        bool ran = false;
        runner.run([&] {
            runner.waitUntilOpen();
            ran = true;
            runner.requestClose();
        });
        QVERIFY(ran);
        QCOMPARE(opened, 2);
    }

    void theDialogShowsTheWorkersTextAndPercentOnItsTick()
    {
        QWidget owner;
        JobStatus status;
        QtJobRunner runner(status, &owner);
        status.prepare(msg::FindTitle, msg::OccurrencesFound);
        QString text;
        int value = -1;
        runner.run([&] {
            runner.waitUntilOpen();
            status.setStatusCount(msg::OccurrencesFound, 42);
            status.setPercent(37);
            runner.callOnInterface([&] {
                runner.dialog()->refresh();
                text = runner.dialog()->statusLine()->text();
                value = runner.dialog()->progressBar()->value();
            });
            runner.requestClose();
        });
        QCOMPARE(text, QString::fromStdString(formatStringId(msg::OccurrencesFound, 42LL)));
        QCOMPARE(value, 37);
        QCOMPARE(runner.dialog()->findChild<QPushButton*>(QStringLiteral("id2"))->text(), QStringLiteral("取消"));
        QCOMPARE(runner.dialog()->findChild<QProgressBar*>(QStringLiteral("id1025"))->maximum(), 100);
        QVERIFY(runner.dialog()->findChild<QLineEdit*>(QStringLiteral("id1101"))->isReadOnly());
    }

    void interfaceCallsRunOnTheInterfaceThreadInOrderAndAreWaitedFor()
    {
        QWidget owner;
        JobStatus status;
        QtJobRunner runner(status, &owner);
        status.prepare(msg::FindTitle, msg::OccurrencesFound);
        std::vector<int> seen;
        bool allOnUi = true;
        bool waited = true;
        runner.run([&] {
            runner.waitUntilOpen();
            for (int i = 0; i < 200; ++i) {
                runner.callOnInterface([&, i] {
                    allOnUi = allOnUi && QThread::currentThread() == qApp->thread();
                    seen.push_back(i);
                });
                // The call has run before callOnInterface returned.
                waited = waited && seen.size() == size_t(i + 1);
            }
            runner.requestClose();
        });
        QVERIFY(allOnUi);
        QVERIFY(waited);
        QCOMPARE(seen.size(), size_t(200));
        for (int i = 0; i < 200; ++i)
            QCOMPARE(seen[size_t(i)], i);
    }

    void everyWayOfClosingTheDialogCancelsAndWaitsForTheWorker_data()
    {
        QTest::addColumn<int>("way");
        QTest::newRow("Cancel button") << 0;
        QTest::newRow("Escape") << 1;
        QTest::newRow("close box") << 2;
    }

    void everyWayOfClosingTheDialogCancelsAndWaitsForTheWorker()
    {
        QFETCH(int, way);
        QWidget owner;
        JobStatus status;
        QtJobRunner runner(status, &owner);
        ProgressDialog* dialog = runner.dialog();
        connect(dialog, &ProgressDialog::opened, dialog, [dialog, way] {
            if (way == 0)
                dialog->cancelButton()->click();
            else if (way == 1)
                QTest::keyClick(dialog, Qt::Key_Escape);
            else
                dialog->close();
        }, Qt::QueuedConnection);
        status.prepare(msg::FindTitle, msg::OccurrencesFound);
        std::atomic<bool> ended{false};
        int handedOver = -1;
        runner.run([&] {
            runner.waitUntilOpen();
            int steps = 0;
            // Steps until the cancel arrives; then the partial result is handed over.
            while (!status.cancelled()) {
                ++steps;
                QThread::yieldCurrentThread();
            }
            runner.callOnInterface([&] { handedOver = steps; });
            runner.requestClose();
            ended = true;
        });
        QVERIFY(ended);
        QVERIFY(handedOver >= 0);
        QVERIFY(!dialog->isVisible());
    }

    void cancelAndTheWorkersCloseRequestTogetherCloseTheDialogOnce()
    {
        QWidget owner;
        JobStatus status;
        QtJobRunner runner(status, &owner);
        ProgressDialog* dialog = runner.dialog();
        int closings = 0;
        connect(dialog, &QDialog::finished, this, [&] { ++closings; });
        status.prepare(msg::FindTitle, msg::OccurrencesFound);
        runner.run([&] {
            runner.waitUntilOpen();
            // Both in one turn of the interface thread: the close request is
            // posted while the dialog is still up, then the user's Cancel ends it.
            runner.callOnInterface([&] {
                runner.requestClose();
                dialog->cancelButton()->click();
            });
            // After the user closed it, a close request does nothing.
            runner.requestClose();
        });
        QCOMPARE(closings, 1);
        QVERIFY(status.cancelled());

        // The stale request of the first job never closes the second job's dialog.
        status.prepare(msg::FindTitle, msg::OccurrencesFound);
        bool stillOpen = false;
        runner.run([&] {
            runner.waitUntilOpen();
            runner.callOnInterface([] {});
            runner.callOnInterface([&] { stillOpen = dialog->isVisible(); });
            runner.requestClose();
        });
        QVERIFY(stillOpen);
        QCOMPARE(closings, 2);
    }

    void inputWhileTheWorkerEndsIsHeldBack()
    {
        CDravikView* view = open("held.bin", "abcd");
        HexEditModel& model = view->editorPane()->model();
        QtJobRunner& runner = QtJobRunner::of(frame());
        runner.status().prepare(msg::FindTitle, msg::OccurrencesFound);
        runner.run([&] {
            runner.waitUntilOpen();
            runner.requestClose();
            while (runner.isOpen())
                QThread::yieldCurrentThread();
            // The dialog has gone; the runner still waits for this worker.
            runner.callOnInterface([&] {
                QTest::keyClick(view->editorPane()->hexView(), Qt::Key_4);
                QTest::keyClick(view->editorPane()->hexView(), Qt::Key_1);
            });
        });
        model.commitPending();
        uint8_t first = 0;
        QVERIFY(model.readRange(&first, 1, 0));
        QCOMPARE(first, uint8_t('a'));
        // Afterwards the keys reach the document again.
        QTest::keyClick(view->editorPane()->hexView(), Qt::Key_4);
        QTest::keyClick(view->editorPane()->hexView(), Qt::Key_1);
        model.commitPending();
        QVERIFY(model.readRange(&first, 1, 0));
        QCOMPARE(first, uint8_t('A'));
    }

    // --- find all and the results pane ---------------------------------------

    void findAllFillsThePaneWithARowPerMatchAndTheSummary()
    {
        CDravikView* view = open("three.bin", threeMatches());
        // Rows of an earlier find all, which the new one replaces.
        scriptDialogs("B", true);
        QVERIFY(run(view, cmd::Find));
        QVERIFY(rowCount(resultList()) > 1);
        frame()->pane(pane::Find)->close();
        scriptDialogs("AB", true);
        QVERIFY(run(view, cmd::Find));
        QVERIFY(frame()->isPaneOpen(pane::Find));
        const std::vector<Row> got = rows(resultList());
        QCOMPARE(got.size(), size_t(4));
        QCOMPARE(got[0].number, QStringLiteral("0"));
        QCOMPARE(got[0].address, QStringLiteral("00000028"));
        QCOMPARE(got[1].address, QStringLiteral("00000046"));
        QCOMPARE(got[2].number, QStringLiteral("2"));
        QCOMPARE(got[2].address, QStringLiteral("000027FE"));
        QCOMPARE(got[3].number, QString());
        QCOMPARE(got[3].address, QString::fromStdString(text(msg::OccurrencesFound, 3)));
        // The last row was scrolled into view; the records belong to the window.
        QCOMPARE(view->editorPane()->searchEngine().results().size(), size_t(3));
        QVERIFY(state(view, cmd::FindNext).enabled);

        // A change of radix rewrites the addresses, not the summary.
        globalSettings().isOffsetInHex = 0;
        frame()->offsetRadixChanged();
        QCOMPARE(cell(resultList(), 2, 1), QStringLiteral("00010238"));
        QCOMPARE(cell(resultList(), 3, 1), QString::fromStdString(text(msg::OccurrencesFound, 3)));
    }

    void findAllThatFindsNothingLeavesTheSummaryWithZero()
    {
        CDravikView* view = open("none.bin", QByteArray(5000, 'z'));
        scriptDialogs("AB", true);
        QVERIFY(run(view, cmd::Find));
        const std::vector<Row> got = rows(resultList());
        QCOMPARE(got.size(), size_t(1));
        QCOMPARE(got[0].address, QString::fromStdString(text(msg::OccurrencesFound, 0)));
        // A click on the summary row does nothing.
        frame()->paneContent<FindResultsPane>()->activateRow(0);
        QVERIFY(m_messages->shown.empty());
    }

    void aCancelAtOnceKeepsTheRowsFoundSoFar()
    {
        // A large sparse file: matches at the start and far into it.
        const QString path = m_dir.filePath("sparse.bin");
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            for (qint64 at : {qint64(0), qint64(3) << 29, (qint64(1) << 31) - 8}) {
                QVERIFY(file.seek(at));
                QVERIFY(file.write("XYZ", 3) == 3);
            }
            QVERIFY(file.resize(qint64(1) << 31));
        }
        CChildFrame* child = m_app->openDocumentFile(path);
        QVERIFY(child);
        CDravikView* view = child->view();
        QtJobRunner& runner = QtJobRunner::of(frame());
        connect(runner.dialog(), &ProgressDialog::opened, runner.dialog(),
                [&runner] { runner.dialog()->cancelButton()->click(); }, Qt::QueuedConnection);
        scriptDialogs("XYZ", true);
        QVERIFY(run(view, cmd::Find));
        QVERIFY(runner.status().cancelled());
        QVERIFY(!runner.dialog()->isVisible());
        // The worker ended before the command returned: its summary row is there.
        const std::vector<Row> got = rows(resultList());
        QVERIFY(!got.empty());
        const size_t found = got.size() - 1;
        QVERIFY(found < 3);
        QCOMPARE(got.back().number, QString());
        QCOMPARE(got.back().address, QString::fromStdString(text(msg::OccurrencesFound, (long long)found)));
        QCOMPARE(view->editorPane()->searchEngine().results().size(), found);
        if (found == 1)
            QCOMPARE(got[0].address, QStringLiteral("00000000"));
        disconnect(runner.dialog(), &ProgressDialog::opened, runner.dialog(), nullptr);
    }

    void aRowClickSelectsItsMatchAndAnEditDropsTheMatchesItRemoved()
    {
        CDravikView* view = open("click.bin", threeMatches());
        HexEditModel& model = view->editorPane()->model();
        scriptDialogs("AB", true);
        QVERIFY(run(view, cmd::Find));
        FindResultsPane* pane = frame()->paneContent<FindResultsPane>();
        // A mouse click on the row.
        QTest::mouseClick(resultList()->viewport(), Qt::LeftButton, {}, rowCentre(resultList(), 2));
        QVERIFY(model.hasSelection());
        QCOMPARE(model.selectionStart(), int64_t(10238));
        QCOMPARE(model.selectionLength(), int64_t(2));
        QCOMPARE(model.caret(), int64_t(10240));
        // The view scrolled to the match.
        HexEditCtrl* hex = view->editorPane()->hexView();
        const int64_t line = 10240 / hex->geometry().bpl;
        QVERIFY(line >= hex->topLine() && line < hex->topLine() + hex->visibleLines());

        // The document loses the bytes of the last match: its row goes (the
        // rows after an edit that changes the length no longer hold), the
        // ones before the edit stay and still select their match, and the
        // summary counts the matches the document still holds.
        model.dropSelection();
        model.addDelete(5000, 7000);
        const std::vector<Row> got = rows(resultList());
        QCOMPARE(got.size(), size_t(3));
        QCOMPARE(got[1].address, QStringLiteral("00000046"));
        QCOMPARE(got[2].address, QString::fromStdString(text(msg::OccurrencesFound, 2)));
        pane->activateRow(2);  // the summary: nothing happens
        QVERIFY(m_messages->shown.empty());
        QVERIFY(!model.hasSelection());
        pane->activateRow(0);
        QCOMPARE(model.selectionStart(), int64_t(40));
    }

    void rowsTurnInertWhenTheirRecordsAreFreed()
    {
        CDravikView* first = open("first.bin", threeMatches());
        scriptDialogs("AB", true);
        QVERIFY(run(first, cmd::Find));
        QCOMPARE(rowCount(resultList()), 4);
        FindResultsPane* pane = frame()->paneContent<FindResultsPane>();
        for (int i = 0; i < 3; ++i) {
            QVERIFY(pane->isLive(i));
            QVERIFY(!cellData(resultList(), i, 0, Qt::ForegroundRole).isValid());
        }

        // A new find all of the same window frees the records the rows point to.
        SearchEngine& engine = first->editorPane()->searchEngine();
        HeadlessJobRunner headless(globalCfg().jobStatus());
        QCOMPARE(engine.findAll(bytesPattern("."), headless, nullptr) > 0, true);
        const QBrush grey = QApplication::palette().brush(QPalette::Disabled, QPalette::Text);
        for (int i = 0; i < 3; ++i) {
            QVERIFY(!pane->isLive(i));
            QCOMPARE(cellData(resultList(), i, 1, Qt::ForegroundRole).value<QBrush>(), grey);
        }
        HexEditModel& model = first->editorPane()->model();
        model.clickAt(7);
        pane->activateRow(1);
        QCOMPARE(model.caret(), int64_t(7));
        QVERIFY(!model.hasSelection());

        // A window that closes leaves its rows inert too.
        QPointer<CChildFrame> child = m_app->openDocumentFile(writeFile(m_dir.filePath("second.bin"), threeMatches()));
        QVERIFY(child);
        QVERIFY(run(child->view(), cmd::Find));
        QVERIFY(child->close());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!child);
        QCOMPARE(rowCount(resultList()), 4);
        for (int i = 0; i < 3; ++i) {
            QVERIFY(!pane->isLive(i));
            QCOMPARE(cellData(resultList(), i, 0, Qt::ForegroundRole).value<QBrush>(), grey);
            pane->activateRow(i);
        }
        QVERIFY(m_messages->shown.empty());
    }

    void theViewMarksFoundBytesByExclusiveOr()
    {
        CDravikView* view = open("marks.bin", threeMatches());
        HexEditCtrl* hex = view->editorPane()->hexView();
        scriptDialogs("AB", true);
        QVERIFY(run(view, cmd::Find));
        const ViewGeometry& g = hex->geometry();
        // Byte 40 is on line 40 / bpl, away from the caret's line 0.
        const int line = 40 / g.bpl;
        const int column = 40 % g.bpl;
        const QImage picture = hex->grab().toImage();
        const int y = g.lineToY(line) + 1;
        auto pixel = [&](int x) { return QColor(picture.pixel(x, y)); };
        const QColor marked(255 ^ 50, 255 ^ 50, 255 ^ 100);
        QCOMPARE(pixel(g.hexByteX(column)), marked);
        QCOMPARE(pixel(g.textByteX(column)), marked);
        // The second byte of the match, and nothing after it.
        QCOMPARE(pixel(g.hexByteX(column + 1) + 2 * g.cw - 1), marked);
        QCOMPARE(pixel(g.textByteX(column + 2)), QColor(Qt::white));
        QCOMPARE(pixel(g.hexByteX(column + 2) + 1), QColor(Qt::white));
    }

    // --- find next, again and replace ------------------------------------------

    void findNextAndTheTwoAgainCommandsStepBetweenMatches()
    {
        CDravikView* view = open("again.bin", threeMatches());
        HexEditModel& model = view->editorPane()->model();
        // The plain question (a scripted message) instead of the dialog.
        view->editorPane()->searchEngine().setWrapQuestion(std::make_unique<WrapQuestion>(nullptr));
        QVERIFY(state(view, cmd::Find).enabled);
        QVERIFY(!state(view, cmd::FindNext).enabled);
        QVERIFY(state(view, cmd::FindPrevious).enabled);
        // Without a search, Shift+F3 does nothing.
        QVERIFY(run(view, cmd::FindPrevious));
        QCOMPARE(model.caret(), int64_t(0));

        // Rows of a find all, which a single find empties.
        scriptDialogs("B", true);
        QVERIFY(run(view, cmd::Find));
        QVERIFY(rowCount(resultList()) > 1);
        model.clickAt(0);
        scriptDialogs("AB", false);
        QVERIFY(run(view, cmd::Find));
        // A single find shows the pane emptied.
        QCOMPARE(rowCount(resultList()), 0);
        QCOMPARE(model.selectionStart(), int64_t(40));
        QVERIFY(state(view, cmd::FindNext).enabled);
        struct Step {
            int command;
            int64_t start;
        };
        for (const Step& step : {Step{cmd::FindNext, 70}, Step{cmd::FindNext, 10238}, Step{cmd::FindPrevious, 70},
                                 Step{cmd::FindPrevious, 40}}) {
            QVERIFY(run(view, step.command));
            QCOMPARE(model.selectionStart(), step.start);
            QCOMPARE(model.caret(), step.start + 2);
        }
        // Past the last match the wrap question comes; declined, nothing moves.
        QVERIFY(run(view, cmd::FindPrevious));
        QCOMPARE(m_messages->shown.size(), size_t(1));
        QCOMPARE(model.selectionStart(), int64_t(40));
    }

    void findAndReplaceAreDisabledOnAnEmptyDocument()
    {
        CDravikView* view = open("empty.bin", QByteArray());
        QVERIFY(!state(view, cmd::Find).enabled);
        QVERIFY(!state(view, cmd::Replace).enabled);
        QVERIFY(state(view, cmd::FindPrevious).enabled);
    }

    void replaceAllRunsAsOneUndoStepWithReportsOnTheInterfaceThread()
    {
        CDravikView* view = open("replace.bin", threeMatches());
        EditorPane* pane = view->editorPane();
        HexEditModel& model = pane->model();
        std::atomic<int> offThread{0};
        int reports = 0;
        auto check = [&] {
            ++reports;
            if (QThread::currentThread() != qApp->thread())
                ++offThread;
        };
        connect(pane, &EditorPane::modified, this, check, Qt::DirectConnection);
        connect(pane, &EditorPane::sizeChanged, this, check, Qt::DirectConnection);
        connect(pane, &EditorPane::caretMoved, this, check, Qt::DirectConnection);
        // A row the replace leaves alone: the summary of a find all that found nothing.
        scriptDialogs("QQ", true);
        QVERIFY(run(view, cmd::Find));
        QCOMPARE(rowCount(resultList()), 1);
        // While the worker may change the document, its commands are all off.
        QtJobRunner& runner = QtJobRunner::of(frame());
        int enabledDuringJob = -1;
        QMetaObject::Connection during = connect(runner.dialog(), &ProgressDialog::opened, this, [&] {
            enabledDuringJob = 0;
            for (int id : {cmd::Undo, cmd::Copy, cmd::Find, cmd::FindPrevious, cmd::SelectAll})
                enabledDuringJob += state(view, id).enabled ? 1 : 0;
        });
        scriptDialogs("AB", true, 1, "xyz");
        QVERIFY(run(view, cmd::Replace));
        disconnect(during);
        QCOMPARE(enabledDuringJob, 0);
        QVERIFY(state(view, cmd::Undo).enabled);
        QCOMPARE(offThread.load(), 0);
        QVERIFY(reports >= 2);
        QCOMPARE(model.size(), int64_t(12003));
        QCOMPARE(model.undoList().size(), size_t(1));
        QVERIFY(!model.hasSelection());
        QCOMPARE(m_messages->shown.size(), size_t(1));
        QCOMPARE(m_messages->shown[0].text, text(msg::OccurrencesReplaced, 3));
        // The results pane is not touched by Replace.
        QCOMPARE(rowCount(resultList()), 1);
        std::vector<uint8_t> bytes(5);
        QVERIFY(model.readRange(bytes.data(), 5, 39));
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(bytes.data()), 5), QByteArray(".xyz."));
        QVERIFY(model.undoLast());
        QCOMPARE(model.size(), int64_t(12000));

        // Nothing to replace: the job still runs and says so.
        m_messages->shown.clear();
        scriptDialogs("QQ", true, 1, "xyz");
        QVERIFY(run(view, cmd::Replace));
        QCOMPARE(m_messages->shown.size(), size_t(1));
        QCOMPARE(m_messages->shown[0].text, loadString(msg::NothingFound));
    }

    // While replace all's worker scans, the view goes on painting (scrolled
    // on each time, so its cache is refilled) and the caret moves: the
    // worker never calls the model, and the edit arrives on this thread.
    void theViewPaintsAndTheCaretMovesWhileReplaceAllScans()
    {
        QByteArray bytes(6 << 20, '.');
        int matches = 0;
        for (int at = 100; at + 1 < bytes.size(); at += 997, ++matches)
            bytes.replace(at, 2, "AB");
        CDravikView* view = open("busy.bin", bytes);
        EditorPane* pane = view->editorPane();
        HexEditModel& model = pane->model();
        HexEditCtrl* hex = pane->hexView();
        QtJobRunner& runner = QtJobRunner::of(frame());
        int paintsDuringJob = 0;
        int64_t caret = 0;
        auto paintAndMove = [&] {
            hex->scrollByLines(5000);
            hex->grab();
            ++paintsDuringJob;
            caret = (caret + 65537) % model.size();
            model.setCaretAndSelection(caret, caret, -1);
        };
        QTimer busy;
        busy.setInterval(0);
        connect(&busy, &QTimer::timeout, this, paintAndMove);
        QMetaObject::Connection opened = connect(runner.dialog(), &ProgressDialog::opened, this, [&] {
            paintAndMove();
            busy.start();
        });
        QMetaObject::Connection ended = connect(&runner, &QtJobRunner::jobEnded, this, [&] { busy.stop(); });
        scriptDialogs("AB", true, 1, "xyz");
        QVERIFY(run(view, cmd::Replace));
        disconnect(opened);
        disconnect(ended);
        QVERIFY(paintsDuringJob > 0);
        QCOMPARE(model.foreignThreadCalls(), int64_t(0));
        QCOMPARE(m_messages->shown.size(), size_t(1));
        QCOMPARE(m_messages->shown[0].text, text(msg::OccurrencesReplaced, matches));
        QCOMPARE(model.size(), int64_t(bytes.size() + matches));
        std::vector<uint8_t> replaced(5);
        QVERIFY(model.readRange(replaced.data(), 5, 99));
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(replaced.data()), 5), QByteArray(".xyz."));
    }

    // Not a check: pictures of a find all over a 2 GiB file, taken only when
    // DRAVIK_SHOTS names a folder (run under a display server to see the
    // windows as placed on the screen).
    void screenshotsOfAFindAll()
    {
        const QString shots = qEnvironmentVariable("DRAVIK_SHOTS");
        if (shots.isEmpty())
            QSKIP("DRAVIK_SHOTS not set");
        const QString path = m_dir.filePath("big.bin");
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            for (qint64 at : {qint64(4096 + 40), qint64(4096 + 100)}) {
                QVERIFY(file.seek(at));
                QVERIFY(file.write("DRAVIK", 6) == 6);
            }
            for (qint64 at = 4096; at < (qint64(1) << 31); at += qint64(1) << 26) {
                QVERIFY(file.seek(at));
                QVERIFY(file.write("DRAVIK", 6) == 6);
            }
            QVERIFY(file.resize(qint64(1) << 31));
        }
        CMainFrame* main = frame();
        main->resize(1300, 850);
        main->show();
        QVERIFY(QTest::qWaitForWindowExposed(main));
        CChildFrame* child = m_app->openDocumentFile(path);
        QVERIFY(child);
        child->showMaximized();
        QCoreApplication::processEvents();
        auto picture = [main](QWidget* top) {
            QScreen* screen = main->screen();
            if (QGuiApplication::platformName() != QLatin1String("offscreen") && screen != nullptr)
                return screen->grabWindow(0);
            QPixmap shot = main->grab();
            if (top != nullptr) {
                QPainter painter(&shot);
                painter.drawPixmap(top->geometry().topLeft() - main->geometry().topLeft(), top->grab());
            }
            return shot;
        };
        QtJobRunner& runner = QtJobRunner::of(main);
        QTimer shooter;
        shooter.setSingleShot(true);
        connect(&shooter, &QTimer::timeout, this, [&] {
            runner.dialog()->refresh();
            QVERIFY(picture(runner.dialog()).save(shots + "/progress.png"));
        });
        connect(runner.dialog(), &ProgressDialog::opened, &shooter, [&] { shooter.start(600); });
        scriptDialogs("DRAVIK", true);
        QVERIFY(run(child->view(), cmd::Find));
        QCoreApplication::processEvents();
        resultList()->scrollTo(resultList()->model()->index(0, 0));
        QTest::mouseClick(resultList()->viewport(), Qt::LeftButton, {}, rowCentre(resultList(), 0));
        // The two other marks close by come into view too.
        child->view()->editorPane()->hexView()->scrollByLines(8);
        QCoreApplication::processEvents();
        QVERIFY(picture(nullptr).save(shots + "/results.png"));
    }
};

DRAVIK_GUI_TEST_MAIN(FindJobsTest)
#include "tst_findjobs.moc"
