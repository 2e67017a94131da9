// The seven docking panes of the main frame: content widgets, first layout,
// toggles, and the saved layout "NormalLayout".

// own
#include "frame/ui/commandids.h"
#include "frame/ui/commandset.h"
#include "frame/ui/mainframe.h"
#include "frame/ui/treelistctrl.h"
#include "resources/stringtable.h"
#include "search/ui/findresultspane.h"

// Qt
#include <QDockWidget>
#include <QFile>
#include <QHeaderView>
#include <QIcon>
#include <QPlainTextEdit>
#include <QSettings>
#include <QTableView>

namespace {

CTreeListCtrl* makeTree(QWidget* parent, const char* name, std::initializer_list<std::pair<const char*, int>> columns)
{
    auto* tree = new CTreeListCtrl(parent, 16);
    tree->setObjectName(QString::fromLatin1(name));
    int index = 0;
    for (const auto& [title, width] : columns)
        tree->insertColumn(index++, QString::fromUtf8(title), width);
    return tree;
}

QString paneTitle(int paneId) { return QString::fromStdString(loadString(paneId)); }

}  // namespace

void CMainFrame::createPaneContents()
{
    m_quickViewTree = makeTree(this, "quickViewTree", {{"类型", 120}, {"值", 250}});
    m_quickViewTree->setEditableColumn(1);
    m_structureTree = makeTree(this, "structureTree", {{"名称", 200}, {"值", 100}, {"偏移量", 60}});
    m_structureTree->setEditableColumn(1);
    m_checksumTree = makeTree(this, "checksumTree", {{"算法", 160}, {"校验", 300}});

    // The find results are a flat report list over the records of the
    // search engines; their pane sets it up as its model's view.
    m_findResults = new QTableView(this);
    m_findResults->setObjectName(QStringLiteral("findResultsList"));
    FindResultsPane::attach(this);

    m_findInFilesTree = makeTree(this, "findInFilesTree", {{"结果", 400}, {"索引", 60}});
    m_bookmarkTree = makeTree(this, "bookmarkTree", {{"描述", 100}, {"地址", 100}, {"长度", 100}, {"结", 100}});

    // Notes typed here are not kept; the box scrolls as text goes past its bottom.
    m_information = new QPlainTextEdit(this);
    m_information->setObjectName(QStringLiteral("informationBox"));
    m_information->setFrameShape(QFrame::Box);
    m_information->setLineWidth(1);
    m_information->setLineWrapMode(QPlainTextEdit::WidgetWidth);
}

void CMainFrame::createPanes()
{
    const std::pair<int, QWidget*> contents[] = {
        {pane::Checksum, m_checksumTree},   {pane::QuickView, m_quickViewTree},
        {pane::Structure, m_structureTree}, {pane::Bookmarks, m_bookmarkTree},
        {pane::Information, m_information}, {pane::Find, m_findResults},
        {pane::FindInFiles, m_findInFilesTree},
    };
    for (const auto& [paneId, content] : contents) {
        auto* dock = new QDockWidget(paneTitle(paneId), this);
        dock->setObjectName(QStringLiteral("pane%1").arg(paneId));
        dock->setWidget(content);
        dock->setAllowedAreas(Qt::AllDockWidgetAreas);
        dock->setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable
                          | QDockWidget::DockWidgetFloatable);
        QString iconPath = QStringLiteral(":/icons/pane%1.png").arg(paneId);
        if (QFile::exists(iconPath))
            dock->setWindowIcon(QIcon(iconPath));
        content->resize(200, 120);
        connect(dock, &QDockWidget::visibilityChanged, m_commands, &CommandSet::scheduleUpdate);
        m_panes[paneId] = dock;
    }
    setDockOptions(QMainWindow::AnimatedDocks | QMainWindow::AllowTabbedDocks | QMainWindow::AllowNestedDocks);
    setTabPosition(Qt::AllDockWidgetAreas, QTabWidget::South);

    // Quick view at the bottom with structure and checksum as its tabs; the
    // find group to its right with find in files, bookmarks and information.
    // (Split before tabbing: a split beside a tabbed pane would add a tab.)
    addDockWidget(Qt::BottomDockWidgetArea, m_panes[pane::QuickView]);
    splitDockWidget(m_panes[pane::QuickView], m_panes[pane::Find], Qt::Horizontal);
    tabifyDockWidget(m_panes[pane::QuickView], m_panes[pane::Structure]);
    tabifyDockWidget(m_panes[pane::QuickView], m_panes[pane::Checksum]);
    tabifyDockWidget(m_panes[pane::Find], m_panes[pane::FindInFiles]);
    tabifyDockWidget(m_panes[pane::Find], m_panes[pane::Bookmarks]);
    tabifyDockWidget(m_panes[pane::Find], m_panes[pane::Information]);
    m_panes[pane::QuickView]->raise();
    m_panes[pane::Find]->raise();
    resizeDocks({m_panes[pane::QuickView]}, {200}, Qt::Vertical);

    QSettings settings;
    QByteArray layout = settings.value(QStringLiteral("NormalLayout")).toByteArray();
    if (!layout.isEmpty())
        restoreState(layout, 2);
}

QDockWidget* CMainFrame::pane(int paneId) const
{
    auto it = m_panes.find(paneId);
    return it == m_panes.end() ? nullptr : it->second;
}

// A pane is open unless it was closed: a pane behind another pane's tab, or
// inside a hidden frame, still counts as open.
bool CMainFrame::isPaneOpen(int paneId) const
{
    QDockWidget* dock = pane(paneId);
    return dock && !dock->isHidden();
}

void CMainFrame::showPane(int paneId)
{
    if (QDockWidget* dock = pane(paneId)) {
        dock->show();
        dock->raise();
    }
    m_commands->scheduleUpdate();
}

void CMainFrame::togglePane(int paneId)
{
    QDockWidget* dock = pane(paneId);
    if (!dock)
        return;
    if (isPaneOpen(paneId))
        dock->close();
    else
        showPane(paneId);
    m_commands->scheduleUpdate();
}
