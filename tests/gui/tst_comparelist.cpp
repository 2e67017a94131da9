// The aligned comparison as a user meets it: 比较文件 from the File menu in
// the aligned mode on a file with 3 bytes inserted near its start. The pane
// lists one "only in file 2" row, the two windows keep the paired data on
// one line and mark the gap, F7 walks the list with "difference k of n" in
// the status bar, carrying the difference across makes the documents equal,
// and Undo brings the difference back.

// own
#include "app/childframe.h"
#include "app/dravikapp.h"
#include "app/dravikdoc.h"
#include "app/dravikview.h"
#include "app/editorpane.h"
#include "app/frame/mainframe.h"
#include "core/hexeditmodel.h"
#include "hexview/hexeditctrl.h"
#include "resources/commandids.h"
#include "search/ui/differencepane.h"
#include "tests/gui/guitestsupport.h"

// Qt
#include <QAction>
#include <QComboBox>
#include <QDockWidget>
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTableView>

// standard
#include <memory>

namespace {

QByteArray pattern(int count)
{
    QByteArray bytes(count, '\0');
    for (int i = 0; i < count; ++i)
        bytes[i] = char((i * 7 + i / 251) & 0xFF);
    return bytes;
}

HexEditCtrl* viewOf(CChildFrame* child) { return child->view()->editorPane()->hexView(); }

QString statusText(int k, int n)
{
    return QCoreApplication::translate("CompareSession", "差异 %1 / %2").arg(k).arg(n);
}

}  // namespace

class CompareListTest : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_dir;
    std::unique_ptr<CDravikApp> m_app;
    std::unique_ptr<ScriptedMessages> m_messages;

    CMainFrame* frame() const { return m_app->mainFrame(); }
    DifferencePane* pane() const { return frame()->paneContent<DifferencePane>(); }

    // 比较文件 from the File menu, the aligned mode chosen.
    bool compareAligned(const QString& first, const QString& second)
    {
        bool closed = false;
        ModalDriver driver([&](QDialog* dialog) {
            dialog->findChild<QRadioButton*>(QStringLiteral("compareAligned"))->click();
            control<QComboBox>(dialog, 1106)->setEditText(first);
            control<QComboBox>(dialog, 1108)->setEditText(second);
            control<QPushButton>(dialog, 1024)->click();
            closed = !dialog->isVisible();
        });
        menuEntry(frame(), QStringLiteral("menu128File"), cmd::Compare)->trigger();
        return driver.opened == 1 && closed;
    }

    CChildFrame* documentOf(const QString& path) const
    {
        for (CChildFrame* child : m_app->documents())
            if (child->document()->pathName() == path)
                return child;
        return nullptr;
    }

