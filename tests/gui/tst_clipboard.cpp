// The clipboard commands of a document view, run through the frame's command
// set with the real clipboard: copy in both formats, cut, paste in both
// modes, copy as C and Java source from the stored export settings, copy
// into a new window, save selection, and when each is enabled.

// own
#include "app/childframe.h"
#include "app/dravikdoc.h"
#include "app/dravikapp.h"
#include "app/dravikview.h"
#include "app/editorpane.h"
#include "core/disktarget.h"
#include "core/hexeditmodel.h"
#include "core/insertmode.h"
#include "app/frame/globalcfg.h"
#include "settings/globalsettings.h"
#include "settings/profilesections.h"
#include "resources/commandids.h"
#include "app/frame/commandset.h"
#include "app/frame/mainframe.h"
#include "hexview/hexeditctrl.h"
#include "resources/messageids.h"
#include "resources/stringtable.h"
#include "tests/gui/guitestsupport.h"

// Qt
#include <QAction>
#include <QClipboard>
#include <QFileInfo>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>

// standard
#include <memory>

namespace {

// Drives the clipboard commands of a document window through the main frame's command set, then
// checks the system clipboard, the document bytes, the undo steps and the status bar. init starts
// a new program and empties the clipboard before each test function, and cleanup destroys that
// program afterwards. A test therefore sees only the windows, settings and clipboard text it sets
// up itself. Files are written into a temporary directory and opened through open, or as a disk
// image through openDisk. model reaches the edit model behind a window, which the tests use to
// select, place the caret and read bytes back.
QClipboard& clipboard() { return *QGuiApplication::clipboard(); }


}  // namespace

class ClipboardTest : public QObject {
    Q_OBJECT
private:
    // Created once with the test object and not per test function, so files written by earlier
    // test functions are still in it.
    QTemporaryDir m_dir;
    // Replaced in init and reset in cleanup, so no window, document or command state reaches the
    // next test function.
    std::unique_ptr<CDravikApp> m_app;

    CommandSet& commands() { return *m_app->mainFrame()->commands(); }

    // Writes the bytes into the temporary directory and returns the window openOrFail gives for
    // that path.
    CChildFrame* open(const QString& name, const QByteArray& bytes)
    {
        return openOrFail(*m_app, writeFile(m_dir.filePath(name), bytes));
    }
    // An image file opened the way the open-drive dialog opens a disk.
    CChildFrame* openDisk(const QString& name, const QByteArray& bytes)
    {
        // The disk image is an ordinary file; only the target and geometry handed to
        // onOpenDocument make it open as a disk.
        const QString image = writeFile(m_dir.filePath(name), bytes);
        DiskTarget target;
        target.name = image.toStdString();
        DiskGeometry geometry;
        geometry.bytesPerSector = 512;
        geometry.totalBytes = bytes.size();
        // Integer division: 1024 bytes give 2 sectors of 512, and a partial sector at the end
        // would not be counted.
        geometry.totalSectors = bytes.size() / 512;
        // Built here instead of through the program's open path, so the steps below add it to the
        // MDI area, show it and activate it by hand.
        auto* child = new CChildFrame(m_app->mainFrame(), &m_app->recentFiles());
        // A failed open stops the whole run with qFatal, not just this test.
        if (!child->document()->onOpenDocument(image, &target, &geometry))
            qFatal("cannot open %s as a disk", qPrintable(image));
        // A disk opens read-only; these tests edit it as after 允许写入.
        child->view()->editorPane()->model().setReadOnly(false);
        m_app->mainFrame()->mdiArea()->addSubWindow(child);
        child->show();
        // Activated so that commands acting on the active document act on this disk window and not
        // on an earlier one.
        m_app->mainFrame()->mdiArea()->setActiveSubWindow(child);
        return child;
    }
    // The reference belongs to the window's editor pane and is valid only while that window is
    // open.
    static HexEditModel& model(CChildFrame* child) { return child->view()->editorPane()->model(); }

