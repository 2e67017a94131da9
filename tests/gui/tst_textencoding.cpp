// The text column's encodings as a user meets them: View > Text Encoding
// chooses the encoding of the view in front, typing in the text column
// writes each character's bytes in it (the same bytes iconv(1) gives), the
// find dialog searches text in it, and the choice is remembered for the
// views opened later. And the quick view as a data inspector: values typed
// into its rows overwrite the bytes at the caret as one undoable record, a
// value that does not fit is refused, and the byte order is chosen in the pane.

// own
#include "app/childframe.h"
#include "app/dravikapp.h"
#include "app/dravikview.h"
#include "app/editorpane.h"
#include "app/frame/commandset.h"
#include "app/frame/globalcfg.h"
#include "app/frame/mainframe.h"
#include "core/hexeditmodel.h"
#include "hexview/hexeditctrl.h"
#include "resources/commandids.h"
#include "resources/messageids.h"
#include "resources/stringtable.h"
#include "settings/globalsettings.h"
#include "structures/ui/quickviewpane.h"
#include "tests/core/encodingsamples.h"
#include "tests/gui/guitestsupport.h"
#include "widgets/treelistctrl.h"

// Qt
#include <QAction>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QTreeWidget>

// Registering TextEncoding as a metatype lets QTest::addColumn and QFETCH carry it as a data
// column in the data-driven tests below.
Q_DECLARE_METATYPE(TextEncoding)

class TextEncodingTest : public QObject {
    Q_OBJECT
private:
    // Holds the files each test opens. It lives as long as the test object, so the files of every
    // test share one folder.
    QTemporaryDir m_dir;
    // Rebuilt by init and destroyed by cleanup, so each test runs against a fresh program.
    std::unique_ptr<CDravikApp> m_app;

    CMainFrame* frame() { return m_app->mainFrame(); }
    // Writes the bytes to a new file in the temporary folder, then opens it through openOrFail.
    // Reusing a name overwrites the earlier file's contents.
    CChildFrame* open(const QString& name, const QByteArray& bytes)
    {
        return openOrFail(*m_app, writeFile(m_dir.filePath(name), bytes));
    }
    static HexEditCtrl* view(CChildFrame* child) { return child->view()->editorPane()->hexView(); }
    static HexEditModel& model(CChildFrame* child) { return child->view()->editorPane()->model(); }
    bool run(int id) { return frame()->commands()->run(id); }

    // View > Text Encoding > name, as the menu offers it when it opens.
    QAction* encodingEntry(const QString& cliName)
    {
        // The menu is looked up by its object name. A missing menu ends the whole run with qFatal
        // rather than failing one test.
        QMenu* menu = frame()->menu(QStringLiteral("menu129ViewTextEncoding"));
        if (menu == nullptr)
            qFatal("no text encoding menu");
        // Emitting aboutToShow before the lookup makes the entries and their check marks those the
        // user would see now, so isChecked below reflects the view in front.
        emit menu->aboutToShow();
        // Each entry's object name is "textEncoding_" followed by the encoding's command-line
        // name.
        auto* entry = menu->findChild<QAction*>(QStringLiteral("textEncoding_") + cliName);
        if (entry == nullptr)
            qFatal("no entry %s", qPrintable(cliName));
        return entry;
    }
    void choose(TextEncoding encoding)
    {
        // The choice goes through the menu entry, exactly as a user makes it, rather than through
        // a setter on the view.
        encodingEntry(QString::fromStdString(textencoding::cliName(encoding)))->trigger();
    }

    // Text committed by an input method, as CJK and emoji arrive.
    static void typeText(HexEditCtrl* hex, const QString& text)
    {
        QInputMethodEvent event;
        event.setCommitString(text);
        // sendEvent delivers the event synchronously, so the bytes are in the document by the time
        // typeText returns.
        QCoreApplication::sendEvent(hex, &event);
    }

