// Dragging bytes between hex windows, offscreen. QDrag::exec would block (or
// return at once offscreen), so the drag runs through a scripted runner that
// sends the enter, move, leave and drop events a real drag would send to the
// target window, with the keyboard modifiers of the script.

// own
#include "core/hexeditmodel.h"
#include "core/insertmode.h"
#include "settings/globalsettings.h"
#include "hexview/hexeditctrl.h"
#include "hexview/hexeditframe.h"
#include "tests/gui/guitestsupport.h"
#include "tests/gui/shownhexview.h"

// Qt
#include <QDrag>
#include <QMimeData>
#include <QPointer>
#include <QSignalSpy>

// standard
#include <functional>
#include <memory>

namespace {

const QColor kMarker(255, 0, 128);

// One document window: a model on a file of the given bytes in a frame.
struct Window : ShownHexView {
    explicit Window(const QByteArray& bytes, QSize size = QSize(900, 300)) : ShownHexView(bytes, size) {}

    // The middle of byte offset's cell in the hexadecimal column.
    QPoint hexCell(int64_t offset)
    {
        const ViewGeometry& g = view().geometry();
        const int64_t line = offset / g.bpl - view().topLine();
        return QPoint(g.hexByteX(int(offset % g.bpl)) + g.cw, g.lineToY(line) + g.ch / 2);
    }
    QPoint textCell(int64_t offset)
    {
        const ViewGeometry& g = view().geometry();
        const int64_t line = offset / g.bpl - view().topLine();
        return QPoint(g.textByteX(int(offset % g.bpl)) + g.cw / 2, g.lineToY(line) + g.ch / 2);
    }
    QByteArray bytes()
    {
        QByteArray out(int(model.size()), '\0');
        model.readRange(reinterpret_cast<uint8_t*>(out.data()), model.size(), 0);
        return out;
    }
    QPair<int64_t, int64_t> selection()
    {
        if (!model.hasSelection())
            return {-1, -1};
        return {model.selectionStart(), model.selectionStart() + model.selectionLength() - 1};
    }
};

QByteArray counting(int size, int first = 0)
{
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[i] = char(first + i);
    return bytes;
}

// What the scripted drag does once it runs.
struct DragScript {
    HexEditCtrl* target = nullptr;  // none: the drag ends without entering a window
    QPoint point;                   // where the drag enters, moves and drops
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    bool drop = true;               // false: the drag leaves again
    // Runs after the move over the target, before the drop or the leaving.
    std::function<void(const QMimeData&)> during;
    // Sent instead of the drag's own data.
    const QMimeData* otherData = nullptr;

