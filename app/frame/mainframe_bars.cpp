// The command bars of the main frame: the actions of every command, the two
// menus (128 without a document, 129 with one) and the six toolbars.

// own
#include "resources/commandids.h"
#include "app/frame/commandset.h"
#include "app/frame/mainframe.h"
#include "app/textencodingmenu.h"
#include "hexview/hexeditctrl.h"

// Qt
#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QKeySequence>
#include <QMenuBar>
#include <QSettings>
#include <QStatusBar>
#include <QToolBar>

namespace {

// Texts of entries the string table has no menu text for.
struct ExtraText {
    int id;
    const char* text;
    bool checkable;
};
// add() keeps the first text given for an id, so these entries must be added before any other
// add() of the same id. The part after a tab becomes the shortcut: "\tCtrl+S" binds Ctrl+S.
const ExtraText kExtraTexts[] = {
    {cmd::FileSave, QT_TRANSLATE_NOOP("CMainFrame", "保存(&S)\tCtrl+S"), false},
    {cmd::FilePrintDirect, QT_TRANSLATE_NOOP("CMainFrame", "直接打印(&D)"), false},
    {cmd::FindPrevious, QT_TRANSLATE_NOOP("CMainFrame", "再次反转\tShift+F3"), false},
    {cmd::NextDifference, QT_TRANSLATE_NOOP("CMainFrame", "下一个不同(&D)\tF7"), false},
    {cmd::PreviousDifference, QT_TRANSLATE_NOOP("CMainFrame", "上一个不同(&V)\tShift+F7"), false},
    {cmd::ToggleInsertMode, QT_TRANSLATE_NOOP("CMainFrame", "反转编辑状态\tIns"), false},
    {cmd::AppExit, QT_TRANSLATE_NOOP("CMainFrame", "退出(&X)"), false},
    {cmd::AppAbout, QT_TRANSLATE_NOOP("CMainFrame", "关于 Dravik(&A)..."), false},
    {cmd::ZoomIn, QT_TRANSLATE_NOOP("CMainFrame", "放大"), false},
    {cmd::ZoomOut, QT_TRANSLATE_NOOP("CMainFrame", "缩小"), false},
    {cmd::PaneChecksum, QT_TRANSLATE_NOOP("CMainFrame", "校验(&K)"), true},
    {cmd::PaneQuickView, QT_TRANSLATE_NOOP("CMainFrame", "快速浏览(&Q)"), true},
    {cmd::PaneStructure, QT_TRANSLATE_NOOP("CMainFrame", "结构(&R)"), true},
    {cmd::PaneBookmarks, QT_TRANSLATE_NOOP("CMainFrame", "书签(&B)"), true},
    {cmd::PaneInformation, QT_TRANSLATE_NOOP("CMainFrame", "信息(&I)"), true},
    {cmd::PaneFind, QT_TRANSLATE_NOOP("CMainFrame", "查找(&F)"), true},
    {cmd::PaneFindInFiles, QT_TRANSLATE_NOOP("CMainFrame", "在文件中查找(&N)"), true},
    {cmd::ViewStatusBar, QT_TRANSLATE_NOOP("CMainFrame", "状态栏(&S)"), true},
    {cmd::ViewOverview, QT_TRANSLATE_NOOP("CMainFrame", "概览条(&V)"), true},
    {cmd::ViewOverviewByClass, QT_TRANSLATE_NOOP("CMainFrame", "概览条按字节类别着色(&Y)"), true},
};

// Keys users of the desktop expect, bound beside the menu text's own: the
// menus keep showing the key they always showed.
struct ExtraShortcut {
    int id;
    const char* keys;
};
// These keys are appended after every listed id already has an action, because action() returns
// null for an id never added.
const ExtraShortcut kExtraShortcuts[] = {
    {cmd::FileClose, "Ctrl+W"},
    {cmd::AppExit, "Ctrl+Q"},
    {cmd::HelpContents, "F1"},
    {cmd::Redo, "Ctrl+Shift+Z"},
    {cmd::NextDocument, "Ctrl+PgDown"},
    {cmd::PreviousDocument, "Ctrl+PgUp"},
};

// The access key of the n-th (from 1) entry of a numbered list (recent files,
// windows): its digit, the 10th "1&0", none beyond, so that no two entries
// share a key.
QString numberedEntry(int n)
{
    // n = 3 gives "&3"; callers pass counts from 1, so 0 and below do not arise.
    if (n < 10)
        return QStringLiteral("&%1").arg(n);
    // The tenth entry takes its access key on the 0, since "&1" already belongs to the first.
    if (n == 10)
        return QStringLiteral("1&0");
    // From 11 on the entry has no access key: 11 shows plainly as "11".
    return QString::number(n);
}

// Commands whose menu entries carry a check mark.
const int kCheckable[] = {
    cmd::OffsetDecimal, cmd::OffsetHex, cmd::LittleEndian, cmd::BigEndian, cmd::TypeByte,
    cmd::TypeShort, cmd::TypeLong, cmd::TypeQuad, cmd::TypeFloat, cmd::TypeDouble,
    cmd::Signed, cmd::Unsigned, cmd::PaneStatistics, cmd::PaneDifferences,
};

// A 0 marks a separator, both for addCommands() and for createToolBar(); the math menu and the
// math toolbar share this list.
const std::initializer_list<int> kMathCommands = {
    32918, 32919, 32920, 32921, 32922, 0, 32923, 32929, 32934, 0, 32932, 32933, 32930, 32931, 0,
    32928, 32924, 32926, 32925, 32927, 0, 32935, 32936, 32937,
};

}  // namespace

