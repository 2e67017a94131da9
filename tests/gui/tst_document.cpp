// Documents: the title and its " *" mark, the save question when closing,
// Save and Save As for files and disks, the recent-file list.

// own
#include "app/childframe.h"
#include "app/dravikapp.h"
#include "app/dravikdoc.h"
#include "app/dravikview.h"
#include "app/editorpane.h"
#include "core/disktarget.h"
#include "core/hexeditmodel.h"
#include "app/recentfilelist.h"
#include "settings/globalsettings.h"
#include "resources/commandids.h"
#include "app/frame/commandset.h"
#include "app/frame/mainframe.h"
#include "tests/gui/guitestsupport.h"

// Qt
#include <QMdiArea>
#include <QPointer>

// standard
#include <memory>

// Each slot gets a new program from init and loses it in cleanup. Every test file is written into
// m_dir, one temporary directory kept for the whole run.
class DocumentTest : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_dir;
    // This test object owns the program. Resetting it in cleanup destroys the program before the
    // next init starts another.
    std::unique_ptr<CDravikApp> m_app;

    // The returned full path is what the tests compare document titles against. For example,
    // file("mark.bin") gives m_dir's path plus "/mark.bin", and the clean title equals exactly
    // that.
    QString file(const QString& name, const QByteArray& bytes = "source bytes")
    {
        return writeFile(m_dir.filePath(name), bytes);
    }
    CChildFrame* open(const QString& path)
    {
        return openOrFail(*m_app, path);
    }

    // An image file opened the way the open-drive dialog opens a disk.
    CChildFrame* openDisk(const QString& image)
    {
        // The target's name is the image's path, so the document reads the image file as the
        // drive's bytes.
        DiskTarget target;
        target.name = image.toStdString();
        DiskGeometry geometry;
        // The sector count truncates the image size by the 512-byte sector. A 4096-byte image
        // gives 8 sectors, shown on the tab as "<Sector 0/7>", the last index being 7.
        geometry.bytesPerSector = 512;
        geometry.totalBytes = QFileInfo(image).size();
        geometry.totalSectors = geometry.totalBytes / 512;
        auto* child = new CChildFrame(m_app->mainFrame(), &m_app->recentFiles());
        // A failed open ends the whole test run here rather than returning a null window.
        if (!child->document()->onOpenDocument(image, &target, &geometry))
            qFatal("cannot open %s as a disk", qPrintable(image));
        // A disk opens read-only; these tests edit it as after 允许写入.
        child->view()->editorPane()->model().setReadOnly(false);
        child->document()->setPathName(image, false);
        // Without being added to the MDI area, the child is not one of the main frame's document
        // windows.
        m_app->mainFrame()->mdiArea()->addSubWindow(child);
        child->show();
        return child;
    }

