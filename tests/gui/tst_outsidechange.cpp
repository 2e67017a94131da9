// A file changed by another program while its document is open: the program
// asks (or, without edits, reloads and says so) when its window is activated,
// through the command path; never while a dialog is open, and then once,
// after the dialog.

// own
#include "app/childframe.h"
#include "app/dravikapp.h"
#include "app/dravikdoc.h"
#include "app/dravikview.h"
#include "app/editorpane.h"
#include "app/frame/commandset.h"
#include "app/frame/mainframe.h"
#include "core/hexeditmodel.h"
#include "hexview/hexeditctrl.h"
#include "resources/commandids.h"
#include "resources/messageids.h"
#include "resources/stringtable.h"
#include "settings/showmessage.h"
#include "tests/gui/guitestsupport.h"

// Qt
#include <QApplication>
#include <QFile>
#include <QDialog>
#include <QWidget>

class OutsideChangeTest : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_dir;
    std::unique_ptr<CDravikApp> m_app;
    // Stands for another program's window the user goes to and comes back from.
    std::unique_ptr<QWidget> m_elsewhere;

    CMainFrame* frame() const { return m_app->mainFrame(); }
    static HexEditModel& model(CChildFrame* child) { return child->view()->editorPane()->model(); }

    QString path() const { return m_dir.filePath(QStringLiteral("watched.bin")); }

    CChildFrame* open(const QByteArray& bytes)
    {
        CChildFrame* child = m_app->openDocumentFile(writeFile(path(), bytes));
        if (child == nullptr)
            qFatal("cannot open the document");
        return child;
    }
    // The user goes to another program and back to this one.
    void leaveAndComeBack()
    {
        m_elsewhere->show();
        m_elsewhere->activateWindow();
        QApplication::processEvents();
        frame()->activateWindow();
        QApplication::processEvents();
        // The window system's notice, whatever the platform's focus rules.
        QEvent activate(QEvent::WindowActivate);
        QApplication::sendEvent(frame(), &activate);
        QApplication::processEvents();
    }
    static void settle()
    {
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
    }
    // Another program saves the file the way most do: a new file renamed
    // over the old one. The document still reads the old one meanwhile.
    void replaceOutside(const QByteArray& bytes)
    {
        const QString fresh = writeFile(m_dir.filePath(QStringLiteral("fresh.tmp")), bytes);
        QVERIFY(QFile::remove(path()));
        QVERIFY(QFile::rename(fresh, path()));
    }
    static std::string changedText(const QString& file)
    {
        return formatStringId(msg::OutsideChangeReloadQuestion, file.toStdString().c_str());
    }

