// Find next, find previous and F3 never freeze the window: the scan runs on
// a worker, a scan that lasts shows the progress dialog (Cancel ends it with
// the caret where it was), input made meanwhile is dropped rather than run
// afterwards, and the wrap question still comes between the scans. Also the
// Find dialog as the user meets it after Ctrl+F: the focus in the find-what
// box and hexadecimal boxes that take only hexadecimal digits and blanks.

// own
#include "app/childframe.h"
#include "app/dravikapp.h"
#include "app/dravikview.h"
#include "app/editorpane.h"
#include "core/hexeditmodel.h"
#include "app/frame/mainframe.h"
#include "hexview/hexeditctrl.h"
#include "resources/stringtable.h"
#include "jobs/jobstatus.h"
#include "search/searchengine.h"
#include "search/ui/finddialog.h"
#include "jobs/ui/progressdialog.h"
#include "jobs/ui/qtjobrunner.h"
#include "tests/gui/guitestsupport.h"

// Qt
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QThread>
#include <QTimer>

// standard
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>

namespace {

constexpr std::chrono::milliseconds kDelay{300};

// Acts on each modal dialog that opens while this object lives, once per
// dialog, from the dialog's own event loop.
class EveryModalDriver {
public:
    explicit EveryModalDriver(std::function<void(QDialog*)> action) : m_action(std::move(action))
    {
        m_timer.setInterval(0);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            // Keys go where the user's would once the dialog is the active window.
            if (dialog == nullptr || dialog == m_last || QApplication::activeWindow() != dialog)
                return;
            m_last = dialog;
            ++opened;
            m_action(dialog);
            // A check that failed inside the action leaves no dialog hanging.
            if (m_last != nullptr && m_last->isVisible())
                m_last->reject();
        });
        m_timer.start();
    }
    int opened = 0;

private:
    std::function<void(QDialog*)> m_action;
    QTimer m_timer;
    QPointer<QDialog> m_last;
};

// A key on the hex view, and then a turn of the event loop, as between a
// user's keys (the commands' states follow the last command there).
void press(QWidget* hex, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(hex, key, modifiers);
    QCoreApplication::processEvents();
}

// Keys as the user types them: to whatever has the focus in the active window.
void typeKeys(const QString& text)
{
    QWidget* focus = QApplication::focusWidget();
    QVERIFY(focus != nullptr);
    QTest::keyClicks(focus, text);
}

}  // namespace

class FindNextTest : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_dir;
    std::unique_ptr<CDravikApp> m_app;
    std::unique_ptr<ScriptedMessages> m_messages;

    CMainFrame* frame() const { return m_app->mainFrame(); }
    QtJobRunner& runner() { return QtJobRunner::of(frame()); }

    // Opens a file as File > Open does, with the main window shown and the
    // hex view holding the focus, as a user finds it.
    HexEditCtrl* openShown(const QString& path)
    {
        frame()->show();
        if (!QTest::qWaitForWindowActive(frame()))
            qFatal("the main window does not become active");
        CChildFrame* child = m_app->openDocumentFile(path);
        if (child == nullptr)
            qFatal("cannot open %s", qPrintable(path));
        HexEditCtrl* hex = child->view()->editorPane()->hexView();
        hex->setFocus();
        QCoreApplication::processEvents();
        return hex;
    }

    // A sparse file (nothing written but the given marks): reading it costs
    // time but no disk.
    QString sparseFile(const QString& name, qint64 size, const QList<qint64>& marks)
    {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || !file.resize(size))
            qFatal("cannot make %s", qPrintable(path));
        for (qint64 at : marks) {
            if (!file.seek(at) || file.write("DRAVIK", 6) != 6)
                qFatal("cannot mark %s", qPrintable(path));
        }
        return path;
    }

