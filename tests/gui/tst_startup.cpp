// Start-up with and without files, ShowNoPageAtStart, and the hand-over of
// file names from another process.

// own
#include "app/childframe.h"
#include "app/dravikapp.h"
#include "app/dravikdoc.h"
#include "app/dravikview.h"
#include "app/editorpane.h"
#include "app/handover.h"
#include "app/singleinstance.h"
#include "core/hexeditmodel.h"
#include "settings/globalsettings.h"
#include "app/frame/mainframe.h"
#include "hexview/hexeditctrl.h"
#include "jobs/ui/qtjobrunner.h"
#include "platform/sharedmemory.h"
#include "tests/gui/guitestsupport.h"

// Qt
#include <QAction>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QMdiSubWindow>
#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTimer>

// standard
#include <algorithm>
#include <chrono>
#include <thread>
#include <unistd.h>

// Tests the program's start-up and the passing of file names from a second start to a running one.
// Each test builds its own CDravikApp from options(), which gives it a new shared-memory block
// name and keeps listening off unless the test turns it on, so tests and running editors don't
// collide. init() resets both stored and in-memory settings first. Hand-over tests write a list
// with handover::put, have the app read it through readHandOver or the server notice, check the
// opened documents or the compare signal, and remove the block at the end. The parsing test feeds
// raw byte blocks to handover::parse and round-trips them through encode.
Q_DECLARE_METATYPE(handover::HandOverList)

class StartupTest : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_dir;
    // Shared by uniqueBlock and uniqueServer, so every call in one process gets a new suffix
    // whichever of the two asks.
    int m_serial = 0;

    // Names no other test or running editor uses.
    std::string uniqueBlock() { return "/dravik-test-" + std::to_string(getpid()) + "-" + std::to_string(++m_serial); }
    // With pid 4242, a uniqueBlock call then this one give "/dravik-test-4242-1" and
    // "dravik-test-4242-2", since both count up the same serial.
    QString uniqueServer() { return QStringLiteral("dravik-test-%1-%2").arg(getpid()).arg(++m_serial); }

    // Listening stays off so the app never serves as the running instance that another test's
    // second start could reach.
    CDravikApp::Options options(const QStringList& files = {})
    {
        CDravikApp::Options o;
        o.files = files;
        o.handOverBlock = uniqueBlock();
        o.listen = false;
        return o;
    }
    // The default content is the ten ASCII digits, so a fresh file's first byte is '0'.
    QString file(const QString& name, const QByteArray& bytes = "0123456789")
    {
        return writeFile(m_dir.filePath(name), bytes);
    }
    // commitPending comes first so digits still being typed count; a failed read yields 0xFF,
    // which matches none of the values the tests compare.
    static uint8_t firstByte(HexEditModel& model)
    {
        model.commitPending();
        uint8_t byte = 0;
        return model.readRange(&byte, 1, 0) ? byte : uint8_t(0xFF);
    }
    static QStringList titles(CDravikApp& app)
    {
        QStringList list;
        for (CChildFrame* child : app.documents())
            list << child->document()->title();
        return list;
    }