// Order matters: the explicit texts and the checkable list come first, so that a later plain add()
// of the same id returns their action instead of making an unchecked one with the table text.
void CMainFrame::createActions()
{
    for (const ExtraText& extra : kExtraTexts)
        m_commands->add(extra.id, tr(extra.text), extra.checkable);
    // Empty text makes add() take the string-table text; only the check mark is set here.
    for (int id : kCheckable)
        m_commands->add(id, {}, true);
    // Two copies of "Print" in the string table; the toolbar and menu use 57607.
    const int plain[] = {
        cmd::FileNew, cmd::FileOpen, cmd::FileOpenReadOnly, cmd::FileClose, cmd::FileSaveAs, cmd::SaveAll, cmd::SaveSelection,
        cmd::Export, cmd::Properties, cmd::FilePrint, cmd::FilePrintPreview, cmd::FilePrintSetup,
        cmd::Undo, cmd::Redo, cmd::Cut, cmd::Copy, cmd::CopyAsHex, cmd::CopyAsText, cmd::CopyAsC,
        cmd::CopyAsJava, cmd::CopyToNewWindow, cmd::Paste, cmd::PasteAsHex, cmd::PasteAsText,
        cmd::PasteOver, cmd::Delete, cmd::SelectAll, cmd::SelectBlock, cmd::Find, cmd::FindNext, cmd::Replace, cmd::FindInFiles,
        cmd::ReplaceInFiles, cmd::GoTo, cmd::GoToAgain, cmd::InsertBlock, cmd::Compare, cmd::OpenDrive,
        cmd::PreviousSector, cmd::NextSector, cmd::FirstSector, cmd::LastSector, cmd::SaveSectors,
        cmd::CopySectors, cmd::RestoreSectors, cmd::GoToSector, cmd::Settings, cmd::Calculator,
        cmd::Checksum, cmd::Notepad, cmd::AddBookmark, cmd::DeleteBookmark, cmd::ClearBookmarks,
        cmd::EditBookmark, cmd::ImportBookmarks, cmd::ExportBookmarks, cmd::AddStructure,
        cmd::EditStructure, cmd::DeleteStructure, cmd::ImportStructure, cmd::ExportStructure,
        cmd::ClearStructures, cmd::HelpContents, cmd::HelpWebSite, cmd::NextDocument, cmd::PreviousDocument,
    };
    for (int id : plain)
        m_commands->add(id);
    // Carrying a difference across, a compare window's command.
    m_commands->add(cmd::CarryDifference);
    // The bounds are inclusive: every id from MathFirst through MathLast gets an action.
    for (int id = cmd::MathFirst; id <= cmd::MathLast; ++id)
        m_commands->add(id);
    // The entries stay hidden until refreshMruMenu() gives them a path. Their text has no tab, so
    // they bind no shortcut.
    for (int i = 0; i < cmd::FileMruCount; ++i) {
        QAction* entry = m_commands->add(cmd::FileMruFirst + i, numberedEntry(i + 1));
        entry->setVisible(false);
    }
    // The keys already bound from the menu text are kept and the extra one is added: the menu
    // shows its own key, and both keys work.
    for (const ExtraShortcut& extra : kExtraShortcuts) {
        QAction* action = m_commands->action(extra.id);
        QList<QKeySequence> keys = action->shortcuts();
        keys << QKeySequence::fromString(QString::fromLatin1(extra.keys), QKeySequence::PortableText);
        action->setShortcuts(keys);
    }
    // Every action works from the main window, whatever widget has focus.
    for (QAction* action : m_commands->actions())
        addAction(action);
}

