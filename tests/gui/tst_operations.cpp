// The data operations as a user meets them: the twenty entries of 工具 >
// 数学 and the math toolbar, the operation dialog they open (what it shows,
// the operand through type and base changes, the refusals that keep it
// open), and the bytes of the document after OK, Cancel and undo.

// own
#include "app/childframe.h"
#include "app/dravikapp.h"
#include "app/dravikdoc.h"
#include "app/dravikview.h"
#include "app/editorpane.h"
#include "app/frame/commandset.h"
#include "app/frame/mainframe.h"
#include "core/hexeditmodel.h"
#include "hexview/hexeditctrl.h"
#include "resources/commandids.h"
#include "tests/gui/guitestsupport.h"

// Qt
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QToolBar>

// standard
#include <functional>
#include <memory>

namespace {

// Object name of the math menu, passed to menu() and menuEntry().
const QString kMathMenu = QStringLiteral("menu129Math");

// The commands of the math menu and toolbar, in menu order, with their texts.
const std::pair<int, const char*> kMathEntries[] = {
    {32918, "相加(&A)"}, {32919, "相减(&S"}, {32920, "相乘(&M)"}, {32921, "相除(&D)"}, {32922, "百分比(&O)"},
    {32923, "与(&N)"}, {32929, "或(&R)"}, {32934, "&XOR"}, {32932, "左移(&F)"}, {32933, "右移(&G)"},
    {32930, "向左调换(&T)"}, {32931, "向右调换(&E)"}, {32928, "逆位(&I)"}, {32924, "字节交换(&B)"},
    {32926, "改变符号(&H)"}, {32925, "最高值(&C)"}, {32927, "最低值(&U)"}, {32935, "转换大小写(&V)"},
    {32936, "小写(&L)"}, {32937, "大写(&P)"}};


// Clicks the button with the given control id. In these tests 1 is OK, 2 is Cancel, and 1130 and
// 1066 switch the operand to hex and to decimal.
void click(QDialog* dialog, int id) { QTest::mouseClick(control<QAbstractButton>(dialog, id), Qt::LeftButton); }

// Picks a type in list 1051 by its visible text. An unknown text aborts the run, instead of
// leaving the dialog on its default type.
void chooseType(QDialog* dialog, const QString& type)
{
    QComboBox* list = control<QComboBox>(dialog, 1051);
    const int index = list->findText(type);
    if (index < 0)
        qFatal("no type %s", qPrintable(type));
    list->setCurrentIndex(index);
}

// Replaces the operand text by typing, as a user does.
void typeOperand(QDialog* dialog, const QString& text)
{
    // setText would not emit textEdited. Selecting, deleting and clicking keys fire the same
    // editing signals that real typing does.
    QLineEdit* operand = control<QLineEdit>(dialog, 1001);
    operand->selectAll();
    QTest::keyClick(operand, Qt::Key_Delete);
    QTest::keyClicks(operand, text);
}

}  // namespace

class OperationsTest : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_dir;
    // Created in init and destroyed in cleanup, so each test gets a fresh application.
    std::unique_ptr<CDravikApp> m_app;
    // Records the message boxes shown. In cleanup it is reset before the app.
    std::unique_ptr<ScriptedMessages> m_messages;

    CMainFrame* frame() const { return m_app->mainFrame(); }

    // Every test reuses the name data.bin, rewritten with the given bytes before opening; a
    // document that fails to open aborts the run.
    CChildFrame* open(const QByteArray& bytes)
    {
        CChildFrame* child = m_app->openDocumentFile(writeFile(m_dir.filePath(QStringLiteral("data.bin")), bytes));
        if (!child)
            qFatal("cannot open the document");
        return child;
    }
    // Reaches the editing model through the view and its editor pane; the tests select ranges and
    // read bytes and the undo list through it.
    static HexEditModel& model(CChildFrame* child) { return child->view()->editorPane()->model(); }
    static HexEditCtrl* hexView(CChildFrame* child) { return child->view()->editorPane()->hexView(); }

    // Chooses the math entry and lets action work the dialog; true when
    // exactly one dialog opened and the action closed it.
    bool runOperation(int id, const std::function<void(QDialog*)>& action)
    {
        // The driver is built before the entry is triggered, so it is already waiting when the
        // dialog opens.
        ModalDriver driver(action);
        menuEntry(frame(), kMathMenu, id)->trigger();
        return driver.opened == 1 && !driver.leftOpen;
    }

