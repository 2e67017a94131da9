// File comparison as a user meets it: the File menu's 比较文件 dialog with
// its checks and history, the count of differences, the two windows side by
// side with their differing bytes marked, read-only, scrolling together, and
// next / previous difference in the 查找 menu.

// own
#include "app/childframe.h"
#include "app/dravikapp.h"
#include "app/dravikdoc.h"
#include "app/dravikview.h"
#include "app/editorpane.h"
#include "app/frame/globalcfg.h"
#include "app/frame/mainframe.h"
#include "core/hexeditmodel.h"
#include "hexview/hexeditctrl.h"
#include "resources/commandids.h"
#include "resources/messageids.h"
#include "resources/stringtable.h"
#include "settings/profilesections.h"
#include "tests/gui/guitestsupport.h"

// Qt
#include <QAction>
#include <QComboBox>
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPushButton>

// standard
#include <algorithm>
#include <functional>
#include <memory>

namespace {

// Drives the comparison of two files, starting either from the File menu's dialog or from
// compareFiles, and checks the count message, which bytes each window paints as different,
// read-only state, shared scrolling, and the next and previous difference commands. compare fills
// the dialog through a ModalDriver and triggers the menu entry. pair then finds the two windows by
// path and waits until each view names the other as its partner. marked paints a view into an
// image and reads one pixel per column, so the checks test what is drawn, not what the model
// holds. init gives each test a new program, a new message list and a shown 1200 by 700 frame;
// cleanup also resets stored settings, so the compare history does not carry over.
const QString kFileMenu = QStringLiteral("menu128File");
const QString kSearchMenu = QStringLiteral("menu129Search");

// Byte i is i*13+5 cut to eight bits: 5, 18, 31 and so on. Since 13 is odd, the values repeat only
// every 256 bytes, and no two neighbours are equal.
QByteArray pattern(int count)
{
    QByteArray bytes(count, '\0');
    for (int i = 0; i < count; ++i)
        bytes[i] = char(i * 13 + 5);
    return bytes;
}

// Takes the bytes by value and returns the changed copy. XOR with the nonzero 0x5A always changes
// a listed byte, though an offset listed twice ends up unchanged.
QByteArray changedAt(QByteArray bytes, std::initializer_list<int> spots)
{
    for (int at : spots)
        bytes[at] = char(bytes[at] ^ 0x5A);
    return bytes;
}

HexEditCtrl* viewOf(CChildFrame* child) { return child->view()->editorPane()->hexView(); }

// Whether the window paints offset as a difference, in both columns: the
// cells are inverted with RGB(0, 50, 200), which turns white (and the caret
// line's yellow) into a green of 205 that nothing else on screen has.
bool marked(HexEditCtrl* view, int64_t offset)
{
    // Drawn wider than the window, so both columns are there however
    // narrow the side-by-side windows came out.
    const QSize area(std::max(view->width(), 1600), view->height());
    // The whole view is painted into a fresh image, with the width from the line above.
    QImage image(area, QImage::Format_RGB32);
    {
        QPainter painter(&image);
        view->paintAll(painter, area, false);
    }
    const ViewGeometry& g = view->geometry();
    const int64_t line = offset / g.bpl - view->topLine();
    const int column = int(offset % g.bpl);
    // The horizontal scroll, in characters times the character width, is subtracted so the pixel x
    // positions match the painted image.
    const int x0 = view->horizontalChar() * g.cw;
    const int y = g.lineToY(int(line)) + 1;
    // The hex cell is sampled one pixel inside its left edge, and the text cell at its left edge,
    // both one pixel below the line's top.
    const bool hex = qGreen(image.pixel(g.hexByteX(column) - x0 + 1, y)) == 205;
    const bool text = qGreen(image.pixel(g.textByteX(column) - x0, y)) == 205;
    // A mark in only one column is reported and counts as not marked.
    if (hex != text)
        qWarning("offset %lld marked in one column only", static_cast<long long>(offset));
    return hex && text;
}

// The offsets of [first, first + count) the window marks, of those on screen.
QList<int64_t> markedOffsets(HexEditCtrl* view, int64_t first, int64_t count)
{
    const int64_t bpl = view->geometry().bpl;
    const int64_t end = std::min(first + count, (view->topLine() + view->visibleLines()) * bpl);
    QList<int64_t> offsets;
    for (int64_t at = std::max(first, view->topLine() * bpl); at < end; ++at)
        if (marked(view, at))
            offsets << at;
    return offsets;
}

}  // namespace