private slots:
    // Both resets are needed: a test that sets showNoPageAtStart would otherwise change the next
    // test's start.
    void init()
    {
        resetStoredSettings();
        globalSettings() = GlobalSettings();
    }

    void startsWithAnUntitledDocumentUnlessAskedNotTo_data()
    {
        QTest::addColumn<int>("showNoPage");
        QTest::addColumn<int>("documents");
        QTest::newRow("ShowNoPageAtStart 0") << 0 << 1;
        QTest::newRow("ShowNoPageAtStart 1") << 1 << 0;
    }
    void startsWithAnUntitledDocumentUnlessAskedNotTo()
    {
        QFETCH(int, showNoPage);
        QFETCH(int, documents);
        globalSettings().showNoPageAtStart = showNoPage;
        CDravikApp app(options());
        QVERIFY(app.initInstance());
        QCOMPARE(app.documents().size(), documents);
        // Only the untitled document's title is checked; with no document there is nothing to
        // name.
        if (documents == 1)
            QCOMPARE(titles(app), QStringList{QStringLiteral("无标题1")});
        // The first menu's object name tells which menu bar is up: 129 with a document open, 128
        // without.
        QCOMPARE(app.mainFrame()->menuBar()->actions().first()->menu()->objectName(),
                 documents ? QStringLiteral("menu129File") : QStringLiteral("menu128File"));
    }

    void aNamedFileOpensWithItsFullPathAsTitle()
    {
        // ShowNoPageAtStart only matters when no file is named.
        globalSettings().showNoPageAtStart = 1;
        QString path = file("named.bin");
        CDravikApp app(options({path}));
        QVERIFY(app.initInstance());
        QCOMPARE(titles(app), QStringList{path});
        QCOMPARE(app.documents().first()->windowTitle(), QStringLiteral("named.bin"));
        // The document window shows only the file name, the main window the full path after
        // "Dravik - ".
        QCOMPARE(app.mainFrame()->windowTitle(), QStringLiteral("Dravik - ") + path);
        QCOMPARE(app.recentFiles().paths(), QStringList{path});
    }

    // What a user does first: the program started with a file, then keys.
    // The document window was shown before the main window was active, and
    // the commands must reach it all the same, with nothing else done.
    void commandsReachTheDocumentRightAfterStartingWithAFile()
    {
        const QString path = file("first.bin", "0123456789");
        CDravikApp app(options({path}));
        QVERIFY(app.initInstance());
        QVERIFY(QTest::qWaitForWindowActive(app.mainFrame()));
        QWidget* focus = QApplication::focusWidget();
        QVERIFY(focus != nullptr);
        HexEditModel& model = app.documents().first()->view()->editorPane()->hexView()->model();

        // A user's keys come with the event loop running between them.
        QTest::keyClicks(focus, QStringLiteral("41"));
        QTest::qWait(20);
        // The two hex digits "4" and "1" overwrite the first byte with 0x41; Ctrl+Z must then
        // bring back '0' from the file.
        QCOMPARE(firstByte(model), uint8_t(0x41));
        QTest::keyClick(focus, Qt::Key_Z, Qt::ControlModifier);
        QTest::qWait(20);
        QCOMPARE(firstByte(model), uint8_t('0'));

        QString shown;
        // The zero-time timer runs inside the modal loop that Ctrl+F starts, records the dialog
        // and closes it; without it keyClick would not return.
        QTimer::singleShot(0, [&shown] {
            if (QWidget* dialog = QApplication::activeModalWidget()) {
                shown = dialog->objectName();
                dialog->close();
            }
        });
        QTest::keyClick(focus, Qt::Key_F, Qt::ControlModifier);
        QCOMPARE(shown, QStringLiteral("id142"));
    }

    void aNamedFileThatCannotBeOpenedEndsStartUp()
    {
        ScriptedMessages messages;
        CDravikApp app(options({m_dir.filePath("missing.bin")}));
        QVERIFY(!app.initInstance());
        // Start-up fails with exactly one message, and it has the error title.
        QCOMPARE(messages.shown.size(), size_t(1));
        QCOMPARE(messages.shown[0].title, std::string("Error"));
    }

    void handOverListsAreParsed_data()
    {
        QTest::addColumn<QByteArray>("block");
        QTest::addColumn<bool>("compare");
        QTest::addColumn<QStringList>("names");
        // Names are NUL-terminated and an empty name ends the list, so "junk" after "a\0bb\0\0" is
        // never read; a first byte of 1 marks a compare list and is skipped, as in "\1a\0b\0c\0\0"
        // giving compare with a, b and c.
        QTest::newRow("names") << QByteArray("a\0bb\0\0junk\0", 11) << false << QStringList{"a", "bb"};
        QTest::newRow("compare byte") << QByteArray("\1a\0b\0c\0\0", 9) << true << QStringList{"a", "b", "c"};
        QTest::newRow("empty") << QByteArray("\0a\0", 3) << false << QStringList{};
        QTest::newRow("compare byte only") << QByteArray("\1\0", 2) << true << QStringList{};
        QTest::newRow("no end mark before the block ends") << QByteArray("ab\0cd", 5) << false << QStringList{"ab", "cd"};
        // A list whose first byte is 0 reads as empty with compare off, which is what a read list
        // looks like once its first byte is cleared.
        QTest::newRow("cleared first byte of a compare list") << QByteArray("\0a\0b\0\0", 6) << false << QStringList{};
    }
    void handOverListsAreParsed()
    {
        QFETCH(QByteArray, block);
        QFETCH(bool, compare);
        QFETCH(QStringList, names);
        handover::HandOverList list =
            handover::parse(reinterpret_cast<const unsigned char*>(block.constData()), size_t(block.size()));
        QCOMPARE(list.compare, compare);
        QStringList got;
        for (const std::string& name : list.names)
            got << QString::fromStdString(name);
        QCOMPARE(got, names);
        // Only lists with names are written back and read again.
        if (!names.isEmpty()) {
            // What is written reads back the same.
            std::string bytes = handover::encode(list);
            handover::HandOverList again =
                handover::parse(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
            QCOMPARE(again.compare, compare);
            QCOMPARE(again.names, list.names);
        }
    }

    void aHandedOverListOpensEachNameOnce()
    {
        globalSettings().showNoPageAtStart = 1;
        CDravikApp::Options o = options();
        CDravikApp app(o);
        QVERIFY(app.initInstance());
        QString first = file("first.bin"), second = file("second.bin");
        handover::HandOverList list;
        list.names = {first.toStdString(), second.toStdString()};
        QVERIFY(handover::put(o.handOverBlock, list));

        QSignalSpy compares(app.mainFrame(), &CMainFrame::compareFilesRequested);
        // Names open in list order, and without the compare byte no comparison is asked for.
        QVERIFY(app.readHandOver());
        QCOMPARE(titles(app), (QStringList{first, second}));
        QCOMPARE(compares.size(), 0);
        // The first byte was cleared: reading again finds an empty list.
        for (CChildFrame* child : app.documents())
            delete child;
        // The documents are closed first so that anything the second read opened would show; it
        // still returns true since the block exists.
        QVERIFY(app.readHandOver());
        QCOMPARE(app.documents().size(), 0);
        // The block was made by put under this test's own name and is removed so it does not
        // outlive the test.
        platform::SharedMemory::remove(o.handOverBlock);
    }

    void aHandedOverListWithTheCompareByteAsksForAComparison()
    {
        globalSettings().showNoPageAtStart = 1;
        CDravikApp::Options o = options();
        CDravikApp app(o);
        QVERIFY(app.initInstance());
        handover::HandOverList list;
        list.compare = true;
        list.names = {"/a/one.bin", "/b/two.bin", "/c/three.bin"};
        QVERIFY(handover::put(o.handOverBlock, list));

        QSignalSpy compares(app.mainFrame(), &CMainFrame::compareFilesRequested);
        QVERIFY(app.readHandOver());
        // Of the three names only the first two go into the single signal, and no document is
        // opened for them.
        QCOMPARE(compares.size(), 1);
        QCOMPARE(compares[0][0].toString(), QStringLiteral("/a/one.bin"));
        QCOMPARE(compares[0][1].toString(), QStringLiteral("/b/two.bin"));
        QCOMPARE(app.documents().size(), 0);
        // Read twice: the compare byte is gone and the list reads as empty.
        QVERIFY(app.readHandOver());
        QCOMPARE(compares.size(), 1);
        QCOMPARE(app.documents().size(), 0);
        platform::SharedMemory::remove(o.handOverBlock);
    }

    void noHandOverBlockMeansNothingToDo()
    {
        CDravikApp app(options());
        QVERIFY(app.initInstance());
        // No block was ever put under this name, so there is nothing to read and the start-up's
        // untitled document is all there is.
        QVERIFY(!app.readHandOver());
        QCOMPARE(app.documents().size(), 1);
    }

    void aSecondStartHandsItsFilesToTheRunningInstance()
    {
        globalSettings().showNoPageAtStart = 1;
        CDravikApp::Options o = options();
        // The running app listens under a fresh server name; the second start copies its options,
        // so both share that name and the block.
        o.listen = true;
        o.serverName = uniqueServer();
        CDravikApp running(o);
        QVERIFY(running.initInstance());

        QString path = file("handed.bin");
        CDravikApp::Options second = o;
        second.files = {path};
        CDravikApp starting(second);
        QVERIFY(starting.handOffToRunningInstance());
        // QTRY_COMPARE waits because the running instance opens the file only after its event loop
        // takes the notice.
        QTRY_COMPARE(titles(running), QStringList{path});
        platform::SharedMemory::remove(o.handOverBlock);
    }

    // A hand-over that arrives while a long job runs opens its files after
    // the job, not under the job's dialog.
    void aHandOverDuringALongJobWaitsForItsEnd_data()
    {
        QTest::addColumn<bool>("delayed");
        QTest::newRow("a job with its dialog at once") << false;
        QTest::newRow("a find next whose dialog comes late") << true;
    }
    // The worker tells the running server, waits 300 ms for the notice to arrive, then closes the
    // job; the delayed row starts it through runDelayed with 100 ms.
    void aHandOverDuringALongJobWaitsForItsEnd()
    {
        QFETCH(bool, delayed);
        globalSettings().showNoPageAtStart = 1;
        CDravikApp::Options o = options();
        o.listen = true;
        o.serverName = uniqueServer();
        CDravikApp app(o);
        QVERIFY(app.initInstance());
        const QString path = file("handed-mid-job.bin");
        handover::HandOverList list;
        list.names = {path.toStdString()};
        QVERIFY(handover::put(o.handOverBlock, list));

        QtJobRunner& runner = QtJobRunner::of(app.mainFrame());
        std::vector<bool> openedDuringJob;
        // Each window activation records whether the job is still running; the test needs at least
        // one and none while running.
        const QMetaObject::Connection watch = connect(app.mainFrame()->mdiArea(), &QMdiArea::subWindowActivated,
                                                      this, [&] { openedDuringJob.push_back(runner.isRunning()); });
        // The watch goes before the list it fills, whatever way the test ends
        // (the windows report again as they close).
        const auto unwatch = qScopeGuard([&watch] { disconnect(watch); });
        const auto worker = [&runner, &o] {
            SingleInstance::notifyRunning(o.serverName);
            // Time for the runner's loop to receive the notice.
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            runner.requestClose();
        };
        if (delayed)
            runner.runDelayed(worker, std::chrono::milliseconds(100));
        else
            runner.run(worker);
        // Checked right after run or runDelayed returns, so the file must have opened by then.
        QCOMPARE(titles(app), QStringList{path});
        QVERIFY(!openedDuringJob.empty());
        QCOMPARE(std::count(openedDuringJob.begin(), openedDuringJob.end(), true), 0);
        platform::SharedMemory::remove(o.handOverBlock);
    }

    // Only the hand-over's names may come quoted: a file whose name really
    // begins and ends with double quotes opens from the command line.
    void aQuotedNameOnTheCommandLineIsTakenAsItIs()
    {
        globalSettings().showNoPageAtStart = 1;
        // The file's name holds the double quotes themselves.
        const QString path = file(QStringLiteral("\"quoted.bin\""));
        const QString before = QDir::currentPath();
        QDir::setCurrent(m_dir.path());
        CDravikApp app(options({QStringLiteral("\"quoted.bin\"")}));
        const bool started = app.initInstance();
        // The working folder is put back before any check, since a failing QVERIFY returns at once
        // and would leave it changed for later tests.
        QDir::setCurrent(before);
        QVERIFY(started);
        QCOMPARE(app.documents().size(), 1);
        QCOMPARE(app.documents().first()->windowTitle(), QFileInfo(path).fileName());
    }

    void filesDroppedOnTheWindowAreOpened()
    {
        globalSettings().showNoPageAtStart = 1;
        CDravikApp app(options());
        QVERIFY(app.initInstance());
        QString first = file("dropped1.bin"), second = file("dropped2.bin");
        // What the window reports for a drop of two local files.
        emit app.mainFrame()->filesDropped({first, second});
        QCOMPARE(titles(app), (QStringList{first, second}));
    }

    void withoutARunningInstanceTheProgramStartsItself()
    {
        CDravikApp::Options o = options({file("alone.bin")});
        o.listen = true;
        o.serverName = uniqueServer();
        CDravikApp app(o);
        // Nothing listens under a fresh server name, so the hand-off fails, and it leaves no
        // server running behind it either.
        QVERIFY(!app.handOffToRunningInstance());
        QVERIFY(!SingleInstance::isRunning(o.serverName));
    }
};

DRAVIK_GUI_TEST_MAIN(StartupTest)
#include "tst_startup.moc"
