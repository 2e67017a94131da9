// Go to, go to again, insert block and go to sector as a user meets them:
// the entries of the 查找 and 磁盘 menus, their dialogs (the number through base changes, the origin,
// what they remember), where the caret lands, and the bytes and records an
// inserted block makes.

// own
#include "app/childframe.h"
#include "app/dravikapp.h"
#include "app/dravikdoc.h"
#include "app/dravikview.h"
#include "app/editorpane.h"
#include "app/frame/mainframe.h"
#include "core/disktarget.h"
#include "core/hexeditmodel.h"
#include "core/insertmode.h"
#include "hexview/hexeditctrl.h"
#include "resources/commandids.h"
#include "resources/messageids.h"
#include "resources/stringtable.h"
#include "tests/gui/guitestsupport.h"

// Qt
#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

// standard
#include <functional>
#include <memory>

namespace {

// Object name of the menu whose entries run() and the go-to-again step look up with menuEntry; go
// to sector uses its own menu name instead.
const QString kSearchMenu = QStringLiteral("menu129Search");


// Deterministic contents: byte i holds i * 7 + 3 cut to a char, so byte 0 is 3, byte 1 is 10 and
// byte 37 is 262, which wraps to 6. Because 7 is odd, the values repeat only every 256 bytes, so a
// moved or dropped byte shows in any comparison within that span.
QByteArray sequence(int count)
{
    // A count of 0 gives an empty array, which the empty-document row relies on.
    QByteArray bytes(count, '\0');
    for (int i = 0; i < count; ++i)
        bytes[i] = char(i * 7 + 3);
    return bytes;
}

// A click as the user's (the button's clicked signal); a mouse click at the
// centre of a radio stretched across its group box would miss its label.
void click(QDialog* dialog, int id) { control<QAbstractButton>(dialog, id)->click(); }

// Replaces the whole field at once rather than typing it, so the text reaches the dialog exactly
// as given, including the empty string and the blanks the refusal and prefix rows use.
void setText(QDialog* dialog, int id, const QString& text) { control<QLineEdit>(dialog, id)->setText(text); }

// Asks the view for a command's state, as the menu does when it updates; qFatal when the view does
// not handle the id, so a check that an entry is disabled cannot pass merely because the command
// never reaches this view.
bool enabled(CChildFrame* child, int id)
{
    CommandState state;
    if (!child->view()->commandState(id, state))
        qFatal("command %d not handled", id);
    return state.enabled;
}

}  // namespace