private slots:
    void init()
    {
        m_app = startTestProgram("/dravik-test-findnext-none");
        m_messages = std::make_unique<ScriptedMessages>();
    }
    void cleanup()
    {
        setFindDialogScript({});
        m_app.reset();
        m_messages.reset();
    }

    // --- the runner's delayed jobs --------------------------------------------

    void aDelayedJobThatEndsSoonShowsNoDialog()
    {
        QWidget owner;
        JobStatus status;
        QtJobRunner runner(status, &owner);
        int opened = 0;
        connect(runner.dialog(), &ProgressDialog::opened, this, [&] { ++opened; });
        status.prepare(msg::FindTitle, msg::OccurrencesFound);
        std::atomic<bool> onOtherThread{false};
        bool cancelledInWorker = true;
        runner.runDelayed([&] {
            onOtherThread = QThread::currentThread() != qApp->thread();
            cancelledInWorker = status.cancelled();
        }, kDelay);
        QVERIFY(onOtherThread);
        QVERIFY(!cancelledInWorker);
        QCOMPARE(opened, 0);
        QVERIFY(!runner.isRunning());
        // As after every job, cancel is set once it is over.
        QVERIFY(status.cancelled());
    }

    void aDelayedJobThatLastsShowsTheDialogUntilItsWorkerEnds()
    {
        QWidget owner;
        JobStatus status;
        QtJobRunner runner(status, &owner);
        int opened = 0;
        QString title;
        connect(runner.dialog(), &ProgressDialog::opened, this, [&] {
            ++opened;
            title = runner.dialog()->windowTitle();
        });
        status.prepare(msg::FindTitle, msg::OccurrencesFound);
        bool cancelledInWorker = true;
        bool openWhileWorking = false;
        runner.runDelayed([&] {
            // Works on until the dialog has been up a while; nobody cancels.
            while (!runner.isOpen() && !status.cancelled())
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            std::this_thread::sleep_for(std::chrono::milliseconds(150));
            openWhileWorking = runner.isOpen();
            cancelledInWorker = status.cancelled();
        }, kDelay);
        QCOMPARE(opened, 1);
        QCOMPARE(title, QString::fromStdString(loadString(msg::FindTitle)));
        QVERIFY(openWhileWorking);
        QVERIFY(!cancelledInWorker);
        // The worker's end closed the dialog.
        QVERIFY(!runner.dialog()->isVisible());
        QVERIFY(!runner.isOpen());

        // A delayed job after it that ends soon still shows nothing.
        status.prepare(msg::FindTitle, msg::OccurrencesFound);
        runner.runDelayed([] {}, kDelay);
        QCOMPARE(opened, 1);
    }

    void inputBeforeTheDialogAppearsIsDroppedNotQueued()
    {
        const QString path = writeFile(m_dir.filePath("held.bin"), "abcd");
        HexEditCtrl* hex = openShown(path);
        HexEditModel& model = frame()->findChild<CDravikView*>()->editorPane()->model();
        runner().status().prepare(msg::FindTitle, msg::OccurrencesFound);
        runner().runDelayed([&] {
            // Keys that arrive while the worker works, before any dialog.
            runner().callOnInterface([hex] {
                QTest::keyClick(hex, Qt::Key_4);
                QTest::keyClick(hex, Qt::Key_1);
            });
        }, kDelay);
        QCoreApplication::processEvents();
        model.commitPending();
        QCOMPARE(model.size(), int64_t(4));
        uint8_t first = 0;
        QVERIFY(model.readRange(&first, 1, 0));
        QCOMPARE(first, uint8_t('a'));
        // Afterwards typing reaches the document again.
        QTest::keyClick(hex, Qt::Key_4);
        QTest::keyClick(hex, Qt::Key_1);
        model.commitPending();
        QVERIFY(model.readRange(&first, 1, 0));
        QCOMPARE(first, uint8_t('A'));
    }

    // --- find next on a large file ------------------------------------------------

    // The file is sparse: 16 GiB that are never written but two marks, one
    // near the start and one 6 GiB in. Reading the gap takes longer than the
    // dialog's delay on any machine.
    void aLongFindNextShowsTheDialogAndCancelLeavesTheCaret()
    {
        const qint64 far = qint64(6) << 30;
        const QString path = sparseFile("big.bin", qint64(16) << 30, {100, far});
        HexEditCtrl* hex = openShown(path);
        CDravikView* view = frame()->findChild<CDravikView*>();
        HexEditModel& model = view->editorPane()->model();
        ProgressDialog* progress = runner().dialog();
        int opened = 0;
        QString title;
        QString text;
        connect(progress, &ProgressDialog::opened, this, [&] {
            ++opened;
            title = progress->windowTitle();
            text = progress->statusLine()->text();
        });

        // The first find ends at once: no dialog.
        setFindDialogScript([](bool, FindDialogResult& result) {
            result.pattern.primary = {'D', 'R', 'A', 'V', 'I', 'K'};
            result.request.direction = 1;
            return true;
        });
        press(hex, Qt::Key_F, Qt::ControlModifier);
        QCOMPARE(model.selectionStart(), int64_t(100));
        QCOMPARE(opened, 0);

        // F3 must read 6 GiB: the dialog comes; a key typed meanwhile is
        // dropped, and Cancel ends the search where it is.
        QMetaObject::Connection cancel = connect(progress, &ProgressDialog::opened, this, [&] {
            QTest::keyClick(hex, Qt::Key_7);
            // The click comes through the window system, as the user's does.
            QPushButton* button = progress->cancelButton();
            QTest::mouseClick(progress->windowHandle(), Qt::LeftButton, {},
                              button->mapTo(progress, button->rect().center()));
        }, Qt::QueuedConnection);
        press(hex, Qt::Key_F3);
        disconnect(cancel);
        QCOMPARE(opened, 1);
        QCOMPARE(title, QString::fromStdString(loadString(msg::FindTitle)));
        QCOMPARE(text, QString::fromStdString(formatStringId(msg::OccurrencesFound, 0LL)));
        QVERIFY(!progress->isVisible());
        QVERIFY(model.hasSelection());
        QCOMPARE(model.selectionStart(), int64_t(100));
        QCOMPARE(model.selectionEnd(), int64_t(105));
        QCOMPARE(model.caret(), int64_t(106));
        QVERIFY(m_messages->shown.empty());
        QVERIFY(!model.isModified());

        // Escape on the dialog cancels as well.
        cancel = connect(progress, &ProgressDialog::opened, this, [&] {
            QTest::keyClick(progress->windowHandle(), Qt::Key_Escape);
        }, Qt::QueuedConnection);
        press(hex, Qt::Key_F3);
        disconnect(cancel);
        QCOMPARE(opened, 2);
        QVERIFY(!progress->isVisible());
        QCOMPARE(model.selectionStart(), int64_t(100));
        QCOMPARE(model.caret(), int64_t(106));

        // Left alone, the same F3 finds the far mark; the dialog closes by itself.
        press(hex, Qt::Key_F3);
        QCOMPARE(opened, 3);
        QVERIFY(!progress->isVisible());
        QCOMPARE(model.selectionStart(), far);
        QCOMPARE(model.caret(), far + 6);
        QVERIFY(m_messages->shown.empty());
    }

    // F3 and Shift+F3 from the keyboard over a small file: no dialog, the
    // matches in turn, and the program's wrap question at the end.
    void theKeysStepBetweenMatchesAndWrapWithTheQuestion()
    {
        QByteArray bytes(4000, '.');
        for (int at : {40, 2000})
            bytes.replace(at, 2, "AB");
        HexEditCtrl* hex = openShown(writeFile(m_dir.filePath("keys.bin"), bytes));
        HexEditModel& model = frame()->findChild<CDravikView*>()->editorPane()->model();
        int opened = 0;
        connect(runner().dialog(), &ProgressDialog::opened, this, [&] { ++opened; });
        setFindDialogScript([](bool, FindDialogResult& result) {
            result.pattern.primary = {'A', 'B'};
            result.request.direction = 1;
            return true;
        });
        press(hex, Qt::Key_F, Qt::ControlModifier);
        QCOMPARE(model.selectionStart(), int64_t(40));
        press(hex, Qt::Key_F3);
        QCOMPARE(model.selectionStart(), int64_t(2000));
        press(hex, Qt::Key_F3, Qt::ShiftModifier);
        QCOMPARE(model.selectionStart(), int64_t(40));
        press(hex, Qt::Key_F3);
        QCOMPARE(model.caret(), int64_t(2002));

        // Past the last match the wrap question comes; OK goes on from the start.
        QString asked;
        {
            EveryModalDriver answer([&](QDialog* dialog) {
                asked = control<QLabel>(dialog, 1046)->text();
                control<QPushButton>(dialog, 1)->click();
            });
            press(hex, Qt::Key_F3);
            QCOMPARE(answer.opened, 1);
        }
        QCOMPARE(asked, QString::fromStdString(loadString(msg::WrapToStartQuestion)));
        QCOMPARE(model.selectionStart(), int64_t(40));
        // Declined, nothing moves.
        press(hex, Qt::Key_F3);
        {
            EveryModalDriver decline([](QDialog* dialog) { control<QPushButton>(dialog, 2)->click(); });
            press(hex, Qt::Key_F3);
            QCOMPARE(decline.opened, 1);
        }
        QCOMPARE(model.selectionStart(), int64_t(2000));
        QCOMPARE(opened, 0);
        QVERIFY(m_messages->shown.empty());
    }

    // --- the Find dialog after Ctrl+F ---------------------------------------------

    void typingAfterCtrlFGoesIntoTheFindWhatBox()
    {
        QByteArray bytes(64, '\0');
        bytes.replace(20, 2, "\xDE\xAD");
        HexEditCtrl* hex = openShown(writeFile(m_dir.filePath("dialog.bin"), bytes));
        HexEditModel& model = frame()->findChild<CDravikView*>()->editorPane()->model();
        QString typed;
        int findType = -1;
        {
            EveryModalDriver find([&](QDialog* dialog) {
                typeKeys(QStringLiteral("DE AD"));
                typed = control<QComboBox>(dialog, 1028)->currentText();
                findType = control<QComboBox>(dialog, 1027)->currentIndex();
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            });
            press(hex, Qt::Key_F, Qt::ControlModifier);
            QCOMPARE(find.opened, 1);
        }
        QCOMPARE(typed, QStringLiteral("DE AD"));
        QCOMPARE(findType, 0);
        QCOMPARE(model.selectionStart(), int64_t(20));
        QCOMPARE(model.selectionEnd(), int64_t(21));

        // Next time the remembered text is selected: typing replaces it, and
        // only hexadecimal digits and blanks are taken.
        QString preview;
        {
            EveryModalDriver find([&](QDialog* dialog) {
                typeKeys(QStringLiteral("GLIBC_2"));
                typed = control<QComboBox>(dialog, 1028)->currentText();
                preview = control<QLineEdit>(dialog, 1102)->text();
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            });
            press(hex, Qt::Key_F, Qt::ControlModifier);
            QCOMPARE(find.opened, 1);
        }
        QCOMPARE(typed, QStringLiteral("BC2"));
        QCOMPARE(preview, QStringLiteral("BC 02 "));
    }

    void theReplaceBoxTakesOnlyHexadecimalDigitsToo()
    {
        HexEditCtrl* hex = openShown(writeFile(m_dir.filePath("replace.bin"), QByteArray(8, 'x')));
        QString with;
        QString withPreview;
        {
            EveryModalDriver replace([&](QDialog* dialog) {
                typeKeys(QStringLiteral("78"));
                // A click into the replace-with box, then the keys.
                QComboBox* box = control<QComboBox>(dialog, 1044);
                QTest::mouseClick(box->lineEdit(), Qt::LeftButton);
                typeKeys(QStringLiteral("zz 4g1"));
                with = box->currentText();
                withPreview = control<QLineEdit>(dialog, 1045)->text();
                control<QPushButton>(dialog, 2)->click();
            });
            press(hex, Qt::Key_H, Qt::ControlModifier);
            QCOMPARE(replace.opened, 1);
        }
        QCOMPARE(with, QStringLiteral(" 41"));
        QCOMPARE(withPreview, QStringLiteral("41 "));
    }

    // Not a check: with DRAVIK_SHOTS naming a folder, a picture of the
    // progress dialog during a slow find next over a 20 GiB sparse file.
    void screenshotOfASlowFindNext()
    {
        const QString shots = qEnvironmentVariable("DRAVIK_SHOTS");
        if (shots.isEmpty())
            QSKIP("DRAVIK_SHOTS not set");
        const QString path = sparseFile("huge.bin", qint64(20) << 30, {64, (qint64(20) << 30) - 6});
        HexEditCtrl* hex = openShown(path);
        frame()->resize(1300, 850);
        ProgressDialog* progress = runner().dialog();
        QTimer shooter;
        shooter.setSingleShot(true);
        connect(&shooter, &QTimer::timeout, this, [&] {
            progress->refresh();
            QPixmap shot = frame()->grab();
            QPainter painter(&shot);
            painter.drawPixmap(progress->geometry().topLeft() - frame()->geometry().topLeft(), progress->grab());
            painter.end();
            QVERIFY(shot.save(shots + "/findnext-progress.png"));
            progress->cancelButton()->click();
        });
        connect(progress, &ProgressDialog::opened, &shooter, [&] { shooter.start(1500); });
        setFindDialogScript([](bool, FindDialogResult& result) {
            result.pattern.primary = {'D', 'R', 'A', 'V', 'I', 'K'};
            result.request.direction = 1;
            return true;
        });
        press(hex, Qt::Key_F, Qt::ControlModifier);
        press(hex, Qt::Key_F3);
    }
};

DRAVIK_GUI_TEST_MAIN(FindNextTest)
#include "tst_findnext.moc"
