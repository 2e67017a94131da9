// The keys users of the desktop press, added beside the program's own: close,
// exit, help, the second redo key, and moving between document tabs; and the
// access keys of every menu, which must each lead to one entry. Driven by key
// presses on the hex view, as a user types them.

// own
#include "app/childframe.h"
#include "app/dravikapp.h"
#include "app/dravikview.h"
#include "app/editorpane.h"
#include "app/frame/commandset.h"
#include "app/frame/mainframe.h"
#include "core/hexeditmodel.h"
#include "resources/commandids.h"
#include "tests/gui/guitestsupport.h"

// Qt
#include <QAction>
#include <QDesktopServices>
#include <QMap>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTabBar>
#include <QUrl>

// standard
#include <memory>

namespace {

// Stands in for the desktop's handler of file:// URLs.
class OpenedUrls : public QObject {
    Q_OBJECT
public:
    OpenedUrls() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "open"); }
    ~OpenedUrls() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }

    QList<QUrl> urls;

public slots:
    void open(const QUrl& url) { urls << url; }
};

}  // namespace

class KeysTest : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_dir;
    std::unique_ptr<CDravikApp> m_app;

    CMainFrame* frame() { return m_app->mainFrame(); }
    CChildFrame* open(const QString& name, const QByteArray& bytes = "0123")
    {
        return openOrFail(*m_app, writeFile(m_dir.filePath(name), bytes));
    }
    static QWidget* hexOf(CChildFrame* child) { return child->view()->editorPane()->editorWindow(); }
    static HexEditModel& model(CChildFrame* child) { return child->view()->editorPane()->model(); }

    // A key pressed in the hex view of the window in front, once the state
    // of the commands has caught up, as between a user's keys.
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers)
    {
        QCoreApplication::processEvents();
        QMdiSubWindow* front = frame()->activeDocumentWindow();
        QWidget* target = front != nullptr ? hexOf(static_cast<CChildFrame*>(front)) : static_cast<QWidget*>(frame());
        target->setFocus();
        QTest::keyClick(target, key, modifiers);
        QCoreApplication::processEvents();
    }
    QString frontTitle()
    {
        QMdiSubWindow* front = frame()->activeDocumentWindow();
        return front != nullptr ? front->windowTitle() : QString();
    }
    void showFrame()
    {
        frame()->show();
        QVERIFY(QTest::qWaitForWindowActive(frame()));
    }

