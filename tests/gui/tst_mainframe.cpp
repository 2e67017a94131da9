// The main frame: command bars, status bar, panes and their toggles, the
// placement and layout written on close and restored on the next start,
// document tabs, print preview.

// own
#include "app/childframe.h"
#include "app/dravikapp.h"
#include "app/dravikdoc.h"
#include "app/frame/globalcfg.h"
#include "settings/globalsettings.h"
#include "resources/commandids.h"
#include "app/frame/commandset.h"
#include "app/frame/mainframe.h"
#include "widgets/treelistctrl.h"
#include "resources/stringtable.h"
#include "tests/gui/guitestsupport.h"

// Qt
#include <QContextMenuEvent>
#include <QDockWidget>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTabBar>
#include <QToolBar>
#include <QTableView>

// standard
#include <memory>

namespace {

// Builds a bare main frame with no application or document around it. A failed create() stops the
// whole run with qFatal, so every test below may take the frame's bars, menus and panes as
// present.
std::unique_ptr<CMainFrame> makeFrame()
{
    auto frame = std::make_unique<CMainFrame>();
    if (!frame->create())
        qFatal("frame creation failed");
    return frame;
}

// Turns a bar's actions into the id strings used by the toolbar rows. A separator becomes "0", and
// a command action loses the first three characters of its object name, so "cmd57600" gives
// "57600".
QStringList actionNames(const QList<QAction*>& actions)
{
    QStringList names;
    for (QAction* action : actions)
        names << (action->isSeparator() ? QStringLiteral("0") : action->objectName().mid(3));
    return names;
}

// Every command action reachable from a menu, its submenus included.
void collect(QMenu* menu, QSet<QString>& names)
{
    // Leaf actions only are collected; an entry that carries a submenu is walked into, not added.
    // The set drops duplicates, so a command offered by two menus counts once.
    for (QAction* action : menu->actions()) {
        if (action->menu())
            collect(action->menu(), names);
        else if (action->objectName().startsWith(QLatin1String("cmd")))
            names << action->objectName();
    }
}

// Reads one integer of the stored window placement. -12345 is the fallback handed to GetInt, a
// number no test expects, so a key that was never written fails its comparison instead of passing
// by chance.
int64_t winpos(const char* key) { return globalCfg().profile().GetInt("SEC_WINPOS_CFG", key, -12345); }

}  // namespace

class MainFrameTest : public QObject {
    Q_OBJECT
private:
    // Holds the files the document tests write; QTemporaryDir removes them when the test object
    // goes.
    QTemporaryDir m_dir;

    // Starts a full application for the tests that need documents and tabs. Listening is off, and
    // a hand-over name of this test's own is given; a failed initInstance aborts the run.
    std::unique_ptr<CDravikApp> startApp()
    {
        CDravikApp::Options options;
        options.listen = false;
        options.handOverBlock = "/dravik-test-mainframe-none";
        auto app = std::make_unique<CDravikApp>(options);
        if (!app->initInstance())
            qFatal("start-up failed");
        return app;
    }

private slots:
    // Runs before every test function. Stored settings are wiped and the global settings replaced
    // by defaults, so placement and layout written by one test's close cannot reach the next.
    void init()
    {
        resetStoredSettings();
        globalSettings() = GlobalSettings();
        // Set before any application starts; the tab tests below count exactly two tabs after
        // opening two files.
        globalSettings().showNoPageAtStart = 1;
    }