    // Seen while the drag ran.
    HexEditCtrl* source = nullptr;
    bool entered = false;
    Qt::DropAction proposed = Qt::IgnoreAction;
    int64_t marker = -2;
};

DragScript* g_script = nullptr;

void sendMove(HexEditCtrl& target, const QMimeData& data, QPoint point, Qt::KeyboardModifiers modifiers,
              Qt::DropAction* action = nullptr)
{
    QDragMoveEvent move(point, Qt::CopyAction | Qt::MoveAction | Qt::LinkAction, &data, Qt::LeftButton, modifiers);
    QApplication::sendEvent(&target, &move);
    if (action != nullptr)
        *action = move.isAccepted() ? move.dropAction() : Qt::IgnoreAction;
}

Qt::DropAction scriptedDrag(QDrag& drag)
{
    DragScript& s = *g_script;
    s.source = HexEditCtrl::dragSource();
    if (s.target == nullptr)
        return Qt::IgnoreAction;
    // A copy: the drag's own data goes when a script closes the source window.
    QMimeData data;
    const QMimeData* sent = s.otherData != nullptr ? s.otherData : drag.mimeData();
    for (const QString& format : sent->formats())
        data.setData(format, sent->data(format));
    const Qt::DropActions actions = drag.supportedActions();
    QDragEnterEvent enter(s.point, actions, &data, Qt::LeftButton, s.modifiers);
    QApplication::sendEvent(s.target, &enter);
    s.entered = enter.isAccepted();
    if (!s.entered)
        return Qt::IgnoreAction;
    sendMove(*s.target, data, s.point, s.modifiers, &s.proposed);
    s.marker = s.target->dropMarker();
    if (s.during)
        s.during(data);
    if (!s.drop) {
        QDragLeaveEvent leave;
        QApplication::sendEvent(s.target, &leave);
        return Qt::IgnoreAction;
    }
    QDropEvent drop(QPointF(s.point), actions, &data, Qt::LeftButton, s.modifiers);
    QApplication::sendEvent(s.target, &drop);
    return drop.isAccepted() ? drop.dropAction() : Qt::IgnoreAction;
}

// Presses on from's cell and moves far enough for a drag to start.
// A real drag consumes the button-up; release sends one afterwards anyway,
// to keep the test library's idea of the buttons in step.
void dragFrom(HexEditCtrl& view, QPoint from, DragScript& script, bool release = true)
{
    g_script = &script;
    QTest::mousePress(&view, Qt::LeftButton, Qt::NoModifier, from);
    const QPoint away = from + QPoint(QApplication::startDragDistance() + 5, 0);
    QMouseEvent move(QEvent::MouseMove, away, view.mapToGlobal(away), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QPointer<HexEditCtrl> alive(&view);
    QApplication::sendEvent(&view, &move);
    g_script = nullptr;
    if (release && alive)
        QTest::mouseRelease(&view, Qt::LeftButton, Qt::NoModifier, away);
}

bool markerAt(const QImage& image, QPoint cellCentre, int byteX)
{
    // The bar runs down the left edge of the byte's cell.
    for (int x = byteX - 2; x <= byteX + 1; ++x)
        if (image.pixelColor(x, cellCentre.y()) == kMarker)
            return true;
    return false;
}

}  // namespace

class DragDropTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { HexEditCtrl::setDragRunner(scriptedDrag); }
    void cleanupTestCase() { HexEditCtrl::setDragRunner(nullptr); }
    void init()
    {
        resetStoredSettings();
        globalSettings() = GlobalSettings();
        setInsertMode(false);
    }

    void betweenWindows_data()
    {
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QByteArray>("sourceAfter");
        QTest::addColumn<int>("proposed");
        QTest::newRow("move") << int(Qt::NoModifier) << QByteArray::fromHex("0001060708090a0b") << int(Qt::MoveAction);
        QTest::newRow("control copies")
            << int(Qt::ControlModifier) << counting(12) << int(Qt::CopyAction);
    }

    void betweenWindows()
    {
        QFETCH(int, modifiers);
        QFETCH(QByteArray, sourceAfter);
        QFETCH(int, proposed);
        Window source(counting(12));
        Window target(counting(4, 0xA0));
        source.model.selectRange(2, 5);
        QSignalSpy sourceStatus(&source.view(), &HexEditCtrl::statusUpdate);
        QSignalSpy targetStatus(&target.view(), &HexEditCtrl::statusUpdate);

        DragScript script;
        script.target = &target.view();
        script.point = target.textCell(1);
        script.modifiers = Qt::KeyboardModifiers(modifiers);
        dragFrom(source.view(), source.hexCell(3), script);

        QCOMPARE(script.source, &source.view());
        QVERIFY(script.entered);
        QCOMPARE(int(script.proposed), proposed);
        QCOMPARE(script.marker, int64_t(1));
        QCOMPARE(target.bytes(), QByteArray::fromHex("a002030405a1a2a3"));
        QCOMPARE(target.selection(), (QPair<int64_t, int64_t>(1, 4)));
        QCOMPARE(target.model.caret(), int64_t(5));
        QCOMPARE(source.bytes(), sourceAfter);
        QVERIFY(!sourceStatus.isEmpty());
        QVERIFY(!targetStatus.isEmpty());
        QCOMPARE(targetStatus.last().at(0).value<int64_t>(), int64_t(5));
        QCOMPARE(targetStatus.last().at(1).value<int64_t>(), int64_t(8));
        // The drag is over: no source, no marker, and the press made no click.
        QCOMPARE(HexEditCtrl::dragSource(), nullptr);
        QCOMPARE(target.view().dropMarker(), int64_t(-1));
        if (script.modifiers & Qt::ControlModifier)
            QCOMPARE(source.selection(), (QPair<int64_t, int64_t>(2, 5)));
        // Each window undoes its own part.
        QVERIFY(target.model.undoLast());
        QCOMPARE(target.bytes(), counting(4, 0xA0));
        QCOMPARE(source.bytes(), sourceAfter);
    }