QMenu* CMainFrame::addMenu(std::vector<QMenu*>& bar, const QString& title, const QString& name)
{
    // The menu is parented to the frame, not the menu bar, so clearing the menu bar later removes
    // it without deleting it.
    auto* menu = new QMenu(title, this);
    menu->setObjectName(name);
    // The state of each entry is brought up to date before the menu drops down.
    connect(menu, &QMenu::aboutToShow, m_commands, &CommandSet::updateStates);
    bar.push_back(menu);
    return menu;
}

void CMainFrame::addCommands(QMenu* menu, std::initializer_list<int> ids)
{
    for (int id : ids) {
        // A 0 in the id list marks a separator.
        if (id == 0)
            menu->addSeparator();
        else
            menu->addAction(m_commands->action(id));
    }
}

QMenu* CMainFrame::buildFileMenu(bool documentOpen)
{
    // The two File menus share their QAction objects, so hiding a recent-file entry hides it in
    // both.
    std::vector<QMenu*>& bar = documentOpen ? m_menus129 : m_menus128;
    QMenu* file = addMenu(bar, tr("文件(&F)"), documentOpen ? "menu129File" : "menu128File");
    addCommands(file, {cmd::FileNew, cmd::FileOpen, cmd::FileOpenReadOnly});
    // Close, save, export and print entries exist only in the File menu shown with a document.
    if (documentOpen) {
        addCommands(file, {cmd::FileClose, 0, cmd::FileSave, cmd::FileSaveAs, cmd::SaveAll,
                           cmd::SaveSelection, 0, cmd::Export, cmd::Properties, 0, cmd::FilePrint,
                           cmd::FilePrintDirect, cmd::FilePrintPreview});
    }
    addCommands(file, {cmd::FilePrintSetup, 0, cmd::Compare, 0});
    // All recent-file slots are added; refreshMruMenu() shows only the ones in use.
    for (int i = 0; i < cmd::FileMruCount; ++i)
        file->addAction(m_commands->action(cmd::FileMruFirst + i));
    addCommands(file, {0, cmd::AppExit});
    return file;
}

