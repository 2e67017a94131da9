// The document tabs of the main frame: attaching them to the MDI area, the
// tab context menu and the double click that may close a document.

// own
#include "settings/globalsettings.h"
#include "resources/commandids.h"
#include "app/frame/commandset.h"
#include "app/frame/mainframe.h"
#include "hexview/hexeditctrl.h"

// Qt
#include <QAction>
#include <QDropEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QTabBar>

void CMainFrame::attachTabBar()
{
    m_mdiArea->setViewMode(QMdiArea::TabbedView);
    m_mdiArea->setTabsMovable(true);
    m_mdiArea->setTabsClosable(false);
    m_mdiArea->setDocumentMode(true);
    m_tabBar = m_mdiArea->findChild<QTabBar*>();
    if (m_tabBar) {
        m_tabBar->setObjectName(QStringLiteral("documentTabs"));
        m_tabBar->setExpanding(false);
        m_tabBar->setElideMode(Qt::ElideMiddle);
        m_tabBar->installEventFilter(this);
        // Bytes dragged over a tab bring its document to the front, where
        // they can be dropped; other drags (files) go on to the main window.
        m_tabBar->setAcceptDrops(true);
    }
    // Back from side by side: the tab bar is new, its menu is not.
    if (m_tabMenu)
        return;

    // Menu 168's sixth popup, "选卡": save and close the tab's document.
    m_tabMenu = new QMenu(tr("选卡"), this);
    m_tabMenu->setObjectName(QStringLiteral("tabMenu"));
    QAction* save = m_tabMenu->addAction(tr("保存"));
    save->setObjectName(QStringLiteral("tabSave"));
    connect(save, &QAction::triggered, this, [this] { m_commands->run(cmd::FileSave); });
    QAction* close = m_tabMenu->addAction(tr("关闭"));
    close->setObjectName(QStringLiteral("tabClose"));
    connect(close, &QAction::triggered, this, [this] { m_commands->run(cmd::FileClose); });
}

QTabBar* CMainFrame::tabBar() const { return m_tabBar; }

void CMainFrame::activateTab(int tabIndex)
{
    const QList<QMdiSubWindow*> windows = m_mdiArea->subWindowList(QMdiArea::CreationOrder);
    // The tab bar lists the windows in creation order unless the user moved
    // tabs; its current index follows the active window, so select by index.
    if (m_tabBar && tabIndex >= 0 && tabIndex < m_tabBar->count())
        m_tabBar->setCurrentIndex(tabIndex);
    else if (tabIndex >= 0 && tabIndex < windows.size())
        m_mdiArea->setActiveSubWindow(windows.at(tabIndex));
}

// Ctrl+Tab and its kin follow the tabs as the user arranged them, wrapping
// around; without tabs (windows side by side) the area's own order serves.
void CMainFrame::activateNeighbourDocument(int step)
{
    if (m_tabBar && m_mdiArea->viewMode() == QMdiArea::TabbedView && m_tabBar->count() > 1) {
        const int count = m_tabBar->count();
        activateTab(((m_tabBar->currentIndex() + step) % count + count) % count);
        return;
    }
    if (step > 0)
        m_mdiArea->activateNextSubWindow();
    else
        m_mdiArea->activatePreviousSubWindow();
}

void CMainFrame::tabContextMenu(int tabIndex, const QPoint& globalPos)
{
    activateTab(tabIndex);
    m_commands->updateStates();
    m_tabMenu->popup(globalPos);
}

bool CMainFrame::tabDoubleClicked(int tabIndex)
{
    if (globalSettings().tabDbClickCloseWin != 1)
        return false;  // the tabs handle the double click themselves
    activateTab(tabIndex);
    m_commands->run(cmd::FileClose);
    return true;
}

// A drag of the hex views' bytes over a tab shows that tab's document at
// once; the drop itself is the document's view's, so the tab takes none.
bool CMainFrame::dragOverTab(QEvent* event)
{
    if (event->type() != QEvent::DragEnter && event->type() != QEvent::DragMove && event->type() != QEvent::Drop)
        return false;
    auto* drag = static_cast<QDropEvent*>(event);
    if (drag->mimeData() == nullptr || !drag->mimeData()->hasFormat(QString::fromLatin1(HexEditCtrl::kDragMimeType)))
        return false;
    if (event->type() == QEvent::Drop) {
        drag->ignore();
        return true;
    }
    const int index = m_tabBar->tabAt(drag->position().toPoint());
    if (index >= 0 && index != m_tabBar->currentIndex())
        activateTab(index);
    // Accepted with no action: the pointer shows that nothing lands here,
    // and the moves over the other tabs keep coming.
    drag->setDropAction(Qt::IgnoreAction);
    drag->accept();
    return true;
}

bool CMainFrame::eventFilter(QObject* watched, QEvent* event)
{
    if (m_mdiArea && watched == m_mdiArea->viewport()
        && (event->type() == QEvent::ChildAdded || event->type() == QEvent::ChildRemoved)) {
        // The window is not fully added or gone yet: decide on the next turn.
        QMetaObject::invokeMethod(this, [this] {
            updateMenuBar();
            reportActiveWindow();
            m_commands->scheduleUpdate();
        }, Qt::QueuedConnection);
    }
    if (watched == m_tabBar && dragOverTab(event))
        return true;
    if (watched == m_tabBar) {
        // The tab menu replaces the document window's own system menu.
        if (event->type() == QEvent::ContextMenu)
            return true;
        auto* mouse = dynamic_cast<QMouseEvent*>(event);
        if (mouse) {
            int index = m_tabBar->tabAt(mouse->position().toPoint());
            if (index >= 0 && event->type() == QEvent::MouseButtonPress && mouse->button() == Qt::RightButton) {
                tabContextMenu(index, mouse->globalPosition().toPoint());
                return true;
            }
            if (index >= 0 && event->type() == QEvent::MouseButtonDblClick && mouse->button() == Qt::LeftButton)
                return tabDoubleClicked(index);
        }
    }
    return QMainWindow::eventFilter(watched, event);
}