    void withinOneWindow_data()
    {
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QByteArray>("after");
        QTest::addColumn<int>("selStart");
        QTest::newRow("move forward") << int(Qt::NoModifier) << QByteArray::fromHex("00010607080902030405") << 6;
        QTest::newRow("control copies") << int(Qt::ControlModifier)
                                        << QByteArray::fromHex("0001020304050607020304050809") << 8;
    }

    void withinOneWindow()
    {
        QFETCH(int, modifiers);
        QFETCH(QByteArray, after);
        QFETCH(int, selStart);
        Window window(counting(10));
        window.model.selectRange(2, 5);
        DragScript script;
        script.target = &window.view();
        script.point = window.hexCell(10);  // below the last byte: the end
        if (modifiers == Qt::ControlModifier)
            script.point = window.hexCell(8);
        script.modifiers = Qt::KeyboardModifiers(modifiers);
        dragFrom(window.view(), window.textCell(4), script);
        QCOMPARE(window.bytes(), after);
        QCOMPARE(window.selection(), (QPair<int64_t, int64_t>(selStart, selStart + 3)));
    }

    // The bytes land where they started, and the press goes on as a click
    // at the point where the button went down.
    void dropOnTheSelectionIsAClick()
    {
        Window window(counting(32));
        window.model.selectRange(2, 9);
        DragScript script;
        script.target = &window.view();
        script.point = window.hexCell(7);
        dragFrom(window.view(), window.hexCell(4), script);
        QCOMPARE(script.marker, int64_t(7));
        QCOMPARE(window.bytes(), counting(32));
        QVERIFY(!window.model.hasSelection());
        QCOMPARE(window.model.caret(), int64_t(4));
        QVERIFY(window.model.undoList().empty());
    }

    void dragWithoutDropIsAClick()
    {
        Window window(counting(32));
        window.model.selectRange(2, 9);
        DragScript script;  // ends outside every hex window
        dragFrom(window.view(), window.textCell(3), script, false);
        QCOMPARE(script.source, &window.view());
        QVERIFY(!window.model.hasSelection());
        QCOMPARE(window.model.caret(), int64_t(3));
        QVERIFY(!window.model.caretInHex());
        // The button is up: moving the mouse selects nothing.
        QTest::mouseMove(&window.view(), window.hexCell(20));
        QVERIFY(!window.model.hasSelection());
        QCOMPARE(HexEditCtrl::dragSource(), nullptr);
        QTest::mouseRelease(&window.view(), Qt::LeftButton);
    }

    // The program's own drag through QDrag::exec, which the offscreen
    // platform ends at once without a drop.
    void realDragEndingWithoutDropIsAClick()
    {
        if (QGuiApplication::platformName() != QStringLiteral("offscreen"))
            QSKIP("a real drag would wait for the user");
        HexEditCtrl::setDragRunner(nullptr);
        Window window(counting(32));
        window.model.selectRange(2, 9);
        DragScript script;
        dragFrom(window.view(), window.hexCell(4), script);
        HexEditCtrl::setDragRunner(scriptedDrag);
        QCOMPARE(script.source, nullptr);  // the script did not run
        QVERIFY(!window.model.hasSelection());
        QCOMPARE(window.model.caret(), int64_t(4));
        QCOMPARE(HexEditCtrl::dragSource(), nullptr);
    }

    void pressAndReleaseOnTheSelectionIsAClick()
    {
        Window window(counting(32));
        window.model.selectRange(2, 9);
        DragScript script;
        g_script = &script;
        QTest::mouseClick(&window.view(), Qt::LeftButton, Qt::NoModifier, window.hexCell(6));
        g_script = nullptr;
        QCOMPARE(script.source, nullptr);  // no drag ran
        QVERIFY(!window.model.hasSelection());
        QCOMPARE(window.model.caret(), int64_t(6));
    }

