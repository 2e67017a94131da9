// The checksum command as a user meets it: 工具 > 生成校验和 and the tools
// toolbar, the dialog (its remembered choice, the scope), the job with its
// progress dialog, and the rows of the checksum pane with their copy.

// own
#include "app/childframe.h"
#include "app/dravikapp.h"
#include "app/dravikview.h"
#include "app/editorpane.h"
#include "app/frame/commandset.h"
#include "app/frame/globalcfg.h"
#include "app/frame/mainframe.h"
#include "checksum/ui/checksumpane.h"
#include "core/hexeditmodel.h"
#include "jobs/ui/progressdialog.h"
#include "jobs/ui/qtjobrunner.h"
#include "resources/commandids.h"
#include "settings/profilefile.h"
#include "settings/profilesections.h"
#include "tests/gui/guitestsupport.h"
#include "widgets/treelistctrl.h"

// Qt
#include <QAction>
#include <QClipboard>
#include <QCryptographicHash>
#include <QDockWidget>
#include <QGuiApplication>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QToolBar>

// standard
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace {

using Row = std::pair<QString, QString>;

// Clicks the dialog's button with the given control id in the middle, as a mouse would. The tests
// read the effect of each id from the pane and the stored choice, not from its label.
void click(QDialog* dialog, int id) { QTest::mouseClick(control<QAbstractButton>(dialog, id), Qt::LeftButton); }

// Clicks the algorithms' list items in the order given, as a user picks them.
void pick(QDialog* dialog, std::initializer_list<const char*> names)
{
    // The list has 32 entries, so an item can lie outside the viewport. scrollToItem must come
    // before visualItemRect, or the click point would miss the item. Each click toggles an item,
    // so picking an algorithm that is already chosen deselects it.
    QListWidget* list = control<QListWidget>(dialog, 1073);
    for (const char* name : names) {
        const QList<QListWidgetItem*> found = list->findItems(QString::fromUtf8(name), Qt::MatchExactly);
        // A name that matches no item, or more than one, stops the whole test run instead of
        // clicking the wrong row.
        if (found.size() != 1)
            qFatal("no algorithm %s", name);
        list->scrollToItem(found[0]);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found[0]).center());
    }
}

// Gives the selected algorithms in list order, not in the order they were clicked.
QStringList chosen(QDialog* dialog)
{
    QStringList names;
    QListWidget* list = control<QListWidget>(dialog, 1073);
    for (int row = 0; row < list->count(); ++row)
        if (list->item(row)->isSelected())
            names << list->item(row)->text();
    return names;
}

}  // namespace

// Each test starts a fresh program and a fresh temporary directory of documents. It drives the
// checksum dialog through a modal driver, then reads the pane's rows and the choice stored in the
// profile.
class ChecksumTest : public QObject {
    Q_OBJECT
private:
    // Holds the documents the tests write and open. They go away with the fixture.
    QTemporaryDir m_dir;
    std::unique_ptr<CDravikApp> m_app;
    // Stands in for the program's message boxes. The cancelled-job test checks through it that
    // none was shown.
    std::unique_ptr<ScriptedMessages> m_messages;

    CMainFrame* frame() const { return m_app->mainFrame(); }
    ChecksumPane* pane() const { return frame()->paneContent<ChecksumPane>(); }

    CChildFrame* open(const QString& name, const QByteArray& bytes)
    {
        // Writes the bytes to a file named after the test, opens it, and fails the test if it does
        // not open.
        return openOrFail(*m_app, writeFile(m_dir.filePath(name), bytes));
    }
    static HexEditModel& model(CChildFrame* child) { return child->view()->editorPane()->model(); }

    bool runChecksum(const std::function<void(QDialog*)>& action)
    {
        // The driver runs the action on the modal dialog the menu entry brings up.
        ModalDriver driver(action);
        menuEntry(frame(), QStringLiteral("menu129Tools"), cmd::Checksum)->trigger();
        // Succeeds only when exactly one modal dialog opened and the action closed it. A dialog
        // left open counts as failure even if it opened.
        return driver.opened == 1 && !driver.leftOpen;
    }

    std::vector<Row> rows() const
    {
        std::vector<Row> all;
        CTreeListCtrl* tree = pane()->tree();
        // Walks the tree from its root item by nextItem until null, taking the texts of columns 0
        // and 1. An empty pane gives an empty vector.
        for (CTreeListItem* item = tree->rootItem(); item != nullptr; item = tree->nextItem(item))
            all.emplace_back(tree->itemText(item, 0), tree->itemText(item, 1));
        return all;
    }

