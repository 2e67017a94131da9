// own
#include "app/overviewcommands.h"
#include "app/textencodingmenu.h"
#include "app/frame/mainframe.h"
#include "app/frame/globalcfg.h"
#include "resources/commandids.h"
#include "app/frame/commandset.h"
#include "app/frame/documentwindow.h"
#include "app/frame/panekeyguard.h"
#include "widgets/treelistctrl.h"
#include "settings/windowplacement.h"

// Qt
#include <QApplication>
#include <QCloseEvent>
#include <QDockWidget>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QIcon>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMimeData>
#include <QSettings>
#include <QStatusBar>
#include <QTabBar>
#include <QToolBar>

// Resources of a static library are registered by hand, outside any namespace.
static void initDravikResources() { Q_INIT_RESOURCE(dravik); }

CMainFrame::CMainFrame(QWidget* parent) : QMainWindow(parent)
{
    initDravikResources();
    setObjectName(QStringLiteral("mainFrame"));
    setWindowTitle(QStringLiteral("Dravik"));
    setWindowIcon(QIcon(QStringLiteral(":/icons/dravik.png")));
    m_commands = new CommandSet(this);
    m_commands->setRoute([this] { return route(); });
}

CMainFrame::~CMainFrame() = default;

bool CMainFrame::create()
{
    m_mdiArea = new QMdiArea(this);
    m_mdiArea->setObjectName(QStringLiteral("mdiArea"));
    setCentralWidget(m_mdiArea);
    if (!createStatusBar() || !createCommandBars())
        return false;
    restoreBarState();
    attachTabBar();
    createPanes();
    overviewcommands::loadSettings();
    textencodingmenu::loadSettings();
    connect(m_mdiArea, &QMdiArea::subWindowActivated, this, [this] {
        updateMenuBar();
        m_commands->scheduleUpdate();
        reportActiveWindow();
    });
    // Menu 129 while any document window exists, 128 otherwise.
    m_mdiArea->viewport()->installEventFilter(this);
    setAcceptDrops(true);
    qApp->installEventFilter(new PaneKeyGuard(this));
    m_commands->updateStates();
    return true;
}

QMdiSubWindow* CMainFrame::activeDocumentWindow() const
{
    if (!m_mdiArea)
        return nullptr;
    if (QMdiSubWindow* current = m_mdiArea->currentSubWindow())
        return current;
    // The shown window is the one on top of the area's stack (the tabs raise
    // the window of the chosen tab).
    const QList<QMdiSubWindow*> windows = m_mdiArea->subWindowList(QMdiArea::StackingOrder);
    for (auto it = windows.rbegin(); it != windows.rend(); ++it)
        if (!(*it)->isHidden())
            return *it;
    return nullptr;
}

void CMainFrame::reportActiveWindow()
{
    // The area reports no window whenever the main window loses the
    // activation; the document in front is still the one the user works on,
    // so only a real change of that document is passed on.
    QMdiSubWindow* window = activeDocumentWindow();
    if (window == m_reportedWindow)
        return;
    m_reportedWindow = window;
    emit activeWindowChanged(window);
}

std::vector<CommandTarget*> CMainFrame::route()
{
    std::vector<CommandTarget*> chain;
    if (auto* target = dynamic_cast<CommandTarget*>(activeDocumentWindow()))
        chain.push_back(target);
    chain.push_back(this);
    if (m_appTarget)
        chain.push_back(m_appTarget);
    return chain;
}

void CMainFrame::setActiveDocumentTitle(const QString& title)
{
    setWindowTitle(title.isEmpty() ? QStringLiteral("Dravik") : QStringLiteral("Dravik - ") + title);
}

void CMainFrame::closeEvent(QCloseEvent* event)
{
    // Bars, layout and placement are written first, so they are kept even
    // when the user then cancels a save question.
    saveBarState();
    QSettings().setValue(QStringLiteral("NormalLayout"), saveState(2));
    for (const auto& entry : m_contents)
        entry->frameClosing();
    writePlacement();

    // Every save question is asked before any window closes: a Cancel at
    // the last one must not find the others already gone.
    const QList<QMdiSubWindow*> windows = m_mdiArea->subWindowList();
    std::vector<DocumentWindow*> asked;
    for (QMdiSubWindow* window : windows) {
        auto* document = dynamic_cast<DocumentWindow*>(window);
        if (!document)
            continue;
        if (!document->querySaveBeforeClose()) {
            for (DocumentWindow* done : asked)
                done->cancelPendingClose();
            event->ignore();
            return;
        }
        asked.push_back(document);
    }
    for (QMdiSubWindow* window : windows) {
        if (!window->close()) {
            event->ignore();
            return;
        }
    }
    event->accept();
}

void CMainFrame::restorePlacement()
{
    WindowPlacement placement = readWindowPlacement(globalCfg().profile());
    if (placement.maximised) {
        showMaximized();
        return;
    }
    const WindowRect& r = placement.rect;
    setGeometry(r.left, r.top, r.width(), r.height());
    show();
}

void CMainFrame::writePlacement()
{
    WindowShowState state = isMinimized() ? WindowShowState::Minimised
        : isMaximized()                   ? WindowShowState::Maximised
                                          : WindowShowState::Normal;
    // The same rectangle restorePlacement() sets, so a round trip keeps it.
    QRect box = geometry();
    WindowRect rect{box.left(), box.top(), box.left() + box.width(), box.top() + box.height()};
    writeWindowPlacement(globalCfg().profile(), state, rect);
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void CMainFrame::dropEvent(QDropEvent* event)
{
    QStringList paths;
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile())
            paths << url.toLocalFile();
    if (paths.isEmpty())
        return;
    event->acceptProposedAction();
    emit filesDropped(paths);
}

void CMainFrame::bringToFront()
{
    if (isMinimized())
        setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    show();
    raise();
    activateWindow();
}

void CMainFrame::setPrintPreviewMode(bool on)
{
    if (on == m_inPreview)
        return;
    m_inPreview = on;
    if (on) {
        m_layoutBeforePreview = saveState(3);
        m_hiddenForPreview.clear();
        std::vector<QWidget*> candidates{menuBar()};
        for (const auto& [id, bar] : m_toolBars)
            candidates.push_back(bar);
        for (const auto& [id, dock] : m_panes)
            candidates.push_back(dock);
        if (m_tabBar)
            candidates.push_back(m_tabBar);
        for (QWidget* widget : candidates) {
            if (!widget->isHidden()) {
                m_hiddenForPreview.emplace_back(widget);
                widget->hide();
            }
        }
        return;
    }
    for (const QPointer<QWidget>& widget : m_hiddenForPreview)
        if (widget)
            widget->show();
    m_hiddenForPreview.clear();
    restoreState(m_layoutBeforePreview, 3);
}
