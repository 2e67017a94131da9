// Select Block as a user meets it: 编辑 > 选择块 and Ctrl+E open the dialog
// on the view's selection (or the caret); a block given by start and end or
// by start and length, in decimal or hexadecimal, is selected and scrolled
// into view; numbers that are no numbers, or a block outside the document,
// are refused with their message and the dialog stays open.

// own
#include "app/childframe.h"
#include "app/dravikapp.h"
#include "app/dravikview.h"
#include "app/editorpane.h"
#include "app/frame/globalcfg.h"
#include "app/frame/mainframe.h"
#include "core/hexeditmodel.h"
#include "hexview/hexeditctrl.h"
#include "resources/commandids.h"
#include "resources/messageids.h"
#include "resources/stringtable.h"
#include "settings/profilefile.h"
#include "settings/profilesections.h"
#include "tests/gui/guitestsupport.h"

// Qt
#include <QAction>
#include <QLineEdit>
#include <QRadioButton>

// standard
#include <functional>
#include <memory>

namespace {

void click(QDialog* dialog, int id) { control<QAbstractButton>(dialog, id)->click(); }

// Types over what the field held, as a user does.
void type(QDialog* dialog, int id, const QString& text)
{
    QLineEdit* edit = control<QLineEdit>(dialog, id);
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

QString field(QDialog* dialog, int id) { return control<QLineEdit>(dialog, id)->text(); }

enum Control { Start = 1301, Second = 1302, ByEnd = 1303, ByLength = 1304, Decimal = 1065, Hexadecimal = 1066 };

}  // namespace

class SelectBlockTest : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_dir;
    std::unique_ptr<CDravikApp> m_app;
    std::unique_ptr<ScriptedMessages> m_messages;

    CMainFrame* frame() const { return m_app->mainFrame(); }
    static HexEditModel& model(CChildFrame* child) { return child->view()->editorPane()->model(); }
    static HexEditCtrl* view(CChildFrame* child) { return child->view()->editorPane()->hexView(); }

    CChildFrame* open(int size)
    {
        CChildFrame* child = openOrFail(*m_app, writeFile(m_dir.filePath(QStringLiteral("data.bin")),
                                                          QByteArray(size, '\x5A')));
        makeActive(child);
        return child;
    }

    // Keys reach the window's shortcuts only while it is active: it is made
    // active again before keys, as the desktop does when a dialog closes.
    void makeActive(CChildFrame* child)
    {
        frame()->show();
        frame()->activateWindow();
        if (!QTest::qWaitForWindowActive(frame()))
            qFatal("the main window did not become active");
        view(child)->setFocus();
    }

    QAction* entry() const { return menuEntry(frame(), QStringLiteral("menu129Edit"), cmd::SelectBlock); }

    // Ctrl+E in the view (or the menu entry), the action working the dialog.
    bool run(CChildFrame* child, bool byKey, const std::function<void(QDialog*)>& action)
    {
        ModalDriver driver(action);
        if (byKey)
            QTest::keyClick(view(child), Qt::Key_E, Qt::ControlModifier);
        else
            entry()->trigger();
        return driver.opened == 1 && !driver.leftOpen;
    }

    static std::pair<int64_t, int64_t> selection(CChildFrame* child)
    {
        const HexEditModel& m = model(child);
        return {m.selectionStart(), m.selectionStart() + m.selectionLength() - 1};
    }

private slots:
    void init()
    {
        m_app = startTestProgram("/dravik-test-selectblock-none");
        m_messages = std::make_unique<ScriptedMessages>();
    }
    void cleanup()
    {
        m_messages.reset();
        m_app.reset();
    }

    void theEntryIsInTheEditMenuWithCtrlE()
    {
        open(100);
        QCOMPARE(entry()->text(), QStringLiteral("选择块(&K)...\tCtrl+E"));
        QCOMPARE(entry()->shortcut(), QKeySequence(QStringLiteral("Ctrl+E")));
        QVERIFY(entry()->isEnabled());
    }

    // The block named each way selects the same bytes, and the view scrolls
    // to a block far below the first page.
    void aBlockIsSelectedAndScrolledTo_data()
    {
        QTest::addColumn<bool>("byKey");
        QTest::addColumn<bool>("byLength");
        QTest::addColumn<bool>("inHex");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("second");
        QTest::newRow("end, decimal, Ctrl+E") << true << false << false << "40000" << "40099";
        QTest::newRow("length, decimal, menu") << false << true << false << "40000" << "100";
        QTest::newRow("end, hexadecimal") << true << false << true << "9C40" << "9CA3";
        QTest::newRow("length, hexadecimal") << true << true << true << "9C40" << "64";
        QTest::newRow("0x in the decimal base") << true << true << false << "0x9C40" << "0x64";
    }
    void aBlockIsSelectedAndScrolledTo()
    {
        QFETCH(bool, byKey);
        QFETCH(bool, byLength);
        QFETCH(bool, inHex);
        QFETCH(QString, start);
        QFETCH(QString, second);
        CChildFrame* child = open(100000);
        QVERIFY(run(child, byKey, [&](QDialog* dialog) {
            QCOMPARE(dialog->windowTitle(), QStringLiteral("选择块"));
            click(dialog, byLength ? ByLength : ByEnd);
            click(dialog, inHex ? Hexadecimal : Decimal);
            type(dialog, Start, start);
            type(dialog, Second, second);
            click(dialog, 1);
        }));
        QVERIFY(m_messages->shown.empty());
        QCOMPARE(selection(child), (std::pair<int64_t, int64_t>(40000, 40099)));
        HexEditCtrl* hex = view(child);
        const int64_t bpl = hex->geometry().bpl;
        QVERIFY(hex->topLine() <= 40000 / bpl);
        QVERIFY(hex->topLine() + hex->visibleLines() > 40099 / bpl);
        // The base and the kind are remembered, the numbers are not.
        CProfileFile& profile = globalCfg().profile();
        QCOMPARE(profile.GetInt(profile::SEC_DlgSelectBlock_CFG, "InHex", -1), inHex ? 1 : 0);
        QCOMPARE(profile.GetInt(profile::SEC_DlgSelectBlock_CFG, "ByLength", -1), byLength ? 1 : 0);
    }

