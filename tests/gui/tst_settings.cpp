// The settings dialog as a user meets it: opened from 选项 > 设置 of the
// running program, its two pages in the tree, the values it shows and writes
// back on OK (and not on Cancel), the open views following the new display
// settings, the backup question turned off through it, and the message boxes
// of the program (owner, title, buttons in Chinese).

// own
#include "app/childframe.h"
#include "app/dravikapp.h"
#include "app/dravikview.h"
#include "app/editorpane.h"
#include "app/messageboxsink.h"
#include "settings/globalsettings.h"
#include "resources/commandids.h"
#include "app/frame/commandset.h"
#include "app/frame/mainframe.h"
#include "widgets/pagetreedialog.h"
#include "hexview/hexeditctrl.h"
#include "hexview/hexviewfont.h"
#include "resources/stringtable.h"
#include "tests/gui/guitestsupport.h"

// Qt
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>

// standard
#include <functional>
#include <memory>

namespace {

void choose(QDialog* dialog, int listId, const QString& itemText)
{
    QComboBox* list = control<QComboBox>(dialog, listId);
    const int index = list->findText(itemText);
    if (index < 0)
        qFatal("no item %s in id%d", qPrintable(itemText), listId);
    list->setCurrentIndex(index);
}

// Clicks the page's item in the dialog's tree.
void clickPage(QDialog* dialog, int index)
{
    QTreeWidget* tree = control<QTreeWidget>(dialog, 1016);
    const QRect rect = tree->visualItemRect(tree->topLevelItem(index));
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, rect.center());
}

// Toggles a check box with the space bar, as a user tabbing through the page.
void toggle(QDialog* dialog, int boxId)
{
    QCheckBox* box = control<QCheckBox>(dialog, boxId);
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Space);
}

// A page that counts its calls and answers apply() as told.
class CountingPage : public CDialogPage {
public:
    CountingPage(QString title, bool applies) : m_title(std::move(title)), m_applies(applies) {}
    void create() override { ++created; }
    bool apply() override
    {
        ++applied;
        return m_applies;
    }
    QString title() const override { return m_title; }
    int created = 0;
    int applied = 0;

private:
    QString m_title;
    bool m_applies;
};

void press(QDialog* dialog, int buttonId) { QTest::mouseClick(control<QPushButton>(dialog, buttonId), Qt::LeftButton); }

}  // namespace

class SettingsTest : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_dir;
    std::unique_ptr<CDravikApp> m_app;

    CMainFrame* frame() const { return m_app->mainFrame(); }

    CChildFrame* open(const QString& name, const QByteArray& bytes)
    {
        return openOrFail(*m_app, writeFile(m_dir.filePath(name), bytes));
    }
    static HexEditCtrl* hexView(CChildFrame* child) { return child->view()->editorPane()->hexView(); }

    // The settings entry of the Options menu, as shown with a document open.
    QAction* settingsEntry() const
    {
        QMenu* options = frame()->menu(QStringLiteral("menu129Options"));
        if (!options)
            qFatal("no Options menu");
        frame()->commands()->updateStates();
        for (QAction* action : options->actions())
            if (action->objectName() == QStringLiteral("cmd%1").arg(cmd::Settings))
                return action;
        qFatal("no settings entry in the Options menu");
        return nullptr;
    }

    // Chooses 选项 > 设置 and lets action work the dialog; true when it opened.
    bool openSettings(const std::function<void(QDialog*)>& action)
    {
        ModalDriver driver(action);
        settingsEntry()->trigger();
        return driver.opened == 1 && !driver.leftOpen;
    }

    void makeActive()
    {
        frame()->show();
        frame()->activateWindow();
        if (!QTest::qWaitForWindowActive(frame()))
            qFatal("the main window did not become active");
    }

