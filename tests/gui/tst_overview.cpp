// The overview strip as a user meets it: beside the hex view of every
// document, a file of zeros shows one hot band where its random bytes are,
// a click there scrolls the view to them, 查看 > 概览条 hides and shows it
// (remembered), and an edit counts again only what it touched. A disk
// document's strip shows the whole disk, and a click there goes to the sector.

// own
#include "app/childframe.h"
#include "app/dravikapp.h"
#include "app/dravikdoc.h"
#include "app/dravikview.h"
#include "app/editorpane.h"
#include "app/frame/globalcfg.h"
#include "app/frame/mainframe.h"
#include "core/disktarget.h"
#include "core/hexeditmodel.h"
#include "hexview/documentsummarizer.h"
#include "hexview/hexeditctrl.h"
#include "hexview/hexeditframe.h"
#include "hexview/overviewstrip.h"
#include "resources/commandids.h"
#include "settings/profilefile.h"
#include "tests/gui/guitestsupport.h"

// Qt
#include <QAction>
#include <QImage>
#include <QRandomGenerator>

// standard
#include <memory>

namespace {

constexpr int kSize = 4 << 20;
constexpr int kHotStart = kSize / 2 - 32 * 1024;
constexpr int kHotEnd = kSize / 2 + 32 * 1024;

// Zeros with 64 KiB of random bytes in the middle.
QByteArray zerosWithRandomMiddle()
{
    QByteArray bytes(kSize, '\0');
    QRandomGenerator random(42);
    for (int i = kHotStart; i < kHotEnd; ++i)
        bytes[i] = static_cast<char>(random.bounded(256));
    return bytes;
}

// A red, hot pixel (high entropy) or a dark blue, cold one (repeated bytes).
bool isHot(QRgb pixel) { return qRed(pixel) > 150 && qBlue(pixel) < 100; }
bool isCold(QRgb pixel) { return qBlue(pixel) > 60 && qRed(pixel) < 60; }

}  // namespace

class OverviewTest : public QObject {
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
    static HexEditFrame* hexFrame(CChildFrame* child)
    {
        return qobject_cast<HexEditFrame*>(child->view()->editorPane()->hexView()->parentWidget());
    }
    // Waits (bounded, not measured) until the document has been counted.
    static bool counted(HexEditFrame* hex)
    {
        return QTest::qWaitFor([hex] { return hex->summarizer()->summary().complete(); }, 60000);
    }

private slots:
    void init()
    {
        m_app = startTestProgram("/dravik-test-overview-none");
        m_messages = std::make_unique<ScriptedMessages>();
    }
    void cleanup()
    {
        m_messages.reset();
        m_app.reset();
    }

    // Every pixel row wholly inside the random block is hot, every one wholly
    // in the zeros is cold: the band sits where the bytes are.
    void theHotBandIsWhereTheRandomBytesAre()
    {
        CChildFrame* child = open("zeros.bin", zerosWithRandomMiddle());
        HexEditFrame* hex = hexFrame(child);
        QVERIFY(hex != nullptr);
        OverviewStrip* strip = hex->overviewStrip();
        QVERIFY(strip->isVisible());
        QVERIFY(counted(hex));
        const QImage image = strip->grab().toImage();
        const int x = image.width() / 2;
        int hot = 0;
        int cold = 0;
        // The top rows carry the frame of the visible part.
        for (int y = 8; y < image.height(); ++y) {
            const int64_t from = strip->rowStart(y);
            const int64_t to = strip->rowEnd(y);
            const QRgb pixel = image.pixel(x, y);
            if (from >= kHotStart && to <= kHotEnd) {
                QVERIFY2(isHot(pixel), qPrintable(QStringLiteral("row %1 (%2..%3) is not hot").arg(y).arg(from).arg(to)));
                ++hot;
            } else if (to <= kHotStart || from >= kHotEnd) {
                QVERIFY2(isCold(pixel), qPrintable(QStringLiteral("row %1 (%2..%3) is not cold").arg(y).arg(from).arg(to)));
                ++cold;
            }
        }
        QVERIFY(hot > 0);
        QVERIFY(cold > hot);
    }

    void aClickOnTheStripScrollsTheViewThere()
    {
        CChildFrame* child = open("zeros.bin", zerosWithRandomMiddle());
        HexEditFrame* hex = hexFrame(child);
        HexEditCtrl* view = child->view()->editorPane()->hexView();
        OverviewStrip* strip = hex->overviewStrip();
        QCOMPARE(view->topLine(), int64_t(0));
        const int y = strip->height() / 2;
        const int64_t target = strip->rowStart(y);
        QTest::mouseClick(strip, Qt::LeftButton, {}, QPoint(strip->width() / 2, y));
        const int bpl = view->geometry().bpl;
        const int64_t first = view->topLine() * bpl;
        const int64_t last = first + int64_t{view->visibleLines()} * bpl;
        QVERIFY2(first <= target && target < last,
                 qPrintable(QStringLiteral("%1 not in %2..%3").arg(target).arg(first).arg(last)));
    }