    QString selType() const
    {
        // The dialog's remembered choice is read back as the raw "SelType" string. The tests
        // compare it verbatim.
        return QString::fromStdString(globalCfg().profile().GetString(profile::SEC_DlgChecksum_CFG, "SelType"));
    }

private slots:
    void init()
    {
        // A new program for every test, so no remembered choice or pane content carries over from
        // one test to the next.
        m_app = startTestProgram("/dravik-test-checksum-none");
        m_messages = std::make_unique<ScriptedMessages>();
    }
    void cleanup()
    {
        // Torn down in reverse order of creation.
        m_messages.reset();
        m_app.reset();
    }

    void theCommandIsInTheToolsMenuAndOnTheToolbar()
    {
        open("any.bin", "abc");
        QAction* entry = menuEntry(frame(), QStringLiteral("menu129Tools"), cmd::Checksum);
        QCOMPARE(entry->text(), QStringLiteral("生成校验和(&G)..."));
        QVERIFY(entry->isEnabled());
        QVERIFY(frame()->toolBar(163)->actions().contains(entry));
    }

    // CRC32 and MD5 of the selected bytes 123456789, in list order whatever
    // the order of the clicks; the pane comes to the front with them.
    void twoAlgorithmsOverTheSelectionFillThePane()
    {
        CChildFrame* child = open("digits.bin", "xx123456789yy");
        // The range 2..10 covers nine bytes here, "123456789", so both ends are inclusive.
        model(child).selectRange(2, 10);
        // Another pane is raised first, so the check at the end shows that the job brings the
        // checksum pane back to the front.
        frame()->pane(pane::QuickView)->raise();
        QVERIFY(runChecksum([](QDialog* dialog) {
            QCOMPARE(dialog->windowTitle(), QStringLiteral("校验"));
            QCOMPARE(control<QListWidget>(dialog, 1073)->count(), 32);
            QVERIFY(chosen(dialog).isEmpty());
            QVERIFY(control<QRadioButton>(dialog, 1074)->isEnabled());
            QVERIFY(control<QRadioButton>(dialog, 1074)->isChecked());
            pick(dialog, {"MD5", "CRC32"});
            click(dialog, 1);
        }));
        // Rows come in list order, CRC32 before MD5, even though MD5 was clicked first. CBF43926
        // is the well-known CRC-32 check value of "123456789".
        const std::vector<Row> expected = {{"CRC32", "CBF43926"}, {"MD5", "25F9E794323B453885F5181F1B624D0B"}};
        QCOMPARE(rows(), expected);
        QVERIFY(frame()->isPaneOpen(pane::Checksum));
        QVERIFY(!frame()->pane(pane::Checksum)->visibleRegion().isEmpty());
        QCOMPARE(selType(), QStringLiteral("2|5"));

        // The whole document this time.
        QVERIFY(runChecksum([](QDialog* dialog) {
            // The second dialog opens with the remembered pair. Clicking MD5 deselects it, so only
            // CRC32 remains.
            QCOMPARE(chosen(dialog), QStringList({"CRC32", "MD5"}));
            pick(dialog, {"MD5"});
            click(dialog, 1075);
            click(dialog, 1);
        }));
        // CRC32 over all thirteen bytes "xx123456789yy", not over the selection.
        QCOMPARE(rows(), (std::vector<Row>{{"CRC32", "AC64768D"}}));
    }