private slots:
    void init()
    {
        m_app = startTestProgram("/dravik-comparelist-test");
        m_messages = std::make_unique<ScriptedMessages>();
        frame()->resize(1300, 800);
        frame()->show();
    }

    void cleanup()
    {
        m_messages.reset();
        m_app.reset();
        resetStoredSettings();
    }

    void anInsertionNearTheStartIsListedCarriedAcrossAndUndone()
    {
        const QByteArray original = pattern(6000);
        QByteArray inserted = original;
        inserted.insert(5, QByteArray("\xA1\xB2\xC3", 3));
        const QString a = writeFile(m_dir.filePath("a.bin"), original);
        const QString b = writeFile(m_dir.filePath("b.bin"), inserted);
        QVERIFY(compareAligned(a, b));
        QVERIFY(QTest::qWaitFor([&] { return documentOf(a) && documentOf(b) && pane()->list() != nullptr; }));
        CChildFrame* one = documentOf(a);
        CChildFrame* other = documentOf(b);
        HexEditCtrl* left = viewOf(one);
        HexEditCtrl* right = viewOf(other);
        QVERIFY(QTest::qWaitFor([&] { return left->comparePartner() == right; }));

        // One row: 3 bytes only in file 2, at offset 5 of each.
        QVERIFY(frame()->isPaneOpen(pane::Differences));
        QCOMPARE(pane()->rowCount(), 1);
        const Difference row = pane()->list()->at(0);
        QCOMPARE(row.kind, DifferenceKind::Inserted);
        QCOMPARE(row.offset1, int64_t(5));
        QCOMPARE(row.length1, int64_t(0));
        QCOMPARE(row.offset2, int64_t(5));
        QCOMPARE(row.length2, int64_t(3));
        QVERIFY(!pane()->note()->text().isEmpty());
        // The aligned count of differing bytes was reported.
        QCOMPARE(m_messages->shown.size(), size_t(1));

        // Scrolling either window keeps the paired bytes on one line: byte
        // o of file 1 sits on the same line as byte o + 3 of file 2.
        const int64_t bpl = left->geometry().bpl;
        for (const auto& [scrolled, line] : {std::pair{left, int64_t(100)}, std::pair{right, int64_t(200)}}) {
            scrolled->scrollToLine(line);
            QCOMPARE(scrolled->topLine(), line);
            const int64_t top1 = left->topLine() * bpl;
            const int64_t top2 = right->topLine() * bpl;
            if (scrolled == left)
                QCOMPARE(top2 / bpl, (top1 + 3) / bpl);
            else
                QCOMPARE(top1 / bpl, std::max<int64_t>(top2 - 3, 0) / bpl);
        }
        left->scrollToLine(0);

        // File 1 shows the gap as a band before offset 5, clearly not data.
        {
            QImage image(QSize(1600, left->height()), QImage::Format_RGB32);
            QPainter painter(&image);
            left->paintAll(painter, image.size(), false);
            painter.end();
            const ViewGeometry& g = left->geometry();
            const int x = g.hexByteX(5) - left->horizontalChar() * g.cw;
            QCOMPARE(QColor(image.pixel(x, g.lineToY(0) + 2)), QColor(230, 120, 0));
        }

        // F7 from the start of file 2 goes to the difference.
        frame()->mdiArea()->setActiveSubWindow(other);
        right->model().setCaretAndSelection(0, 0, -1);
        menuEntry(frame(), QStringLiteral("menu129Search"), cmd::NextDifference)->trigger();
        QCOMPARE(frame()->statusBar()->currentMessage(), statusText(1, 1));
        QCOMPARE(right->model().caret(), int64_t(5));
        QCOMPARE(pane()->currentRow(), int64_t(0));

        // Carried across from file 2: file 1 gets the 3 bytes, as one edit.
        QAction* carry = menuEntry(frame(), QStringLiteral("menu129Search"), cmd::CarryDifference);
        QVERIFY(carry->isEnabled());
        carry->trigger();
        QCOMPARE(documentBytes(left->model()), inserted);
        QCOMPARE(documentBytes(right->model()), inserted);
        QVERIFY(left->model().isModified());
        QVERIFY(!right->model().isModified());
        QCOMPARE(pane()->rowCount(), 0);
        QVERIFY(left->model().readOnly());

        // Undo in file 1 restores it, and the comparison lists the difference again.
        frame()->mdiArea()->setActiveSubWindow(one);
        menuEntry(frame(), QStringLiteral("menu129Edit"), cmd::Undo)->trigger();
        QCOMPARE(documentBytes(left->model()), original);
        QVERIFY(QTest::qWaitFor([&] { return pane()->rowCount() == 1; }));
        QCOMPARE(pane()->list()->at(0), row);
        // Nothing was written to either file.
        QCOMPARE(readFile(a), original);
        QCOMPARE(readFile(b), inserted);
    }

    void theDialogRemembersTheAlignedMode()
    {
        const QString a = writeFile(m_dir.filePath("x.bin"), pattern(100));
        const QString b = writeFile(m_dir.filePath("y.bin"), pattern(120));
        QVERIFY(compareAligned(a, b));
        bool aligned = false;
        ModalDriver driver([&](QDialog* dialog) {
            aligned = dialog->findChild<QRadioButton*>(QStringLiteral("compareAligned"))->isChecked();
            dialog->reject();
        });
        menuEntry(frame(), QStringLiteral("menu129File"), cmd::Compare)->trigger();
        QCOMPARE(driver.opened, 1);
        QVERIFY(aligned);
    }
};

DRAVIK_GUI_TEST_MAIN(CompareListTest)
#include "tst_comparelist.moc"
