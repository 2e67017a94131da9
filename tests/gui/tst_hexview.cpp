// The hex view offscreen: pixels of the drawn view, typing, Shift extension,
// Backspace, the column drag, the wheel and the quick view's edits.

// own
#include "core/hexeditmodel.h"
#include "core/insertmode.h"
#include "settings/globalsettings.h"
#include "widgets/treelistctrl.h"
#include "hexview/hexeditctrl.h"
#include "hexview/hexeditframe.h"
#include "hexview/hexruler.h"
#include "structures/ui/quickviewpane.h"
#include "tests/gui/guitestsupport.h"
#include "tests/gui/shownhexview.h"

// Qt
#include <QTreeWidget>

// standard
#include <memory>

namespace {

// A model on a file of the given bytes, shown in a frame of a fixed size.
struct Fixture : ShownHexView {
    // The frame is 900 by 400 pixels unless a test needs more room, as the column drag does with
    // 1400 by 300.
    explicit Fixture(const QByteArray& bytes, QSize size = QSize(900, 400)) : ShownHexView(bytes, size) {}
    // Renders the view widget into an image, so tests can read the colours that paint actually
    // produced at given coordinates.
    QImage grab() { return view().grab().toImage(); }
    // Reads one byte through the model rather than from the original array, so edits made by keys
    // or the quick view show up here.
    uint8_t byteAt(int64_t offset)
    {
        // Starts at 0, so the returned value is defined even if readRange leaves it untouched.
        uint8_t value = 0;
        model.readRange(&value, 1, offset);
        return value;
    }
    // Sends a press and a release to the view itself, the widget that handles the editing keys in
    // these tests.
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(&view(), key, modifiers);
    }
};

// Byte i holds i cut to eight bits. Sizes above 256 therefore repeat the pattern: in a 4096-byte
// file, byte 300 reads 44.
QByteArray counting(int size)
{
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[i] = char(i);
    return bytes;
}

// Scans the rectangle including its right and bottom edges, stopping at the first pixel of exactly
// the given colour. An empty rectangle yields false.
bool anyPixel(const QImage& image, const QRect& area, const QColor& color)
{
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixelColor(x, y) == color)
                return true;
    return false;
}

}  // namespace

// Each private slot runs as one test case. init runs before every one of them, so no test depends
// on the settings or mode left by another.
class HexViewTest : public QObject {
    Q_OBJECT

private slots:
    // The stored settings are reset, and the in-memory settings are replaced by defaults. Insert
    // mode is turned off, because insertModeDigits turns it on with the Insert key.
    void init()
    {
        resetStoredSettings();
        globalSettings() = GlobalSettings();
        setInsertMode(false);
    }

    void caretLineAndMargin()
    {
        Fixture f(counting(100));
        f.model.clickAt(20);  // line 1 at 16 bytes per line
        const QImage image = f.grab();
        const ViewGeometry& g = f.view().geometry();
        const int y = g.lineToY(1) + g.ch / 2;
        // The band spans the whole width, past the text column.
        QCOMPARE(image.pixelColor(image.width() - 3, y), QColor(255, 255, 150));
        QCOMPARE(image.pixelColor(image.width() - 3, g.lineToY(0) + g.ch / 2), QColor(Qt::white));
        // x = g.cw falls in the left margin, where the band does not reach.
        QCOMPARE(image.pixelColor(g.cw, y), QColor(212, 208, 200));
        QCOMPARE(image.pixelColor(g.separator2X(), g.lineToY(5)), QColor(128, 128, 192));
        // The caret byte is underlined in the text column.
        QCOMPARE(image.pixelColor(g.textByteX(4) + g.cw / 2, g.lineToY(1) + g.ch - 1), QColor(0, 0, 255));
    }