// Each test gets a fresh program from init and loses it in cleanup, so the go-to-again state and
// the dialogs' remembered numbers start empty; m_messages records every message the program shows
// and can be given answers.
class GoToTest : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_dir;
    std::unique_ptr<CDravikApp> m_app;
    std::unique_ptr<ScriptedMessages> m_messages;

    CMainFrame* frame() const { return m_app->mainFrame(); }

    // Writes the bytes to a file in the temporary folder and opens it as a document; tests that
    // need two documents at once pass different names.
    CChildFrame* open(const QByteArray& bytes, const QString& name = QStringLiteral("data.bin"))
    {
        CChildFrame* child = m_app->openDocumentFile(writeFile(m_dir.filePath(name), bytes));
        // qFatal ends the whole run, since no later step could do anything without the frame.
        if (!child)
            qFatal("cannot open the document");
        return child;
    }
    static HexEditModel& model(CChildFrame* child) { return child->view()->editorPane()->model(); }

    // Chooses the entry and lets action work its dialog; true when exactly
    // one dialog opened and the action closed it.
    bool run(int id, const std::function<void(QDialog*)>& action)
    {
        // The driver is made before the entry is triggered, so it is already watching when the
        // dialog opens from inside trigger().
        ModalDriver driver(action);
        QAction* entry = menuEntry(frame(), kSearchMenu, id);
        // A disabled entry is never triggered and gives false, so a caller's QVERIFY(run(...))
        // fails instead of the test silently doing nothing.
        if (!entry->isEnabled())
            return false;
        entry->trigger();
        // The checks right after this call rely on the dialog having opened and closed by the time
        // trigger() returns. A dialog that stays open, as after refused text, makes this false,
        // and textThatIsNoNumberIsRefused expects exactly that.
        return driver.opened == 1 && !driver.leftOpen;
    }

    // A document showing an image file of eight 512-byte sectors as a disk.
    CChildFrame* openDisk()
    {
        const QString image = writeFile(m_dir.filePath(QStringLiteral("disk.img")), sequence(8 * 512));
        // A one-byte file gives a child frame and document, which are then reopened onto the image
        // as a disk.
        CChildFrame* child = open(QByteArray("x"));
        DiskTarget disk;
        disk.name = image.toStdString();
        // The image's 4096 bytes as 8 sectors of 512, matching the image written above.
        const DiskGeometry geometry{8 * 512, 8, 512};
        // Fails as well when the reopened document does not report itself as a disk, so the sector
        // tests never run against a plain file.
        if (!child->document()->onOpenDocument(image, &disk, &geometry) || !model(child).isDisk())
            qFatal("cannot open the image as a disk");
        // A disk opens read-only; these tests edit it as after 允许写入.
        model(child).setReadOnly(false);
        return child;
    }

    // Same steps as goTo, but through the Disk menu and with no base to choose; origin selects the
    // radio at 1070 + origin (0 from the first sector, 1 from the current one, 2 from the last, as
    // the data rows use it).
    bool goToSector(const QString& text, int origin)
    {
        ModalDriver driver([&](QDialog* dialog) {
            setText(dialog, 1104, text);
            click(dialog, 1070 + origin);
            click(dialog, 1);
        });
        QAction* entry = menuEntry(frame(), QStringLiteral("menu129Disk"), cmd::GoToSector);
        if (!entry->isEnabled())
            return false;
        entry->trigger();
        return driver.opened == 1 && !driver.leftOpen;
    }

    // A go-to through the dialog: base first (it converts the text), then
    // the number and the origin.
    bool goTo(const QString& text, bool hex, int origin)
    {
        return run(cmd::GoTo, [&](QDialog* dialog) {
            // For example, "1000" with the hexadecimal base chosen first reads as 4096; chosen
            // after the text, the click would convert the text instead.
            click(dialog, hex ? 1066 : 1065);
            setText(dialog, 1104, text);
            click(dialog, 1070 + origin);
            click(dialog, 1);
        });
    }

    bool insertBlock(const QString& count, bool hex, const QString& fill, bool random = false)
    {
        // The count goes into 1062 and the fill into 1067, both after the base click, so both are
        // read in the chosen base.
        return run(cmd::InsertBlock, [&](QDialog* dialog) {
            click(dialog, hex ? 1066 : 1065);
            setText(dialog, 1062, count);
            setText(dialog, 1067, fill);
            // The box is clicked only when its state differs from the wanted one: a click toggles
            // it, and the dialog opens with the last choice.
            if (control<QCheckBox>(dialog, 1126)->isChecked() != random)
                click(dialog, 1126);
            click(dialog, 1);
        });
    }

