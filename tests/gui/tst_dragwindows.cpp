// Dragging bytes from one document's window to another's with the real
// mouse: the program shows its windows on an X display (the test runs under
// xvfb-run with the xcb platform) and xdotool presses, moves and releases
// the X server's pointer, so the drag runs through the platform's own drag
// loop, as a user's does. The selection of the first document goes to the
// second either onto its tab (which brings it to the front, and the drop
// lands in its view) or into its window beside the first. The bytes are
// checked against the byte arrays the edit must give.

// own
#include "app/childframe.h"
#include "app/dravikapp.h"
#include "app/dravikview.h"
#include "app/editorpane.h"
#include "app/frame/mainframe.h"
#include "core/hexeditmodel.h"
#include "core/viewgeometry.h"
#include "hexview/hexeditctrl.h"
#include "platform/filesystem.h"
#include "platform/process.h"
#include "tests/gui/guitestsupport.h"

// Qt
#include <QGuiApplication>
#include <QMdiArea>
#include <QProcess>
#include <QTabBar>

// standard
#include <memory>

namespace {

QByteArray counting(int size, int first)
{
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[i] = char(first + i);
    return bytes;
}

// The middle of byte offset's hexadecimal cell, on the screen.
QPoint hexCell(HexEditCtrl* view, int64_t offset)
{
    const ViewGeometry& g = view->geometry();
    const int64_t line = offset / g.bpl - view->topLine();
    return view->mapToGlobal(QPoint(g.hexByteX(int(offset % g.bpl)) + g.cw, g.lineToY(line) + g.ch / 2));
}

QStringList moveTo(const QPoint& point)
{
    return {QStringLiteral("mousemove"), QString::number(point.x()), QString::number(point.y()),
            QStringLiteral("sleep"), QStringLiteral("0.3")};
}

}  // namespace

class DragWindowsTest : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_dir;
    std::unique_ptr<CDravikApp> m_app;
    QString m_xdotool;

    CMainFrame* frame() const { return m_app->mainFrame(); }
    static HexEditModel& model(CChildFrame* child) { return child->view()->editorPane()->model(); }
    static HexEditCtrl* view(CChildFrame* child) { return child->view()->editorPane()->hexView(); }

    CChildFrame* open(const char* name, const QByteArray& bytes)
    {
        return openOrFail(*m_app, writeFile(m_dir.filePath(QString::fromLatin1(name)), bytes));
    }

private slots:
    void initTestCase()
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("needs an X display (run under xvfb-run with QT_QPA_PLATFORM=xcb)");
        m_xdotool = QString::fromStdString(platform::findProgram("xdotool", platform::environment("PATH")));
        if (m_xdotool.isEmpty())
            QSKIP("xdotool is not installed");
    }
    void init() { m_app = startTestProgram("/dravik-test-dragwindows-none"); }
    void cleanup() { m_app.reset(); }

    void bytesDraggedToAnotherDocument_data()
    {
        QTest::addColumn<bool>("sideBySide");
        QTest::newRow("onto its tab") << false;
        QTest::newRow("side by side") << true;
    }
    void bytesDraggedToAnotherDocument()
    {
        QFETCH(bool, sideBySide);
        frame()->setGeometry(0, 0, 1200, 800);
        frame()->show();
        QVERIFY(QTest::qWaitForWindowExposed(frame()));
        CChildFrame* source = open("source.bin", counting(64, 0x40));
        CChildFrame* target = open("target.bin", QByteArray(64, '\0'));
        if (sideBySide)
            frame()->showSideBySide(source, target);
        else
            frame()->mdiArea()->setActiveSubWindow(source);
        QCoreApplication::processEvents();
        QVERIFY(QTest::qWaitForWindowExposed(view(source)));
        model(source).selectRange(0, 3);
        QCoreApplication::processEvents();

        // Where the pointer goes: a selected cell, the target's tab, the
        // target's byte 20 (in the tabbed view at the same place as the
        // source's, as every window fills the area).
        const QPoint start = hexCell(view(source), 1);
        const QPoint drop = sideBySide ? hexCell(view(target), 20) : hexCell(view(source), 20);
        QStringList script = moveTo(start);
        script << QStringLiteral("mousedown") << QStringLiteral("1") << QStringLiteral("sleep") << QStringLiteral("0.3");
        script << moveTo(start + QPoint(12, 2)) << moveTo(start + QPoint(24, 4));
        if (!sideBySide) {
            const QPoint tab = frame()->tabBar()->mapToGlobal(frame()->tabBar()->tabRect(1).center());
            script << moveTo(tab) << moveTo(tab + QPoint(2, 0));
        }
        script << moveTo(drop - QPoint(0, 20)) << moveTo(drop) << moveTo(drop + QPoint(1, 0));
        script << QStringLiteral("mouseup") << QStringLiteral("1");
        QVERIFY(QProcess::startDetached(m_xdotool, script));

        QByteArray expected(64, '\0');
        expected.insert(20, counting(4, 0x40));
        QTRY_COMPARE_WITH_TIMEOUT(documentBytes(model(target)), expected, 30000);
        // A move: the bytes left the source.
        QCOMPARE(documentBytes(model(source)), counting(64, 0x40).mid(4));
        if (!sideBySide)
            QCOMPARE(frame()->activeDocumentWindow(), static_cast<QMdiSubWindow*>(target));
    }
};

DRAVIK_GUI_TEST_MAIN(DragWindowsTest)

#include "tst_dragwindows.moc"