    QuickViewPane* quickView()
    {
        // The pane is shown first, because paneContent is expected to find it only once it exists.
        frame()->showPane(pane::QuickView);
        QuickViewPane* pane = frame()->paneContent<QuickViewPane>();
        if (pane == nullptr)
            qFatal("no quick view");
        return pane;
    }
    static QTreeWidgetItem* row(CTreeListCtrl* tree, const QString& name)
    {
        // Walks every row in tree order and returns the first whose column 0 matches. A name
        // shared by two rows reaches only the first.
        for (QTreeWidgetItem* item = tree->rootItem(); item != nullptr; item = tree->nextItem(item))
            if (tree->itemText(item, 0) == name)
                return item;
        // qFatal does not return, so an unknown row name ends the run instead of handing back
        // null.
        qFatal("no row %s", qPrintable(name));
    }
    // A click on the row (which selects the value's bytes), then the edit
    // the control reports when its in-place editor is confirmed.
    static void editRow(CTreeListCtrl* tree, QTreeWidgetItem* item, const QString& text)
    {
        QTreeWidget* widget = tree->tree();
        // The row is scrolled into view first, because visualItemRect gives a usable point only
        // for a row on screen.
        widget->scrollToItem(item);
        QTest::mouseClick(widget->viewport(), Qt::LeftButton, {}, widget->visualItemRect(item).center());
        // Column 1 is the value column. The commit signal is emitted directly instead of typing
        // into the in-place editor.
        emit tree->editCommitted(item, 1, text);
    }

private slots:
    // Every test gets its own program instance; cleanup tears it down.
    void init() { m_app = startTestProgram("/dravik-test-textencoding-none"); }
    // A choice is remembered for the views made later: each test starts
    // with none, as a fresh program does.
    void cleanup()
    {
        // The app goes first, then the shared state it read: the remembered encoding and the
        // global byte order, both of which outlive any one program.
        m_app.reset();
        HexEditCtrl::setDefaultTextEncoding(std::nullopt);
        globalSettings().isBigEndian = 0;
    }

    // Adds one row per sample from encodingSamples, named by its iconv name. That name is also
    // passed to iconv to build the reference bytes.
    void typingWritesTheEncodingsBytes_data()
    {
        QTest::addColumn<TextEncoding>("encoding");
        QTest::addColumn<QString>("iconvName");
        QTest::addColumn<QString>("text");
        for (const EncodingSample& sample : encodingSamples())
            QTest::newRow(sample.iconvName) << sample.encoding << QString::fromLatin1(sample.iconvName)
                                            << QString::fromUtf8(sample.text);
    }
    void typingWritesTheEncodingsBytes()
    {
        QFETCH(TextEncoding, encoding);
        QFETCH(QString, iconvName);
        QFETCH(QString, text);
        // An empty file makes the whole document equal the typed bytes, with no offset to allow
        // for.
        CChildFrame* child = open(QStringLiteral("typed.bin"), QByteArray());
        choose(encoding);
        QCOMPARE(view(child)->textEncoding(), encoding);
        QVERIFY(encodingEntry(QString::fromStdString(textencoding::cliName(encoding)))->isChecked());
        HexEditCtrl* hex = view(child);
        hex->setFocus();
        // Tab moves the caret from the hex column to the text column. The next line checks the
        // move, because typing in the hex column would write different bytes.
        QTest::keyClick(hex, Qt::Key_Tab);
        QVERIFY(!model(child).caretInHex());
        typeText(hex, text);
        // The reference comes from running iconv on the same text, with the temporary folder as
        // its working directory.
        const std::string reference = iconvOutput(text.toStdString(), iconvName.toStdString(), m_dir.path().toStdString());
        // An empty reference means iconv produced nothing, so the test stops here rather than
        // comparing against it.
        QVERIFY(!reference.empty());
        QCOMPARE(documentBytes(model(child)), QByteArray::fromStdString(reference));
        // The typing is one record: one undo takes it all back.
        QVERIFY(run(cmd::Undo));
        // The file started empty, so undoing the whole typing leaves zero bytes.
        QCOMPARE(documentBytes(model(child)).size(), 0);
    }

