// The File menu as a user reaches it: save all, and the recent-file list
// (its order, reopening an entry, an entry whose file vanished).

// own
#include "app/childframe.h"
#include "app/dravikapp.h"
#include "app/dravikdoc.h"
#include "app/dravikview.h"
#include "app/editorpane.h"
#include "app/frame/commandset.h"
#include "app/frame/mainframe.h"
#include "app/frameworktexts.h"
#include "core/hexeditmodel.h"
#include "core/insertmode.h"
#include "resources/commandids.h"
#include "tests/gui/guitestsupport.h"

// Qt
#include <QAction>

// standard
#include <memory>

// Drives the File menu of a started test program through its actions: Save All over a mix of
// edited, untouched and untitled documents, and the recent-file entries after documents are
// opened, closed and reopened. Each test slot gets a fresh program from init and loses it in
// cleanup, while every file lives in one temporary folder owned by the test object. The helpers
// write files, open them, overwrite the first byte and close every document, which has to happen
// before the recent list is read because the entries are then looked up in the menu shown with no
// document open.
class FileMenuTest : public QObject {
    Q_OBJECT
private:
    // Shared by all slots for the life of the object, so each slot writes files under its own
    // names.
    QTemporaryDir m_dir;
    std::unique_ptr<CDravikApp> m_app;

    // The default contents "abcd" are what edit turns into "wbcd".
    QString file(const QString& name, const QByteArray& bytes = "abcd")
    {
        return writeFile(m_dir.filePath(name), bytes);
    }
    CChildFrame* open(const QString& path)
    {
        return openOrFail(*m_app, path);
    }
    // Types the byte 0x77 over the first byte of the document.
    static void edit(CChildFrame* child)
    {
        HexEditModel& model = child->view()->editorPane()->model();
        // With the caret in the hex column the two digits '7' make one byte, 0x77 or 'w', which
        // commitPending writes over byte 0.
        model.setCaretInHex(true);
        model.typeHexDigit('7');
        model.typeHexDigit('7');
        model.commitPending();
    }
    void closeAll()
    {
        for (CChildFrame* child : m_app->documents())
            child->close();
        // Closed frames are deleted later, so the deferred deletes are run here before the
        // document list is checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(m_app->documents().isEmpty());
    }
    QAction* saveAll() { return menuEntry(m_app->mainFrame(), QStringLiteral("menu129File"), cmd::SaveAll); }
    // The recent entries the File menu shows, as their texts.
    QStringList recentEntries()
    {
        QStringList texts;
        // The menu named "menu128File" is the one shown with no document open and "menu129File"
        // the one shown with documents, so the entries are read from whichever applies.
        const QString menu = m_app->documents().isEmpty() ? QStringLiteral("menu128File") : QStringLiteral("menu129File");
        for (int i = 0; i < cmd::FileMruCount; ++i) {
            QAction* entry = menuEntry(m_app->mainFrame(), menu, cmd::FileMruFirst + i);
            // Slots beyond the files recorded so far are hidden and left out, so the list holds
            // only the filled entries.
            if (entry->isVisible())
                texts << entry->text();
        }
        return texts;
    }

private slots:
    void init()
    {
        m_app = startTestProgram("/dravik-test-filemenu-none");
        // Insert mode off makes typed digits replace bytes instead of adding them, which the
        // expected contents such as "wbcd" rely on.
        setInsertMode(false);
    }
    void cleanup() { m_app.reset(); }