private slots:
    void init() { m_app = startTestProgram("/dravik-test-keys-none"); }
    void cleanup() { m_app.reset(); }

    void ctrlWClosesTheDocumentInFront()
    {
        showFrame();
        open("first.bin");
        open("second.bin");
        QCOMPARE(frontTitle(), QStringLiteral("second.bin"));
        press(Qt::Key_W, Qt::ControlModifier);
        QCOMPARE(frame()->mdiArea()->subWindowList().size(), 1);
        QCOMPARE(frontTitle(), QStringLiteral("first.bin"));
    }

    void ctrlQClosesTheProgram()
    {
        showFrame();
        open("exit.bin");
        press(Qt::Key_Q, Qt::ControlModifier);
        QVERIFY(!frame()->isVisible());
        QVERIFY(frame()->mdiArea()->subWindowList().isEmpty());
    }

    // F1 does what Help > Contents does, whether or not the manual is found.
    void f1IsHelpContents()
    {
        showFrame();
        OpenedUrls opened;
        ScriptedMessages byMenu;
        menuEntry(frame(), QStringLiteral("menu128Help"), cmd::HelpContents)->trigger();
        const auto menuShown = byMenu.shown;
        const QList<QUrl> menuUrls = opened.urls;
        QCOMPARE(int(menuShown.size() + menuUrls.size()), 1);
        opened.urls.clear();
        byMenu.shown.clear();
        press(Qt::Key_F1, Qt::NoModifier);
        QCOMPARE(opened.urls, menuUrls);
        QCOMPARE(byMenu.shown.size(), menuShown.size());
        for (size_t i = 0; i < menuShown.size(); ++i)
            QCOMPARE(byMenu.shown[i].text, menuShown[i].text);
    }

    void ctrlShiftZRedoesAsCtrlYDoes()
    {
        showFrame();
        CChildFrame* child = open("redo.bin", "abc");
        HexEditModel& doc = model(child);
        doc.clickAt(0);
        press(Qt::Key_Delete, Qt::NoModifier);
        QCOMPARE(documentBytes(doc), QByteArray("bc"));
        press(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(documentBytes(doc), QByteArray("abc"));
        press(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(documentBytes(doc), QByteArray("bc"));
        // The program's own key keeps working beside it.
        press(Qt::Key_Z, Qt::ControlModifier);
        press(Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(documentBytes(doc), QByteArray("bc"));
    }

    // Each key moves one tab along the tab bar as the user ordered it, and
    // wraps around at either end.
    void documentKeysFollowTheTabs_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("step");
        QTest::newRow("Ctrl+Tab") << int(Qt::Key_Tab) << int(Qt::ControlModifier) << 1;
        QTest::newRow("Ctrl+Shift+Tab") << int(Qt::Key_Backtab) << int(Qt::ControlModifier | Qt::ShiftModifier) << -1;
        QTest::newRow("Ctrl+PgDown") << int(Qt::Key_PageDown) << int(Qt::ControlModifier) << 1;
        QTest::newRow("Ctrl+PgUp") << int(Qt::Key_PageUp) << int(Qt::ControlModifier) << -1;
    }
    void documentKeysFollowTheTabs()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, step);
        showFrame();
        for (const char* name : {"a.bin", "b.bin", "c.bin"})
            open(QString::fromLatin1(name));
        QTabBar* tabs = frame()->tabBar();
        QVERIFY(tabs != nullptr);
        // The user drags the last tab to the front: c, a, b.
        tabs->moveTab(2, 0);
        QStringList order;
        for (int i = 0; i < tabs->count(); ++i)
            order << tabs->tabText(i).remove(QLatin1Char('&'));
        QCOMPARE(order, (QStringList{QStringLiteral("c.bin"), QStringLiteral("a.bin"), QStringLiteral("b.bin")}));

        int index = order.indexOf(frontTitle());
        QVERIFY(index >= 0);
        for (int i = 0; i < 4; ++i) {
            press(Qt::Key(key), Qt::KeyboardModifiers(modifiers));
            index = (index + step + 3) % 3;
            QCOMPARE(frontTitle(), order.at(index));
            QCOMPARE(tabs->currentIndex(), index);
        }
        // The keys move the tab only: no byte of any document changed.
        for (QMdiSubWindow* window : frame()->mdiArea()->subWindowList())
            QCOMPARE(documentBytes(model(static_cast<CChildFrame*>(window))), QByteArray("0123"));
    }

    // Ten open files fill the recent list and the Window menu to their tenth
    // entry, where "&10" would share "1" with the first.
    void everyMenusAccessKeysAreUnique()
    {
        for (int i = 1; i <= 10; ++i)
            open(QStringLiteral("file%1.bin").arg(i));
        const QStringList shared = sharedAccessKeys(frame());
        QVERIFY2(shared.isEmpty(), qPrintable(shared.join(QLatin1Char('\n'))));
    }

    // The keys that were already taken keep their commands.
    void theNewKeysTakeNoOldOnes()
    {
        QMap<QString, QStringList> owners;
        for (QAction* action : frame()->commands()->actions())
            for (const QKeySequence& key : action->shortcuts())
                owners[key.toString()] << action->objectName();
        for (auto it = owners.constBegin(); it != owners.constEnd(); ++it)
            QVERIFY2(it.value().size() == 1, qPrintable(it.key() + QStringLiteral(": ") + it.value().join(QLatin1Char(' '))));
    }
};

DRAVIK_GUI_TEST_MAIN(KeysTest)
#include "tst_keys.moc"