void CMainFrame::buildMenus()
{
    auto structureMenu = [this](QMenu* parent) {
        QMenu* structures = parent->addMenu(tr("结构查看器(&S)"));
        // The child takes its parent's name plus "Structures", such as "menu128ToolsStructures",
        // so that menu() can find it by name.
        structures->setObjectName(parent->objectName() + "Structures");
        addCommands(structures, {cmd::AddStructure, cmd::EditStructure, cmd::DeleteStructure, 0,
                                 cmd::ImportStructure, cmd::ExportStructure, 0, cmd::ClearStructures});
    };
    auto viewMenu = [this](std::vector<QMenu*>& bar, const QString& name, bool documentOpen) {
        QMenu* view = addMenu(bar, tr("查看(&V)"), name);
        if (documentOpen) {
            QMenu* offsets = view->addMenu(tr("偏移(&O)"));
            addCommands(offsets, {cmd::OffsetDecimal, cmd::OffsetHex});
            QMenu* encodings = view->addMenu(tr("文本编码(&X)"));
            encodings->setObjectName(name + "TextEncoding");
            // The encoding menu asks for its view each time: the hex control inside the active
            // document window, or null when no document is in front.
            textencodingmenu::attach(encodings, [this]() -> HexEditCtrl* {
                QMdiSubWindow* window = activeDocumentWindow();
                return window != nullptr ? window->findChild<HexEditCtrl*>() : nullptr;
            });
            view->addSeparator();
        }
        QMenu* bars = view->addMenu(tr("工具栏(&T)"));
        // m_toolBars is ordered by id, so the entries follow 128, 140, 163, 171, 177, 179.
        // createCommandBars() builds the bars before calling here, so the list is complete.
        for (const auto& [id, toolBar] : m_toolBars)
            bars->addAction(toolBar->toggleViewAction());
        addCommands(view, {cmd::ViewStatusBar, cmd::ViewOverview, cmd::ViewOverviewByClass, 0, cmd::PaneQuickView, cmd::PaneStructure,
                           cmd::PaneChecksum, cmd::PaneFind, cmd::PaneFindInFiles, cmd::PaneBookmarks,
                           cmd::PaneInformation, cmd::PaneStatistics, cmd::PaneDifferences});
    };
    auto helpMenu = [this](std::vector<QMenu*>& bar, const QString& name) {
        QMenu* help = addMenu(bar, tr("帮助(&H)"), name);
        addCommands(help, {cmd::HelpContents, cmd::HelpWebSite, 0, cmd::AppAbout});
    };

    // Menu 128: no document open.
    buildFileMenu(false);
    QMenu* disk = addMenu(m_menus128, tr("磁盘(&D)"), "menu128Disk");
    addCommands(disk, {cmd::OpenDrive, cmd::CopySectors});
    viewMenu(m_menus128, "menu128View", false);
    QMenu* tools = addMenu(m_menus128, tr("工具(&T)"), "menu128Tools");
    addCommands(tools, {cmd::FindInFiles, cmd::ReplaceInFiles, 0, cmd::Calculator, cmd::Notepad, 0});
    structureMenu(tools);
    QMenu* options = addMenu(m_menus128, tr("选项(&O)"), "menu128Options");
    addCommands(options, {cmd::Settings});
    helpMenu(m_menus128, "menu128Help");

    // Menu 129: a document is open.
    buildFileMenu(true);
    QMenu* edit = addMenu(m_menus129, tr("编辑(&E)"), "menu129Edit");
    addCommands(edit, {cmd::Undo, cmd::Redo, 0, cmd::Cut, cmd::Copy});
    QMenu* copyAs = edit->addMenu(tr("复制为(&Y)"));
    addCommands(copyAs, {cmd::CopyAsHex, cmd::CopyAsText, 0, cmd::CopyAsC, cmd::CopyAsJava});
    addCommands(edit, {cmd::CopyToNewWindow, cmd::Paste, cmd::PasteOver});
    QMenu* pasteAs = edit->addMenu(tr("粘贴为(&S)"));
    addCommands(pasteAs, {cmd::PasteAsHex, cmd::PasteAsText});
    addCommands(edit, {cmd::Delete, 0, cmd::SelectAll, cmd::SelectBlock, 0, cmd::ToggleInsertMode, cmd::AllowWriting, 0, cmd::AddBookmark});

    QMenu* search = addMenu(m_menus129, tr("查找(&S)"), "menu129Search");
    addCommands(search, {cmd::Find, cmd::FindNext, cmd::FindPrevious, cmd::Replace, 0, cmd::FindInFiles,
                         cmd::ReplaceInFiles, 0, cmd::GoTo, cmd::GoToAgain, 0, cmd::InsertBlock, 0,
                         cmd::NextDifference, cmd::PreviousDifference, cmd::CarryDifference});

    QMenu* sectors = addMenu(m_menus129, tr("磁盘(&D)"), "menu129Disk");
    addCommands(sectors, {cmd::OpenDrive, 0, cmd::FirstSector, cmd::PreviousSector, cmd::NextSector,
                          cmd::LastSector, cmd::GoToSector, 0, cmd::SaveSectors, cmd::RestoreSectors,
                          cmd::CopySectors});

    viewMenu(m_menus129, "menu129View", true);

    QMenu* values = addMenu(m_menus129, tr("选项(&O)"), "menu129Options");
    addCommands(values, {cmd::LittleEndian, cmd::BigEndian, 0, cmd::TypeByte, cmd::TypeShort,
                         cmd::TypeLong, cmd::TypeQuad, cmd::TypeFloat, cmd::TypeDouble, 0, cmd::Signed,
                         cmd::Unsigned, 0, cmd::Settings});

    QMenu* tools129 = addMenu(m_menus129, tr("工具(&T)"), "menu129Tools");
    addCommands(tools129, {cmd::Checksum, 0});
    QMenu* math = tools129->addMenu(tr("数学(&M)"));
    math->setObjectName("menu129Math");
    addCommands(math, kMathCommands);
    QMenu* bookmarks = tools129->addMenu(tr("书签(&B)"));
    bookmarks->setObjectName("menu129Bookmarks");
    addCommands(bookmarks, {cmd::AddBookmark, cmd::DeleteBookmark, cmd::EditBookmark,
                            cmd::ClearBookmarks, 0, cmd::ImportBookmarks, cmd::ExportBookmarks, 0});
    QMenu* recent = bookmarks->addMenu(tr("最近的书签(&N)"));
    recent->setObjectName("menu129RecentBookmarks");
    // The recent-bookmark list starts with a disabled placeholder entry.
    recent->addAction(tr("(空)"))->setEnabled(false);
    structureMenu(tools129);
    addCommands(tools129, {0, cmd::Calculator, cmd::Notepad});

    QMenu* windows = addMenu(m_menus129, tr("窗口(&W)"), "menu129Window");
    // The window list is rebuilt each time the menu opens. clear() deletes the entries this menu
    // created itself, but not the shared document-switch actions it only shows.
    connect(windows, &QMenu::aboutToShow, this, [this, windows] {
        windows->clear();
        addCommands(windows, {cmd::NextDocument, cmd::PreviousDocument, 0});
        const QList<QMdiSubWindow*> list = m_mdiArea->subWindowList();
        for (int i = 0; i < list.size(); ++i) {
            QMdiSubWindow* sub = list.at(i);
            QString title = sub->windowTitle();
            // '&' in a title is doubled so that "A&B" shows as typed instead of making B an access
            // key.
            QAction* entry = windows->addAction(numberedEntry(i + 1) + QLatin1Char(' ') + title.replace("&", "&&"));
            entry->setCheckable(true);
            entry->setChecked(sub == activeDocumentWindow());
            connect(entry, &QAction::triggered, this, [this, sub] { m_mdiArea->setActiveSubWindow(sub); });
        }
    });
    helpMenu(m_menus129, "menu129Help");
}

