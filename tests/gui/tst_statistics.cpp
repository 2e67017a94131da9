// The statistics pane as a user meets it: 查看 > 字节统计 opens it; it shows
// the byte histogram and entropy of the whole document, or of the selection;
// the value under the mouse is named with its count and share; a double
// click on a bar selects the next occurrence of its value from the caret and
// F3 goes on; 复制表格 puts the table on the clipboard; the logarithmic scale
// shows a value that occurs once; a long document is counted while the
// window stays free.

// own
#include "app/childframe.h"
#include "app/dravikapp.h"
#include "app/dravikview.h"
#include "app/editorpane.h"
#include "app/frame/mainframe.h"
#include "core/hexeditmodel.h"
#include "hexview/hexeditctrl.h"
#include "resources/commandids.h"
#include "stats/ui/entropyplot.h"
#include "stats/ui/histogramview.h"
#include "stats/ui/statisticspane.h"
#include "tests/gui/guitestsupport.h"

// Qt
#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QDockWidget>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRandomGenerator>

// standard
#include <cmath>
#include <memory>

namespace {

// The table as a user expects it, written from the bytes: value, count,
// share in percent.
QString expectedTable(const QByteArray& bytes)
{
    std::vector<qint64> counts(256, 0);
    for (char c : bytes)
        ++counts[static_cast<uint8_t>(c)];
    QString text;
    for (int v = 0; v < 256; ++v) {
        text += QString::asprintf("%02X\t%lld\t%.4f%%\n", v, counts[static_cast<size_t>(v)],
                                  100.0 * static_cast<double>(counts[static_cast<size_t>(v)]) / bytes.size());
    }
    return text;
}

double entropyOf(const QByteArray& bytes)
{
    std::vector<double> counts(256, 0.0);
    for (char c : bytes)
        counts[static_cast<uint8_t>(c)] += 1;
    double h = 0;
    for (double c : counts) {
        if (c > 0)
            h -= c / bytes.size() * std::log2(c / bytes.size());
    }
    return h;
}

// 'x' filler with a 'Q' at each of the given places, zeros at the end.
QByteArray fillerWithMarks(const std::vector<int>& marks)
{
    QByteArray bytes(4000, 'x');
    bytes.append(QByteArray(3000, '\0'));
    for (int at : marks)
        bytes[at] = 'Q';
    return bytes;
}

}  // namespace

class StatisticsTest : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_dir;
    std::unique_ptr<CDravikApp> m_app;
    std::unique_ptr<ScriptedMessages> m_messages;

    CMainFrame* frame() const { return m_app->mainFrame(); }
    CChildFrame* open(const QString& name, const QByteArray& bytes)
    {
        return openOrFail(*m_app, writeFile(m_dir.filePath(name), bytes));
    }
    static HexEditCtrl* hexView(CChildFrame* child) { return child->view()->editorPane()->hexView(); }
    StatisticsPanel* panel() const { return frame()->paneContent<StatisticsPane>()->panel(); }
    // Opens the pane through the View menu, as a user does.
    void openPane()
    {
        QAction* entry = menuEntry(frame(), QStringLiteral("menu129View"), cmd::PaneStatistics);
        QVERIFY(!entry->isChecked());
        entry->trigger();
        QVERIFY(frame()->pane(pane::Statistics)->isVisible());
        QVERIFY(menuEntry(frame(), QStringLiteral("menu129View"), cmd::PaneStatistics)->isChecked());
    }
    // Waits (bounded, not measured) until the pane shows from..to-1.
    bool shows(int64_t from, int64_t to) const
    {
        return QTest::qWaitFor(
            [this, from, to] {
                const RangeStatistics& s = panel()->statistics();
                return !panel()->isCounting() && s.from == from && s.to == to
                    && s.histogram.total() == static_cast<uint64_t>(to - from);
            },
            60000);
    }
    QString labelText(const char* name) const
    {
        return panel()->findChild<QLabel*>(QString::fromLatin1(name))->text();
    }