    void theViewMenuHidesAndShowsItAndTheChoiceIsKept()
    {
        CChildFrame* child = open("zeros.bin", QByteArray(10000, '\0'));
        OverviewStrip* strip = hexFrame(child)->overviewStrip();
        QAction* entry = menuEntry(frame(), QStringLiteral("menu129View"), cmd::ViewOverview);
        QCOMPARE(entry->text(), QStringLiteral("概览条(&V)"));
        QVERIFY(entry->isChecked());
        entry->trigger();
        QVERIFY(!strip->isVisible());
        QVERIFY(!menuEntry(frame(), QStringLiteral("menu129View"), cmd::ViewOverview)->isChecked());
        QCOMPARE(globalCfg().profile().GetInt("SEC_OVERVIEW_CFG", "IsShown", 1), int64_t(0));
        // A document opened now has no strip either.
        CChildFrame* second = open("other.bin", QByteArray(100, 'a'));
        QVERIFY(!hexFrame(second)->overviewStrip()->isVisible());
        menuEntry(frame(), QStringLiteral("menu129View"), cmd::ViewOverview)->trigger();
        QVERIFY(strip->isVisible());
        QCOMPARE(globalCfg().profile().GetInt("SEC_OVERVIEW_CFG", "IsShown", 0), int64_t(1));

        menuEntry(frame(), QStringLiteral("menu129View"), cmd::ViewOverviewByClass)->trigger();
        QCOMPARE(strip->colouring(), OverviewStrip::Colouring::ByteClass);
        menuEntry(frame(), QStringLiteral("menu129View"), cmd::ViewOverviewByClass)->trigger();
        QCOMPARE(strip->colouring(), OverviewStrip::Colouring::Entropy);
    }

    // Inserting bytes at the start moves the whole document: only the group
    // they land in is counted again, and the band moves with its bytes.
    void anEditCountsOnlyWhatItTouched()
    {
        CChildFrame* child = open("zeros.bin", zerosWithRandomMiddle());
        HexEditFrame* hex = hexFrame(child);
        QVERIFY(counted(hex));
        HexEditModel& model = child->view()->editorPane()->model();
        model.clickAt(0);
        QCOMPARE(model.insertBlock(0x00, 100000, false), InsertBlockResult::Inserted);
        const DataSummary& summary = hex->summarizer()->summary();
        QCOMPARE(summary.size(), int64_t(kSize + 100000));
        const int64_t group = summary.blockSize() * DataSummary::kBlocksPerGroup;
        QVERIFY2(summary.uncountedBytes() <= 2 * group + 100000, qPrintable(QString::number(summary.uncountedBytes())));
        QVERIFY(counted(hex));
        QVERIFY(summary.rangeStats(kHotStart + 100000 + 4096, kHotEnd + 100000 - 4096).entropy > 7.5);
        QVERIFY(summary.rangeStats(kHotStart - 8192, kHotStart).entropy < 0.01);
        // Undo moves it back, again without a full count.
        QVERIFY(model.undoLast());
        QVERIFY(summary.uncountedBytes() <= 2 * group);
        QVERIFY(counted(hex));
        QVERIFY(summary.rangeStats(kHotStart + 4096, kHotEnd - 4096).entropy > 7.5);
    }

    // An image of 8192 sectors opened as a disk: the strip covers all of
    // them (not the one sector shown), hot where the random sectors are; a
    // click on the hot band shows a sector from there; an edit of the shown
    // sector counts again only its group.
    void aDiskDocumentIsSummarisedOverTheWholeDisk()
    {
        constexpr int kSector = 512;
        constexpr int kSectors = 8192;
        QByteArray image(kSector * kSectors, '\0');
        QRandomGenerator random(3);
        for (int i = 4096 * kSector; i < 4608 * kSector; ++i)
            image[i] = static_cast<char>(random.bounded(256));
        const QString path = writeFile(m_dir.filePath(QStringLiteral("disk.img")), image);
        CChildFrame* child = open("x.bin", QByteArray("x"));
        DiskTarget disk;
        disk.name = path.toStdString();
        const DiskGeometry geometry{int64_t{kSector} * kSectors, kSectors, kSector};
        QVERIFY(child->document()->onOpenDocument(path, &disk, &geometry));
        HexEditModel& model = child->view()->editorPane()->model();
        QVERIFY(model.isDisk());
        HexEditFrame* hex = hexFrame(child);
        const DataSummary& summary = hex->summarizer()->summary();
        QCOMPARE(summary.size(), int64_t{kSector} * kSectors);
        QVERIFY(counted(hex));
        QVERIFY(summary.rangeStats(4100 * kSector, 4600 * kSector).entropy > 7.0);
        QVERIFY(summary.rangeStats(0, 4000 * kSector).entropy < 0.01);

        OverviewStrip* strip = hex->overviewStrip();
        int y = 0;
        while (y < strip->height() && strip->rowStart(y) < 4200 * kSector)
            ++y;
        QTest::mouseClick(strip, Qt::LeftButton, {}, QPoint(strip->width() / 2, y));
        QVERIFY2(model.currentSector() >= 4100 && model.currentSector() < 4600,
                 qPrintable(QString::number(model.currentSector())));

        // Zeros written over the shown random sector: only its group is counted again.
        model.setReadOnly(false);
        model.addAction(EditKind::Overwrite, 0, std::vector<uint8_t>(kSector, 0), kSector);
        const int64_t group = summary.blockSize() * DataSummary::kBlocksPerGroup;
        QVERIFY(summary.uncountedBytes() <= 2 * group);
        QVERIFY(counted(hex));
        const int64_t base = model.sectorBase();
        // The sector's block (eight sectors) holds its zeros now: an eighth of it.
        QVERIFY2(summary.rangeStats(base, base + kSector).zero > 0.1,
                 qPrintable(QString::number(summary.rangeStats(base, base + kSector).zero)));
        QCOMPARE(summary.size(), int64_t{kSector} * kSectors);
    }
};

DRAVIK_GUI_TEST_MAIN(OverviewTest)
#include "tst_overview.moc"