    void modifiedRunStartsMidGroup()
    {
        // With groups of 4, offset 5 is the second byte of the group 4 to 7. A mark that began at
        // the group's start would colour byte 4 too.
        globalSettings().setBytesPerGroup(4);
        Fixture f(QByteArray(64, '\0'));
        f.model.clickAt(5);
        QTest::keyClicks(&f.view(), QStringLiteral("41"));
        f.view().commitTyping();
        f.model.clickAt(40);
        const QImage image = f.grab();
        const ViewGeometry& g = f.view().geometry();
        const QColor red(255, 0, 0);
        const QRect line0(0, 0, 1, g.ch);
        // Two character widths cover the byte's two hex digits, and one width covers its character
        // in the text column.
        QVERIFY(anyPixel(image, line0.adjusted(g.hexByteX(5), 0, g.hexByteX(5) + 2 * g.cw - 1, 0), red));
        QVERIFY(!anyPixel(image, line0.adjusted(g.hexByteX(4), 0, g.hexByteX(4) + 2 * g.cw - 1, 0), red));
        QVERIFY(!anyPixel(image, line0.adjusted(g.hexByteX(6), 0, g.hexByteX(6) + 2 * g.cw - 1, 0), red));
        QVERIFY(anyPixel(image, line0.adjusted(g.textByteX(5), 0, g.textByteX(5) + g.cw - 1, 0), red));
    }

    void selectionIsInverted()
    {
        Fixture f(QByteArray(64, '\0'));
        f.model.selectRange(2, 15);  // the caret goes to line 1: line 0 has no band
        const QImage image = f.grab();
        const ViewGeometry& g = f.view().geometry();
        // White turned black under the selection, in both columns; the top
        // pixel row of a line holds no glyph.
        QCOMPARE(image.pixelColor(g.hexByteX(2) + 1, 0), QColor(Qt::black));
        QCOMPARE(image.pixelColor(g.hexByteX(3) + 2 * g.cw + 1, 0), QColor(Qt::black));  // group gap inside
        QCOMPARE(image.pixelColor(g.textByteX(3) + 1, 0), QColor(Qt::black));
        // Byte 1 lies just before the selection and keeps the white background.
        QCOMPARE(image.pixelColor(g.hexByteX(1) + 1, 0), QColor(Qt::white));
        QCOMPARE(image.pixelColor(g.textByteX(1) + 1, 0), QColor(Qt::white));
    }

    void zeroByteFileNumbersEveryLine()
    {
        // An empty file still has lines drawn, each with its offset.
        Fixture f{QByteArray()};
        const QImage image = f.grab();
        const ViewGeometry& g = f.view().geometry();
        // Offsets are drawn on later lines too (dark pixels in the offset cell).
        QVERIFY(anyPixel(image, QRect(g.offsetX(), g.lineToY(3), g.digits * g.cw, g.ch), Qt::black));
    }

    void typingDigits()
    {
        // The view starts in overwrite mode with the caret at 0. Typing "41" replaces 00 with 0x41
        // and moves the caret to 1.
        Fixture f(QByteArray::fromHex("003C00"));
        QTest::keyClicks(&f.view(), QStringLiteral("41"));
        QCOMPARE(f.byteAt(0), uint8_t(0x41));
        QCOMPARE(f.model.caret(), int64_t(1));
        // Only the high digit: committed by the timer, the low digit still awaited.
        QTest::keyClicks(&f.view(), QStringLiteral("4"));
        // Polls for up to two seconds while processing events, so the timer can fire. Byte 1 then
        // holds 4C: the typed high digit 4 with its old low digit C.
        QTRY_VERIFY_WITH_TIMEOUT(!f.model.pending().active, 2000);
        QCOMPARE(f.byteAt(1), uint8_t(0x4C));
        QCOMPARE(f.model.caret(), int64_t(1));
        QVERIFY(f.model.lowNibble());
        // Overwriting never changes the length.
        QCOMPARE(f.model.size(), int64_t(3));
    }

    void insertModeDigits()
    {
        Fixture f(QByteArray::fromHex("3C"));
        // Insert toggles insert mode; init guarantees it started off.
        f.key(Qt::Key_Insert);
        QVERIFY(insertMode());
        // In insert mode the first digit already adds a byte. It takes its low digit from the byte
        // at the caret, so 3C gives 4C and the size becomes 2.
        QTest::keyClicks(&f.view(), QStringLiteral("4"));
        QCOMPARE(f.model.size(), int64_t(2));
        QCOMPARE(f.byteAt(0), uint8_t(0x4C));  // the old low digit
        // The second digit completes 0x41 in the new byte, and the old 3C now sits at offset 1.
        QTest::keyClicks(&f.view(), QStringLiteral("1"));
        QCOMPARE(f.model.size(), int64_t(2));
        QCOMPARE(f.byteAt(0), uint8_t(0x41));
        QCOMPARE(f.byteAt(1), uint8_t(0x3C));
    }