private slots:
    void init()
    {
        // Each test starts its own program under the hand-over name given here.
        m_app = startTestProgram("/dravik-test-operations-none");
        m_messages = std::make_unique<ScriptedMessages>();
    }
    void cleanup()
    {
        m_messages.reset();
        m_app.reset();
    }

    // With a document open, the menu and the math toolbar hold twenty commands each. Each menu
    // entry carries its text from kMathEntries and is enabled after updateStates.
    void theCommandsAreInTheMathMenuAndOnTheMathToolbar()
    {
        open("abc");
        QList<QAction*> inMenu;
        for (QAction* action : frame()->menu(kMathMenu)->actions())
            if (!action->isSeparator())
                inMenu << action;
        QList<QAction*> onBar;
        for (QAction* action : frame()->toolBar(179)->actions())
            if (!action->isSeparator())
                onBar << action;
        QCOMPARE(inMenu.size(), 20);
        QCOMPARE(onBar.size(), 20);
        // barOrder lists the same ids in the same order as kMathEntries, so the toolbar mirrors
        // the menu.
        QList<int> barOrder = {32918, 32919, 32920, 32921, 32922, 32923, 32929, 32934, 32932, 32933,
                               32930, 32931, 32928, 32924, 32926, 32925, 32927, 32935, 32936, 32937};
        frame()->commands()->updateStates();
        for (int i = 0; i < 20; ++i) {
            QCOMPARE(inMenu[i]->objectName(), QStringLiteral("cmd%1").arg(kMathEntries[i].first));
            QCOMPARE(inMenu[i]->text(), QString::fromUtf8(kMathEntries[i].second));
            QVERIFY2(inMenu[i]->isEnabled(), kMathEntries[i].second);
            QCOMPARE(onBar[i]->objectName(), QStringLiteral("cmd%1").arg(barOrder[i]));
        }
    }

    // First run, with no selection. The type list holds ten types and starts at unsigned byte.
    // Byte order stays disabled for a one-byte type and is enabled once unsigned short is chosen.
    // The dialog has no minimise or maximise button, and its parent chain leads to the frame.
    void theDialogShowsTheOperationAndTheScope()
    {
        CChildFrame* child = open("abcdef");
        QVERIFY(runOperation(32918, [&](QDialog* dialog) {
            QCOMPARE(dialog->windowTitle(), QStringLiteral("操作 - add"));
            QCOMPARE(dialog->window()->parentWidget()->window(), static_cast<QWidget*>(frame()));
            QVERIFY(!(dialog->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
            QCOMPARE(control<QLabel>(dialog, 1127)->text(), QStringLiteral("替换数据: data=data+value"));
            QCOMPARE(control<QComboBox>(dialog, 1051)->count(), 10);
            QCOMPARE(control<QComboBox>(dialog, 1051)->currentText(), QStringLiteral("无符号的字节"));
            QComboBox* order = control<QComboBox>(dialog, 1105);
            QCOMPARE(order->currentText(), QStringLiteral("小字节序"));
            QVERIFY(!order->isEnabled());
            // 1066 is the decimal button, checked by default; 1131 and 1132 are the selection and
            // whole-file scopes.
            QVERIFY(control<QRadioButton>(dialog, 1066)->isChecked());
            // No selection: only the whole file can be chosen.
            QVERIFY(!control<QRadioButton>(dialog, 1131)->isEnabled());
            QVERIFY(control<QRadioButton>(dialog, 1132)->isChecked());
            chooseType(dialog, QStringLiteral("无符号短"));
            QVERIFY(order->isEnabled());
            click(dialog, 2);
        }));

        // Selecting bytes 1 to 3 before the second run makes the selection scope available and
        // chosen.
        model(child).selectRange(1, 3);
        QVERIFY(runOperation(32928, [](QDialog* dialog) {
            QCOMPARE(dialog->windowTitle(), QStringLiteral("操作 - 逆位"));
            QVERIFY(control<QRadioButton>(dialog, 1131)->isEnabled());
            QVERIFY(control<QRadioButton>(dialog, 1131)->isChecked());
            // Invert bits takes no operand.
            QVERIFY(!control<QLineEdit>(dialog, 1001)->isEnabled());
            QVERIFY(!control<QRadioButton>(dialog, 1066)->isEnabled());
            QVERIFY(!control<QRadioButton>(dialog, 1130)->isEnabled());
            QVERIFY(!control<QComboBox>(dialog, 1105)->isEnabled());
            click(dialog, 2);
        }));
    }

    // The operand is converted, not cleared. 255 shown in hex is FF, and back again. 300 typed as
    // unsigned short, then narrowed to unsigned byte, keeps its low byte 0x2C, shown as 44. A
    // float 1.5 in hex shows its IEEE 754 single-precision bits, 3FC00000.
    void theOperandFollowsTheBaseAndTheType()
    {
        open("abcdef");
        QVERIFY(runOperation(32918, [](QDialog* dialog) {
            QLineEdit* operand = control<QLineEdit>(dialog, 1001);
            typeOperand(dialog, QStringLiteral("255"));
            click(dialog, 1130);
            QCOMPARE(operand->text(), QStringLiteral("FF"));
            click(dialog, 1066);
            QCOMPARE(operand->text(), QStringLiteral("255"));
            chooseType(dialog, QStringLiteral("无符号短"));
            typeOperand(dialog, QStringLiteral("300"));
            chooseType(dialog, QStringLiteral("无符号的字节"));
            QCOMPARE(operand->text(), QStringLiteral("44"));
            chooseType(dialog, QStringLiteral("float"));
            typeOperand(dialog, QStringLiteral("1.5"));
            click(dialog, 1130);
            QCOMPARE(operand->text(), QStringLiteral("3FC00000"));
            click(dialog, 2);
        }));
    }

    // Dialog values in, document bytes out.
    void examplesGoThroughTheDialogToTheBytes_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<int>("selectFrom");  // -1: no selection, the whole file
        QTest::addColumn<int>("selectTo");
        QTest::addColumn<int>("command");
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("bigEndian");
        QTest::addColumn<bool>("hex");
        QTest::addColumn<QString>("operand");
        QTest::addColumn<QByteArray>("after");

        const QString ubyte = QStringLiteral("无符号的字节");
        const QString ushort = QStringLiteral("无符号短");
        const QString ulong = QStringLiteral("无符号长整型");
        // Each byte gets 1 added: FF wraps to 00, 00 becomes 01, and 7F becomes 80.
        QTest::newRow("add byte over the whole file")
            << QByteArray::fromHex("FF007F") << -1 << -1 << 32918 << ubyte << false << false << "1"
            << QByteArray::fromHex("000180");
        // Big-endian 00FF is 255; adding 1 gives 256, written 0100.
        QTest::newRow("add short big-endian")
            << QByteArray::fromHex("00FF") << -1 << -1 << 32918 << ushort << true << false << "1"
            << QByteArray::fromHex("0100");
        // Little-endian 00FF reads as 0xFF00; adding 1 gives 0xFF01, written 01FF.
        QTest::newRow("add short little-endian")
            << QByteArray::fromHex("00FF") << -1 << -1 << 32918 << ushort << false << false << "1"
            << QByteArray::fromHex("01FF");
        // The range 1 to 7 includes both ends, so seven bytes. Only one four-byte long fits:
        // 01000000, which is 1, becomes 02000000, and the three bytes left over stay as they were.
        QTest::newRow("7 selected bytes take one long")
            << QByteArray::fromHex("AA01000000020000BB") << 1 << 7 << 32918 << ulong << false << false << "1"
            << QByteArray::fromHex("AA02000000020000BB");
        // Only bytes 1 and 2 are selected. FF entered in hex flips each of them from 0F to F0,
        // while bytes 0 and 3 keep their value.
        QTest::newRow("xor in hex over a selection")
            << QByteArray::fromHex("0F0F0F0F") << 1 << 2 << 32934 << ubyte << false << true << "FF"
            << QByteArray::fromHex("0FF0F00F");
        // 0x85 is 10000101. Rotating left by one moves the top bit round to the bottom, giving
        // 00001011, which is 0x0B.
        QTest::newRow("rotate left by one")
            << QByteArray::fromHex("85") << -1 << -1 << 32930 << ubyte << false << false << "1"
            << QByteArray::fromHex("0B");
        // An empty operand leaves the field untouched. With byte order set to big-endian, the swap
        // still gives AA55.
        QTest::newRow("byte swap whatever the order")
            << QByteArray::fromHex("55AA") << -1 << -1 << 32924 << ushort << true << false << ""
            << QByteArray::fromHex("AA55");
        QTest::newRow("upper case") << QByteArray("Test") << -1 << -1 << 32937 << ubyte << false << false << ""
                                    << QByteArray("TEST");
        // Little-endian 00000080 is the most negative 32-bit signed value; dividing it by -1 is
        // expected to leave the bytes as they are.
        QTest::newRow("signed divide by minus one")
            << QByteArray::fromHex("00000080") << -1 << -1 << 32921 << QStringLiteral("signed long") << false << false
            << "-1" << QByteArray::fromHex("00000080");
    }

    void examplesGoThroughTheDialogToTheBytes()
    {
        QFETCH(QByteArray, before);
        QFETCH(int, selectFrom);
        QFETCH(int, selectTo);
        QFETCH(int, command);
        QFETCH(QString, type);
        QFETCH(bool, bigEndian);
        QFETCH(bool, hex);
        QFETCH(QString, operand);
        QFETCH(QByteArray, after);

        // The same file name is rewritten with each row's bytes.
        CChildFrame* child = open(before);
        if (selectFrom >= 0)
            model(child).selectRange(selectFrom, selectTo);
        QVERIFY(runOperation(command, [&](QDialog* dialog) {
            chooseType(dialog, type);
            // Index 1 of the byte order list is taken as big-endian; index 0 is the default
            // little-endian.
            control<QComboBox>(dialog, 1105)->setCurrentIndex(bigEndian ? 1 : 0);
            if (hex)
                click(dialog, 1130);
            if (!operand.isEmpty())
                typeOperand(dialog, operand);
            click(dialog, 1);
            // OK must close the dialog; a refused operand would have kept it open.
            QVERIFY(!dialog->isVisible());
        }));
        QCOMPARE(documentBytes(model(child)), after);
        QVERIFY(m_messages->shown.empty());
        // Either the document is marked modified, or the row expects no change, as the divide row
        // does.
        QVERIFY(child->document()->isModified() || after == before);

        // One undo from the Edit menu brings the bytes back.
        if (after != before) {
            // Undo is triggered from the Edit menu, as a user would do it; one step must restore
            // every byte the operation changed.
            menuEntry(frame(), QStringLiteral("menu129Edit"), cmd::Undo)->trigger();
            QCOMPARE(documentBytes(model(child)), before);
        }
    }

    // Each refused operand shows one warning with the given text. Whitespace alone counts as
    // empty. The shift count is checked against the unsigned byte range even though the type is
    // unsigned long. A zero divisor is refused both for divide and for command 32922.
    void aRefusedOperandWarnsAndChangesNothing_data()
    {
        QTest::addColumn<int>("command");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("operand");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty") << 32918 << QStringLiteral("无符号的字节") << "  " << QStringLiteral("请输入值.");
        QTest::newRow("not a number") << 32918 << QStringLiteral("无符号长整型") << "12x"
                                      << QStringLiteral("'12x' 不是有效的数字.");
        QTest::newRow("out of range") << 32918 << QStringLiteral("无符号的字节") << "256"
                                      << QStringLiteral("'256' 超出了 无符号的字节 的取值范围.");
        QTest::newRow("shift count") << 32932 << QStringLiteral("无符号长整型") << "300"
                                     << QStringLiteral("'300' 超出了 无符号的字节 的取值范围.");
        QTest::newRow("divide by zero") << 32921 << QStringLiteral("signed short") << "0"
                                        << QStringLiteral("除数不能为零.");
        QTest::newRow("mod by zero") << 32922 << QStringLiteral("无符号的字节") << "0" << QStringLiteral("除数不能为零.");
    }

    void aRefusedOperandWarnsAndChangesNothing()
    {
        QFETCH(int, command);
        QFETCH(QString, type);
        QFETCH(QString, operand);
        QFETCH(QString, message);
        const QByteArray before = QByteArray::fromHex("0102030405060708");
        CChildFrame* child = open(before);
        // The warning is answered by script, so click(dialog, 1) returns with the dialog still
        // shown.
        QVERIFY(runOperation(command, [&](QDialog* dialog) {
            chooseType(dialog, type);
            typeOperand(dialog, operand);
            click(dialog, 1);
            // The dialog stays open for another value.
            QVERIFY(dialog->isVisible());
            QCOMPARE(m_messages->shown.size(), size_t(1));
            QCOMPARE(QString::fromStdString(m_messages->shown[0].text), message);
            QCOMPARE(m_messages->shown[0].title, std::string("Warning"));
            click(dialog, 2);
        }));
        // After Cancel nothing has changed: bytes, undo list and modified flag are as they were at
        // the start.
        QCOMPARE(documentBytes(model(child)), before);
        QVERIFY(model(child).undoList().empty());
        QVERIFY(!child->document()->isModified());
    }

    // Cancel on the upper case command must leave both the bytes and the undo list untouched.
    void cancelChangesNothing()
    {
        const QByteArray before("abcd");
        CChildFrame* child = open(before);
        QVERIFY(runOperation(32937, [](QDialog* dialog) { click(dialog, 2); }));
        QCOMPARE(documentBytes(model(child)), before);
        QVERIFY(model(child).undoList().empty());
    }

    // The dialog takes nothing from the last use.
    void everyOpeningStartsAfresh()
    {
        open("abcd");
        // The first run confirms unsigned long, big-endian, hex and operand 1 with OK. The second
        // run must still open at type 0, order 0, decimal and an empty operand.
        QVERIFY(runOperation(32934, [](QDialog* dialog) {
            chooseType(dialog, QStringLiteral("无符号长整型"));
            control<QComboBox>(dialog, 1105)->setCurrentIndex(1);
            click(dialog, 1130);
            typeOperand(dialog, QStringLiteral("1"));
            click(dialog, 1);
        }));
        QVERIFY(runOperation(32934, [](QDialog* dialog) {
            QCOMPARE(control<QComboBox>(dialog, 1051)->currentIndex(), 0);
            QCOMPARE(control<QComboBox>(dialog, 1105)->currentIndex(), 0);
            QVERIFY(control<QRadioButton>(dialog, 1066)->isChecked());
            QCOMPARE(control<QLineEdit>(dialog, 1001)->text(), QString());
            click(dialog, 2);
        }));
    }
};

DRAVIK_GUI_TEST_MAIN(OperationsTest)
#include "tst_operations.moc"