private slots:
    void init()
    {
        // A fresh program per slot, so the documents of one test never reach the next.
        m_app = startTestProgram("/dravik-test-document-none");
    }
    void cleanup() { m_app.reset(); }

    void theModifiedMarkIsShownExactlyOnce()
    {
        QString path = file("mark.bin");
        CDravikDoc* doc = open(path)->document();
        doc->onModifiedReport();
        // A second modified report must not add a second mark: the title stays path + " *", not
        // path + " * *".
        doc->onModifiedReport();
        QCOMPARE(doc->title(), path + " *");
        QVERIFY(doc->isModified());
        // The clean report takes off exactly the mark the modified report added.
        doc->onCleanReport();
        QCOMPARE(doc->title(), path);
        QVERIFY(!doc->isModified());
        // A clean report on a clean document changes nothing.
        doc->onCleanReport();
        QCOMPARE(doc->title(), path);
    }

    void typedBytesMarkTheTitleAndSavingClearsIt()
    {
        globalSettings().generateBackup = 0;
        globalSettings().promptForBackup = 0;
        QString path = file("typed.bin", "abcd");
        CChildFrame* child = open(path);
        HexEditModel& model = child->view()->editorPane()->model();
        // With the caret in the hex column, the digits '4' then '1' form byte 0x41, 'A', over the
        // first byte 'a'. So the saved file reads "Abcd".
        model.setCaretInHex(true);
        model.typeHexDigit('4');
        model.typeHexDigit('1');
        model.commitPending();
        QCOMPARE(child->document()->title(), path + " *");
        // The child window shows only the file's name, while the document title keeps the full
        // path.
        QCOMPARE(child->windowTitle(), QStringLiteral("typed.bin *"));
        QVERIFY(child->document()->save());
        QCOMPARE(child->document()->title(), path);
        QVERIFY(!child->document()->isModified());
        QCOMPARE(readFile(path), QByteArray("Abcd"));
        // The saved file is the new starting point: the next byte marks it again.
        model.typeHexDigit('4');
        QCOMPARE(child->document()->title(), path + " *");
    }

    // The file's own name ends in " *", so removing the mark must not strip that part of the name,
    // neither on a clean document nor after a modified/clean round.
    void aFileNameEndingWithAStarKeepsItsName()
    {
        QString path = file("star *");
        CDravikDoc* doc = open(path)->document();
        doc->onCleanReport();
        QCOMPARE(doc->title(), path);
        doc->onModifiedReport();
        doc->onCleanReport();
        QCOMPARE(doc->title(), path);
    }

    void theTabShowsTheFileNameAndTheMark()
    {
        QString path = file("tab.bin");
        CChildFrame* child = open(path);
        QCOMPARE(child->windowTitle(), QStringLiteral("tab.bin"));
        child->document()->onModifiedReport();
        QCOMPARE(child->windowTitle(), QStringLiteral("tab.bin *"));
        // The main frame's title is "Dravik - " followed by the active document's full title, mark
        // included.
        QCOMPARE(m_app->mainFrame()->windowTitle(), QStringLiteral("Dravik - ") + path + " *");
    }

    void aDiskDocumentShowsItsSectorTitleOnTheTab()
    {
        QString image = file("disk.img", QByteArray(4096, '\x5a'));
        CChildFrame* child = openDisk(image);
        // 4096 bytes of image at 512 bytes a sector make sectors 0 to 7, so the tab shows "<Sector
        // 0/7>".
        QCOMPARE(child->document()->title(), image + " <Sector 0/7>");
        QCOMPARE(child->windowTitle(), image + " <Sector 0/7>");
        QVERIFY(child->document()->isDisk());
    }

    void closingAModifiedDocumentAsks_data()
    {
        // Each row gives the answer to the save question, whether the window is gone afterwards,
        // and whether the chosen file was written.
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("closed");
        QTest::addColumn<bool>("saved");
        QTest::newRow("yes saves and closes") << int(MsgResultYes) << true << true;
        QTest::newRow("no closes without saving") << int(MsgResultNo) << true << false;
        QTest::newRow("cancel keeps it open") << int(MsgResultCancel) << false << false;
    }
    void closingAModifiedDocumentAsks()
    {
        QFETCH(int, answer);
        QFETCH(bool, closed);
        QFETCH(bool, saved);
        // An untitled document: Yes asks for a file name, where it is saved.
        ScriptedMessages messages;
        ScriptedFiles files;
        QString target = m_dir.filePath("saved-on-close.bin");
        // The file is removed first, so its existence after the close reflects only this row's
        // answer.
        QFile::remove(target);
        files.answer(target);
        messages.answer(answer);

        QPointer<CChildFrame> child = m_app->newDocument();
        child->document()->onModifiedReport();
        child->close();
        // A closed window is deleted later. Delivering the deferred deletes is what lets the
        // QPointer turn null when the close went through.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        QCOMPARE(messages.shown.size(), size_t(1));
        // An untitled document is named by its title "无标题1" in the question.
        QCOMPARE(QString::fromStdString(messages.shown[0].text), QStringLiteral("是否保存对 无标题1 的更改?"));
        // The low four bits of the flags hold the button set. The question must offer Yes, No and
        // Cancel.
        QCOMPARE(messages.shown[0].flags & 0xF, unsigned(MsgYesNoCancel));
        QCOMPARE(child.isNull(), closed);
        QCOMPARE(QFile::exists(target), saved);
    }

    // Exit asks every question before it closes anything: a Cancel at the
    // second document keeps the first one open too, and a later exit asks
    // each document once.
    void exitCancelledAtALaterQuestionClosesNothing()
    {
        ScriptedMessages messages;
        QPointer<CChildFrame> first = open(file("exit-first.bin"));
        QPointer<CChildFrame> second = open(file("exit-second.bin"));
        first->document()->onModifiedReport();
        second->document()->onModifiedReport();

        // Answers are used in order: No for the first document, Cancel for the second.
        messages.answer(MsgResultNo);
        messages.answer(MsgResultCancel);
        m_app->mainFrame()->commands()->run(cmd::AppExit);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Both questions were shown, yet neither document closed and the main frame stayed
        // visible.
        QCOMPARE(messages.shown.size(), size_t(2));
        QVERIFY(!first.isNull());
        QVERIFY(!second.isNull());
        QVERIFY(m_app->mainFrame()->isVisible());

        // Clearing the record makes the next count cover only the second exit: each document is
        // asked once more.
        messages.shown.clear();
        messages.answer(MsgResultNo);
        messages.answer(MsgResultNo);
        m_app->mainFrame()->commands()->run(cmd::AppExit);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(messages.shown.size(), size_t(2));
        QVERIFY(first.isNull());
        QVERIFY(second.isNull());
    }

    void yesWithACancelledFileChooserKeepsTheDocumentOpen()
    {
        ScriptedMessages messages;
        ScriptedFiles files;  // no answer: the chooser is cancelled
        messages.answer(MsgResultYes);
        QPointer<CChildFrame> child = m_app->newDocument();
        child->document()->onModifiedReport();
        child->close();
        // With no file name given after Yes, the close stops and the document keeps its modified
        // state.
        QVERIFY(!child.isNull());
        QVERIFY(child->document()->isModified());
    }

    void closingACleanDocumentDoesNotAsk()
    {
        ScriptedMessages messages;
        QPointer<CChildFrame> child = open(file("clean.bin"));
        child->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(child.isNull());
        // A clean document closes without any question being shown.
        QVERIFY(messages.shown.empty());
    }

    void theQuestionNamesTheFilePath()
    {
        ScriptedMessages messages;
        QString path = file("named-question.bin");
        CChildFrame* child = open(path);
        child->document()->onModifiedReport();
        child->close();  // Cancel (script empty)
        QCOMPARE(QString::fromStdString(messages.shown.at(0).text), QStringLiteral("是否保存对 %1 的更改?").arg(path));
    }

    void saveAsMovesAFileDocumentToTheNewPath()
    {
        ScriptedFiles files;
        QString source = file("as-source.bin", "abcdef");
        QString target = m_dir.filePath("as-target.bin");
        files.answer(target);
        CChildFrame* child = open(source);
        child->document()->onModifiedReport();
        QVERIFY(child->document()->saveAs());
        // The chooser was offered the document's current path as its proposal.
        QCOMPARE(files.proposals, QStringList{source});
        QCOMPARE(child->document()->pathName(), target);
        QCOMPARE(child->document()->title(), target);
        QVERIFY(!child->document()->isModified());
        QCOMPARE(readFile(target), QByteArray("abcdef"));
        // After Save As, the new path heads the recent-file list.
        QCOMPARE(m_app->recentFiles().paths().first(), target);
    }

    void savingADiskUnderAnotherNameKeepsItsPathAndMark()
    {
        ScriptedFiles files;
        QString image = file("sector.img", QByteArray(1024, '\x11'));
        QString target = m_dir.filePath("sector-copy.bin");
        files.answer(target);
        CChildFrame* child = openDisk(image);
        CDravikDoc* doc = child->document();
        HexEditModel& model = child->view()->editorPane()->model();
        model.setCaretInHex(true);
        model.typeHexDigit('7');
        model.typeHexDigit('7');
        model.commitPending();
        QVERIFY(doc->isModified());
        QVERIFY(doc->saveAs());
        // Only the first byte changed to 0x77; the copy keeps the image's 0x11 after it.
        QCOMPARE(readFile(target).left(2), QByteArray("\x77\x11"));
        // The copy does not move the disk document: its path, its modified state and its " *" mark
        // stay, and the image file keeps its old bytes.
        QCOMPARE(doc->pathName(), image);
        QVERIFY(doc->isModified());
        QVERIFY(doc->title().endsWith(" *"));
        QCOMPARE(readFile(image), QByteArray(1024, '\x11'));
        // The dialog proposed "Untitle1" in the current folder.
        QCOMPARE(files.proposals, QStringList{QDir::currentPath() + "/Untitle1"});
    }

    void closeAndSaveAreRoutedToTheActiveDocument()
    {
        CommandSet* commands = m_app->mainFrame()->commands();
        QString path = file("routed.bin");
        QPointer<CChildFrame> child = open(path);
        // Enabled states are refreshed before reading them, both here and after the close.
        commands->updateStates();
        QVERIFY(commands->action(cmd::FileSave)->isEnabled());
        QVERIFY(!commands->action(cmd::Undo)->isEnabled());  // built with the hex view
        commands->action(cmd::FileClose)->trigger();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(child.isNull());
        commands->updateStates();
        // With no document left, Save is disabled while New stays enabled.
        QVERIFY(!commands->action(cmd::FileSave)->isEnabled());
        QVERIFY(commands->action(cmd::FileNew)->isEnabled());
    }

    void theRecentListKeepsTenDistinctPathsMostRecentFirst()
    {
        RecentFileList list;
        // Whatever was stored before, twelve distinct adds fill all ten places.
        list.load();
        for (int i = 0; i < 12; ++i)
            list.add(QStringLiteral("/tmp/f%1").arg(i));
        // Re-adding f5 moves it to the front instead of adding a copy. The order becomes f5, f11,
        // f10 and on down to f2, while f0 and f1 have already dropped off the end.
        list.add(QStringLiteral("/tmp/f5"));
        list.add(QStringLiteral("/dev/sda/"));  // a drive path never enters the list
        QCOMPARE(list.paths().size(), 10);
        QCOMPARE(list.paths().first(), QStringLiteral("/tmp/f5"));
        QCOMPARE(list.paths().at(1), QStringLiteral("/tmp/f11"));
        QCOMPARE(list.paths().count(QStringLiteral("/tmp/f5")), 1);
        QVERIFY(!list.paths().contains(QStringLiteral("/tmp/f1")));
        RecentFileList again;
        // A second list loaded while the first still exists reads the same order, so each add has
        // already been stored.
        again.load();
        QCOMPARE(again.paths(), list.paths());
    }

    void aRecentEntryThatNoLongerOpensLeavesTheList()
    {
        ScriptedMessages messages;
        QString gone = file("gone.bin");
        m_app->recentFiles().add(gone);
        // The file goes after it entered the list, so opening the first recent entry must fail.
        QFile::remove(gone);
        // States are refreshed so the recent-file action matches the current list before it is
        // triggered.
        m_app->mainFrame()->commands()->updateStates();
        m_app->mainFrame()->commands()->action(cmd::FileMruFirst)->trigger();
        QVERIFY(!m_app->recentFiles().paths().contains(gone));
        // The failed open shows exactly one message and removes the entry from the list.
        QCOMPARE(messages.shown.size(), size_t(1));
    }
};

DRAVIK_GUI_TEST_MAIN(DocumentTest)
#include "tst_document.moc"