void CMainFrame::updateMenuBar()
{
    // An empty area selects 128 and any document window selects 129; m_shownMenu starts at 0, so
    // the first call always fills the bar.
    int wanted = m_mdiArea->subWindowList().isEmpty() ? 128 : 129;
    if (wanted == m_shownMenu)
        return;
    m_shownMenu = wanted;
    // clear() only detaches the menus; the frame owns them, so they can be added back later.
    menuBar()->clear();
    for (QMenu* menu : wanted == 128 ? m_menus128 : m_menus129)
        menuBar()->addMenu(menu);
    // The newly shown menus hold other commands, so their states are refreshed on the next
    // event-loop turn.
    m_commands->scheduleUpdate();
}

QMenu* CMainFrame::menu(const QString& objectName) const
{
    // Top-level menus are tried first, then any submenu below them through findChild, which
    // searches the whole tree. A submenu built without an object name, such as the offset menu,
    // cannot be found this way.
    for (const auto* list : {&m_menus128, &m_menus129})
        for (QMenu* top : *list) {
            if (top->objectName() == objectName)
                return top;
            if (auto* inner = top->findChild<QMenu*>(objectName))
                return inner;
        }
    return nullptr;
}

void CMainFrame::setRecentFiles(const QStringList& paths)
{
    // Paths beyond the slot count are dropped; an empty list hides every entry.
    m_recentFiles = paths.mid(0, cmd::FileMruCount);
    refreshMruMenu();
}

void CMainFrame::refreshMruMenu()
{
    for (int i = 0; i < cmd::FileMruCount; ++i) {
        QAction* entry = m_commands->action(cmd::FileMruFirst + i);
        bool used = i < m_recentFiles.size();
        entry->setVisible(used);
        if (used) {
            QString path = m_recentFiles.at(i);
            // Long paths keep their start and their file name.
            if (path.size() > 60)
                path = path.left(20) + QStringLiteral("...") + path.right(36);
            entry->setText(numberedEntry(i + 1) + QLatin1Char(' ') + path.replace("&", "&&"));
        }
    }
}

