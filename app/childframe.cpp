// own
#include "app/childframe.h"
#include "app/dravikdoc.h"
#include "app/dravikview.h"
#include "app/editorpane.h"
#include "app/frame/mainframe.h"
#include "core/hexdocument.h"

// Qt
#include <QAction>
#include <QCloseEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMdiArea>

CChildFrame::CChildFrame(CMainFrame* frame, RecentFileList* recentFiles) : m_frame(frame)
{
    setObjectName(QStringLiteral("childFrame"));
    setAttribute(Qt::WA_DeleteOnClose);
    // The document's bytes belong to the document, which its view shares.
    auto document = std::make_shared<HexDocument>();
    m_view = new CDravikView(frame, document, this);
    m_doc = new CDravikDoc(std::move(document), m_view, recentFiles, this);
    setWidget(m_view);
    connect(m_doc, &CDravikDoc::titleChanged, this, &CChildFrame::updateCaption);
    connect(m_doc, &CDravikDoc::closeRequested, this, &QWidget::close);
    releaseCloseKey();
}

// The window's own menu closes it with the platform's close keys, Ctrl+W
// among them; the frame binds Ctrl+W to File > Close, and a key bound twice
// does nothing. The window keeps Ctrl+F4.
void CChildFrame::releaseCloseKey()
{
    const QKeySequence frameKey(Qt::CTRL | Qt::Key_W);
    if (QMenu* menu = systemMenu()) {
        for (QAction* action : menu->actions()) {
            QList<QKeySequence> keys = action->shortcuts();
            if (keys.removeAll(frameKey) > 0)
                action->setShortcuts(keys);
        }
    }
}

CChildFrame::~CChildFrame() = default;

void CChildFrame::updateCaption()
{
    setWindowTitle(m_doc->tabCaption());
    if (m_frame && m_frame->activeDocumentWindow() == this)
        m_frame->setActiveDocumentTitle(m_doc->title());
}

bool CChildFrame::commandState(int id, CommandState& state)
{
    return m_view->commandState(id, state) || m_doc->commandState(id, state);
}

bool CChildFrame::runCommand(int id)
{
    CommandState state;
    if (m_view->commandState(id, state))
        return m_view->runCommand(id);
    return m_doc->runCommand(id);
}

bool CChildFrame::querySaveBeforeClose()
{
    m_view->editorPane()->commitPending();
    m_closeConfirmed = m_doc->saveModified();
    return m_closeConfirmed;
}

void CChildFrame::closeEvent(QCloseEvent* event)
{
    if (!m_closeConfirmed && !querySaveBeforeClose()) {
        event->ignore();
        return;
    }
    m_closeConfirmed = false;
    emit documentClosing(this);
    QMdiSubWindow::closeEvent(event);
}