    // Checks both sides of the command table. Each action's object name is "cmd" plus its id key,
    // and no action's text still begins with "cmd", so every command was given a real text.
    void everyCommandIsAnActionNamedByItsId()
    {
        auto frame = makeFrame();
        const auto& actions = frame->commands()->actions();
        // More than a hundred commands are required, so a near-empty table cannot pass the loop
        // trivially.
        QVERIFY(actions.size() > 100);
        for (auto it = actions.begin(); it != actions.end(); ++it) {
            QCOMPARE(it.value()->objectName(), QStringLiteral("cmd%1").arg(it.key()));
            QVERIFY2(!it.value()->text().startsWith(QLatin1String("cmd")), qPrintable(it.value()->objectName()));
        }
        // Menu 129 offers every command of the table of menu texts.
        QSet<QString> inMenus;
        // The menu bar's own menus must not offer cmd57643. The named menus of set 129 are then
        // collected by object name into the same set.
        for (QAction* top : frame->menuBar()->actions())
            collect(top->menu(), inMenus);
        QCOMPARE(inMenus.contains(QStringLiteral("cmd57643")), false);  // no document: menu 128
        for (const char* name : {"menu129File", "menu129Edit", "menu129Search", "menu129Disk", "menu129View",
                                    "menu129Options", "menu129Tools", "menu129Help"})
            collect(frame->menu(QString::fromLatin1(name)), inMenus);
        // Every listed id must be reachable from some collected menu; the failure message names
        // the missing id.
        for (int id : {57600, 57601, 57602, 57603, 57604, 32815, 32812, 32813, 32779, 57607, 57609, 57606,
                       57643, 57644, 57635, 57634, 32902, 32903, 32916, 32917, 32942, 57637, 32904, 32905,
                       32772, 32773, 32901, 57636, 32817, 32818, 57641, 32775, 32776, 32777, 32778, 32774,
                       32771, 32780, 32907, 32908, 32909, 32910, 32911, 32912, 32913, 32914, 32781, 32782,
                       32783, 32784, 32786, 32787, 32788, 32789, 32790, 32791, 32792, 32793, 32794, 32796,
                       32797, 32844, 32807, 32808, 32809, 32849, 32852, 32853, 32839, 32840, 32841, 32842,
                       32843, 32848, 32819, 32820, 32821, 32822, 32823, 32824, 32825, 32835, 32836, 57664,
                       57665})
            QVERIFY2(inMenus.contains(QStringLiteral("cmd%1").arg(id)), qPrintable(QString::number(id)));
        // The whole math range, first to last inclusive, must be reachable too, from whichever
        // collected menu holds it.
        for (int id = cmd::MathFirst; id <= cmd::MathLast; ++id)
            QVERIFY(inMenus.contains(QStringLiteral("cmd%1").arg(id)));
    }

