// The docking panes of the main frame: the panes the subsystems give, first
// layout, toggles, and the saved layout "NormalLayout".

// own
#include "resources/commandids.h"
#include "app/frame/commandset.h"
#include "app/frame/mainframe.h"
#include "app/panes.h"
#include "resources/stringtable.h"

// Qt
#include <QDockWidget>
#include <QFile>
#include <QIcon>
#include <QSettings>

namespace {

QString paneTitle(int paneId) { return QString::fromStdString(loadString(paneId)); }

}  // namespace

bool CMainFrame::addPane(std::unique_ptr<Pane> content)
{
    if (!content || content->widget() == nullptr)
        return false;
    for (const auto& known : m_contents)
        if (known->paneId() == content->paneId())
            return false;
    m_contents.push_back(std::move(content));
    return true;
}

void CMainFrame::createPanes()
{
    registerPanes(*this);
    for (const auto& entry : m_contents) {
        const int paneId = entry->paneId();
        QWidget* content = entry->widget();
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
        entry->docked(m_mdiArea);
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
    if (QDockWidget* statistics = pane(pane::Statistics)) {
        // At the bottom too, where its 256 bars have the width; closed until
        // the View menu opens it.
        addDockWidget(Qt::BottomDockWidgetArea, statistics);
        statistics->hide();
    }
    // The list of differences stays closed until a comparison fills it
    // (which puts it beside the find group the first time).
    if (QDockWidget* differences = pane(pane::Differences)) {
        addDockWidget(Qt::BottomDockWidgetArea, differences);
        differences->hide();
    }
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

void CMainFrame::showCaretBytes(QWidget* view, const QByteArray& bytes)
{
    for (const auto& entry : m_contents)
        entry->caretBytesChanged(view, bytes);
}
