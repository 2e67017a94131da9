// The main frame during a file comparison: the document tabs show one window
// at a time, so the compared pair is shown as free windows side by side, the
// other documents minimised, until the comparison ends.

// own
#include "app/frame/mainframe.h"

// Qt
#include <QMdiArea>
#include <QMdiSubWindow>

void CMainFrame::showSideBySide(QMdiSubWindow* left, QMdiSubWindow* right)
{
    m_mdiArea->setViewMode(QMdiArea::SubWindowView);
    for (QMdiSubWindow* window : m_mdiArea->subWindowList())
        if (window != left && window != right)
            window->showMinimized();
    left->showNormal();
    right->showNormal();
    m_mdiArea->setActiveSubWindow(left);
    m_mdiArea->tileSubWindows();
    // The tiling may put either window first; the first file goes on the left.
    if (left->x() > right->x()) {
        const QRect leftPlace = right->geometry();
        right->setGeometry(left->geometry());
        left->setGeometry(leftPlace);
    }
}

void CMainFrame::showTabs()
{
    if (m_mdiArea->viewMode() == QMdiArea::TabbedView)
        return;
    QMdiSubWindow* active = m_mdiArea->activeSubWindow();
    attachTabBar();
    // Every document window shows maximised under the tabs, as when it opened.
    for (QMdiSubWindow* window : m_mdiArea->subWindowList())
        window->showMaximized();
    if (active)
        m_mdiArea->setActiveSubWindow(active);
}