private slots:
    void init() { m_app = startTestProgram("/dravik-test-settings-none"); }
    void cleanup() { m_app.reset(); }

    void theCommandIsEnabledInTheMenuAndTheToolbar()
    {
        open("any.bin", "abc");
        QAction* entry = settingsEntry();
        QCOMPARE(entry->text(), QStringLiteral("设置(&S)"));
        QVERIFY(entry->isEnabled());
        QVERIFY(frame()->toolBar(128)->actions().contains(entry));
        // Without a document too (menu 128).
        m_app.reset();
        m_app = startTestProgram("/dravik-test-settings-none");
        frame()->commands()->updateStates();
        QVERIFY(frame()->commands()->action(cmd::Settings)->isEnabled());
    }

    void opensOnTheGeneralPageWithBothPagesInTheTree()
    {
        open("any.bin", "abc");
        CMainFrame* mainFrame = frame();
        QVERIFY(openSettings([mainFrame](QDialog* dialog) {
            QCOMPARE(dialog->objectName(), QStringLiteral("id164"));
            QCOMPARE(dialog->windowTitle(), QStringLiteral("设置"));
            QCOMPARE(dialog->parentWidget(), static_cast<QWidget*>(mainFrame));
            QVERIFY(!(dialog->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
            QTreeWidget* tree = control<QTreeWidget>(dialog, 1016);
            QCOMPARE(tree->topLevelItemCount(), 2);
            QCOMPARE(tree->topLevelItem(0)->text(0), QStringLiteral("一般"));
            QCOMPARE(tree->topLevelItem(1)->text(0), QStringLiteral("显示"));
            QCOMPARE(tree->currentItem(), tree->topLevelItem(0));
            QVERIFY(!control<QWidget>(dialog, 1012)->isVisible());
            QVERIFY(control<QWidget>(dialog, 159)->isVisible());
            QVERIFY(!control<QWidget>(dialog, 162)->isVisible());
            // The general page shows the defaults; the tab option stays hidden.
            QVERIFY(control<QCheckBox>(dialog, 1116)->isChecked());
            QVERIFY(control<QCheckBox>(dialog, 1034)->isChecked());
            QVERIFY(control<QCheckBox>(dialog, 1034)->isEnabled());
            QVERIFY(!control<QCheckBox>(dialog, 1135)->isChecked());
            QVERIFY(!control<QCheckBox>(dialog, 1134)->isVisible());
            QCOMPARE(control<QCheckBox>(dialog, 1116)->text(), QStringLiteral("保存时生成备份"));
            QCOMPARE(control<QCheckBox>(dialog, 1034)->text(), QStringLiteral("提示备份"));
            QCOMPARE(control<QCheckBox>(dialog, 1135)->text(), QStringLiteral("添加Dravik成鼠标右键菜单"));

            clickPage(dialog, 1);
            QVERIFY(!control<QWidget>(dialog, 159)->isVisible());
            QVERIFY(control<QWidget>(dialog, 162)->isVisible());
            QComboBox* bytesPerLine = control<QComboBox>(dialog, 1081);
            QCOMPARE(bytesPerLine->count(), 64);
            QCOMPARE(bytesPerLine->currentText(), QStringLiteral("16"));
            QCOMPARE(control<QComboBox>(dialog, 1085)->currentText(), QStringLiteral("1"));
            QCOMPARE(control<QComboBox>(dialog, 1088)->currentText(), QStringLiteral("4字节"));
            QCOMPARE(control<QComboBox>(dialog, 1090)->currentText(), QStringLiteral("ASCII"));
            QCOMPARE(control<QComboBox>(dialog, 1080)->currentText(), QStringLiteral("正常"));
            QCOMPARE(control<QComboBox>(dialog, 1082)->currentText(), QStringLiteral("16"));
            QVERIFY(control<QCheckBox>(dialog, 1117)->isChecked());
            press(dialog, 2);
        }));
    }

    void okWritesTheDisplaySettingsAndTheOpenViewFollows()
    {
        CChildFrame* child = open("view.bin", QByteArray(300, 'x'));
        QCOMPARE(hexView(child)->geometry().bpl, 16);
        QVERIFY(openSettings([](QDialog* dialog) {
            clickPage(dialog, 1);
            choose(dialog, 1081, QStringLiteral("10"));
            choose(dialog, 1085, QStringLiteral("4"));
            choose(dialog, 1088, QStringLiteral("8字节"));
            choose(dialog, 1090, QStringLiteral("Windows ASCII"));
            choose(dialog, 1080, QStringLiteral("加粗"));
            choose(dialog, 1082, QStringLiteral("20"));
            toggle(dialog, 1117);
            press(dialog, 1);
        }));
        const GlobalSettings& settings = globalSettings();
        QCOMPARE(settings.bytesPerLine(), 8);  // 10 in groups of 4
        QCOMPARE(settings.bytesPerGroup(), 4);
        QCOMPARE(settings.lenAddrOffset, 16);
        QCOMPARE(settings.textCharset(), 1);
        QCOMPARE(settings.isBold, 1);
        QCOMPARE(settings.fontSize, 20);
        QCOMPARE(settings.highlightModify, 0);
        // The open view lays itself out with them, and the font follows.
        QCOMPARE(hexView(child)->geometry().bpl, 8);
        QCOMPARE(hexView(child)->geometry().group, 4);
        QCOMPARE(hexViewFont().pixelSize(), 20);
        QCOMPARE(hexViewFont().weight(), QFont::DemiBold);
    }

    // The context-menu entries go into the user's own folders: a first OK
    // that only changed the font must leave those folders as they were (an
    // existing applications folder included, whose cache a refresh rewrites).
    void theFirstOkWritesNothingIntoTheUsersFolders()
    {
        open("font.bin", "abc");
        const QDir home(testHome());
        QVERIFY(home.mkpath(QStringLiteral("data/applications")));
        QVERIFY(home.mkpath(QStringLiteral("config")));
        QVERIFY(openSettings([](QDialog* dialog) {
            clickPage(dialog, 1);
            choose(dialog, 1082, QStringLiteral("20"));
            press(dialog, 1);
        }));
        QCOMPARE(globalSettings().fontSize, 20);
        QCOMPARE(globalSettings().showInContextMenu, 0);
        QStringList found;
        for (const char* folder : {"data", "config"}) {
            QDirIterator it(home.filePath(QLatin1String(folder)), QDir::Files | QDir::Hidden | QDir::System,
                            QDirIterator::Subdirectories);
            while (it.hasNext())
                found << it.next();
        }
        QCOMPARE(found, QStringList());
        // Ticked, the entries are written: the box is what turns them on.
        QVERIFY(openSettings([](QDialog* dialog) {
            toggle(dialog, 1135);
            press(dialog, 1);
        }));
        QVERIFY(QFileInfo::exists(home.filePath(QStringLiteral("data/applications/dravik-open.desktop"))));
        QVERIFY(openSettings([](QDialog* dialog) {
            toggle(dialog, 1135);
            press(dialog, 1);
        }));
        QVERIFY(!QFileInfo::exists(home.filePath(QStringLiteral("data/applications/dravik-open.desktop"))));
    }

    void cancelWritesNothingButTheViewsAreRefreshed()
    {
        CChildFrame* child = open("view.bin", QByteArray(300, 'x'));
        const GlobalSettings before = globalSettings();
        // A value the views have not taken up yet (as after a column drag in
        // another window): closing the dialog refreshes them all the same.
        globalSettings().setBytesPerLine(32);
        QVERIFY(openSettings([](QDialog* dialog) {
            toggle(dialog, 1116);
            toggle(dialog, 1135);
            clickPage(dialog, 1);
            choose(dialog, 1085, QStringLiteral("8"));
            choose(dialog, 1082, QStringLiteral("24"));
            press(dialog, 2);
        }));
        const GlobalSettings& after = globalSettings();
        QCOMPARE(after.generateBackup, before.generateBackup);
        QCOMPARE(after.showInContextMenu, before.showInContextMenu);
        QCOMPARE(after.bytesPerGroup(), before.bytesPerGroup());
        QCOMPARE(after.fontSize, before.fontSize);
        QCOMPARE(after.bytesPerLine(), 32);
        QCOMPARE(hexView(child)->geometry().bpl, 32);
    }

    void uncheckingBackupsClearsThePrompt()
    {
        open("any.bin", "abc");
        QVERIFY(openSettings([](QDialog* dialog) {
            QVERIFY(control<QCheckBox>(dialog, 1034)->isChecked());
            toggle(dialog, 1116);
            press(dialog, 1);
        }));
        QCOMPARE(globalSettings().generateBackup, 0);
        QCOMPARE(globalSettings().promptForBackup, 0);
    }

    void thePromptBoxIsLockedWhenBackupsWereOffAtOpening()
    {
        globalSettings().generateBackup = 0;
        globalSettings().promptForBackup = 0;
        open("any.bin", "abc");
        QVERIFY(openSettings([](QDialog* dialog) {
            QCheckBox* prompt = control<QCheckBox>(dialog, 1034);
            QVERIFY(!prompt->isEnabled());
            QVERIFY(!prompt->isChecked());
            // Turning backups on does not unlock it.
            toggle(dialog, 1116);
            QVERIFY(!prompt->isEnabled());
            press(dialog, 1);
        }));
        QCOMPARE(globalSettings().generateBackup, 1);
        QCOMPARE(globalSettings().promptForBackup, 0);
    }

    void enterAndEscInsideAPageDoNothing()
    {
        open("any.bin", "abc");
        QVERIFY(openSettings([](QDialog* dialog) {
            clickPage(dialog, 1);
            QComboBox* group = control<QComboBox>(dialog, 1085);
            group->setFocus();
            choose(dialog, 1085, QStringLiteral("2"));
            QTest::keyClick(group, Qt::Key_Return);
            QVERIFY(dialog->isVisible());
            QTest::keyClick(group, Qt::Key_Escape);
            QVERIFY(dialog->isVisible());
            QCheckBox* backup = control<QCheckBox>(dialog, 1116);
            clickPage(dialog, 0);
            backup->setFocus();
            QTest::keyClick(backup, Qt::Key_Enter);
            QVERIFY(dialog->isVisible());
            press(dialog, 1);
        }));
        QCOMPARE(globalSettings().bytesPerGroup(), 2);
    }

    // Every save asked the backup question and told the user to turn it off
    // in 选项 > 设置, which could not be opened. Now the user can.
    void turningThePromptOffStopsTheBackupQuestion()
    {
        ScriptedMessages messages;
        CChildFrame* child = open("save.bin", "abcd");
        makeActive();
        QWidget* hex = child->view()->editorPane()->editorWindow();
        hex->setFocus();
        QTest::keyClicks(hex, "41");
        messages.answer(MsgResultNo);
        QTest::keyClick(hex, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(messages.shown.size(), std::size_t(1));
        QCOMPARE(messages.shown[0].text, loadString(msg::BackupQuestion));

        QVERIFY(openSettings([](QDialog* dialog) {
            toggle(dialog, 1034);
            press(dialog, 1);
        }));
        QCOMPARE(globalSettings().generateBackup, 1);
        QCOMPARE(globalSettings().promptForBackup, 0);
        // The dialog gave the focus back to the main window: its keys work.
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(frame()));

        hex->setFocus();
        QTest::keyClicks(hex, "42");
        QTest::keyClick(hex, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(messages.shown.size(), std::size_t(1));
        QCOMPARE(readFile(m_dir.filePath(QStringLiteral("save.bin"))), QByteArray("ABcd"));
        // The backup is made without a question.
        QCOMPARE(readFile(m_dir.filePath(QStringLiteral("save.bin.bak"))), QByteArray("Abcd"));
    }

    // A message box of the running program: owned by the main window, titled
    // by its kind, no minimise or maximise button, and Qt's standard buttons
    // in Chinese through the translations the start-up loads.
    void messageBoxesBelongToTheMainWindowAndSpeakChinese()
    {
        MessageBoxSink boxes;
        setMessageSink(&boxes);
        CChildFrame* child = open("box.bin", "abcd");
        makeActive();
        QWidget* hex = child->view()->editorPane()->editorWindow();
        hex->setFocus();
        QTest::keyClicks(hex, "41");
        CMainFrame* mainFrame = frame();
        ModalDriver driver([mainFrame](QDialog* dialog) {
            auto* box = qobject_cast<QMessageBox*>(dialog);
            QVERIFY(box);
            QCOMPARE(box->parentWidget(), static_cast<QWidget*>(mainFrame));
            QCOMPARE(box->windowTitle(), QStringLiteral("Warning"));
            QCOMPARE(box->text(), QString::fromStdString(loadString(msg::BackupQuestion)));
            QVERIFY(!(box->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
            QCOMPARE(box->button(QMessageBox::Yes)->text(), QStringLiteral("是(&Y)"));
            QCOMPARE(box->button(QMessageBox::No)->text(), QStringLiteral("否(&N)"));
            QTest::mouseClick(box->button(QMessageBox::No), Qt::LeftButton);
        });
        QTest::keyClick(hex, Qt::Key_S, Qt::ControlModifier);
        setMessageSink(nullptr);
        QCOMPARE(driver.opened, 1);
        QVERIFY(!driver.leftOpen);
        // The focus is back in the main window.
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(mainFrame));
    }

    // The arrangement the export dialog shares: pages created once, in
    // order, listed in the tree, shown one at a time; a page that fails to
    // apply stops the others and is shown.
    void thePageTreeShowsOnePageAndStopsAtAPageThatFails()
    {
        CPageTreeDialog dialog(frame());
        auto* first = new CountingPage(QStringLiteral("甲"), true);
        auto* second = new CountingPage(QStringLiteral("乙"), false);
        auto* third = new CountingPage(QStringLiteral("丙"), true);
        for (CDialogPage* page : {static_cast<CDialogPage*>(first), static_cast<CDialogPage*>(second),
                                  static_cast<CDialogPage*>(third)})
            dialog.addPage(page);
        dialog.initPages();
        dialog.show();
        QCOMPARE(first->created + second->created + third->created, 3);
        QTreeWidget* tree = dialog.pageTree();
        QCOMPARE(tree->topLevelItemCount(), 3);
        QCOMPARE(tree->topLevelItem(2)->text(0), QStringLiteral("丙"));
        QCOMPARE(tree->topLevelItem(2)->data(0, Qt::UserRole).toInt(), 2);
        QCOMPARE(dialog.currentPage(), 0);
        QVERIFY(first->isVisible());

        clickPage(&dialog, 2);
        QCOMPARE(dialog.currentPage(), 2);
        QVERIFY(!first->isVisible());
        QVERIFY(third->isVisible());
        dialog.showPage(2);  // already shown: stays
        QVERIFY(third->isVisible());

        QVERIFY(!dialog.applyPages());
        QCOMPARE(first->applied, 1);
        QCOMPARE(second->applied, 1);
        QCOMPARE(third->applied, 0);
        QCOMPARE(dialog.currentPage(), 1);
        QVERIFY(second->isVisible());
        QVERIFY(!third->isVisible());
        QCOMPARE(tree->currentItem(), tree->topLevelItem(1));
    }

    void messageBoxesOfAnErrorCarryTheirKindAndAnOkInChinese()
    {
        MessageBoxSink boxes;
        setMessageSink(&boxes);
        CMainFrame* mainFrame = frame();
        QString okText;
        QString title;
        QWidget* owner = nullptr;
        ModalDriver driver([&](QDialog* dialog) {
            auto* box = qobject_cast<QMessageBox*>(dialog);
            QVERIFY(box);
            owner = box->parentWidget();
            title = box->windowTitle();
            okText = box->button(QMessageBox::Ok)->text();
            box->button(QMessageBox::Ok)->click();
        });
        ShowMessage("x", MessageError);
        setMessageSink(nullptr);
        QCOMPARE(owner, static_cast<QWidget*>(mainFrame));
        QCOMPARE(title, QStringLiteral("Error"));
        QCOMPARE(okText.remove(QLatin1Char('&')), QStringLiteral("确定"));
    }
};

DRAVIK_GUI_TEST_MAIN(SettingsTest)
#include "tst_settings.moc"