    // One row per command id with its expected shortcut. Each row is named by its key text, so a
    // failing row reads as the key combination.
    void menuEntriesCarryTheirAccelerators_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("keys");
        const std::pair<int, const char*> rows[] = {
            {57600, "Ctrl+N"}, {57601, "Ctrl+O"}, {57603, "Ctrl+S"}, {57643, "Ctrl+Z"}, {57644, "Ctrl+Y"},
            {57635, "Ctrl+X"}, {57634, "Ctrl+C"}, {57637, "Ctrl+V"}, {32772, "Del"}, {32773, "Ctrl+A"},
            {57636, "Ctrl+F"}, {32817, "F3"}, {32818, "Shift+F3"}, {57641, "Ctrl+H"}, {32777, "Ctrl+G"},
            {57607, "Ctrl+P"}, {32907, "Alt+Up"}, {32908, "Alt+Down"}, {32909, "Alt+Home"},
            {32910, "Alt+End"}, {32901, "Ins"},
        };
        for (const auto& [id, keys] : rows)
            QTest::newRow(keys) << id << QString::fromLatin1(keys);
    }
    void menuEntriesCarryTheirAccelerators()
    {
        QFETCH(int, id);
        QFETCH(QString, keys);
        auto frame = makeFrame();
        // fromString reads the portable text form, so "Ctrl+N" or "Del" is compared as a key
        // sequence, not as display text.
        QCOMPARE(frame->commands()->action(id)->shortcut(), QKeySequence::fromString(keys));
    }

    // With no app or document, only frame-level commands may be enabled. updateStates runs first,
    // so the states reflect that no document is open.
    void onlyBuiltCommandsAreEnabled()
    {
        auto frame = makeFrame();
        frame->commands()->updateStates();
        // Without an application or a document, the frame's own commands only.
        for (int id : {cmd::PaneChecksum, cmd::Settings, cmd::HelpContents, cmd::HelpWebSite, cmd::AppExit, cmd::Compare})
            QVERIFY(frame->commands()->action(id)->isEnabled());
        for (int id : {cmd::FileSave, cmd::Undo, cmd::SaveAll, cmd::MathFirst, cmd::NextDifference})
            QVERIFY(!frame->commands()->action(id)->isEnabled());
    }

    // Each row gives a toolbar resource number, its window title and its buttons as ids, with "0"
    // for separators, in the string form built by actionNames.
    void theToolbarsHoldTheirButtonsInOrder_data()
    {
        QTest::addColumn<int>("resource");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("buttons");
        QTest::newRow("standard") << 128 << "标准栏"
                                  << "57600 57601 57603 32815 0 32771 0 57635 57634 57637 0 57643 57644 0 57636 0 "
                                     "32777 0 32774 0 57607 0 32794 0 57664";
        QTest::newRow("options") << 140 << "选项栏"
                                 << "32781 32782 0 32783 32784 0 32786 32787 32788 32789 32790 32791 0 32793 32792";
        QTest::newRow("tools") << 163 << "工具栏" << "32797 0 32796 32844";
        QTest::newRow("direction") << 171 << "方向栏" << "32909 32907 32908 32910";
        QTest::newRow("zoom") << 177 << "缩放栏" << "32938 32939";
        QTest::newRow("math") << 179 << "数学栏"
                              << "32918 32919 32920 32921 32922 0 32923 32929 32934 0 32932 32933 32930 32931 0 "
                                 "32928 32924 32926 32925 32927 0 32935 32936 32937";
    }
    void theToolbarsHoldTheirButtonsInOrder()
    {
        QFETCH(int, resource);
        QFETCH(QString, title);
        QFETCH(QString, buttons);
        auto frame = makeFrame();
        // Looked up by resource number. Every bar must use 16-pixel icons, dock in the top area
        // and carry an icon on each button that is not a separator.
        QToolBar* bar = frame->toolBar(resource);
        QVERIFY(bar);
        QCOMPARE(bar->windowTitle(), title);
        QCOMPARE(bar->iconSize(), QSize(16, 16));
        QCOMPARE(frame->toolBarArea(bar), Qt::TopToolBarArea);
        QCOMPARE(actionNames(bar->actions()).join(' '), buttons);
        for (QAction* action : bar->actions())
            QVERIFY2(action->isSeparator() || !action->icon().isNull(), qPrintable(action->objectName()));
    }

    void theStatusBarStartsWithItsTexts()
    {
        auto frame = makeFrame();
        // Panes 1 to 4 start at offset 0, value 0, size 0 bytes and overwrite mode.
        QCOMPARE(frame->statusPane(1)->text(), QStringLiteral("偏移量: 0"));
        QCOMPARE(frame->statusPane(2)->text(), QStringLiteral("值: 0"));
        QCOMPARE(frame->statusPane(3)->text(), QStringLiteral("0 字节"));
        QCOMPARE(frame->statusPane(4)->text(), QStringLiteral("覆盖"));
        // The panes keep their widths, or are wider where their widest texts
        // need it (a 16-digit offset, a 19-digit size).
        const int widths[] = {130, 200, 130, 60};
        // widths is indexed from 0 while the panes count from 1, hence i - 1.
        for (int i = 1; i <= 4; ++i)
            QVERIFY(frame->statusPane(i)->width() >= widths[i - 1]);
        // The fit is measured with each pane's own font against its contents rectangle, so frame
        // margins do not count as room for text.
        frame->showDocumentSize(INT64_MAX);
        frame->showCaretOffset(INT64_MAX - 1);
        for (int i : {1, 3}) {
            QLabel* pane = frame->statusPane(i);
            QVERIFY2(pane->fontMetrics().horizontalAdvance(pane->text()) <= pane->contentsRect().width(),
                     qPrintable(pane->text()));
        }
        // The size goes back to 0 before insert mode is switched on; pane 4 then reads 插入.
        frame->showDocumentSize(0);
        frame->showInsertMode(true);
        QCOMPARE(frame->statusPane(4)->text(), QStringLiteral("插入"));
        // 123456789012 is beyond 32 bits, so the size pane must print the full 64-bit value.
        frame->showDocumentSize(123456789012LL);
        QCOMPARE(frame->statusPane(3)->text(), QStringLiteral("123456789012 字节"));
        // The value arrives as a ready string; the pane shows it behind its label with the padding
        // expected here.
        frame->showCaretValue(QStringLiteral("-1"));
        QCOMPARE(frame->statusPane(2)->text(), QStringLiteral("值：   -1"));
    }

    // hex is an int flag written into isOffsetInHex. The rows cover zero-padded hex (255 becomes
    // 000000FF), plain decimal, and a value over 32 bits that keeps all ten hex digits.
    void theCaretOffsetFollowsTheOffsetRadix_data()
    {
        QTest::addColumn<int>("hex");
        QTest::addColumn<qint64>("offset");
        QTest::addColumn<QString>("text");
        QTest::newRow("hex") << 1 << qint64(255) << "偏移量: 000000FF";
        QTest::newRow("decimal") << 0 << qint64(255) << "偏移量: 255";
        QTest::newRow("hex beyond 32 bits") << 1 << qint64(0x123456789A) << "偏移量: 123456789A";
    }
    void theCaretOffsetFollowsTheOffsetRadix()
    {
        QFETCH(int, hex);
        QFETCH(qint64, offset);
        QFETCH(QString, text);
        auto frame = makeFrame();
        // Set after the frame exists, so the radix is taken at each showCaretOffset call rather
        // than when the frame is created.
        globalSettings().isOffsetInHex = hex;
        frame->showCaretOffset(offset);
        QCOMPARE(frame->statusPane(1)->text(), text);
    }

    // Each row gives a pane id, its title and its columns as "header width" pairs joined by "|".
    // An empty column string marks a pane whose widget is a plain text edit.
    void thePanesHaveTheirTitlesAndColumns_data()
    {
        QTest::addColumn<int>("paneId");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("columns");
        QTest::newRow("checksum") << msg::PaneChecksum << "校验" << "算法 160|校验 300";
        QTest::newRow("quick view") << msg::PaneQuickView << "快速浏览" << "类型 120|值 250";
        QTest::newRow("structure") << msg::PaneStructure << "结构" << "名称 200|值 100|偏移量 60";
        QTest::newRow("bookmarks") << msg::PaneBookmarks << "书签" << "描述 100|地址 100|长度 100|结 100";
        QTest::newRow("information") << msg::PaneInformation << "信息" << "";
        QTest::newRow("find") << msg::PaneFind << "查找" << "索引 60|地址 250";
        QTest::newRow("find in files") << msg::PaneFindInFiles << "在文件中查找" << "结果 400|索引 60";
    }
    void thePanesHaveTheirTitlesAndColumns()
    {
        QFETCH(int, paneId);
        QFETCH(QString, title);
        QFETCH(QString, columns);
        auto frame = makeFrame();
        QDockWidget* dock = frame->pane(paneId);
        QVERIFY(dock);
        QCOMPARE(dock->windowTitle(), title);
        // QMainWindow::saveState tells docks apart by object name, so each pane's name must be
        // unique: "pane" plus its id.
        QCOMPARE(dock->objectName(), QStringLiteral("pane%1").arg(paneId));
        QVERIFY(!dock->windowIcon().isNull());
        if (columns.isEmpty()) {
            QVERIFY(qobject_cast<QPlainTextEdit*>(dock->widget()));
            return;
        }
        // The trees, and the find results' table over its model.
        auto* tree = dock->widget()->findChild<QTreeView*>();
        if (!tree)
            tree = qobject_cast<QTreeView*>(dock->widget());
        auto* table = qobject_cast<QTableView*>(dock->widget());
        // Headers come from the view's model, and widths from the concrete view type, because
        // QAbstractItemView has no columnWidth.
        QAbstractItemView* view = tree != nullptr ? static_cast<QAbstractItemView*>(tree) : table;
        QVERIFY(view);
        QStringList got;
        for (int i = 0; i < view->model()->columnCount(); ++i)
            got << QStringLiteral("%1 %2")
                       .arg(view->model()->headerData(i, Qt::Horizontal).toString())
                       .arg(tree != nullptr ? tree->columnWidth(i) : table->columnWidth(i));
        QCOMPARE(got.join('|'), columns);
    }

    // On a first start with no stored layout, the panes form two tab groups along the bottom.
    // tabifiedDockWidgets lists the other members of a group, not the pane asked about, so each
    // expected set lacks that pane.
    void aFirstStartShowsBothPaneGroupsAtTheBottom()
    {
        auto frame = makeFrame();
        frame->resize(1200, 800);
        frame->show();
        // Waits for exposure so that the dock positions and tab bars read below belong to a
        // laid-out window.
        QVERIFY(QTest::qWaitForWindowExposed(frame.get()));
        auto group = [&](int paneId) {
            const QList<QDockWidget*> tabs = frame->tabifiedDockWidgets(frame->pane(paneId));
            return QSet<QDockWidget*>(tabs.begin(), tabs.end());
        };
        QCOMPARE(group(msg::PaneQuickView),
                 (QSet<QDockWidget*>{frame->pane(msg::PaneStructure), frame->pane(msg::PaneChecksum)}));
        QCOMPARE(group(msg::PaneFind), (QSet<QDockWidget*>{frame->pane(msg::PaneFindInFiles), frame->pane(msg::PaneBookmarks),
                                                           frame->pane(msg::PaneInformation)}));
        for (int paneId : {msg::PaneChecksum, msg::PaneQuickView, msg::PaneStructure, msg::PaneBookmarks,
                           msg::PaneInformation, msg::PaneFind, msg::PaneFindInFiles})
            QCOMPARE(frame->dockWidgetArea(frame->pane(paneId)), Qt::BottomDockWidgetArea);
        // Quick view and find are the tabs in front; find sits to the right.
        QStringList inFront;
        // The document tab bar is skipped. Of the rest, visible bars with more than one tab are
        // the pane groups, and each current tab is the pane in front. Sorting makes the result
        // independent of findChildren's order.
        for (QTabBar* tabs : frame->findChildren<QTabBar*>())
            if (tabs != frame->tabBar() && tabs->isVisible() && tabs->count() > 1)
                inFront << tabs->tabText(tabs->currentIndex());
        inFront.sort();
        QCOMPARE(inFront, (QStringList{QStringLiteral("快速浏览"), QStringLiteral("查找")}));
        // Comparing x positions puts the find group to the right of the quick view group.
        QVERIFY(frame->pane(msg::PaneFind)->x() > frame->pane(msg::PaneQuickView)->x());
    }

    // One row per pane toggle command, from the checksum toggle to the find-in-files toggle
    // inclusive, each named by its id.
    void paneTogglesCloseAndShowTheirPanes_data()
    {
        QTest::addColumn<int>("command");
        for (int command = cmd::PaneChecksum; command <= cmd::PaneFindInFiles; ++command)
            QTest::newRow(qPrintable(QString::number(command))) << command;
    }
    void paneTogglesCloseAndShowTheirPanes()
    {
        QFETCH(int, command);
        auto frame = makeFrame();
        frame->show();
        QAction* toggle = frame->commands()->action(command);
        // A pane's id is its toggle's command id offset by PaneCommandBase.
        int paneId = command + cmd::PaneCommandBase;
        // Check marks are read only after updateStates, so they reflect each pane's visibility at
        // that moment.
        frame->commands()->updateStates();
        QVERIFY(toggle->isCheckable());
        QVERIFY(toggle->isChecked());  // open, whether in front or behind a tab
        toggle->trigger();
        frame->commands()->updateStates();
        QVERIFY(frame->pane(paneId)->isHidden());
        QVERIFY(!toggle->isChecked());
        toggle->trigger();
        frame->commands()->updateStates();
        QVERIFY(frame->pane(paneId)->isVisible());
        QVERIFY(toggle->isChecked());
        // Closing a pane with its own close button clears the check mark too.
        frame->pane(paneId)->close();
        frame->commands()->updateStates();
        QVERIFY(!toggle->isChecked());
    }

    // The preset rectangle must survive. A maximised close writes ismax = 1 and leaves left, top,
    // right and bottom at 11, 22, 333 and 444.
    void aMaximisedCloseWritesOnlyTheMaximisedFlag()
    {
        CProfileFile& profile = globalCfg().profile();
        profile.SetInt("SEC_WINPOS_CFG", "left", 11);
        profile.SetInt("SEC_WINPOS_CFG", "top", 22);
        profile.SetInt("SEC_WINPOS_CFG", "right", 333);
        profile.SetInt("SEC_WINPOS_CFG", "bottom", 444);
        profile.SetInt("SEC_WINPOS_CFG", "ismax", 0);
        auto frame = makeFrame();
        frame->showMaximized();
        QVERIFY(frame->close());
        QCOMPARE(winpos("ismax"), 1);
        QCOMPARE(winpos("left"), 11);
        QCOMPARE(winpos("top"), 22);
        QCOMPARE(winpos("right"), 333);
        QCOMPARE(winpos("bottom"), 444);
    }

    // Rows pair an on-screen geometry with the rectangle expected in the profile. For "inside", 40
    // + 700 gives right 740 and 30 + 500 gives bottom 530. For a left edge at -8, left is written
    // as 0 while right stays at -8 + 700 = 692. A 1500 × 1100 window at (10, 20) is written with
    // right 600 and bottom 400.
    void aNormalCloseWritesTheCorrectedRectangle_data()
    {
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<QRect>("stored");  // left, top, right, bottom as x, y, x2 + 1, y2 + 1
        QTest::newRow("inside") << QRect(40, 30, 700, 500) << QRect(QPoint(40, 30), QPoint(739, 529));
        QTest::newRow("left edge off screen") << QRect(-8, 30, 700, 500) << QRect(QPoint(0, 30), QPoint(691, 529));
        QTest::newRow("too wide and too high") << QRect(10, 20, 1500, 1100) << QRect(QPoint(10, 20), QPoint(599, 399));
    }
    void aNormalCloseWritesTheCorrectedRectangle()
    {
        QFETCH(QRect, geometry);
        QFETCH(QRect, stored);
        auto frame = makeFrame();
        frame->setGeometry(geometry);
        frame->show();
        // The geometry is checked before closing, so a row cannot pass because the window system
        // moved or resized the window rather than the close code.
        QCOMPARE(frame->geometry(), geometry);
        QVERIFY(frame->close());
        QCOMPARE(winpos("ismax"), 0);
        // right and bottom are stored one past the last pixel, hence the + 1 on QRect's inclusive
        // right() and bottom().
        QCOMPARE(winpos("left"), stored.left());
        QCOMPARE(winpos("top"), stored.top());
        QCOMPARE(winpos("right"), stored.right() + 1);
        QCOMPARE(winpos("bottom"), stored.bottom() + 1);
    }

    // Stored right and bottom are exclusive: left 50 with right 850 gives width 800, and top 60
    // with bottom 660 gives height 600. With ismax then set to 1, a second frame restores
    // maximised.
    void theStoredPlacementIsUsedOnTheNextStart()
    {
        CProfileFile& profile = globalCfg().profile();
        profile.SetInt("SEC_WINPOS_CFG", "ismax", 0);
        profile.SetInt("SEC_WINPOS_CFG", "left", 50);
        profile.SetInt("SEC_WINPOS_CFG", "top", 60);
        profile.SetInt("SEC_WINPOS_CFG", "right", 850);
        profile.SetInt("SEC_WINPOS_CFG", "bottom", 660);
        auto frame = makeFrame();
        // restorePlacement is called explicitly; building the frame is not relied on to apply the
        // profile.
        frame->restorePlacement();
        QVERIFY(!frame->isMaximized());
        QCOMPARE(frame->geometry(), QRect(50, 60, 800, 600));
        profile.SetInt("SEC_WINPOS_CFG", "ismax", 1);
        auto second = makeFrame();
        second->restorePlacement();
        QVERIFY(second->isMaximized());
    }

    // The first frame lives in its own block, so it is closed, with its layout written, and
    // destroyed before the second frame is built.
    void theLayoutIsRestoredOnTheNextStart()
    {
        {
            auto frame = makeFrame();
            frame->resize(1000, 700);
            frame->show();
            // Three changes must survive: the checksum pane closed, bookmarks moved to the left
            // area, and the math toolbar (resource 179) hidden.
            frame->togglePane(pane::Checksum);
            frame->removeDockWidget(frame->pane(pane::Bookmarks));
            // removeDockWidget hides the dock, so it is shown again after being added on the left.
            frame->addDockWidget(Qt::LeftDockWidgetArea, frame->pane(pane::Bookmarks));
            frame->pane(pane::Bookmarks)->show();
            frame->toolBar(179)->hide();
            QVERIFY(frame->close());
        }
        auto frame = makeFrame();
        // Same size as the first frame, so the restored layout is checked under the same geometry.
        frame->resize(1000, 700);
        frame->show();
        QVERIFY(!frame->isPaneOpen(pane::Checksum));
        QCOMPARE(frame->dockWidgetArea(frame->pane(pane::Bookmarks)), Qt::LeftDockWidgetArea);
        QVERIFY(frame->toolBar(179)->isHidden());
        // A pane left alone must still come back open.
        QVERIFY(frame->isPaneOpen(pane::QuickView));
    }

    // Even when the save question for a modified document is cancelled and the frame stays open,
    // the layout and placement are still written.
    void cancellingTheSaveQuestionStillKeepsLayoutAndPlacement()
    {
        ScriptedMessages messages;  // answers Cancel
        auto app = startApp();
        CMainFrame* frame = app->mainFrame();
        QPointer<CChildFrame> child = app->newDocument();
        // Marks the new document modified, so closing the frame has to ask about saving.
        child->document()->onModifiedReport();
        frame->showNormal();
        frame->setGeometry(100, 120, 640, 480);
        // The layout entry is cleared and left is set to 7 first. Finding them written proves the
        // cancelled close wrote them, with left taken as 100 from the geometry set above.
        QSettings().remove(QStringLiteral("NormalLayout"));
        globalCfg().profile().SetInt("SEC_WINPOS_CFG", "left", 7);
        QVERIFY(!frame->close());
        QVERIFY(!child.isNull());
        // Exactly one question was shown, and the child window survived it.
        QCOMPARE(messages.shown.size(), size_t(1));
        QVERIFY(!QSettings().value(QStringLiteral("NormalLayout")).toByteArray().isEmpty());
        QCOMPARE(winpos("left"), 100);
    }

    // Rows carry the setting's name: 0 must keep the window open, 1 must close it.
    void aTabDoubleClickClosesOnlyWhenConfigured_data()
    {
        QTest::addColumn<int>("setting");
        QTest::addColumn<bool>("closed");
        QTest::newRow("TabDbClickCloseWin 0") << 0 << false;
        QTest::newRow("TabDbClickCloseWin 1") << 1 << true;
    }
    void aTabDoubleClickClosesOnlyWhenConfigured()
    {
        QFETCH(int, setting);
        QFETCH(bool, closed);
        globalSettings().tabDbClickCloseWin = setting;
        auto app = startApp();
        // two.bin is opened last, so tab 0, one.bin, belongs to a window that is not active.
        QPointer<CChildFrame> first = app->openDocumentFile(writeFile(m_dir.filePath("one.bin"), "1"));
        QPointer<CChildFrame> second = app->openDocumentFile(writeFile(m_dir.filePath("two.bin"), "2"));
        QTabBar* tabs = app->mainFrame()->tabBar();
        QVERIFY(tabs);
        QCOMPARE(tabs->count(), 2);
        QCOMPARE(tabs->tabText(0), QStringLiteral("one.bin"));
        // Double-click the tab of the window that is not active.
        QTest::mouseDClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
        // Deferred deletions are flushed, so a window deleted through the event loop has already
        // cleared its QPointer when it is checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(first.isNull(), closed);
        QVERIFY(!second.isNull());
    }

    // The double-click close still goes through the save question. With Cancel answered, one
    // message is shown and the document stays open.
    void aTabDoubleClickOnAModifiedDocumentStillAsks()
    {
        ScriptedMessages messages;  // Cancel
        globalSettings().tabDbClickCloseWin = 1;
        auto app = startApp();
        QPointer<CChildFrame> child = app->openDocumentFile(writeFile(m_dir.filePath("asks.bin"), "x"));
        child->document()->onModifiedReport();
        QTabBar* tabs = app->mainFrame()->tabBar();
        QTest::mouseDClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
        QCOMPARE(messages.shown.size(), size_t(1));
        QVERIFY(!child.isNull());
    }

    // A right press on an inactive tab first activates its window. It then shows the menu named
    // "tabMenu" with exactly Save and Close.
    void aRightClickOnATabActivatesItAndOffersSaveAndClose()
    {
        auto app = startApp();
        CChildFrame* first = app->openDocumentFile(writeFile(m_dir.filePath("r1.bin"), "1"));
        app->openDocumentFile(writeFile(m_dir.filePath("r2.bin"), "2"));
        QTabBar* tabs = app->mainFrame()->tabBar();
        QTest::mousePress(tabs, Qt::RightButton, {}, tabs->tabRect(0).center());
        // first was opened before r2.bin, so it is not current until the press makes it so.
        QCOMPARE(app->mainFrame()->mdiArea()->currentSubWindow(), first);
        auto* menu = app->mainFrame()->findChild<QMenu*>(QStringLiteral("tabMenu"));
        QVERIFY(menu);
        // QTRY_VERIFY polls, because the menu may appear only after the press has been handled.
        QTRY_VERIFY(menu->isVisible());
        QCOMPARE(menu->actions().size(), 2);
        QCOMPARE(menu->actions().at(0)->text(), QStringLiteral("保存"));
        QCOMPARE(menu->actions().at(1)->text(), QStringLiteral("关闭"));
        // The context-menu event that follows the press opens no other menu.
        QContextMenuEvent context(QContextMenuEvent::Mouse, tabs->tabRect(0).center(), tabs->mapToGlobal(tabs->tabRect(0).center()));
        QApplication::sendEvent(tabs, &context);
        QCOMPARE(QApplication::activePopupWidget(), menu);
        // Hidden so that no popup outlives the test.
        menu->hide();
    }

    // Print preview hides the standard toolbar, the menu bar and the panes. Leaving it restores
    // only what was open before, so a pane closed beforehand stays closed.
    void printPreviewHidesBarsTabsAndPanes()
    {
        auto frame = makeFrame();
        frame->show();
        frame->togglePane(pane::Information);  // closed before: stays closed after
        frame->setPrintPreviewMode(true);
        QVERIFY(frame->toolBar(128)->isHidden());
        QVERIFY(frame->menuBar()->isHidden());
        QVERIFY(frame->pane(pane::QuickView)->isHidden());
        frame->setPrintPreviewMode(false);
        QVERIFY(!frame->toolBar(128)->isHidden());
        QVERIFY(!frame->menuBar()->isHidden());
        QVERIFY(frame->isPaneOpen(pane::QuickView));
        QVERIFY(!frame->isPaneOpen(pane::Information));
    }

    // Registration works in pairs. The second call emits comparePeersPaired with the first and
    // second widgets in call order, and leaves the slots empty.
    void theComparePeersArePairedOnTheSecondCall()
    {
        auto frame = makeFrame();
        QWidget first, second;
        QSignalSpy paired(frame.get(), &CMainFrame::comparePeersPaired);
        frame->registerComparePeer(&first);
        frame->registerComparePeer(&second);
        // QTRY_COMPARE waits, since the signal may come after the call returns.
        QTRY_COMPARE(paired.size(), 1);
        QCOMPARE(paired[0][0].value<QWidget*>(), &first);
        QCOMPARE(paired[0][1].value<QWidget*>(), &second);
        // The slots are empty again: the next pair starts afresh.
        frame->registerComparePeer(&second);
        // A short wait gives any late emission time to arrive; a lone registration must not emit.
        QTest::qWait(10);
        QCOMPARE(paired.size(), 1);
    }

    // Inserting shifts later columns: "中" inserted at 1 moves "值", with its width 100, to column
    // 2.
    void theTreeListOffersItsOperations()
    {
        CTreeListCtrl tree;
        QCOMPARE(tree.insertColumn(0, QStringLiteral("名称"), 200), 0);
        QCOMPARE(tree.insertColumn(1, QStringLiteral("值"), 100), 1);
        QCOMPARE(tree.insertColumn(1, QStringLiteral("中"), 50), 1);
        QCOMPARE(tree.columnCount(), 3);
        QCOMPARE(tree.tree()->headerItem()->text(2), QStringLiteral("值"));
        QCOMPARE(tree.tree()->columnWidth(2), 100);

        // a and b are top-level items, and a1 and a2 are children of a. rootItem is the first
        // top-level item, and nextItem walks siblings, giving nullptr after the last.
        CTreeListItem* a = tree.insertItem(QStringLiteral("a"));
        CTreeListItem* b = tree.insertItem(QStringLiteral("b"));
        CTreeListItem* a1 = tree.insertItem(QStringLiteral("a1"), a);
        CTreeListItem* a2 = tree.insertItem(QStringLiteral("a2"), a);
        tree.setItemText(a2, 2, QStringLiteral("42"));
        // The item data is an unsigned integer and is read back unchanged.
        tree.setItemData(a2, 0xDEADBEEF);
        QCOMPARE(tree.itemData(a2), 0xDEADBEEFu);
        QCOMPARE(tree.itemText(a2, 2), QStringLiteral("42"));
        QCOMPARE(tree.rootItem(), a);
        QCOMPARE(tree.nextItem(a), b);
        QCOMPARE(tree.nextItem(b), nullptr);
        QCOMPARE(tree.childItem(a), a1);
        QCOMPARE(tree.nextItem(a1), a2);
        QCOMPARE(tree.parentItem(a2), a);
        tree.expand(a);
        QVERIFY(a->isExpanded());
        tree.selectItem(a2);
        QCOMPARE(tree.selectedItem(), a2);
        QCOMPARE(tree.selectedCount(), 1);

        // Only the editable column opens an editor; the text is handed over, not stored.
        tree.setEditableColumn(2);
        tree.show();
        // editCommitted carries the edited text as its third argument, at index 2.
        QSignalSpy committed(&tree, &CTreeListCtrl::editCommitted);
        // Column 1 is not the editable column, so no QLineEdit appears; a second call on column 2
        // creates one.
        tree.startEdit(a2, 1);
        QVERIFY(!tree.tree()->findChild<QLineEdit*>());
        tree.startEdit(a2, 2);
        auto* editor = tree.tree()->findChild<QLineEdit*>();
        QVERIFY(editor);
        editor->setText(QStringLiteral("99"));
        QTest::keyClick(editor, Qt::Key_Return);
        QTRY_COMPARE(committed.size(), 1);
        QCOMPARE(committed[0][2].toString(), QStringLiteral("99"));
        QCOMPARE(tree.itemText(a2, 2), QStringLiteral("42"));

        tree.deleteItem(a);
        QCOMPARE(tree.rootItem(), b);
        tree.deleteAllItems();
        QCOMPARE(tree.rootItem(), nullptr);
    }

    // The mouse signals come from the tree's viewport, where QTest delivers the events at the
    // centre of the item's rectangle.
    void theTreeListReportsMouseButtons()
    {
        CTreeListCtrl tree;
        tree.insertColumn(0, QStringLiteral("结果"), 200);
        CTreeListItem* item = tree.insertItem(QStringLiteral("row"));
        tree.resize(300, 200);
        tree.show();
        // Exposure is awaited so that visualItemRect gives real coordinates.
        QVERIFY(QTest::qWaitForWindowExposed(&tree));
        QSignalSpy down(&tree, &CTreeListCtrl::leftButtonDown);
        QSignalSpy doubled(&tree, &CTreeListCtrl::leftDoubleClick);
        QSignalSpy right(&tree, &CTreeListCtrl::rightButtonUp);
        QPoint at = tree.tree()->visualItemRect(item).center();
        QWidget* viewport = tree.tree()->viewport();
        QTest::mousePress(viewport, Qt::LeftButton, {}, at);
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, at);
        QTest::mouseDClick(viewport, Qt::LeftButton, {}, at);
        QTest::mouseRelease(viewport, Qt::RightButton, {}, at);
        // The double-click may add further left presses, so at least one is required, and only the
        // first signal's item is checked.
        QVERIFY(down.size() >= 1);
        QCOMPARE(down[0][0].value<CTreeListItem*>(), item);
        QCOMPARE(doubled.size(), 1);
        QCOMPARE(right.size(), 1);
    }
};

DRAVIK_GUI_TEST_MAIN(MainFrameTest)
#include "tst_mainframe.moc"