    void saveAllSavesEveryModifiedDocumentAndOnlyThose()
    {
        ScriptedMessages messages;  // no backup copies
        ScriptedFiles files;
        const QString a = file("a.bin");
        const QString b = file("b.bin");
        const QString c = file("c.bin");
        CChildFrame* first = open(a);
        open(b);
        CChildFrame* third = open(c);
        QVERIFY(!saveAll()->isEnabled());  // nothing modified yet

        edit(first);
        edit(third);
        CChildFrame* untitled = m_app->newDocument();
        // Digits 4 then 2 make the byte 0x42, which reads back as "B" from the file the Save As
        // writes.
        untitled->view()->editorPane()->model().typeHexDigit('4');
        untitled->view()->editorPane()->model().typeHexDigit('2');
        untitled->view()->editorPane()->model().commitPending();
        const QString named = m_dir.filePath("untitled.bin");
        // This chooser answer is used by the untitled document's Save As, the only save that asks
        // for a name.
        files.answer(named);

        QAction* entry = saveAll();
        QVERIFY(entry->isEnabled());
        entry->trigger();

        QCOMPARE(readFile(a), QByteArray("wbcd"));
        // b was never edited, so Save All must leave it untouched.
        QCOMPARE(readFile(b), QByteArray("abcd"));
        QCOMPARE(readFile(c), QByteArray("wbcd"));
        QCOMPARE(readFile(named), QByteArray("B"));
        QCOMPARE(untitled->document()->pathName(), named);
        for (CChildFrame* child : m_app->documents())
            QVERIFY(!child->document()->isModified());
        // With every document saved nothing is modified, so the entry is disabled again.
        QVERIFY(!saveAll()->isEnabled());
    }

    void aDocumentNotSavedDoesNotStopTheOthers()
    {
        ScriptedMessages messages;  // no backup copies
        ScriptedFiles files;  // no name: the untitled document's Save As is cancelled
        CChildFrame* untitled = m_app->newDocument();
        untitled->view()->editorPane()->model().typeHexDigit('4');
        untitled->view()->editorPane()->model().typeHexDigit('1');
        untitled->view()->editorPane()->model().commitPending();
        const QString path = file("later.bin");
        CChildFrame* named = open(path);
        edit(named);

        saveAll()->trigger();

        // The cancelled Save As leaves the untitled document modified, but the named one is still
        // saved.
        QVERIFY(untitled->document()->isModified());
        QVERIFY(!named->document()->isModified());
        QCOMPARE(readFile(path), QByteArray("wbcd"));
        // One modified document remains, so Save All stays enabled.
        QVERIFY(saveAll()->isEnabled());
    }

    void theRecentListShowsTheLatestFirstAndReopensAnEntry()
    {
        const QString one = file("one.bin");
        const QString two = file("two.bin");
        const QString three = file("three.bin");
        open(one);
        open(two);
        open(three);
        open(two);  // already open: only brought forward
        closeAll();
        // Each entry reads "&N path", with N as the mnemonic. The order follows the first opening
        // of each file: reopening two, which was already open, did not move it up.
        QCOMPARE(recentEntries(), (QStringList{"&1 " + three, "&2 " + two, "&3 " + one}));

        // FileMruFirst + 2 is the third entry, "&3 one". Reopening it moves one to the top and
        // shifts the others down.
        menuEntry(m_app->mainFrame(), QStringLiteral("menu128File"), cmd::FileMruFirst + 2)->trigger();
        QCOMPARE(m_app->documents().size(), 1);
        QCOMPARE(m_app->activeDocument()->document()->pathName(), one);
        QCOMPARE(recentEntries(), (QStringList{"&1 " + one, "&2 " + three, "&3 " + two}));
    }

    void aVanishedFileGivesTheOpenMessageAndLeavesTheList()
    {
        ScriptedMessages messages;
        const QString kept = file("kept.bin");
        const QString gone = file("gone.bin");
        open(kept);
        open(gone);
        closeAll();
        QFile::remove(gone);

        // The first entry is gone.bin, the file opened last and now deleted.
        menuEntry(m_app->mainFrame(), QStringLiteral("menu128File"), cmd::FileMruFirst)->trigger();

        QVERIFY(m_app->documents().isEmpty());
        QCOMPARE(messages.shown.size(), size_t(1));
        // Only the text before the first '%' of the failure format is compared, followed by the
        // path, so the reason part is not checked.
        QVERIFY(QString::fromStdString(messages.shown.front().text)
                    .startsWith(QString::fromUtf8(framework::kOpenFailedBecause).section('%', 0, 0) + gone));
        // The failed entry is dropped, leaving kept.bin as "&1".
        QCOMPARE(recentEntries(), QStringList{"&1 " + kept});
    }
};

DRAVIK_GUI_TEST_MAIN(FileMenuTest)
#include "tst_filemenu.moc"