    // The modern digests and catalogue CRCs come after the classic eleven,
    // whose names and positions stay; the classic CRC16 says what it is.
    void modernDigestsAndNamedCrcsFillThePaneInListOrder()
    {
        // Nine digits followed by 70000 bytes of 0x5A. The selection 0..8 covers just the digits.
        const QByteArray bytes = QByteArray("123456789") + QByteArray(70000, '\x5A');
        CChildFrame* child = open("modern.bin", bytes);
        model(child).selectRange(0, 8);
        QVERIFY(runChecksum([](QDialog* dialog) {
            QListWidget* list = control<QListWidget>(dialog, 1073);
            QCOMPARE(list->item(0)->text(), QStringLiteral("CRC16"));
            QCOMPARE(list->item(10)->text(), QStringLiteral("Checksum(64bit)"));
            // The first entry's tooltip must contain the CRC16 polynomial, and the second's its
            // catalogue name.
            QVERIFY(list->item(0)->toolTip().contains(QStringLiteral("0x1021")));
            QVERIFY(list->item(1)->toolTip().contains(QStringLiteral("CRC-16/IBM-3740")));
            pick(dialog, {"CRC-16/MODBUS", "CRC-32C", "SHA-256"});
            click(dialog, 1);
        }));
        // SHA-256 comes first, then CRC-32C and CRC-16/MODBUS, again in list order. E3069283 and
        // 4B37 are those CRCs' catalogue check values for "123456789".
        const std::vector<Row> overSelection = {{"SHA-256", QString::fromLatin1(QCryptographicHash::hash(
                                                     "123456789", QCryptographicHash::Sha256).toHex().toUpper())},
                                                {"CRC-32C", "E3069283"},
                                                {"CRC-16/MODBUS", "4B37"}};
        QCOMPARE(rows(), overSelection);
        QCOMPARE(selType(), QStringLiteral("12|18|26"));

        // The whole document, against Qt's own implementations of the digests.
        QVERIFY(runChecksum([](QDialog* dialog) {
            // The three remembered names are toggled off and three new digests are toggled on.
            // Only the latter three appear in the rows.
            pick(dialog, {"SHA-256", "CRC-32C", "CRC-16/MODBUS", "SHA3-512", "BLAKE2b-512", "SHA-384"});
            click(dialog, 1075);
            click(dialog, 1);
        }));
        // Expected digests come from QCryptographicHash over all 70009 bytes, shown as uppercase
        // hex.
        auto hex = [&bytes](QCryptographicHash::Algorithm algorithm) {
            return QString::fromLatin1(QCryptographicHash::hash(bytes, algorithm).toHex().toUpper());
        };
        const std::vector<Row> overDocument = {{"SHA-384", hex(QCryptographicHash::Sha384)},
                                               {"SHA3-512", hex(QCryptographicHash::Sha3_512)},
                                               {"BLAKE2b-512", hex(QCryptographicHash::Blake2b_512)}};
        QCOMPARE(rows(), overDocument);
    }

    void choosingNoneEmptiesThePaneAndIsRemembered()
    {
        open("any.bin", "abc");
        QVERIFY(runChecksum([](QDialog* dialog) {
            pick(dialog, {"Checksum(8bit)"});
            click(dialog, 1);
        }));
        // "abc" with Checksum(8bit) gives exactly one row.
        QCOMPARE(rows().size(), size_t(1));
        // Picking the remembered algorithm again deselects it and leaves nothing chosen.
        // Confirming that empties the pane and stores an empty SelType.
        QVERIFY(runChecksum([](QDialog* dialog) {
            pick(dialog, {"Checksum(8bit)"});
            click(dialog, 1);
        }));
        QVERIFY(rows().empty());
        QCOMPARE(selType(), QString());
        QVERIFY(runChecksum([](QDialog* dialog) {
            // The empty choice is restored in the next dialog, which button 2 closes.
            QVERIFY(chosen(dialog).isEmpty());
            click(dialog, 2);
        }));
    }

    void cancelInTheDialogKeepsTheRows()
    {
        open("any.bin", "abc");
        QVERIFY(runChecksum([](QDialog* dialog) {
            pick(dialog, {"Checksum(8bit)"});
            click(dialog, 1);
        }));
        // Button 2 closes the dialog with a new pick. The rows and the stored "7" from the first
        // run stay as they were.
        QVERIFY(runChecksum([](QDialog* dialog) {
            pick(dialog, {"CRC16"});
            click(dialog, 2);
        }));
        // 0x61 + 0x62 + 0x63 = 294 = 0x126, and its low byte gives "26".
        QCOMPARE(rows(), (std::vector<Row>{{"Checksum(8bit)", "26"}}));
        QCOMPARE(selType(), QStringLiteral("7"));
    }

    void withoutASelectionTheWholeDocumentIsChosen()
    {
        open("any.bin", "abc");
        QVERIFY(runChecksum([](QDialog* dialog) {
            // With nothing selected, the selection radio button is disabled and the whole-document
            // button is checked.
            QVERIFY(!control<QRadioButton>(dialog, 1074)->isEnabled());
            QVERIFY(control<QRadioButton>(dialog, 1075)->isChecked());
            click(dialog, 2);
        }));
    }