    bool enabled(int id)
    {
        // Enabled flags are recomputed only in updateStates, so reading isEnabled without it would
        // report the state from before the last selection, clipboard or read-only change.
        commands().updateStates();
        return commands().action(id)->isEnabled();
    }
    // The tests wrap this in QVERIFY, so a command that reports false fails the check.
    bool run(int id) { return commands().run(id); }

private slots:
    void init()
    {
        m_app = startTestProgram("/dravik-test-clipboard-none");
        // An empty clipboard keeps the paste commands disabled, which the first test checks before
        // it sets any text.
        clipboard().clear();
    }
    void cleanup() { m_app.reset(); }

    void enablingFollowsSelectionReadOnlyDiskAndClipboard()
    {
        CChildFrame* child = open("enable.bin", "0123456789");
        // These eight commands need a selection. The freshly opened file has none, so each starts
        // disabled.
        const QList<int> needSelection = {cmd::Copy,   cmd::CopyAsHex,       cmd::CopyAsText,   cmd::CopyAsC,
                                          cmd::CopyAsJava, cmd::CopyToNewWindow, cmd::SaveSelection, cmd::Cut};
        const QList<int> pastes = {cmd::Paste, cmd::PasteAsHex, cmd::PasteAsText};
        for (int id : needSelection)
            QVERIFY2(!enabled(id), qPrintable(QString::number(id)));
        for (int id : pastes)
            QVERIFY2(!enabled(id), "nothing on the clipboard");
        clipboard().setText(QStringLiteral("41"));
        // Selection and clipboard text together are enough: all eleven commands of both lists must
        // now be enabled.
        model(child).selectRange(1, 2);
        for (int id : needSelection + pastes)
            QVERIFY2(enabled(id), qPrintable(QString::number(id)));

        // A read-only window (a comparison) takes no paste and no cut, but copies.
        model(child).setReadOnly(true);
        // Read-only disables only the three pastes and Cut; Copy stays available.
        for (int id : pastes + QList<int>{cmd::Cut})
            QVERIFY2(!enabled(id), qPrintable(QString::number(id)));
        QVERIFY(enabled(cmd::Copy));
        model(child).setReadOnly(false);

        // A disk sector is never cut, but pasted into.
        CChildFrame* disk = openDisk("enable.img", QByteArray(1024, '\x22'));
        model(disk).selectRange(0, 3);
        QVERIFY(!enabled(cmd::Cut));
        QVERIFY(enabled(cmd::Copy));
        QVERIFY(enabled(cmd::Paste));
    }

    void copyCutAndPasteGoThroughTheClipboard()
    {
        CChildFrame* child = open("cut.bin", "0123456789");
        HexEditModel& doc = model(child);
        // selectRange includes both ends: offsets 2 to 4 are '2', '3' and '4', which Copy writes
        // as 32 33 34, each followed by a space.
        doc.selectRange(2, 4);
        QVERIFY(run(cmd::Copy));
        QCOMPARE(clipboard().text(), QStringLiteral("32 33 34 "));
        QCOMPARE(documentBytes(doc), QByteArray("0123456789"));

        // Cleared first, so the text checked next can only have come from Cut.
        clipboard().clear();
        QVERIFY(run(cmd::Cut));
        QCOMPARE(clipboard().text(), QStringLiteral("32 33 34 "));
        // Removing offsets 2 to 4 from ten bytes leaves seven: "0156789".
        QCOMPARE(documentBytes(doc), QByteArray("0156789"));
        QVERIFY(!doc.hasSelection());

        // Offset 7 is the end of the seven-byte document. Paste turns the clipboard's hex back
        // into "234" and appends it, leaving the caret at 10, just past the pasted bytes.
        doc.clickAt(7);
        QVERIFY(run(cmd::Paste));
        QCOMPARE(documentBytes(doc), QByteArray("0156789234"));
        QCOMPARE(doc.caret(), 10);
        // The status bar follows at once.
        QCOMPARE(m_app->mainFrame()->statusPane(3)->text(), QStringLiteral("10 字节"));
        QCOMPARE(m_app->mainFrame()->statusPane(1)->text(), QStringLiteral("偏移量: 0000000A"));
        // Each command is one step back.
        QVERIFY(doc.undoLast());
        QCOMPARE(documentBytes(doc), QByteArray("0156789"));
        QVERIFY(doc.undoLast());
        QCOMPARE(documentBytes(doc), QByteArray("0123456789"));
    }