    // Only the selected cells start a drag: the group gap inside the
    // selection does, the one after its last byte does not.
    void dragStartsOnSelectedCellsOnly()
    {
        globalSettings().setBytesPerGroup(4);
        Window window(counting(32));
        window.model.selectRange(2, 5);
        const ViewGeometry& g = window.view().geometry();
        const int y = window.hexCell(0).y();
        DragScript script;
        dragFrom(window.view(), QPoint(g.hexByteX(4) - g.cw / 2, y), script);  // the gap between 3 and 4
        QCOMPARE(script.source, &window.view());

        window.model.selectRange(2, 3);
        script = DragScript();
        dragFrom(window.view(), QPoint(g.hexByteX(4) - g.cw / 2, y), script);  // the gap after 3
        QCOMPARE(script.source, nullptr);
    }

    void markerShownAndErased()
    {
        Window window(counting(64));
        window.model.selectRange(2, 5);
        QImage during;
        DragScript script;
        script.target = &window.view();
        script.point = window.hexCell(21);
        script.drop = false;
        script.during = [&](const QMimeData&) { during = window.view().grab().toImage(); };
        dragFrom(window.view(), window.hexCell(3), script);

        const ViewGeometry& g = window.view().geometry();
        QCOMPARE(script.marker, int64_t(21));
        QVERIFY(markerAt(during, window.hexCell(21), g.hexByteX(5)));
        QVERIFY(markerAt(during, window.textCell(21), g.textByteX(5)));
        QVERIFY(!markerAt(during, window.hexCell(37), g.hexByteX(5)));  // a line further down
        const QString shots = qEnvironmentVariable("DRAVIK_SHOTS");
        if (!shots.isEmpty())
            during.save(shots + QStringLiteral("/dragmarker.png"));
        // Leaving erased it, and nothing was dropped.
        QCOMPARE(window.view().dropMarker(), int64_t(-1));
        QVERIFY(!markerAt(window.view().grab().toImage(), window.hexCell(21), g.hexByteX(5)));
        QCOMPARE(window.bytes(), counting(64));
    }

    // Within 6 pixels of an edge the window scrolls one line or character
    // that way and shows no marker.
    void edgeScrolling()
    {
        Window source(counting(16));
        Window target(counting(4096), QSize(400, 200));
        source.model.selectRange(0, 3);
        HexEditCtrl& view = target.view();
        view.scrollToLine(10);
        view.setHorizontalChar(5);
        struct Step {
            QPoint point;
            int64_t line;
            int hchar;
        };
        QList<Step> seen;
        DragScript script;
        script.target = &view;
        script.point = QPoint(view.width() / 2, view.height() / 2);
        script.drop = false;
        script.during = [&](const QMimeData& data) {
            const int w = view.width();
            const int h = view.height();
            for (const QPoint point : {QPoint(w / 2, 5), QPoint(w / 2, 0), QPoint(w / 2, h - 6), QPoint(5, h / 2),
                                       QPoint(w - 6, h / 2), QPoint(w / 2, 6)}) {
                sendMove(view, data, point, Qt::NoModifier);
                seen.append({point, view.topLine(), view.horizontalChar()});
                if (point.y() != 6)
                    QCOMPARE(view.dropMarker(), int64_t(-1));
            }
        };
        dragFrom(source.view(), source.hexCell(1), script);
        QCOMPARE(seen.size(), 6);
        QCOMPARE(seen[0].line, int64_t(9));   // top band
        QCOMPARE(seen[1].line, int64_t(8));
        QCOMPARE(seen[2].line, int64_t(9));   // bottom band
        QCOMPARE(seen[3].hchar, 4);           // left band
        QCOMPARE(seen[4].hchar, 5);           // right band
        QCOMPARE(seen[5].line, int64_t(9));   // 6 pixels in: no scrolling
        QVERIFY(view.dropMarker() == -1);     // left again at the end
        QCOMPARE(target.bytes(), counting(4096));
    }