    void shiftExtension()
    {
        Fixture f(counting(64));
        f.model.clickAt(5);
        // Shift+Right from 5 selects byte 5 alone, and the caret moves to 6.
        f.key(Qt::Key_Right, Qt::ShiftModifier);
        QCOMPARE(f.model.selectionStart(), int64_t(5));
        QCOMPARE(f.model.selectionLength(), int64_t(1));
        QCOMPARE(f.model.caret(), int64_t(6));
        // Shift+Down moves the caret a line, from 6 to 22. The selection grows to bytes 5 to 21,
        // which is 17 bytes.
        f.key(Qt::Key_Down, Qt::ShiftModifier);
        QCOMPARE(f.model.selectionLength(), int64_t(17));
        QCOMPARE(f.model.caret(), int64_t(22));
        // Left without Shift drops the selection and still moves the caret, from 22 to 21.
        f.key(Qt::Key_Left);
        QVERIFY(!f.model.hasSelection());
        QCOMPARE(f.model.caret(), int64_t(21));
    }

    void backspace()
    {
        Fixture f(counting(10));
        // With the caret at 0 and nothing selected, there is no byte before the caret, and the
        // size stays 10.
        f.key(Qt::Key_Backspace);
        QCOMPARE(f.model.size(), int64_t(10));
        f.model.selectRange(2, 4);
        // The selection 2 to 4 is three bytes, so 10 becomes 7. Old byte 5 moves down to offset 2.
        f.key(Qt::Key_Backspace);
        QCOMPARE(f.model.size(), int64_t(7));
        QCOMPARE(f.byteAt(2), uint8_t(5));
    }

    void columnDragInWholeGroups()
    {
        globalSettings().setBytesPerGroup(4);
        Fixture f(counting(256), QSize(1400, 300));
        // A copy, not a reference: the drag changes the view's geometry, and the positions must be
        // measured before it.
        ViewGeometry g = f.view().geometry();
        // The pointer is pressed halfway across the gap between the hex and text columns, where
        // the drag starts.
        const int split = g.textX() - g.halfGap();
        QTest::mousePress(&f.view(), Qt::LeftButton, Qt::NoModifier, QPoint(split, 20));
        // The move carries the left button as held, with no button of its own, as a drag's move
        // events do.
        QMouseEvent move(QEvent::MouseMove, QPointF(split + g.groupStride() + 2, 20), QPointF(), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&f.view(), &move);
        // One group stride to the right adds one group of 4 to the default 16 bytes per line,
        // giving 20.
        QCOMPARE(globalSettings().bytesPerLine(), 20);
        // Forty strides would ask for 16 + 160 bytes per line, which is above 64. The last
        // accepted width stays.
        QMouseEvent far(QEvent::MouseMove, QPointF(split + 40 * g.groupStride(), 20), QPointF(), Qt::NoButton,
                        Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&f.view(), &far);
        QCOMPARE(globalSettings().bytesPerLine(), 20);  // beyond 64: ignored
        QTest::mouseRelease(&f.view(), Qt::LeftButton, Qt::NoModifier, QPoint(split, 20));
        // After the release, the view's own geometry uses the new width too.
        QCOMPARE(f.view().geometry().bpl, 20);
    }