    // A character the encoding has no bytes for is not typed.
    void aCharacterTheEncodingLacksIsNotTyped()
    {
        CChildFrame* child = open(QStringLiteral("latin.bin"), QByteArray());
        choose(TextEncoding::Latin1);
        HexEditCtrl* hex = view(child);
        QTest::keyClick(hex, Qt::Key_Tab);
        // The middle character has no Latin-1 byte. It is dropped while the "a" and "b" on either
        // side are still written, giving "ab".
        typeText(hex, QString::fromUtf8("a\xE4\xB8\xAD" "b"));
        QCOMPARE(documentBytes(model(child)), QByteArray("ab"));
    }

    void theChoiceIsPerViewAndRemembered()
    {
        CChildFrame* first = open(QStringLiteral("one.bin"), QByteArray("abc"));
        CChildFrame* second = open(QStringLiteral("two.bin"), QByteArray("def"));
        // Nothing chosen: the views follow the display settings' text set.
        QCOMPARE(view(first)->textEncoding(), TextEncoding::Ascii);
        // The file opened last is the view in front, so the choice lands on the second view and
        // the first keeps ASCII.
        choose(TextEncoding::ShiftJis);  // the second view is in front
        QCOMPARE(view(second)->textEncoding(), TextEncoding::ShiftJis);
        QCOMPARE(view(first)->textEncoding(), TextEncoding::Ascii);
        // The choice is also written to the configuration profile under
        // SEC_TEXTENCODING_CFG/Encoding, using its display name.
        QCOMPARE(globalCfg().profile().GetString("SEC_TEXTENCODING_CFG", "Encoding"), std::string("Shift-JIS"));
        CChildFrame* third = open(QStringLiteral("three.bin"), QByteArray("ghi"));
        // A view opened after the choice starts with the remembered encoding.
        QCOMPARE(view(third)->textEncoding(), TextEncoding::ShiftJis);
        QVERIFY(encodingEntry(QStringLiteral("shift-jis"))->isChecked());
        // Clears the remembered default inside the test as well, although cleanup does the same.
        HexEditCtrl::setDefaultTextEncoding(std::nullopt);
    }

    void findAsTextUsesTheViewsEncoding()
    {
        // Two leading bytes shift the text. In UTF-16BE each character takes two bytes, so "x"
        // occupies offsets 2–3, "Hello" starts at offset 4 and spans 10 bytes.
        const std::string bytes = std::string("\x00\x01", 2) + iconvOutput("xHello", "UTF-16BE", m_dir.path().toStdString());
        CChildFrame* child = open(QStringLiteral("find.bin"), QByteArray::fromStdString(bytes));
        choose(TextEncoding::Utf16Be);
        QString preview;
        QString radio;
        // Runs while the modal find dialog is open, filling its controls the way a user would.
        ModalDriver driver([&](QDialog* dialog) {
            // Combo 1027 is set to its second entry, and radio 1035 is checked. The radio's text
            // is expected to name the view's encoding.
            control<QComboBox>(dialog, 1027)->setCurrentIndex(1);
            control<QRadioButton>(dialog, 1035)->setChecked(true);
            QLineEdit* edit = control<QComboBox>(dialog, 1028)->lineEdit();
            edit->clear();
            QTest::keyClicks(edit, QStringLiteral("Hello"));
            // The preview is read after typing, so it shows "Hello" as bytes in the view's
            // encoding.
            preview = control<QLineEdit>(dialog, 1102)->text();
            radio = control<QRadioButton>(dialog, 1035)->text();
            // Return confirms the dialog and starts the search.
            QTest::keyClick(dialog, Qt::Key_Return);
        });
        QVERIFY(run(cmd::Find));
        QCOMPARE(driver.opened, 1);
        // Each character becomes a zero byte followed by its code: for example, "H" becomes 00 48.
        QCOMPARE(preview.simplified(), QStringLiteral("00 48 00 65 00 6C 00 6C 00 6F"));
        QVERIFY(radio.contains(QStringLiteral("UTF-16BE")));
        // The match is found at offset 4 with length 10, as traced for the file's bytes above.
        QCOMPARE(model(child).selectionStart(), int64_t(4));
        QCOMPARE(model(child).selectionLength(), int64_t(10));
    }