private slots:
    void init()
    {
        m_app = startTestProgram("/dravik-test-outsidechange");
        m_elsewhere = std::make_unique<QWidget>();
        m_elsewhere->resize(100, 100);
    }
    void cleanup()
    {
        m_elsewhere.reset();
        m_app.reset();
    }

    // Without edits: reloaded and said so, once; the next activation finds
    // nothing new.
    void anUneditedDocumentIsReloadedAndTheUserTold()
    {
        ScriptedMessages messages;
        CChildFrame* child = open("0123456789");
        writeFile(path(), "changed elsewhere");
        leaveAndComeBack();
        QTRY_COMPARE(messages.shown.size(), size_t(1));
        QCOMPARE(messages.shown[0].text, loadString(msg::FileChangedReloading));
        QCOMPARE(documentBytes(model(child)), QByteArray("changed elsewhere"));
        leaveAndComeBack();
        settle();
        QCOMPARE(messages.shown.size(), size_t(1));
    }

    // With edits the user is asked; No keeps the edits and the same change is
    // not asked about again, Yes reloads and drops them.
    void anEditedDocumentAsksBeforeDroppingItsEdits_data()
    {
        QTest::addColumn<int>("answer");
        QTest::newRow("No keeps the edits") << int(MsgResultNo);
        QTest::newRow("Yes reloads") << int(MsgResultYes);
    }
    void anEditedDocumentAsksBeforeDroppingItsEdits()
    {
        QFETCH(int, answer);
        ScriptedMessages messages;
        messages.answer(answer);
        CChildFrame* child = open("0123456789");
        child->view()->editorPane()->hexView()->setFocus();
        QTest::keyClicks(child->view()->editorPane()->hexView(), QStringLiteral("ab"));
        QVERIFY(child->document()->isModified());
        const QByteArray edited = documentBytes(model(child));
        QVERIFY(edited != QByteArray("0123456789"));
        replaceOutside("changed elsewhere");
        leaveAndComeBack();
        QTRY_COMPARE(messages.shown.size(), size_t(1));
        QCOMPARE(messages.shown[0].text, changedText(path()));
        QCOMPARE(messages.shown[0].flags & MsgYesNo, unsigned(MsgYesNo));
        QCOMPARE(documentBytes(model(child)), answer == MsgResultNo ? edited : QByteArray("changed elsewhere"));
        QCOMPARE(child->document()->isModified(), answer == MsgResultNo);
        leaveAndComeBack();
        settle();
        QCOMPARE(messages.shown.size(), size_t(1));
    }

    // The change happens, and the user comes back, while a dialog is open:
    // nothing is asked under the dialog, and the question comes once after it.
    void aChangeWhileADialogIsOpenIsAskedAboutOnceAfterIt()
    {
        ScriptedMessages messages;
        CChildFrame* child = open("0123456789");
        size_t shownWhileOpen = 99;
        QByteArray bytesWhileOpen;
        ModalDriver driver([&](QDialog* dialog) {
            replaceOutside("changed elsewhere");
            // Back from elsewhere: the dialog is the window activated, and
            // the main window hears of it too.
            m_elsewhere->show();
            m_elsewhere->activateWindow();
            QApplication::processEvents();
            dialog->activateWindow();
            QEvent activate(QEvent::WindowActivate);
            QApplication::sendEvent(frame(), &activate);
            QApplication::sendEvent(dialog, &activate);
            // The focus returning to the hex view reloads nothing either.
            QFocusEvent focusIn(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
            QApplication::sendEvent(child->view()->editorPane()->hexView(), &focusIn);
            settle();
            shownWhileOpen = messages.shown.size();
            bytesWhileOpen = documentBytes(model(child));
            dialog->reject();
        });
        QAction* entry = menuEntry(frame(), QStringLiteral("menu129Search"), cmd::GoTo);
        QVERIFY(entry->isEnabled());
        entry->trigger();
        QCOMPARE(driver.opened, 1);
        QCOMPARE(shownWhileOpen, size_t(0));
        QCOMPARE(bytesWhileOpen, QByteArray("0123456789"));
        QTRY_COMPARE(messages.shown.size(), size_t(1));
        QCOMPARE(messages.shown[0].text, loadString(msg::FileChangedReloading));
        QCOMPARE(documentBytes(model(child)), QByteArray("changed elsewhere"));
        leaveAndComeBack();
        settle();
        QCOMPARE(messages.shown.size(), size_t(1));
    }

    // The check is a command of the document: run as any command is, it
    // does the same, and nothing when nothing changed.
    void theCheckIsADocumentCommand()
    {
        ScriptedMessages messages;
        CChildFrame* child = open("0123456789");
        QVERIFY(frame()->commands()->run(cmd::CheckOutsideChange));
        QVERIFY(messages.shown.empty());
        writeFile(path(), "changed elsewhere");
        QVERIFY(frame()->commands()->run(cmd::CheckOutsideChange));
        QCOMPARE(messages.shown.size(), size_t(1));
        QCOMPARE(documentBytes(model(child)), QByteArray("changed elsewhere"));
    }
};

DRAVIK_GUI_TEST_MAIN(OutsideChangeTest)
#include "tst_outsidechange.moc"