    void wheelNotchScrollsSixLines()
    {
        Fixture f(counting(4096));
        // The angle delta (0, -120) is one notch turned down; it moves the top line from 0 to 6.
        QWheelEvent wheel(QPointF(50, 50), QPointF(50, 50), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(&f.view(), &wheel);
        QCOMPARE(f.view().topLine(), int64_t(6));
    }

    void ctrlHomeAndCtrlEndGoToTheDocumentsEnds_data()
    {
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int64_t>("endCaret");
        // Both rows expect the caret at 4096, the place just after the last byte of 4096.
        QTest::newRow("plain") << int(Qt::NoModifier) << int64_t(4096);
        QTest::newRow("with Ctrl") << int(Qt::ControlModifier) << int64_t(4096);
    }
    void ctrlHomeAndCtrlEndGoToTheDocumentsEnds()
    {
        QFETCH(int, modifiers);
        QFETCH(int64_t, endCaret);
        Fixture f(counting(4096));
        f.key(Qt::Key_End, Qt::KeyboardModifiers(modifiers));
        QCOMPARE(f.model.caret(), endCaret);
        // The end of a 4096-byte file lies below the first page, so reaching it must scroll.
        QVERIFY(f.view().topLine() > 0);
        f.key(Qt::Key_Home, Qt::KeyboardModifiers(modifiers));
        QCOMPARE(f.model.caret(), int64_t(0));
        QCOMPARE(f.view().topLine(), int64_t(0));
    }

    // End and Ctrl+End show the last page of data full, its last line (the
    // caret's, just after the last byte) at the bottom of the view, so no
    // line past the document is shown, in either offset base.
    void ctrlEndShowsTheLastPageWithItsLastLineAtTheBottom_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("hex");
        QTest::newRow("hexadecimal, a short last line") << 1000000 << true;
        QTest::newRow("decimal, a short last line") << 1000000 << false;
        QTest::newRow("hexadecimal, whole lines") << 1048576 << true;
        QTest::newRow("decimal, whole lines") << 1048576 << false;
    }
    void ctrlEndShowsTheLastPageWithItsLastLineAtTheBottom()
    {
        QFETCH(int, size);
        QFETCH(bool, hex);
        // Offsets are drawn in hex when this is 1 and in decimal when it is 0.
        globalSettings().isOffsetInHex = hex ? 1 : 0;
        Fixture f(QByteArray(size, 'x'));
        f.key(Qt::Key_End, Qt::ControlModifier);
        // The view is rendered once, and the image is discarded, before the line count and the
        // offset texts are read.
        f.grab();
        const int lines = f.view().visibleLines();
        QVERIFY(lines > 2);
        const int64_t lastLine = int64_t(size) / 16;
        // With the last line at the bottom row, lines - 1, the top line is lastLine - lines + 1.
        QCOMPARE(f.view().topLine(), lastLine - lines + 1);
        const int64_t lastStart = lastLine * 16;
        const QString expected = hex ? QString::number(lastStart, 16).toUpper().rightJustified(8, QLatin1Char('0'))
                                     : QString::number(lastStart).rightJustified(8, QLatin1Char('0'));
        // The offset text of the view's bottom row must be the start of the last line, padded with
        // zeros to 8 digits.
        QCOMPARE(f.view().offsetColumnText(lines - 1), expected);
        QCOMPARE(f.model.caret(), int64_t(size));
    }

    // The ruler labels each group with the place of its first byte.
    void theRulerNamesEachGroupsFirstByte_data()
    {
        QTest::addColumn<int>("group");
        QTest::addColumn<QStringList>("labels");
        QTest::newRow("1") << 1 << QStringList{"00", "01", "02", "03", "04", "05", "06", "07",
                                               "08", "09", "10", "11", "12", "13", "14", "15"};
        QTest::newRow("4") << 4 << QStringList{"00", "04", "08", "12"};
        QTest::newRow("8") << 8 << QStringList{"00", "08"};
    }
    void theRulerNamesEachGroupsFirstByte()
    {
        QFETCH(int, group);
        QFETCH(QStringList, labels);
        globalSettings().setBytesPerGroup(group);
        // With 16 bytes per line, groups of 4 give labels 00, 04, 08 and 12: the decimal offset of
        // each group's first byte within the line.
        globalSettings().setBytesPerLine(16);
        Fixture f(counting(64));
        // The ruler is looked up among the frame's children.
        auto* ruler = f.frame->findChild<HexRuler*>();
        QVERIFY(ruler != nullptr);
        QCOMPARE(ruler->groupLabels(), labels);
    }

    // Scrolled sideways while narrow, the view widened until every column
    // fits must show its offset column again: its scroll bar has no range left.
    void wideningClampsTheSidewaysScroll()
    {
        Fixture f(counting(64));
        f.frame->resize(200, 300);
        // Lets the resize reach the view before the scroll range is read.
        QCoreApplication::processEvents();
        // A far too large request is clamped to the last position the narrow view allows, which
        // must be above 0.
        f.view().setHorizontalChar(1000);
        QCOMPARE(f.view().horizontalChar(), f.view().lastHorizontalChar());
        QVERIFY(f.view().horizontalChar() > 0);
        f.frame->resize(1200, 300);
        // Once widened, the range ends at 0, and the current position is pulled back to it.
        QCoreApplication::processEvents();
        QCOMPARE(f.view().lastHorizontalChar(), 0);
        QCOMPARE(f.view().horizontalChar(), 0);
    }