class CompareTest : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_dir;
    std::unique_ptr<CDravikApp> m_app;
    std::unique_ptr<ScriptedMessages> m_messages;

    CMainFrame* frame() const { return m_app->mainFrame(); }
    QString file(const QString& name, const QByteArray& bytes) { return writeFile(m_dir.filePath(name), bytes); }

    // 比较文件 from the File menu: the two texts typed into the boxes, then
    // 比较; more lets a test look at the dialog first. True when the dialog
    // closed by itself (the comparison went ahead).
    bool compare(const QString& first, const QString& second,
                 const std::function<void(QDialog*)>& more = {})
    {
        bool closed = false;
        // Runs when the dialog opens: it fills both boxes, clicks, and then reads whether the
        // dialog has hidden itself, which happens only when the comparison goes ahead.
        ModalDriver driver([&](QDialog* dialog) {
            if (more)
                more(dialog);
            control<QComboBox>(dialog, 1106)->setEditText(first);
            control<QComboBox>(dialog, 1108)->setEditText(second);
            control<QPushButton>(dialog, 1024)->click();
            closed = !dialog->isVisible();
        });
        // The File menu is looked up under a different name once any document is open.
        const QString menu = m_app->documents().isEmpty() ? kFileMenu : QStringLiteral("menu129File");
        QAction* entry = menuEntry(frame(), menu, cmd::Compare);
        // A disabled entry opens no dialog, so this returns false without triggering it.
        if (!entry->isEnabled())
            return false;
        entry->trigger();
        // Succeeds only when exactly one dialog opened and it closed after the click.
        return driver.opened == 1 && closed;
    }

    // The two windows of the comparison, once they are linked.
    std::pair<CChildFrame*, CChildFrame*> pair(const QString& first, const QString& second)
    {
        CChildFrame* one = nullptr;
        CChildFrame* other = nullptr;
        // Windows are matched by their document's full path, so the paths passed in must be the
        // ones writeFile returned.
        for (CChildFrame* child : m_app->documents()) {
            if (child->document()->pathName() == first)
                one = child;
            if (child->document()->pathName() == second)
                other = child;
        }
        if (!one || !other)
            qFatal("the compared documents are not open");
        // The link is checked by waiting until it appears; if it never does, the run stops.
        if (!QTest::qWaitFor([&] { return viewOf(one)->comparePartner() == viewOf(other); }))
            qFatal("the compare windows were not linked");
        return {one, other};
    }

    QStringList shownTexts() const
    {
        QStringList texts;
        for (const auto& shown : m_messages->shown)
            texts << QString::fromStdString(shown.text);
        return texts;
    }

    QString differences(int64_t count) const
    {
        return QString::fromStdString(formatStringId(msg::DifferencesFound, count));
    }