private slots:
    void init()
    {
        m_app = startTestProgram("/dravik-test-statistics-none");
        m_messages = std::make_unique<ScriptedMessages>();
        QApplication::clipboard()->clear();
    }
    void cleanup()
    {
        m_messages.reset();
        m_app.reset();
    }

    void theViewMenuOpensThePaneOnTheWholeDocument()
    {
        QByteArray bytes = fillerWithMarks({10, 20});
        for (int v = 0; v < 256; ++v)
            bytes.append(QByteArray(3, static_cast<char>(v)));
        open("doc.bin", bytes);
        QAction* entry = menuEntry(frame(), QStringLiteral("menu129View"), cmd::PaneStatistics);
        QCOMPARE(entry->text(), QStringLiteral("字节统计(&A)"));
        QCOMPARE(frame()->pane(pane::Statistics)->windowTitle(), QStringLiteral("字节统计"));
        openPane();
        QVERIFY(shows(0, bytes.size()));
        const RangeStatistics& s = panel()->statistics();
        for (int v = 0; v < 256; ++v)
            QCOMPARE(s.histogram.count(v), static_cast<uint64_t>(bytes.count(static_cast<char>(v))));
        QVERIFY(labelText("statisticsRange").contains(QStringLiteral("整个文档")));
        QVERIFY2(labelText("statisticsEntropy").contains(QString::number(entropyOf(bytes), 'f', 4)),
                 qPrintable(labelText("statisticsEntropy")));
        // The menu closes it again.
        menuEntry(frame(), QStringLiteral("menu129View"), cmd::PaneStatistics)->trigger();
        QVERIFY(!frame()->pane(pane::Statistics)->isVisible());
    }

    // Shift+Down selects lines: the pane counts the selection alone; the
    // caret moved off it, the whole document again.
    void aSelectionIsCountedAlone()
    {
        QByteArray bytes(8192, 'a');
        for (int i = 0; i < 64; ++i)
            bytes[i] = static_cast<char>(i % 8);
        CChildFrame* child = open("doc.bin", bytes);
        openPane();
        QVERIFY(shows(0, bytes.size()));
        HexEditCtrl* view = hexView(child);
        view->setFocus();
        QTest::keyClick(view, Qt::Key_Home, Qt::ControlModifier);
        for (int i = 0; i < 2; ++i)
            QTest::keyClick(view, Qt::Key_Down, Qt::ShiftModifier);
        HexEditModel& model = view->model();
        QVERIFY(model.selectionLength() >= 2);
        const int64_t from = model.selectionStart();
        const int64_t to = from + model.selectionLength();
        QVERIFY(shows(from, to));
        const QByteArray selected = bytes.mid(static_cast<int>(from), static_cast<int>(to - from));
        for (int v = 0; v < 256; ++v)
            QCOMPARE(panel()->statistics().histogram.count(v), static_cast<uint64_t>(selected.count(static_cast<char>(v))));
        QVERIFY(labelText("statisticsRange").contains(QStringLiteral("选定内容")));
        QTest::keyClick(view, Qt::Key_End, Qt::ControlModifier);
        QVERIFY(shows(0, bytes.size()));
    }

    // A double click on the bar of 'Q' selects the next 'Q' after the caret;
    // F3 goes on to the one after; the plot marks where it is.
    void aDoubleClickOnABarFindsItsValueAndF3GoesOn()
    {
        const QByteArray bytes = fillerWithMarks({100, 2000, 3500});
        CChildFrame* child = open("doc.bin", bytes);
        openPane();
        QVERIFY(shows(0, bytes.size()));
        HexEditCtrl* view = hexView(child);
        HexEditModel& model = view->model();
        model.clickAt(500);
        HistogramView* histogram = panel()->histogramView();
        QTest::mouseDClick(histogram, Qt::LeftButton, {}, histogram->barRect('Q').center());
        QCOMPARE(model.selectionStart(), int64_t(2000));
        QCOMPARE(model.selectionLength(), int64_t(1));
        QCoreApplication::processEvents();  // a user's pause: the commands' states follow
        QTest::keyClick(view, Qt::Key_F3);
        QCOMPARE(model.selectionStart(), int64_t(3500));
        // The one-byte selection keeps the document shown; its place is marked.
        QVERIFY(shows(0, bytes.size()));
        QVERIFY(panel()->entropyPlot()->xOf(3500) > 0);
    }

    void theValueUnderTheMouseIsNamedWithCountAndShare()
    {
        const QByteArray bytes = fillerWithMarks({1, 2, 3, 4});
        open("doc.bin", bytes);
        openPane();
        QVERIFY(shows(0, bytes.size()));
        HistogramView* histogram = panel()->histogramView();
        const QPoint at = histogram->barRect('x').center();
        QMouseEvent move(QEvent::MouseMove, at, histogram->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(histogram, &move);
        const QString expected = QStringLiteral("78: %1 次 (%2%)")
                                     .arg(QLocale().toString(3996))
                                     .arg(100.0 * 3996 / bytes.size(), 0, 'f', 4);
        QTRY_COMPARE(labelText("statisticsHover"), expected);
    }

    void theCopyButtonPutsTheTableOnTheClipboard()
    {
        QByteArray bytes(5000, '\0');
        QRandomGenerator random(5);
        for (int i = 0; i < 3000; ++i)
            bytes[i] = static_cast<char>(random.bounded(256));
        open("doc.bin", bytes);
        openPane();
        QVERIFY(shows(0, bytes.size()));
        QTest::mouseClick(panel()->findChild<QPushButton*>(QStringLiteral("statisticsCopy")), Qt::LeftButton);
        QCOMPARE(QApplication::clipboard()->text(), expectedTable(bytes));
    }

    // One 0x80 among a hundred thousand zeros: on the logarithmic scale its
    // bar stands well above the base line.
    void theLogarithmicScaleShowsAValueThatOccursOnce()
    {
        QByteArray bytes(100000, '\0');
        bytes[777] = static_cast<char>(0x80);
        open("doc.bin", bytes);
        openPane();
        QVERIFY(shows(0, bytes.size()));
        HistogramView* histogram = panel()->histogramView();
        const QRect bar = histogram->barRect(0x80);
        // The coloured pixels of the bar, counted up from its foot.
        auto barPixels = [&] {
            const QImage image = histogram->grab().toImage();
            const QColor background = image.pixelColor(bar.center().x(), bar.top() + 1);
            int y = bar.bottom();
            while (y >= bar.top() && image.pixelColor(bar.center().x(), y) != background)
                --y;
            return bar.bottom() - y;
        };
        QCOMPARE(barPixels(), 1);  // one in a hundred thousand: the least a bar shows
        QTest::mouseClick(panel()->findChild<QCheckBox*>(QStringLiteral("statisticsLogScale")), Qt::LeftButton);
        QCOMPARE(histogram->scale(), BarScale::Logarithmic);
        // log(1 + 1) / log(1 + 99999) of the bars' height.
        const double expected = std::log(2.0) / std::log(100000.0) * bar.height();
        QVERIFY2(std::abs(barPixels() - expected) <= 1.0 && expected >= 3,
                 qPrintable(QStringLiteral("%1 pixels, %2 expected").arg(barPixels()).arg(expected)));
    }

    // 48 MiB: counted on a worker, the progress shown, the window's events
    // handled meanwhile (this wait runs them); the figures are exact.
    void aLongDocumentIsCountedInTheBackground()
    {
        QByteArray bytes(48 << 20, 'z');
        for (int i = 0; i < bytes.size(); i += 4096)
            bytes[i] = static_cast<char>(i / 4096);
        open("big.bin", bytes);
        openPane();
        QVERIFY(QTest::qWaitFor([this] { return panel()->isCounting(); }, 10000));
        QVERIFY(labelText("statisticsEntropy").contains(QStringLiteral("正在统计")));
        QVERIFY(shows(0, bytes.size()));
        QCOMPARE(panel()->statistics().histogram.count('z'), static_cast<uint64_t>(bytes.count('z')));
        QCOMPARE(panel()->statistics().histogram.count(1), static_cast<uint64_t>(bytes.count('\1')));
    }
};

DRAVIK_GUI_TEST_MAIN(StatisticsTest)
#include "tst_statistics.moc"