    void clickHitsBytesInBothColumns()
    {
        Fixture f(counting(64));
        const ViewGeometry& g = f.view().geometry();
        QTest::mouseClick(&f.view(), Qt::LeftButton, Qt::NoModifier, QPoint(g.hexByteX(6) + 3, g.lineToY(1) + 3));
        QCOMPARE(f.model.caret(), int64_t(22));
        QVERIFY(f.model.caretInHex());
        QTest::mouseClick(&f.view(), Qt::LeftButton, Qt::NoModifier, QPoint(g.textByteX(3) + 2, g.lineToY(2) + 3));
        QCOMPARE(f.model.caret(), int64_t(35));
        QVERIFY(!f.model.caretInHex());
        // The left margin selects the whole row.
        QTest::mouseClick(&f.view(), Qt::LeftButton, Qt::NoModifier, QPoint(3, g.lineToY(1) + 3));
        QCOMPARE(f.model.selectionStart(), int64_t(16));
        QCOMPARE(f.model.selectionLength(), int64_t(16));
    }

    void quickViewEdits()
    {
        Fixture f(QByteArray::fromHex("12345678"));
        CTreeListCtrl tree;
        // Column 0 holds the type names that the loop below matches on; column 1 holds values and
        // is the editable one.
        tree.insertColumn(0, QStringLiteral("类型"), 120);
        tree.insertColumn(1, QStringLiteral("值"), 250);
        tree.setEditableColumn(1);
        QuickViewPane pane(&tree, nullptr);
        // Big-endian order makes the bytes 12 34 read as 0x1234, which is 4660.
        globalSettings().isBigEndian = 1;
        pane.refresh(&f.view(), QByteArray::fromHex("1234"));
        QTreeWidgetItem* binary = nullptr;
        QTreeWidgetItem* unsignedShort = nullptr;
        QTreeWidgetItem* unsignedByte = nullptr;
        // Walks every item in order. If a name appears twice, the later item is kept.
        for (QTreeWidgetItem* item = tree.rootItem(); item; item = tree.nextItem(item)) {
            if (tree.itemText(item, 0) == QStringLiteral("二进制"))
                binary = item;
            if (tree.itemText(item, 0) == QStringLiteral("unsigned short"))
                unsignedShort = item;
            if (tree.itemText(item, 0) == QStringLiteral("unsigned byte"))
                unsignedByte = item;
        }
        QVERIFY(binary && unsignedShort && unsignedByte);
        QCOMPARE(tree.itemText(unsignedShort, 1), QStringLiteral("4660"));
        // Each byte is shown as eight bits followed by a space.
        QCOMPARE(tree.itemText(binary, 1), QStringLiteral("00010010 00110100 "));

        f.model.selectRange(1, 1);
        // The signal is emitted directly, as the tree would emit it when an edit ends. With byte 1
        // selected, the short text "1" leaves 0x80 in that byte.
        emit tree.editCommitted(binary, 1, QStringLiteral("1"));
        QCOMPARE(f.byteAt(1), uint8_t(0x80));
        f.model.selectRange(2, 2);
        // The unsigned byte value is written into the one selected byte, offset 2, and the length
        // stays 4.
        emit tree.editCommitted(unsignedByte, 1, QStringLiteral("255"));
        QCOMPARE(f.byteAt(2), uint8_t(0xFF));
        QCOMPARE(f.model.size(), int64_t(4));
        // Without a selection the value overwrites the bytes at the caret
        // (the data inspector's rule); the length stays.
        f.model.clickAt(0);
        emit tree.editCommitted(unsignedByte, 1, QStringLiteral("7"));
        QCOMPARE(f.byteAt(0), uint8_t(0x07));
        QCOMPARE(f.model.size(), int64_t(4));
    }
};

DRAVIK_GUI_TEST_MAIN(HexViewTest)
#include "tst_hexview.moc"