bool CMainFrame::createToolBar(int resourceId, const QString& title, std::initializer_list<int> ids)
{
    auto* bar = new QToolBar(title, this);
    // QMainWindow::saveState() and restoreState() identify toolbars by object name, so each bar
    // gets a distinct "toolbar<id>" name, such as "toolbar140".
    bar->setObjectName(QStringLiteral("toolbar%1").arg(resourceId));
    bar->setIconSize(QSize(16, 16));
    bar->setMovable(true);
    for (int id : ids) {
        if (id == 0) {
            bar->addSeparator();
            continue;
        }
        QAction* action = m_commands->action(id);
        // An id with no action yet, such as a math command outside the added range, gets one here.
        if (!action)
            action = m_commands->add(id);
        bar->addAction(action);
    }
    m_toolBars[resourceId] = bar;
    return true;
}

bool CMainFrame::createCommandBars()
{
    menuBar()->setObjectName(QStringLiteral("menuBar"));
    menuBar()->setWindowTitle(tr("菜单栏"));
    // The actions must exist before the toolbars and menus look them up by id.
    createActions();
    // The && chain stops at the first bar that fails, and the frame then reports failure without
    // building any menus.
    bool ok = createToolBar(128, tr("标准栏"),
                            {cmd::FileNew, cmd::FileOpen, cmd::FileSave, cmd::SaveAll, 0, cmd::Compare, 0,
                             cmd::Cut, cmd::Copy, cmd::Paste, 0, cmd::Undo, cmd::Redo, 0, cmd::Find, 0,
                             cmd::GoTo, 0, cmd::InsertBlock, 0, cmd::FilePrint, 0, cmd::Settings, 0,
                             cmd::AppAbout})
        && createToolBar(140, tr("选项栏"),
                         {cmd::OffsetDecimal, cmd::OffsetHex, 0, cmd::LittleEndian, cmd::BigEndian, 0,
                          cmd::TypeByte, cmd::TypeShort, cmd::TypeLong, cmd::TypeQuad, cmd::TypeFloat,
                          cmd::TypeDouble, 0, cmd::Unsigned, cmd::Signed})
        && createToolBar(163, tr("工具栏"), {cmd::Checksum, 0, cmd::Calculator, cmd::Notepad})
        && createToolBar(171, tr("方向栏"),
                         {cmd::FirstSector, cmd::PreviousSector, cmd::NextSector, cmd::LastSector})
        && createToolBar(177, tr("缩放栏"), {cmd::ZoomIn, cmd::ZoomOut})
        && createToolBar(179, tr("数学栏"), kMathCommands);
    if (!ok)
        return false;
    // Two rows at the top: the bars used on every document first.
    addToolBar(Qt::TopToolBarArea, m_toolBars[128]);
    addToolBar(Qt::TopToolBarArea, m_toolBars[140]);
    addToolBar(Qt::TopToolBarArea, m_toolBars[163]);
    // The break starts a second row, so the last three bars sit below the first three.
    addToolBarBreak(Qt::TopToolBarArea);
    addToolBar(Qt::TopToolBarArea, m_toolBars[171]);
    addToolBar(Qt::TopToolBarArea, m_toolBars[177]);
    addToolBar(Qt::TopToolBarArea, m_toolBars[179]);
    // The menus come after the toolbars because each View menu lists m_toolBars' toggle actions.
    buildMenus();
    // No document exists yet, so this installs menu 128.
    updateMenuBar();
    return true;
}

QToolBar* CMainFrame::toolBar(int resourceId) const
{
    auto it = m_toolBars.find(resourceId);
    return it == m_toolBars.end() ? nullptr : it->second;
}

// The bar state and the pane layout are both kept by QMainWindow::saveState;
// they are stored under their two entries so either can be reset alone.
void CMainFrame::restoreBarState()
{
    QSettings settings;
    QByteArray state = settings.value(QStringLiteral("命令栏")).toByteArray();
    // Version 1 must match saveBarState(); restoreState() rejects data saved under another
    // version, such as the layouts stored with 2 and 3.
    if (!state.isEmpty())
        restoreState(state, 1);
}

void CMainFrame::saveBarState()
{
    QSettings settings;
    // The bar state is stored under version 1, which keeps it apart from the close layout (2) and
    // the print-preview layout (3).
    settings.setValue(QStringLiteral("命令栏"), saveState(1));
}