    void theKeysReachTheCommands()
    {
        CChildFrame* child = open("keys.bin", "abc");
        HexEditModel& doc = model(child);
        // The frame is shown and made active before any key click, so the keys go to a window that
        // is really active.
        m_app->mainFrame()->show();
        QVERIFY(QTest::qWaitForWindowActive(m_app->mainFrame()));
        QWidget* hex = child->view()->editorPane()->editorWindow();
        hex->setFocus();
        // Each selection or clipboard change reaches the key's command by the
        // next turn of the event loop, as between a user's mouse and key.
        doc.selectRange(0, 1);
        QCoreApplication::processEvents();
        QTest::keyClick(hex, Qt::Key_C, Qt::ControlModifier);
        // Offsets 0 and 1 of "abc" are 61 and 62.
        QCOMPARE(clipboard().text(), QStringLiteral("61 62 "));
        // Copy left the selection in place, so Cut removes the same two bytes and leaves "c".
        QTest::keyClick(hex, Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(documentBytes(doc), QByteArray("c"));
        QCoreApplication::processEvents();
        // Offset 1 is the end of "c"; Ctrl+V inserts "ab" there, giving "cab".
        doc.clickAt(1);
        QTest::keyClick(hex, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(documentBytes(doc), QByteArray("cab"));
    }

    // Ctrl+B in the view: the clipboard's bytes are written over the
    // document from the caret, or the selection start, in either editing
    // mode; bytes past the end are appended, none dropped. One Ctrl+Z takes
    // it all back. Ctrl+V keeps inserting in both modes.
    void pasteOverWritesFromTheCaret_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("selectFrom");  // -1: no selection
        QTest::addColumn<int>("selectTo");
        QTest::addColumn<int>("caret");
        QTest::addColumn<bool>("insertMode");
        QTest::addColumn<QString>("clipboardText");
        QTest::addColumn<int>("key");
        QTest::addColumn<QByteArray>("expected");
        const QByteArray digits("0123456789");
        // Each row is added twice, once per editing mode, so every expectation below must hold in
        // both modes.
        for (bool insert : {false, true}) {
            const char* mode = insert ? "insert mode" : "overwrite mode";
            // Caret 1 on "0123456789": 41 42 replaces '1' and '2', giving "0AB3456789" with the
            // length unchanged.
            QTest::addRow("inside, %s", mode) << digits << -1 << -1 << 1 << insert << QStringLiteral("41 42") << int(Qt::Key_B)
                                              << QByteArray("0AB3456789");
            // The selection 2 to 6 decides where writing starts, not the caret at 7: '2' and '3'
            // become A and B. The rest of the selected bytes stay.
            QTest::addRow("from the selection start, %s", mode)
                << digits << 2 << 6 << 7 << insert << QStringLiteral("41 42") << int(Qt::Key_B) << QByteArray("01AB456789");
            // Caret 8 has room for two bytes: A and B overwrite '8' and '9', then C and D are
            // appended, giving 12 bytes.
            QTest::addRow("over the end, %s", mode) << digits << -1 << -1 << 8 << insert << QStringLiteral("41 42 43 44")
                                                    << int(Qt::Key_B) << QByteArray("01234567ABCD");
            QTest::addRow("at the end, %s", mode) << digits << -1 << -1 << 10 << insert << QStringLiteral("41")
                                                  << int(Qt::Key_B) << QByteArray("0123456789A");
            // An empty file takes the pasted bytes as its whole content.
            QTest::addRow("into an empty file, %s", mode) << QByteArray() << -1 << -1 << 0 << insert << QStringLiteral("41 42")
                                                          << int(Qt::Key_B) << QByteArray("AB");
            // Ctrl+V inserts in both modes: "AB" goes in before '1', giving twelve bytes.
            QTest::addRow("Ctrl+V inserts, %s", mode) << digits << -1 << -1 << 1 << insert << QStringLiteral("41 42")
                                                      << int(Qt::Key_V) << QByteArray("0AB123456789");
        }
    }
    void pasteOverWritesFromTheCaret()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, selectFrom);
        QFETCH(int, selectTo);
        QFETCH(int, caret);
        QFETCH(bool, insertMode);
        QFETCH(QString, clipboardText);
        QFETCH(int, key);
        QFETCH(QByteArray, expected);
        CChildFrame* child = open("over.bin", bytes);
        HexEditModel& doc = model(child);
        m_app->mainFrame()->show();
        QVERIFY(QTest::qWaitForWindowActive(m_app->mainFrame()));
        QWidget* hex = child->view()->editorPane()->editorWindow();
        hex->setFocus();
        // Insert toggles a mode that is kept outside the document, so the key is pressed only when
        // the current mode differs from the row's mode.
        if (insertMode != ::insertMode())
            QTest::keyClick(hex, Qt::Key_Insert);
        QCOMPARE(::insertMode(), insertMode);
        // The caret is placed first and the selection made after it, as in the row with caret 7
        // and selection 2 to 6.
        doc.clickAt(caret);
        if (selectFrom >= 0)
            doc.selectRange(selectFrom, selectTo);
        clipboard().setText(clipboardText);
        QCoreApplication::processEvents();
        // The key is stored as an int in the data table, so it is cast back to Qt::Key here.
        QTest::keyClick(hex, Qt::Key(key), Qt::ControlModifier);
        QCOMPARE(documentBytes(doc), expected);
        QVERIFY(!doc.hasSelection());
        // One undo restores the original bytes, and canUndo being false then shows the paste was
        // recorded as a single step.
        QVERIFY(doc.undoLast());
        QCOMPARE(documentBytes(doc), bytes);
        QVERIFY(!doc.canUndo());
    }

    // A disk sector keeps its length: a paste over that does not fit before
    // the sector's end changes nothing and says so; one that fits is written.
    void pasteOverIntoASectorNeverDropsBytes()
    {
        // Collects every message shown during the test in shown, so the count and the text can be
        // checked.
        ScriptedMessages messages;
        const QByteArray sector(1024, '\x22');
        CChildFrame* disk = openDisk("over.img", sector);
        HexEditModel& doc = model(disk);
        const int64_t size = doc.size();
        clipboard().setText(QStringLiteral("41 42 43"));
        // The caret at 1022 leaves 2 bytes before the end of the 1024-byte sector, but the
        // clipboard holds 3.
        doc.clickAt(size - 2);
        QVERIFY(run(cmd::PasteOver));
        QCOMPARE(messages.shown.size(), size_t(1));
        // The message is formatted with the 3 bytes to paste and the 2 that would fit.
        QCOMPARE(messages.shown[0].text, formatStringId(msg::PasteOverPastSectorEnd, 3, 2));
        // left(size) is the whole sector, so the document is unchanged, and no undo step was
        // added.
        QCOMPARE(documentBytes(doc), sector.left(int(size)));
        QVERIFY(!doc.canUndo());

        // At 1021, three bytes end exactly at the sector's end, so the paste is written without a
        // second message.
        doc.clickAt(size - 3);
        QVERIFY(run(cmd::PasteOver));
        QCOMPARE(messages.shown.size(), size_t(1));
        QCOMPARE(documentBytes(doc), sector.left(int(size - 3)) + QByteArray("ABC"));
    }

    // Paste Over sits beside Paste in the Edit menu, enabled as Paste is.
    void pasteOverIsBesidePaste()
    {
        CChildFrame* child = open("menu.bin", "0123");
        QAction* over = menuEntry(m_app->mainFrame(), QStringLiteral("menu129Edit"), cmd::PasteOver);
        QVERIFY(!over->isEnabled());
        clipboard().setText(QStringLiteral("41"));
        over = menuEntry(m_app->mainFrame(), QStringLiteral("menu129Edit"), cmd::PasteOver);
        QVERIFY(over->isEnabled());
        const QList<QAction*> entries = m_app->mainFrame()->menu(QStringLiteral("menu129Edit"))->actions();
        const int paste = entries.indexOf(m_app->mainFrame()->commands()->action(cmd::Paste));
        // The entry must come right after Paste in the menu's action list.
        QCOMPARE(entries.indexOf(over), paste + 1);
        model(child).setReadOnly(true);
        QVERIFY(!menuEntry(m_app->mainFrame(), QStringLiteral("menu129Edit"), cmd::PasteOver)->isEnabled());
    }

    void copyAsHexOrTextMovesTheCaretColumn()
    {
        // Two bytes per group: "ABC" copied as hex becomes 4142 43, a full group and then the
        // single last byte.
        globalSettings().setBytesPerGroup(2);
        CChildFrame* child = open("as.bin", "ABC");
        HexEditModel& doc = model(child);
        doc.selectRange(0, 2);
        QVERIFY(run(cmd::CopyAsText));
        // Copying as text moves the caret into the text column, and copying as hex moves it back
        // into the hex column.
        QVERIFY(!doc.caretInHex());
        QCOMPARE(clipboard().text(), QStringLiteral("ABC"));
        QVERIFY(run(cmd::CopyAsHex));
        QVERIFY(doc.caretInHex());
        QCOMPARE(clipboard().text(), QStringLiteral("4142 43"));
    }

    void pasteAsHexAsksForInvalidText_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QByteArray>("expected");
        QTest::addColumn<bool>("inHexAfter");
        // The two rows differ only in the reply to the warning. The expected bytes show what each
        // reply does to "xy" with the caret at its start.
        QTest::newRow("no keeps the bytes started") << int(MsgResultNo) << QByteArray("\x41\x40xy") << true;
        QTest::newRow("yes pastes the characters") << int(MsgResultYes) << QByteArray("41 4Gxy") << false;
    }
    void pasteAsHexAsksForInvalidText()
    {
        QFETCH(int, answer);
        QFETCH(QByteArray, expected);
        QFETCH(bool, inHexAfter);
        ScriptedMessages messages;
        messages.answer(answer);
        CChildFrame* child = open("invalid.bin", "xy");
        HexEditModel& doc = model(child);
        // The caret starts in the text column, so the No row shows that paste-as-hex moves it into
        // the hex column.
        doc.setCaretInHex(false);
        clipboard().setText(QStringLiteral("41 4G"));
        QVERIFY(run(cmd::PasteAsHex));
        QCOMPARE(messages.shown.size(), size_t(1));
        QCOMPARE(messages.shown[0].text, loadString(msg::InvalidHexPasteAsText));
        // Besides the text, the dialog's title is checked.
        QCOMPARE(messages.shown[0].title, std::string("Warning"));
        QCOMPARE(documentBytes(doc), expected);
        QCOMPARE(doc.caretInHex(), inHexAfter);
    }

    // The clipboard holds Unicode; the document the editor's code page.
    void textTravelsInTheCodePage()
    {
        globalSettings().setTextCharset(1);
        CChildFrame* child = open("gbk.bin", QByteArray("\xD6\xD0\xCE\xC4", 4));
        HexEditModel& doc = model(child);
        // Offsets 0 to 3 are all four bytes, which the clipboard gets as two characters.
        doc.selectRange(0, 3);
        QVERIFY(run(cmd::CopyAsText));
        QCOMPARE(clipboard().text(), QStringLiteral("中文"));

        clipboard().setText(QStringLiteral("字"));
        // Offset 4 is the end; the one pasted character is appended as two bytes.
        doc.clickAt(4);
        QVERIFY(run(cmd::PasteAsText));
        QCOMPARE(documentBytes(doc), QByteArray("\xD6\xD0\xCE\xC4\xD7\xD6", 6));
    }

    void aSelectionOverTheLimitIsNeitherCopiedNorCut()
    {
        ScriptedMessages messages;
        // 5000001 bytes, so that a selection one byte over the limit is possible.
        CChildFrame* child = open("large.bin", QByteArray(5000001, 'a'));
        HexEditModel& doc = model(child);
        clipboard().setText(QStringLiteral("before"));
        // Offsets 0 to 5000000 inclusive are 5000001 bytes, one over the limit.
        doc.selectRange(0, 5000000);
        QVERIFY(run(cmd::Cut));
        QCOMPARE(messages.shown.size(), size_t(1));
        QCOMPARE(messages.shown[0].text, loadString(msg::SelectionTooLargeForClipboard));
        // The refused Cut leaves the clipboard text, the length and the modified flag exactly as
        // they were.
        QCOMPARE(clipboard().text(), QStringLiteral("before"));
        QCOMPARE(doc.size(), 5000001);
        QVERIFY(!doc.isModified());
        // Copy as C source holds the whole text in memory: the same limit.
        QVERIFY(run(cmd::CopyAsC));
        QCOMPARE(messages.shown.size(), size_t(2));
        QCOMPARE(clipboard().text(), QStringLiteral("before"));
        // 0 to 4999999 is 5000000 bytes, which is allowed; each byte becomes two hex digits and a
        // space, so the text is 15000000 characters.
        doc.selectRange(0, 4999999);
        QVERIFY(run(cmd::Copy));
        QCOMPARE(clipboard().text().size(), 3 * 5000000);
    }

    void copyAsSourceUsesTheStoredExportSettings()
    {
        // Written into the profile before the command runs, so Copy as C has to read them at that
        // moment.
        CProfileFile& stored = globalCfg().profile();
        QVERIFY(stored.SetInt(profile::SEC_EXPORTC_CFG, "Group", 1));
        QVERIFY(stored.SetInt(profile::SEC_EXPORTC_CFG, "Line", 4));
        QVERIFY(stored.SetInt(profile::SEC_EXPORTC_CFG, "Order", 1));
        QVERIFY(stored.SetString(profile::SEC_EXPORTC_CFG, "Name", "Table"));
        CChildFrame* child = open("source.bin", "-012345-");
        HexEditModel& doc = model(child);
        // Offsets 1 to 6 are "012345", without the dashes around them.
        doc.selectRange(1, 6);

        QVERIFY(run(cmd::CopyAsC));
        const QString c = clipboard().text();
        // The text starts with a comment banner, and every line ends with CR LF.
        QVERIFY2(c.startsWith(QStringLiteral("// Generated by Dravik\r\n")), qPrintable(c));
        // The banner names the document the bytes come from.
        QVERIFY2(c.contains(QStringLiteral("// Source File: ") + QFileInfo(m_dir.filePath("source.bin")).absoluteFilePath()
                            + QStringLiteral("\r\n")),
                 qPrintable(c));
        QVERIFY(!c.contains(QStringLiteral("http")));
        // The selection start appears in decimal and as sixteen hex digits.
        QVERIFY(c.contains(QStringLiteral("// Offset: 1/0x0000000000000001\r\n")));
        // With the stored values, the six bytes become 16-bit elements taken first byte high
        // (0x30, 0x31 gives 0x3031), two per line, named Table.
        QVERIFY(c.endsWith(QStringLiteral("unsigned short Table[6] =\r\n{\r\n\t0x3031,0x3233,\r\n\t0x3435,\r\n};\r\n")));

        // Nothing stored for Java: the page's defaults.
        QVERIFY(run(cmd::CopyAsJava));
        QVERIFY2(clipboard().text().endsWith(QStringLiteral("byte DataArray[] =\r\n{\r\n"
                                                          "\t0x30,0x31,0x32,0x33,0x34,0x35,\r\n};\r\n")),
                 qPrintable(clipboard().text()));
        // Neither copy changed the document.
        QCOMPARE(documentBytes(doc), QByteArray("-012345-"));
    }

    // Java's byte is signed: an element above 0x7F is written with a cast,
    // or javac refuses the array; C keeps the plain literals.
    void copyAsJavaCastsBytesAboveSevenF()
    {
        CChildFrame* child = open("java.bin", QByteArray("\xDE\xAD\x41\x7F\x80", 5));
        // Offsets 0 to 4 select all five bytes.
        model(child).selectRange(0, 4);
        QVERIFY(run(cmd::CopyAsJava));
        // Only 0xDE, 0xAD and 0x80 are above 0x7F and carry the cast; 0x41 and 0x7F are written
        // plain.
        QVERIFY2(clipboard().text().endsWith(QStringLiteral("byte DataArray[] =\r\n{\r\n"
                                                          "\t(byte)0xDE,(byte)0xAD,0x41,0x7F,(byte)0x80,\r\n};\r\n")),
                 qPrintable(clipboard().text()));
        QVERIFY(run(cmd::CopyAsC));
        QVERIFY2(clipboard().text().endsWith(QStringLiteral("\t0xDE,0xAD,0x41,0x7F,0x80,\r\n};\r\n")),
                 qPrintable(clipboard().text()));
    }

    void copyToNewWindowOpensAnUntitledDocumentWithTheBytes_data()
    {
        QTest::addColumn<bool>("inHex");
        QTest::newRow("from the hex column") << true;
        QTest::newRow("from the text column") << false;
    }
    void copyToNewWindowOpensAnUntitledDocumentWithTheBytes()
    {
        QFETCH(bool, inHex);
        CChildFrame* child = open("new.bin", "hello, world");
        model(child).setCaretInHex(inHex);
        // Offsets 7 to 11 of "hello, world" are "world".
        model(child).selectRange(7, 11);
        const int before = m_app->documents().size();
        QVERIFY(run(cmd::CopyToNewWindow));
        QCOMPARE(m_app->documents().size(), before + 1);
        CChildFrame* created = m_app->activeDocument();
        // The new window is the active one and is not the source window.
        QVERIFY(created != nullptr && created != child);
        QVERIFY(!created->view()->editorPane()->hasSource());
        QCOMPARE(documentBytes(model(created)), QByteArray("world"));
        // The new document counts as modified although nothing was typed into it.
        QVERIFY(created->document()->isModified());
        // The clipboard also gets the bytes, in the format of the column the caret was in: hex
        // with a space after each byte, or plain text.
        QCOMPARE(clipboard().text(), inHex ? QStringLiteral("77 6F 72 6C 64 ") : QStringLiteral("world"));
        QCOMPARE(documentBytes(model(child)), QByteArray("hello, world"));
    }

    // The source window looks as it did when the user comes back to it:
    // not scrolled to its caret nor sideways (the offset column stays in sight).
    void copyToNewWindowLeavesTheSourceViewWhereItWas()
    {
        QByteArray bytes(4096, 'x');
        CChildFrame* child = open("long.bin", bytes);
        // The short waits let the window lay out and paint before positions are read.
        QTest::qWait(20);
        HexEditCtrl& source = *child->view()->editorPane()->hexView();
        // Ctrl+A selects all 4096 bytes first, so the copy has a large selection, and the
        // positions recorded next are those after selecting.
        QTest::keyClick(&source, Qt::Key_A, Qt::ControlModifier);
        QTest::qWait(20);
        const int64_t top = source.topLine();
        const int sideways = source.horizontalChar();
        QVERIFY(run(cmd::CopyToNewWindow));
        QTest::qWait(20);
        // Coming back to the source window must not scroll it, vertically or sideways.
        m_app->mainFrame()->mdiArea()->setActiveSubWindow(child);
        QTest::qWait(20);
        QCOMPARE(source.horizontalChar(), sideways);
        QCOMPARE(source.topLine(), top);
    }

    void saveSelectionWritesTheSelectedBytes()
    {
        // Answers the save dialog with queued paths and records each dialog's proposal.
        ScriptedFiles files;
        CChildFrame* child = open("whole.bin", "0123456789");
        HexEditModel& doc = model(child);
        // The ends may be given in either order: 7 and 3 select offsets 3 to 7, which are "34567".
        doc.selectRange(7, 3);
        const QString target = m_dir.filePath("part.bin");
        files.answer(target);
        QVERIFY(run(cmd::SaveSelection));
        QCOMPARE(readFile(target), QByteArray("34567"));
        // Exactly one dialog was shown for the first save.
        QCOMPARE(files.proposals.size(), 1);

        // Cancelled: nothing written.
        const QString other = m_dir.filePath("never.bin");
        // No second answer is queued, so this save gets no path, and the file name never chosen
        // must not exist.
        QVERIFY(run(cmd::SaveSelection));
        QVERIFY(!QFile::exists(other));
        QCOMPARE(documentBytes(doc), QByteArray("0123456789"));
        // Saving a selection does not mark the document modified.
        QVERIFY(!child->document()->isModified());
    }
};

DRAVIK_GUI_TEST_MAIN(ClipboardTest)
#include "tst_clipboard.moc"