    // The dialog opens on the selection; the radios convert what it shows.
    void theDialogOpensOnTheSelectionAndConvertsItsNumbers()
    {
        CChildFrame* child = open(4096);
        model(child).selectRange(256, 511);
        QVERIFY(run(child, true, [&](QDialog* dialog) {
            QVERIFY(control<QRadioButton>(dialog, ByEnd)->isChecked());
            QVERIFY(control<QRadioButton>(dialog, Decimal)->isChecked());
            QCOMPARE(field(dialog, Start), QStringLiteral("256"));
            QCOMPARE(field(dialog, Second), QStringLiteral("511"));
            click(dialog, ByLength);
            QCOMPARE(field(dialog, Second), QStringLiteral("256"));
            click(dialog, Hexadecimal);
            QCOMPARE(field(dialog, Start), QStringLiteral("00000100"));
            QCOMPARE(field(dialog, Second), QStringLiteral("00000100"));
            type(dialog, Second, QStringLiteral("10"));
            click(dialog, ByEnd);
            QCOMPARE(field(dialog, Second), QStringLiteral("0000010F"));
            click(dialog, 1);
        }));
        QCOMPARE(selection(child), (std::pair<int64_t, int64_t>(256, 271)));
        // Without a selection: the caret's byte, in the base and kind last confirmed.
        model(child).clickAt(1000);
        makeActive(child);
        QVERIFY(run(child, true, [&](QDialog* dialog) {
            QVERIFY(control<QRadioButton>(dialog, Hexadecimal)->isChecked());
            QCOMPARE(field(dialog, Start), QStringLiteral("000003E8"));
            QCOMPARE(field(dialog, Second), QStringLiteral("000003E8"));
            dialog->reject();
        }));
        QVERIFY(!model(child).hasSelection());
    }

    // Each refusal keeps the dialog open with the user's text; Cancel then
    // leaves the selection as it was.
    void refusalsKeepTheDialogOpen()
    {
        CChildFrame* child = open(1000);
        model(child).selectRange(10, 19);
        QVERIFY(run(child, true, [&](QDialog* dialog) {
            click(dialog, ByEnd);
            click(dialog, Decimal);
            struct Case {
                const char* start;
                const char* second;
                std::string message;
            };
            const Case cases[] = {
                {"1000", "1000", formatStringId(msg::SelectBlockStartOutside, "1000", int64_t(1000))},
                {"500", "499", formatStringId(msg::SelectBlockEndOutside, "499", int64_t(1000))},
                {"500", "1000", formatStringId(msg::SelectBlockEndOutside, "1000", int64_t(1000))},
                {"12x", "20", formatStringId(msg::NotANumber, "12x")},
            };
            for (const Case& c : cases) {
                type(dialog, Start, QString::fromUtf8(c.start));
                type(dialog, Second, QString::fromUtf8(c.second));
                click(dialog, 1);
                QVERIFY(dialog->isVisible());
                QVERIFY(!m_messages->shown.empty());
                QCOMPARE(QString::fromStdString(m_messages->shown.back().text), QString::fromStdString(c.message));
                QCOMPARE(field(dialog, Start), QString::fromUtf8(c.start));
            }
            click(dialog, ByLength);
            type(dialog, Start, QStringLiteral("990"));
            type(dialog, Second, QStringLiteral("11"));
            click(dialog, 1);
            QVERIFY(dialog->isVisible());
            QCOMPARE(QString::fromStdString(m_messages->shown.back().text),
                     QString::fromStdString(formatStringId(msg::SelectBlockLengthOutside, "11", int64_t(10))));
            dialog->reject();
        }));
        QCOMPARE(selection(child), (std::pair<int64_t, int64_t>(10, 19)));
    }

    void anEmptyDocumentHasNoBlockToSelect()
    {
        CChildFrame* child = open(0);
        QVERIFY(!entry()->isEnabled());
        ModalDriver driver([](QDialog* dialog) { dialog->reject(); });
        QTest::keyClick(view(child), Qt::Key_E, Qt::ControlModifier);
        QCOMPARE(driver.opened, 0);
    }
};

DRAVIK_GUI_TEST_MAIN(SelectBlockTest)
#include "tst_selectblock.moc"