    // Each expected value is written over the 0x55 filler from offset 1. Trailing 55s are filler
    // left untouched by a shorter value: for example, 0x1234 little-endian writes 34 12 and leaves
    // 55 55.
    void inspectorEditsOverwriteAtTheCaretAsOneRecord_data()
    {
        QTest::addColumn<QString>("rowName");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("bigEndian");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("unsigned short") << "unsigned short" << "0x1234" << false << QByteArray::fromHex("34125555");
        QTest::newRow("big-endian long") << "signed long" << "-2" << true << QByteArray::fromHex("fffffffe");
        // 1.5 as an IEEE single is 0x3FC00000, stored little-endian as 00 00 c0 3f.
        QTest::newRow("float") << "float" << "1.5" << false << QByteArray::fromHex("0000c03f");
        QTest::newRow("utf-8") << "UTF-8 字符" << QString::fromUtf8("\xE5\xAD\x97") << false
                               << QByteArray::fromHex("e5ad9755");
        // U+1F600 becomes the surrogate pair D83D DE00, stored little-endian as 3d d8 00 de.
        QTest::newRow("utf-16") << "UTF-16 字符" << QStringLiteral("U+1F600") << false
                                << QByteArray::fromHex("3dd800de");
        QTest::newRow("bits") << "字节的二进制" << "10000001" << false << QByteArray::fromHex("81555555");
        QTest::newRow("dos") << "DOS 日期时间" << "2021-06-15 13:45:30" << false << QByteArray::fromHex("af6dcf52");
        // One day after the epoch is 86400 seconds, 0x00015180, stored big-endian.
        QTest::newRow("unix 32") << "Unix 时间 (32 位)" << "1970-01-02 00:00:00" << true
                                 << QByteArray::fromHex("00015180");
    }
    void inspectorEditsOverwriteAtTheCaretAsOneRecord()
    {
        QFETCH(QString, rowName);
        QFETCH(QString, typed);
        QFETCH(bool, bigEndian);
        QFETCH(QByteArray, expected);
        // Five bytes with the caret at offset 1 leave four bytes, which is room for the longest
        // value in the table.
        const QByteArray original = QByteArray::fromHex("5555555555");
        CChildFrame* child = open(QStringLiteral("values.bin"), original);
        QuickViewPane* pane = quickView();
        // The click lands at (6, 6), near the radio's indicator, so the button reacts as it would
        // to a user.
        QTest::mouseClick(pane->widget()->findChild<QRadioButton*>(
                              bigEndian ? QStringLiteral("quickViewBigEndian") : QStringLiteral("quickViewLittleEndian")),
                          Qt::LeftButton, {}, QPoint(6, 6));
        // The pane's radio buttons write the program-wide byte-order setting that cleanup resets.
        QCOMPARE(globalSettings().isBigEndian != 0, bigEndian);
        model(child).clickAt(1);
        // The caret is placed at offset 1 and its status sent out before any row is edited, so the
        // edit is made at that offset.
        view(child)->sendStatus();
        editRow(pane->tree(), row(pane->tree(), rowName), typed);
        QByteArray after = original;
        // Splices the expected bytes over the original at offset 1 to build the whole expected
        // file.
        after.replace(1, expected.size(), expected);
        QCOMPARE(documentBytes(model(child)), after);
        // The size is unchanged because the value overwrites bytes; it inserts none.
        QCOMPARE(model(child).size(), int64_t(original.size()));
        QVERIFY(run(cmd::Undo));
        QCOMPARE(documentBytes(model(child)), original);
        // A single undo restores the original and leaves nothing more to undo, so the edit was
        // recorded as one undo record.
        QVERIFY(!model(child).canUndo());
        // Reset here too, so a failing comparison does not leave big-endian on for the next row.
        globalSettings().isBigEndian = 0;
    }