private slots:
    void init()
    {
        m_app = startTestProgram("/dravik-test-goto-none");
        m_messages = std::make_unique<ScriptedMessages>();
    }
    void cleanup()
    {
        // Insert mode is reset here because some rows of the insert-block test switch it on, and
        // it would otherwise carry into the next test.
        setInsertMode(false);
        m_messages.reset();
        m_app.reset();
    }

    // Origin 0 counts from the start, 1 from the caret and 2 back from the last byte; out-of-range
    // results are clamped to the range 0 to size.
    void goToPutsTheCaretAndDropsTheSelection_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<qint64>("caret");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("hex");
        QTest::addColumn<int>("origin");
        QTest::addColumn<qint64>("expected");
        // From the end, n lands on size - 1 - n: 100 - 1 - 0 = 99, and 99 gives 0.
        QTest::newRow("end, 0: the last byte") << 100 << qint64(10) << "0" << false << 2 << qint64(99);
        QTest::newRow("end, size - 1: byte 0") << 100 << qint64(10) << "99" << false << 2 << qint64(0);
        QTest::newRow("end, beyond: byte 0") << 100 << qint64(10) << "500" << false << 2 << qint64(0);
        // From the start, the clamp stops at the size itself, 100, one past the last byte, not at
        // 99.
        QTest::newRow("start, past the end: the size") << 100 << qint64(10) << "1000" << false << 0 << qint64(100);
        QTest::newRow("start, hex") << 5000 << qint64(0) << "1000" << true << 0 << qint64(4096);
        // From the caret: 50 - 20 = 30, while 10 - 20 clamps to 0.
        QTest::newRow("current, back") << 100 << qint64(50) << "-20" << false << 1 << qint64(30);
        QTest::newRow("current, back past the start") << 100 << qint64(10) << "-20" << false << 1 << qint64(0);
        QTest::newRow("current, 0: stays, selection gone") << 100 << qint64(42) << "0" << false << 1 << qint64(42);
        // On an empty document, 0 - 1 - 0 would be -1, which clamps to 0.
        QTest::newRow("empty document, end") << 0 << qint64(0) << "0" << false << 2 << qint64(0);
    }
    void goToPutsTheCaretAndDropsTheSelection()
    {
        QFETCH(int, size);
        QFETCH(qint64, caret);
        QFETCH(QString, text);
        QFETCH(bool, hex);
        QFETCH(int, origin);
        QFETCH(qint64, expected);
        CChildFrame* child = open(sequence(size));
        HexEditModel& doc = model(child);
        // Where the document is large enough, a selection is set, so the check below has a
        // selection for the go-to to drop.
        doc.setCaretAndSelection(caret, 0, size > 1 ? 1 : -1);
        QVERIFY(goTo(text, hex, origin));
        QCOMPARE(doc.caret(), expected);
        QVERIFY(!doc.hasSelection());
        // A go-to never edits, so the size stays as opened.
        QCOMPARE(doc.size(), qint64(size));
    }

    void goToAgainRepeatsTheLastGoToOfItsOwnView()
    {
        CChildFrame* first = open(sequence(100), QStringLiteral("first.bin"));
        CChildFrame* second = open(sequence(100), QStringLiteral("second.bin"));
        // Go to again is off until its own view has done a go-to; go to sector is off because this
        // is a file, not a disk.
        QVERIFY(!enabled(first, cmd::GoToAgain));
        QVERIFY(!enabled(second, cmd::GoToAgain));
        QVERIFY(enabled(second, cmd::GoTo));
        QVERIFY(enabled(second, cmd::InsertBlock));
        QVERIFY(!enabled(second, cmd::GoToSector));  // a file, not a disk

        // Caret at 10 plus 5 from the current position gives 15.
        model(second).clickAt(10);
        QVERIFY(goTo(QStringLiteral("5"), false, 1));
        QCOMPARE(model(second).caret(), 15);
        QVERIFY(enabled(second, cmd::GoToAgain));
        // The first view still has nothing to repeat: the last go-to is kept per view.
        QVERIFY(!enabled(first, cmd::GoToAgain));

        model(second).selectRange(20, 30);
        menuEntry(frame(), kSearchMenu, cmd::GoToAgain)->trigger();
        // The expected 36 is 31 + 5, so the repeated +5 counts from 31 after selectRange(20, 30),
        // not from the selection's start at 20.
        QCOMPARE(model(second).caret(), 36);
        QVERIFY(!model(second).hasSelection());
        // The other view's caret stays untouched by the repeat.
        QCOMPARE(model(first).caret(), 0);
    }

    void theDialogOpensWithTheLastNumberInItsBase()
    {
        CChildFrame* child = open(sequence(5000));
        QVERIFY(goTo(QStringLiteral("1000"), true, 0));
        // Hexadecimal 1000 is 4096.
        QCOMPARE(model(child).caret(), 4096);
        model(child).clickAt(0);
        QString shown, afterDec, afterHex;
        bool hexChosen = false;
        QVERIFY(run(cmd::GoTo, [&](QDialog* dialog) {
            shown = control<QLineEdit>(dialog, 1104)->text();
            hexChosen = control<QRadioButton>(dialog, 1066)->isChecked();
            click(dialog, 1065);
            afterDec = control<QLineEdit>(dialog, 1104)->text();
            click(dialog, 1065);  // the current base: nothing changes
            click(dialog, 1066);
            afterHex = control<QLineEdit>(dialog, 1104)->text();
            click(dialog, 2);
        }));
        // The remembered number reopens in its base, padded to eight hexadecimal digits; switching
        // to decimal converts it to 4096, and switching back pads it again.
        QCOMPARE(shown, QStringLiteral("00001000"));
        QVERIFY(hexChosen);
        QCOMPARE(afterDec, QStringLiteral("4096"));
        QCOMPARE(afterHex, QStringLiteral("00001000"));
        QCOMPARE(model(child).caret(), 0);  // cancelled
    }

    void insertBlockMakesOneRecordThatUndoesExactly_data()
    {
        QTest::addColumn<bool>("insertMode");
        QTest::addColumn<qint64>("caret");
        QTest::addColumn<qint64>("selFrom");  // -1: no selection
        QTest::addColumn<QString>("count");
        QTest::addColumn<bool>("hex");
        QTest::addColumn<QString>("fill");
        QTest::addColumn<qint64>("inserted");
        QTest::addColumn<int>("fillByte");
        QTest::addColumn<int>("kind");
        // Hexadecimal 64 is 100 bytes; the fill 1FF gives the byte 0xFF. Inside the document this
        // records an insert even though insert mode is off.
        QTest::newRow("hex 64 of 1FF inside") << false << qint64(20) << qint64(-1) << "64" << true << "1FF"
                                             << qint64(100) << 0xFF << int(EditKind::Insert);
        QTest::newRow("inside in insert mode") << true << qint64(20) << qint64(-1) << "7" << false << "a5"
                                              << qint64(7) << 0xA5 << int(EditKind::Insert);
        // The caret at 50 is the end of the 50-byte document, so the block is recorded as an
        // append.
        QTest::newRow("at the end appends") << false << qint64(50) << qint64(-1) << "100" << false << "00"
                                           << qint64(100) << 0x00 << int(EditKind::Append);
        QTest::newRow("at the end appends in insert mode") << true << qint64(50) << qint64(-1) << "3" << false
                                                          << "11" << qint64(3) << 0x11 << int(EditKind::Append);
        // The selection from 5 covers ten bytes, which the block replaces, recorded as one
        // overwrite: 50 - 10 + 100 = 140 bytes.
        QTest::newRow("over ten selected bytes") << false << qint64(0) << qint64(5) << "100" << false << "FF"
                                                << qint64(100) << 0xFF << int(EditKind::Overwrite);
    }
    void insertBlockMakesOneRecordThatUndoesExactly()
    {
        QFETCH(bool, insertMode);
        QFETCH(qint64, caret);
        QFETCH(qint64, selFrom);
        QFETCH(QString, count);
        QFETCH(bool, hex);
        QFETCH(QString, fill);
        QFETCH(qint64, inserted);
        QFETCH(int, fillByte);
        QFETCH(int, kind);
        const QByteArray original = sequence(50);
        CChildFrame* child = open(original);
        HexEditModel& doc = model(child);
        setInsertMode(insertMode);
        // selectRange(selFrom, selFrom + 9) covers ten bytes with both ends included, matching the
        // replaced count of 10 below.
        if (selFrom >= 0)
            doc.selectRange(selFrom, selFrom + 9);
        else
            doc.clickAt(caret);

        QVERIFY(insertBlock(count, hex, fill));
        const qint64 at = selFrom >= 0 ? selFrom : caret;
        const int replaced = selFrom >= 0 ? 10 : 0;
        QByteArray expected = original;
        // The expected bytes: the original with the selected bytes (or none) at `at` swapped for
        // `inserted` copies of the fill byte.
        expected.replace(int(at), replaced, QByteArray(int(inserted), char(fillByte)));
        QCOMPARE(documentBytes(doc), expected);
        QCOMPARE(doc.size(), 50 - replaced + inserted);
        QVERIFY(!doc.hasSelection());
        // The caret lands just after the block and the selection is gone.
        QCOMPARE(doc.caret(), at + inserted);
        // However the block was made, it leaves exactly one undo record, so a single Undo restores
        // the original bytes.
        QCOMPARE(doc.undoList().size(), size_t(1));
        QCOMPARE(int(doc.undoList()[0]->kind()), kind);
        QVERIFY(m_messages->shown.empty());

        menuEntry(frame(), QStringLiteral("menu129Edit"), cmd::Undo)->trigger();
        QCOMPARE(documentBytes(doc), original);
    }

    void insertBlockRemembersItsChoiceAndRandomLocksTheFill()
    {
        CChildFrame* child = open(sequence(10));
        // Hexadecimal 10 is 16 random bytes, so 10 + 16 = 26.
        QVERIFY(insertBlock(QStringLiteral("10"), true, QStringLiteral("3c"), true));
        QCOMPARE(model(child).size(), 26);
        QString count, fill;
        bool fillEnabled = true, fillEnabledAfter = false;
        QVERIFY(run(cmd::InsertBlock, [&](QDialog* dialog) {
            count = control<QLineEdit>(dialog, 1062)->text();
            fill = control<QLineEdit>(dialog, 1067)->text();
            fillEnabled = control<QLineEdit>(dialog, 1067)->isEnabled();
            click(dialog, 1126);
            fillEnabledAfter = control<QLineEdit>(dialog, 1067)->isEnabled();
            click(dialog, 1065);
            QCOMPARE(control<QLineEdit>(dialog, 1062)->text(), QStringLiteral("16"));
            click(dialog, 2);
        }));
        // The count reopens padded in hexadecimal and the fill in upper case. While random is
        // ticked the fill box is disabled; unticking it enables the box again.
        QCOMPARE(count, QStringLiteral("00000010"));
        QCOMPARE(fill, QStringLiteral("3C"));
        QVERIFY(!fillEnabled);
        QVERIFY(fillEnabledAfter);
        QCOMPARE(model(child).size(), 26);  // cancelled
    }

    void goToSectorShowsTheClampedSector_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("origin");
        QTest::addColumn<qint64>("expected");
        // The image has sectors 0 to 7: 0 back from the last is 7; 8 from the first clamps to 7.
        QTest::newRow("last, 0: the last sector") << "0" << 2 << qint64(7);
        QTest::newRow("first, the count: the last sector") << "8" << 0 << qint64(7);
        QTest::newRow("current, back past the first: sector 0") << "-5" << 1 << qint64(0);
        // The current sector is 2, set below, so +3 gives 5, while -5 would be -3 and clamps to 0.
        QTest::newRow("current, forward") << "3" << 1 << qint64(5);
    }
    void goToSectorShowsTheClampedSector()
    {
        QFETCH(QString, text);
        QFETCH(int, origin);
        QFETCH(qint64, expected);
        CChildFrame* child = openDisk();
        HexEditModel& doc = model(child);
        // Sets the current sector that the rows with origin 1 count from.
        QVERIFY(doc.goToSector(2));
        // Insert block is off on a disk.
        QVERIFY(!enabled(child, cmd::InsertBlock));
        QVERIFY(goToSector(text, origin));
        QCOMPARE(doc.currentSector(), expected);
        // The document shows exactly that sector's 512 bytes of the image.
        QCOMPARE(documentBytes(doc), sequence(8 * 512).mid(int(expected) * 512, 512));
        QVERIFY(child->document()->title().endsWith(QStringLiteral("<Sector %1/7>").arg(expected)));
        QVERIFY(!enabled(child, cmd::GoToAgain));  // go to sector is no go-to
    }

    void goToSectorCancelledAtTheChangesQuestionKeepsTheSector()
    {
        CChildFrame* child = openDisk();
        HexEditModel& doc = model(child);
        // The edit puts 0xFF at byte 0 and commitPending makes it part of the document, so moving
        // to another sector has unsaved changes to ask about.
        doc.typeText("ff");
        doc.commitPending();
        // The next message shown is answered Cancel.
        m_messages->answer(MsgResultCancel);
        QVERIFY(goToSector(QStringLiteral("0"), 2));
        // Exactly one message, the question about the changes; after Cancel the sector, its edit
        // and the modified state all stay.
        QCOMPARE(m_messages->shown.size(), size_t(1));
        QCOMPARE(doc.currentSector(), 0);
        QVERIFY(doc.isModified());
        QCOMPARE(uint8_t(documentBytes(doc)[0]), uint8_t(0xFF));
    }

    void aCountWithoutBytesInsertsNothingAndSaysNothing_data()
    {
        QTest::addColumn<QString>("count");
        QTest::newRow("zero") << "0";
        QTest::newRow("negative") << "-5";
    }
    void aCountWithoutBytesInsertsNothingAndSaysNothing()
    {
        QFETCH(QString, count);
        CChildFrame* child = open(sequence(10));
        QVERIFY(insertBlock(count, false, QStringLiteral("FF")));
        QCOMPARE(documentBytes(model(child)), sequence(10));
        // Neither an undo record nor a message: a count of no bytes does nothing.
        QVERIFY(model(child).undoList().empty());
        QVERIFY(m_messages->shown.empty());
    }

    // "0x" means hexadecimal whatever base the dialog shows: a number pasted
    // from elsewhere never reads as its leading 0.
    void aHexPrefixMeansHexadecimalInEitherBase_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("hex");
        QTest::addColumn<qint64>("expected");
        QTest::newRow("Dec, 0x1000") << "0x1000" << false << qint64(4096);
        // Blanks around the text are ignored and an upper-case X counts as the prefix: 0X1F is 31.
        QTest::newRow("Dec, 0X1F with blanks") << " 0X1F " << false << qint64(31);
        QTest::newRow("Hex, 0x1000") << "0x1000" << true << qint64(4096);
        // Without the prefix, decimal text stays decimal.
        QTest::newRow("Dec, 1000") << "1000" << false << qint64(1000);
    }
    void aHexPrefixMeansHexadecimalInEitherBase()
    {
        QFETCH(QString, text);
        QFETCH(bool, hex);
        QFETCH(qint64, expected);
        CChildFrame* child = open(sequence(5000));
        QVERIFY(goTo(text, hex, 0));
        QCOMPARE(model(child).caret(), expected);
        QVERIFY(m_messages->shown.empty());
    }

    // Text that is no number is refused with the operation dialog's message;
    // the dialog stays open and the caret where it was.
    void textThatIsNoNumberIsRefused_data()
    {
        QTest::addColumn<int>("command");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("hex");
        QTest::newRow("go to, letters") << int(cmd::GoTo) << "abc" << false;
        QTest::newRow("go to, empty") << int(cmd::GoTo) << "" << false;
        // Digits followed by junk are refused, not cut short, and so are hexadecimal digits while
        // the base is decimal.
        QTest::newRow("go to, junk after the digits") << int(cmd::GoTo) << "12abc" << false;
        QTest::newRow("go to, hex digits in Dec") << int(cmd::GoTo) << "1A" << false;
        QTest::newRow("go to, a prefix without digits") << int(cmd::GoTo) << "0x" << true;
        QTest::newRow("insert block, letters") << int(cmd::InsertBlock) << "abc" << false;
        QTest::newRow("insert block, empty") << int(cmd::InsertBlock) << "" << true;
    }
    void textThatIsNoNumberIsRefused()
    {
        QFETCH(int, command);
        QFETCH(QString, text);
        QFETCH(bool, hex);
        CChildFrame* child = open(sequence(100));
        model(child).clickAt(7);
        // Go to takes its number in 1104, insert block its count in 1062.
        const int field = command == cmd::GoTo ? 1104 : 1062;
        bool stayedOpen = false;
        QVERIFY(!run(command, [&](QDialog* dialog) {
            click(dialog, hex ? 1066 : 1065);
            setText(dialog, field, text);
            click(dialog, 1);
            // Read straight after OK: refused text leaves the dialog visible, which is why run()
            // returns false here.
            stayedOpen = dialog->isVisible();
        }));
        QVERIFY(stayedOpen);
        QCOMPARE(int(m_messages->shown.size()), 1);
        // The refusal repeats the typed text, the empty string included, through msg::NotANumber.
        QCOMPARE(QString::fromStdString(m_messages->shown.front().text),
                 QString::fromStdString(formatStringId(msg::NotANumber, text.toStdString().c_str())));
        QCOMPARE(model(child).caret(), qint64(7));
        QCOMPARE(documentBytes(model(child)), sequence(100));
    }
    // A disk's offset column counts from the start of the device, the
    // sector's own number staying in the title; go to sector's field is a
    // sector, and its label says so.
    void aDiskShowsDeviceOffsetsAndGoToSectorAsksForASector()
    {
        CChildFrame* child = openDisk();
        HexEditCtrl* view = child->view()->editorPane()->hexView();
        // At sector 0 the first row's offset is 0.
        QCOMPARE(view->offsetColumnText(0), QStringLiteral("00000000"));
        // The label for the number field is found through its buddy, so the check does not depend
        // on the order of the labels.
        ModalDriver driver([&](QDialog* dialog) {
            QLineEdit* number = control<QLineEdit>(dialog, 1104);
            QLabel* label = nullptr;
            for (QLabel* candidate : dialog->findChildren<QLabel*>())
                if (candidate->buddy() == number)
                    label = candidate;
            QVERIFY(label != nullptr);
            QCOMPARE(label->text(), QStringLiteral("扇区:"));
            setText(dialog, 1104, QStringLiteral("5"));
            // 1070 counts from the first sector, so the view moves to sector 5.
            click(dialog, 1070);
            click(dialog, 1);
        });
        menuEntry(frame(), QStringLiteral("menu129Disk"), cmd::GoToSector)->trigger();
        QCOMPARE(driver.opened, 1);
        QVERIFY(child->document()->title().endsWith(QStringLiteral("<Sector 5/7>")));
        // Sector 5 starts at 5 * 512 = 2560, which is 0xA00 on the device; the next row is 0xA10,
        // 16 bytes on.
        QCOMPARE(view->offsetColumnText(0), QStringLiteral("00000A00"));
        QCOMPARE(view->offsetColumnText(1), QStringLiteral("00000A10"));
        // The go-to dialog of the same document still asks for an offset.
        ModalDriver plain([&](QDialog* dialog) {
            QLineEdit* number = control<QLineEdit>(dialog, 1104);
            for (QLabel* candidate : dialog->findChildren<QLabel*>())
                if (candidate->buddy() == number)
                    QCOMPARE(candidate->text(), QStringLiteral("偏移:"));
            dialog->reject();
        });
        menuEntry(frame(), kSearchMenu, cmd::GoTo)->trigger();
        QCOMPARE(plain.opened, 1);
    }
};

DRAVIK_GUI_TEST_MAIN(GoToTest)
#include "tst_goto.moc"
