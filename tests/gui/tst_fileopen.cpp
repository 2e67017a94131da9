// Opening and saving files that are not what they were: File>Open says which
// file could not be opened and why (a FIFO is refused without waiting on
// it), and Save of a file removed meanwhile says so and offers Save As.

// own
#include "app/childframe.h"
#include "app/dravikapp.h"
#include "app/dravikdoc.h"
#include "app/dravikview.h"
#include "app/editorpane.h"
#include "core/hexeditmodel.h"
#include "settings/globalsettings.h"
#include "resources/commandids.h"
#include "app/frame/commandset.h"
#include "app/frame/mainframe.h"
#include "platform/filesystem.h"
#include "resources/stringtable.h"
#include "tests/gui/guitestsupport.h"
#include "tests/support/fifoguard.h"

// Qt
#include <QMdiArea>

// standard
#include <cerrno>
#include <memory>

// Drives File>Open and File>Save through the main frame's command set, with scripted answers for
// the file chooser and the message boxes, and checks the messages shown and the files and
// documents left behind. run refreshes the command states before the enabled check and the
// trigger. Each slot gets a fresh program from init with backup copies and their prompt turned
// off, so a save asks only the questions these tests script. Expected texts come from the
// program's string table, except openFailure, which builds the full open-failure message itself.
class FileOpenTest : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_dir;
    std::unique_ptr<CDravikApp> m_app;

    CommandSet* commands() { return m_app->mainFrame()->commands(); }
    void run(int id)
    {
        // The states are refreshed first so isEnabled reflects the documents open now, not an
        // earlier update.
        commands()->updateStates();
        QVERIFY(commands()->action(id)->isEnabled());
        commands()->action(id)->trigger();
    }
    // File>Open with the chooser answering path.
    void openWithTheChooser(const QString& path)
    {
        // Local to this call, so each File>Open gets its own chooser answer.
        ScriptedFiles files;
        files.answer(path);
        run(cmd::FileOpen);
    }
    static QString openFailure(const QString& path, const std::string& reason)
    {
        // The exact message expected: the path first, then the reason, compared character for
        // character.
        return QStringLiteral("无法打开文档。\n\n文件：%1\n原因：%2").arg(path, QString::fromStdString(reason));
    }

private slots:
    void init()
    {
        m_app = startTestProgram("/dravik-test-fileopen-none");
        // With backup copies and their prompt both off, no backup question takes one of the
        // scripted answers meant for the report or the Save As offer.
        globalSettings().generateBackup = 0;
        globalSettings().promptForBackup = 0;
    }
    void cleanup() { m_app.reset(); }

    void openingAFifoSaysWhichFileAndWhyWithoutWaiting()
    {
        ScriptedMessages messages;
        FifoGuard fifo(m_dir.filePath(QStringLiteral("pipe")).toStdString());
        QVERIFY(fifo.made());
        const QString path = QString::fromStdString(fifo.path());
        openWithTheChooser(path);
        // fired tells whether File>Open blocked on the pipe instead of refusing it at once.
        QVERIFY2(!fifo.fired(), "File>Open waited on the FIFO");
        QCOMPARE(messages.shown.size(), size_t(1));
        QCOMPARE(QString::fromStdString(messages.shown[0].title), QStringLiteral("Error"));
        // A FIFO's reason is the program's own IsFifo string, not a system error text.
        QCOMPARE(QString::fromStdString(messages.shown[0].text), openFailure(path, loadString(msg::IsFifo)));
        QVERIFY(m_app->documents().isEmpty());
    }

    void openingAMissingFileGivesTheSystemsReason()
    {
        ScriptedMessages messages;
        const QString path = m_dir.filePath(QStringLiteral("missing.bin"));
        openWithTheChooser(path);
        QCOMPARE(messages.shown.size(), size_t(1));
        // A missing file's reason is the platform's text for ENOENT.
        QCOMPARE(QString::fromStdString(messages.shown[0].text), openFailure(path, platform::errorText(ENOENT)));
        QVERIFY(m_app->documents().isEmpty());
    }

    void savingAFileRemovedMeanwhileSaysSoAndOffersSaveAs()
    {
        const QString path = writeFile(m_dir.filePath(QStringLiteral("removed.bin")), "abcd");
        openWithTheChooser(path);
        QCOMPARE(m_app->documents().size(), 1);
        CChildFrame* child = m_app->documents().first();
        HexEditModel& model = child->view()->editorPane()->model();
        model.setCaretInHex(true);
        model.typeHexDigit('4');
        model.typeHexDigit('1');
        model.commitPending();
        // The file is removed after the edit, so the document still names a path that no longer
        // exists when Save runs.
        QFile::remove(path);

        ScriptedMessages messages;
        ScriptedFiles files;
        const QString elsewhere = m_dir.filePath(QStringLiteral("elsewhere.bin"));
        files.answer(elsewhere);
        // The answers are used in order: Ok closes the report, Yes accepts Save As, and the
        // chooser then supplies elsewhere.
        messages.answer(MsgResultOk);   // the report
        messages.answer(MsgResultYes);  // Save As?
        run(cmd::FileSave);

        QCOMPARE(messages.shown.size(), size_t(2));
        QCOMPARE(QString::fromStdString(messages.shown[0].text),
                 QString::fromStdString(formatStringId(msg::SaveTargetLost, path.toStdString().c_str())));
        QCOMPARE(QString::fromStdString(messages.shown[0].title), QStringLiteral("Error"));
        QCOMPARE(QString::fromStdString(messages.shown[1].text), QString::fromStdString(loadString(msg::OfferSaveAs)));
        QVERIFY(!QFile::exists(path));
        // Digits 4 and 1 over the first byte give 'A', hence "Abcd".
        QCOMPARE(readFile(elsewhere), QByteArray("Abcd"));
        QCOMPARE(child->document()->pathName(), elsewhere);
        QVERIFY(!child->document()->isModified());
    }

    void declinedSaveAsKeepsTheChanges()
    {
        const QString path = writeFile(m_dir.filePath(QStringLiteral("kept.bin")), "abcd");
        openWithTheChooser(path);
        CChildFrame* child = m_app->documents().first();
        HexEditModel& model = child->view()->editorPane()->model();
        model.setCaretInHex(true);
        model.typeHexDigit('4');
        model.typeHexDigit('2');
        model.commitPending();
        QFile::remove(path);

        ScriptedMessages messages;  // Ok, then No to Save As
        // Calling save() directly shows that it returns false when Save As is declined.
        QVERIFY(!child->document()->save());
        QCOMPARE(messages.shown.size(), size_t(2));
        QVERIFY(child->document()->isModified());
        // The document keeps its old path, and the removed file is not written again.
        QCOMPARE(child->document()->pathName(), path);
        QVERIFY(!QFile::exists(path));
    }
};

DRAVIK_GUI_TEST_MAIN(FileOpenTest)
#include "tst_fileopen.moc"