    void inspectorRefusesWhatDoesNotFit()
    {
        // Four bytes with the caret at offset 2 leave two bytes.
        CChildFrame* child = open(QStringLiteral("refuse.bin"), QByteArray::fromHex("00112233"));
        QuickViewPane* pane = quickView();
        model(child).clickAt(2);
        view(child)->sendStatus();
        ScriptedMessages messages;
        // 256 is one past the largest unsigned byte, 255.
        editRow(pane->tree(), row(pane->tree(), QStringLiteral("unsigned byte")), QStringLiteral("256"));
        // An unsigned long needs 4 bytes, but only 2 remain after offset 2, so the value is
        // refused even though 7 itself fits.
        editRow(pane->tree(), row(pane->tree(), QStringLiteral("unsigned long")), QStringLiteral("7"));
        QCOMPARE(messages.shown.size(), size_t(2));
        QCOMPARE(messages.shown[0].text, formatStringId(msg::InspectorValueRefused, "256", "unsigned byte"));
        QCOMPARE(messages.shown[1].text, formatStringId(msg::InspectorValuePastEnd, int64_t(2), "unsigned long", 4));
        QCOMPARE(documentBytes(model(child)), QByteArray::fromHex("00112233"));
        // Both refusals left the bytes alone and recorded no undo step.
        QVERIFY(!model(child).canUndo());

        // A read-only document refuses even a value that fits, showing a third, different message.
        model(child).setReadOnly(true);
        editRow(pane->tree(), row(pane->tree(), QStringLiteral("unsigned byte")), QStringLiteral("1"));
        QCOMPARE(messages.shown.size(), size_t(3));
        QCOMPARE(messages.shown[2].text, loadString(msg::InspectorReadOnly));
        QCOMPARE(documentBytes(model(child)), QByteArray::fromHex("00112233"));
    }

    // Sixteen bytes of text are no SYSTEMTIME: the row shows a dash, and the
    // byte order chosen in the pane turns the other rows around.
    void inspectorShowsNoTimeForTextAndFollowsTheByteOrder()
    {
        CChildFrame* child = open(QStringLiteral("text.bin"), QByteArray("Hello, world!!!!"));
        QuickViewPane* pane = quickView();
        model(child).clickAt(0);
        view(child)->sendStatus();
        CTreeListCtrl* tree = pane->tree();
        // An em dash stands in for the time, because these text bytes do not form one.
        QCOMPARE(tree->itemText(row(tree, QStringLiteral("SYSTEMTIME")), 1), QString::fromUtf8("\xE2\x80\x94"));
        // "He" is bytes 48 65. Little-endian that is 0x6548, which is 25928; big-endian it is
        // 0x4865, which is 18533.
        QCOMPARE(tree->itemText(row(tree, QStringLiteral("unsigned short")), 1), QStringLiteral("25928"));
        auto* big = tree->findChild<QRadioButton*>(QStringLiteral("quickViewBigEndian"));
        QTest::mouseClick(big, Qt::LeftButton, {}, QPoint(6, 6));
        QCOMPARE(tree->itemText(row(tree, QStringLiteral("unsigned short")), 1), QStringLiteral("18533"));
        // The Options menu shows the same setting.
        QVERIFY(menuEntry(frame(), QStringLiteral("menu129Options"), cmd::BigEndian)->isChecked());
        // Switching back through the command updates the pane's radio, so the setting stays in
        // sync in both directions.
        QVERIFY(run(cmd::LittleEndian));
        QVERIFY(tree->findChild<QRadioButton*>(QStringLiteral("quickViewLittleEndian"))->isChecked());
    }
};

// Expands to the test program's main for this class.
DRAVIK_GUI_TEST_MAIN(TextEncodingTest)
#include "tst_textencoding.moc"