    // An empty document gives rows with empty results; a copied row is the
    // algorithm and two blanks.
    void anEmptyDocumentGivesEmptyResultsAndCopiesThem()
    {
        open("empty.bin", QByteArray());
        QVERIFY(runChecksum([](QDialog* dialog) {
            pick(dialog, {"CRC32", "SHA1"});
            click(dialog, 1);
        }));
        // A zero-length document still lists one row per algorithm, each with an empty result.
        QCOMPARE(rows(), (std::vector<Row>{{"CRC32", ""}, {"SHA1", ""}}));
        // The progress dialog is hidden again once the job has finished.
        QVERIFY(!QtJobRunner::of(frame()).dialog()->isVisible());

        CTreeListCtrl* tree = pane()->tree();
        tree->selectItem(tree->rootItem());
        // The pane's popup, as a right-click over the row shows it.
        QMenu* popup = nullptr;
        // The popup runs its own event loop, so this zero-delay timer fires inside that loop. It
        // then finds the popup as the active popup widget, triggers Copy and closes the menu. If
        // no popup appears, popup stays null and the check after the emit fails.
        QTimer::singleShot(0, [&popup] {
            popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (popup == nullptr)
                return;
            QCOMPARE(popup->title(), QStringLiteral("校验和"));
            QCOMPARE(popup->actions().size(), 1);
            QCOMPARE(popup->actions()[0]->text(), QStringLiteral("复制(&C)"));
            popup->actions()[0]->trigger();
            popup->close();
        });
        emit tree->rightButtonUp(tree->rootItem(), tree->mapToGlobal(QPoint(20, 30)));
        QVERIFY(popup != nullptr);
        // Algorithm name, two blanks, then the empty result.
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("CRC32  "));
    }

    void aRowIsCopiedWithTwoBlanksBetweenItsTexts()
    {
        open("any.bin", "abc");
        QVERIFY(runChecksum([](QDialog* dialog) {
            pick(dialog, {"CRC16", "Checksum(16bit)"});
            click(dialog, 1);
        }));
        CTreeListCtrl* tree = pane()->tree();
        // The second row, Checksum(16bit), is selected here: the sum 294 printed in four hex
        // digits is "0126".
        tree->selectItem(tree->nextItem(tree->rootItem()));
        QVERIFY(pane()->copySelectedRow());
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("Checksum(16bit)  0126"));
    }

    // A cancel in the progress dialog still lists a row per algorithm, with
    // the results of the bytes read until then.
    void aCancelledJobStillFillsThePane()
    {
        const QString path = m_dir.filePath("large.bin");
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // Resizing an empty file to 2^31 bytes fills it with zeros. The job is then long
            // enough to be cancelled while it runs.
            QVERIFY(file.resize(qint64(1) << 31));
        }
        // The file is opened directly, since it was made by resize rather than by writeFile.
        CChildFrame* child = m_app->openDocumentFile(path);
        QVERIFY(child);
        QtJobRunner& runner = QtJobRunner::of(frame());
        // The connection is queued, so the Cancel click runs from the event loop after the
        // progress dialog has finished opening.
        connect(runner.dialog(), &ProgressDialog::opened, runner.dialog(),
                [&runner] { runner.dialog()->cancelButton()->click(); }, Qt::QueuedConnection);
        QVERIFY(runChecksum([](QDialog* dialog) {
            pick(dialog, {"Checksum(8bit)", "CRC32"});
            click(dialog, 1);
        }));
        // Removed so the handler cannot cancel another job in this runner.
        disconnect(runner.dialog(), &ProgressDialog::opened, runner.dialog(), nullptr);
        QVERIFY(runner.status().cancelled());
        const std::vector<Row> got = rows();
        QCOMPARE(got.size(), size_t(2));
        QCOMPARE(got[0].first, QStringLiteral("CRC32"));
        // Checksum(8bit) of the zeros read so far is "00". CRC32 comes first and only has to be
        // non-empty, since the number of bytes read before the cancel varies.
        QCOMPARE(got[1], Row("Checksum(8bit)", "00"));
        QVERIFY(!got[0].second.isEmpty());
        QVERIFY(m_messages->shown.empty());
    }
};

DRAVIK_GUI_TEST_MAIN(ChecksumTest)
#include "tst_checksum.moc"