private slots:
    void init()
    {
        m_app = startTestProgram("/dravik-compare-test");
        m_messages = std::make_unique<ScriptedMessages>();
        // A wide frame gives the two side-by-side windows room for both columns.
        frame()->resize(1200, 700);
        frame()->show();
    }

    void cleanup()
    {
        // The captured messages are released before the program itself.
        m_messages.reset();
        m_app.reset();
        resetStoredSettings();
    }

    void tenAgainstTwelveBytesCountsTwoAndMarksTheLongersTail()
    {
        const QString a = file("ten.bin", QByteArray(10, 'a'));
        const QString b = file("twelve.bin", QByteArray(12, 'a'));
        // The first ten bytes are equal, so only the two extra bytes of the longer file count: 2.
        QVERIFY(compare(a, b));
        QCOMPARE(shownTexts(), QStringList{differences(2)});
        auto [one, other] = pair(a, b);
        // Side by side, the first file on the left.
        QCOMPARE(frame()->mdiArea()->viewMode(), QMdiArea::SubWindowView);
        QVERIFY(one->isVisible() && other->isVisible());
        // The left window must end where the right one begins, with at most a pixel of overlap.
        QVERIFY(one->geometry().right() < other->geometry().left() + 2);
        // The shorter file has no bytes past its end, so nothing in it is marked.
        QCOMPARE(markedOffsets(viewOf(one), 0, 10), QList<int64_t>{});
        QCOMPARE(markedOffsets(viewOf(other), 0, 12), (QList<int64_t>{10, 11}));
        QVERIFY(viewOf(one)->model().readOnly() && viewOf(other)->model().readOnly());
        QVERIFY(!globalCfg().compareStart);
    }

    void aDifferenceAtTheFirstByteOfTheSecondBlockIsCountedAndShown()
    {
        const QByteArray bytes = pattern(250000);
        const QString a = file("a.bin", bytes);
        const QString b = file("b.bin", changedAt(bytes, {102400}));
        QVERIFY(compare(a, b));
        QCOMPARE(shownTexts(), QStringList{differences(1)});
        auto [one, other] = pair(a, b);
        // F7 goes there in both windows; the marks are right where they land.
        QAction* next = menuEntry(frame(), kSearchMenu, cmd::NextDifference);
        QVERIFY(next->isEnabled());
        QCOMPARE(next->shortcut(), QKeySequence(Qt::Key_F7));
        next->trigger();
        // Both windows put the caret on the changed byte and show the same top line.
        QCOMPARE(viewOf(one)->model().caret(), int64_t(102400));
        QCOMPARE(viewOf(other)->model().caret(), int64_t(102400));
        QCOMPARE(viewOf(one)->topLine(), viewOf(other)->topLine());
        const int64_t top = viewOf(one)->topLine() * viewOf(one)->geometry().bpl;
        QVERIFY(top <= 102400);
        // The range runs from the first visible byte to 64 bytes past the change; exactly the one
        // changed byte must be marked.
        QCOMPARE(markedOffsets(viewOf(one), top, 102401 - top + 64), QList<int64_t>{102400});
        QCOMPARE(markedOffsets(viewOf(other), top, 102401 - top + 64), QList<int64_t>{102400});
        // Nothing further on: said so, nothing moves; back again to the same byte.
        next->trigger();
        QCOMPARE(shownTexts().last(), QString::fromStdString(loadString(msg::NoMoreDifferences)));
        QCOMPARE(viewOf(one)->model().caret(), int64_t(102400));
        // Moving the caret far past the change and asking for the previous difference must land on
        // the same byte again.
        viewOf(one)->model().setCaretAndSelection(240000, 240000, -1);
        menuEntry(frame(), kSearchMenu, cmd::PreviousDifference)->trigger();
        QCOMPARE(viewOf(one)->model().caret(), int64_t(102400));
    }

    void filesOfDifferentLengthsAndTheSameContentsFromTheStart()
    {
        const QByteArray bytes = pattern(300);
        const QString a = file("long.bin", changedAt(bytes, {5, 6}));
        const QString b = file("short.bin", bytes.left(200));
        QVERIFY(compare(a, b));
        // Two changed bytes plus the 100 bytes the longer file has past the shorter one: 102.
        QCOMPARE(shownTexts(), QStringList{differences(2 + 100)});
        auto [one, other] = pair(a, b);
        QList<int64_t> expected{5, 6};
        for (int64_t at = 200; at < 300; ++at)
            expected << at;
        QCOMPARE(markedOffsets(viewOf(one), 0, 300), expected);
        // The shorter window marks only the two changed bytes; the longer one also marks its whole
        // tail.
        QCOMPARE(markedOffsets(viewOf(other), 0, 200), (QList<int64_t>{5, 6}));
        // The same contents: the count is 0, and nothing is marked.
        m_messages->shown.clear();
        const QString c = file("copy.bin", bytes.left(200));
        // Identical 200-byte files: the message still appears, with a count of 0.
        QVERIFY(compare(b, c));
        QCOMPARE(shownTexts(), QStringList{differences(0)});
        auto [two, three] = pair(b, c);
        QCOMPARE(markedOffsets(viewOf(two), 0, 200), QList<int64_t>{});
    }

    void theDialogRefusesWhatCannotBeComparedAndStaysOpen()
    {
        const QString a = file("a.bin", QByteArray("abc"));
        const QString empty = file("empty.bin", QByteArray());
        const QString missing = m_dir.filePath(QStringLiteral("missing.bin"));
        // Each case pairs the two typed texts with the refusal message expected, plus the path to
        // format into it when there is one.
        struct Case {
            QString first, second;
            int id;
            QString argument;
        } cases[] = {
            {QStringLiteral("  "), a, msg::ChooseTwoFilesToCompare, {}},
            {a, missing, msg::CannotOpenCompareFile, missing},
            {empty, a, msg::CompareFileEmpty, empty},
            {a, QStringLiteral(" ") + a + QStringLiteral(" "), msg::CompareSameFiles, {}},
        };
        for (const Case& c : cases) {
            m_messages->shown.clear();
            // A refused pair leaves the dialog open, which compare reports as false.
            QVERIFY(!compare(c.first, c.second));
            const std::string text = c.argument.isEmpty()
                                         ? loadString(c.id)
                                         : formatStringId(c.id, c.argument.toStdString().c_str());
            QCOMPARE(shownTexts(), QStringList{QString::fromStdString(text)});
        }
        // None of the refused pairs opened a document.
        QVERIFY(m_app->documents().isEmpty());
    }

    void theHistoryHoldsTheComparedPathsFirstAndFillsBothBoxes()
    {
        const QString a = file("a.bin", QByteArray("abc"));
        const QString b = file("b.bin", QByteArray("abd"));
        const QString c = file("c.bin", QByteArray("abe"));
        QVERIFY(compare(a, b));
        QVERIFY(compare(c, a));
        CProfileFile& store = globalCfg().profile();
        // The newest comparison comes first and a path appears only once: after a with b and then
        // c with a, the order is c, a, b, and there is no fourth entry.
        QCOMPARE(QString::fromStdString(store.GetString(profile::SEC_DLGCOMPARE_CFG, "File_0")), c);
        QCOMPARE(QString::fromStdString(store.GetString(profile::SEC_DLGCOMPARE_CFG, "File_1")), a);
        QCOMPARE(QString::fromStdString(store.GetString(profile::SEC_DLGCOMPARE_CFG, "File_2")), b);
        QCOMPARE(QString::fromStdString(store.GetString(profile::SEC_DLGCOMPARE_CFG, "File_3")), QString());
        // Opening again: both boxes list the history and start empty; a
        // browse button puts the chosen path into its box.
        ScriptedFiles files;
        files.answer(b);
        QVERIFY(compare(a, b, [&](QDialog* dialog) {
            for (int id : {1106, 1108}) {
                auto* box = control<QComboBox>(dialog, id);
                // Each box lists all three remembered paths, newest first, and starts with no
                // text.
                QCOMPARE(box->count(), 3);
                QCOMPARE(box->itemText(0), c);
                QCOMPARE(box->currentText(), QString());
            }
            // The scripted file dialog answers b, so the second box then holds b.
            control<QPushButton>(dialog, 1023)->click();
            QCOMPARE(control<QComboBox>(dialog, 1108)->currentText(), b);
        }));
    }

    void theWindowsRefuseEditsAndScrollTogetherUntilOneCloses()
    {
        const QByteArray bytes = pattern(64 * 1024);
        const QString a = file("a.bin", bytes);
        const QString b = file("b.bin", changedAt(bytes, {3}));
        QVERIFY(compare(a, b));
        auto [one, other] = pair(a, b);
        HexEditCtrl* left = viewOf(one);
        HexEditCtrl* right = viewOf(other);
        // Typing and Delete show 61457 and change nothing.
        m_messages->shown.clear();
        left->setFocus();
        // Both the typed keys and Delete are refused, each showing the same read-only message, and
        // the bytes stay as they were.
        QTest::keyClicks(left, QStringLiteral("ff"));
        QTest::keyClick(left, Qt::Key_Delete);
        const QString refused = QString::fromStdString(loadString(msg::CompareModeReadOnly));
        QVERIFY(!shownTexts().isEmpty());
        for (const QString& text : shownTexts())
            QCOMPARE(text, refused);
        QCOMPARE(documentBytes(left->model()), bytes);
        // Scrolling either one scrolls the other.
        left->scrollToLine(100);
        QCOMPARE(right->topLine(), int64_t(100));
        right->scrollByLines(-30);
        QCOMPARE(left->topLine(), int64_t(70));
        // Closed: the other is unlinked, marks nothing and stays read-only; the tabs return.
        QVERIFY(one->close());
        // Closing one window unlinks the other; this is waited for, not checked at once.
        QTRY_VERIFY(right->comparePartner() == nullptr);
        right->scrollToLine(0);
        QCOMPARE(markedOffsets(right, 0, 8), QList<int64_t>{});
        QVERIFY(right->model().readOnly());
        // Once the comparison is over, the MDI area returns to tabbed windows and the
        // next-difference entry is disabled.
        QTRY_COMPARE(frame()->mdiArea()->viewMode(), QMdiArea::TabbedView);
        QVERIFY(!menuEntry(frame(), kSearchMenu, cmd::NextDifference)->isEnabled());
    }

    void theHandOverComparesThroughTheSamePath()
    {
        const QString a = file("a.bin", QByteArray("abcd"));
        const QString b = file("b.bin", QByteArray("abXY"));
        // Called directly with no dialog, it must give the same count message and marks as the
        // menu path: the two last bytes differ.
        frame()->compareFiles(a, b);
        QCOMPARE(shownTexts(), QStringList{differences(2)});
        auto [one, other] = pair(a, b);
        QCOMPARE(markedOffsets(viewOf(other), 0, 4), (QList<int64_t>{2, 3}));
    }
};

DRAVIK_GUI_TEST_MAIN(CompareTest)
#include "tst_compare.moc"