    // Only bytes dragged from a window of this process are taken; anything
    // else goes on to the parents (the main window opens dropped files).
    void otherDataIsRefused_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<bool>("dragRunning");
        QTest::newRow("file names") << QStringLiteral("text/uri-list") << QByteArray("file:///tmp/a.bin\r\n") << true;
        QTest::newRow("bytes of another process")
            << QString::fromLatin1(HexEditCtrl::kDragMimeType) << QByteArray("1") << true;
        QTest::newRow("no drag of bytes running")
            << QString::fromLatin1(HexEditCtrl::kDragMimeType)
            << QByteArray::number(QCoreApplication::applicationPid()) << false;
    }

    void otherDataIsRefused()
    {
        QFETCH(QString, format);
        QFETCH(QByteArray, data);
        QFETCH(bool, dragRunning);
        Window source(counting(16));
        Window target(counting(8));
        QMimeData mime;
        mime.setData(format, data);
        if (!dragRunning) {
            QDragEnterEvent enter(target.hexCell(2), Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton,
                                  Qt::NoModifier);
            QApplication::sendEvent(&target.view(), &enter);
            QVERIFY(!enter.isAccepted());
            QCOMPARE(target.view().dropMarker(), int64_t(-1));
            return;
        }
        source.model.selectRange(0, 3);
        DragScript script;
        script.target = &target.view();
        script.point = target.hexCell(2);
        script.otherData = &mime;
        dragFrom(source.view(), source.hexCell(1), script);
        QVERIFY(!script.entered);
        QCOMPARE(target.bytes(), counting(8));
        QCOMPARE(source.bytes(), counting(16));
    }

    void readOnlyWindowRefusesTheDrop()
    {
        Window source(counting(16));
        Window target(counting(8));
        target.model.setReadOnly(true);
        source.model.selectRange(0, 3);
        DragScript script;
        script.target = &target.view();
        script.point = target.hexCell(2);
        dragFrom(source.view(), source.hexCell(1), script);
        QVERIFY(!script.entered);
        QCOMPARE(target.bytes(), counting(8));
        QCOMPARE(source.bytes(), counting(16));
        // Not dropped: the source's press was a click.
        QVERIFY(!source.model.hasSelection());
    }

    void sourceClosedDuringTheDrag()
    {
        auto source = std::make_unique<Window>(counting(16));
        Window target(counting(8));
        source->model.selectRange(0, 3);
        DragScript script;
        script.target = &target.view();
        script.point = target.hexCell(2);
        script.during = [&](const QMimeData&) {
            source.reset();
            QCOMPARE(HexEditCtrl::dragSource(), nullptr);
        };
        dragFrom(source->view(), source->hexCell(1), script);
        QCOMPARE(target.bytes(), counting(8));
        QCOMPARE(target.view().dropMarker(), int64_t(-1));
    }

    // A disk sector's window never changes its length, whatever is dropped.
    void diskTargetOverwritesUpToTheSectorEnd()
    {
        QTemporaryDir dir;
        const QString image = dir.filePath(QStringLiteral("disk.img"));
        writeFile(image, QByteArray(1024, '\x11'));
        DiskTarget disk;
        disk.name = image.toStdString();
        DiskGeometry geometry{1024, 2, 512};
        HexEditModel model;
        QVERIFY(model.openSource(disk.name, &disk, &geometry));
        HexEditFrame frame(model);
        frame.resize(900, 300);
        frame.show();
        Window source(counting(16));
        source.model.selectRange(0, 9);
        HexEditCtrl& view = *frame.view();
        view.scrollToLine(31);
        const ViewGeometry& g = view.geometry();
        DragScript script;
        script.target = &view;
        script.point = QPoint(g.hexByteX(12) + g.cw, g.lineToY(0) + g.ch / 2);  // 4 bytes before the end
        dragFrom(source.view(), source.hexCell(1), script);
        QCOMPARE(model.size(), int64_t(512));
        QByteArray sector(512, '\0');
        model.readRange(reinterpret_cast<uint8_t*>(sector.data()), 512, 0);
        QCOMPARE(sector.right(5), QByteArray::fromHex("1100010203"));
        // Not all of them arrived: the source keeps its bytes.
        QCOMPARE(source.bytes(), counting(16));
    }
};

DRAVIK_GUI_TEST_MAIN(DragDropTest)
#include "tst_dragdrop.moc"
