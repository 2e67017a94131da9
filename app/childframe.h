#pragma once
// CChildFrame: the document window inside the main frame's tabs. Owns the
// document and its view; its tab shows the document's tab caption. Routes
// commands to the view, then the document. Closing commits the editor's
// pending bytes and asks the document's save question; the window is
// deleted once closed. UI thread only.

// own
#include "widgets/commandtarget.h"
#include "app/frame/documentwindow.h"

// Qt
#include <QMdiSubWindow>

class CDravikDoc;
class CDravikView;
class CMainFrame;
class RecentFileList;

class CChildFrame : public QMdiSubWindow, public CommandTarget, public DocumentWindow {
    Q_OBJECT
public:
    CChildFrame(CMainFrame* frame, RecentFileList* recentFiles);
    ~CChildFrame() override;

    CDravikDoc* document() const { return m_doc; }
    CDravikView* view() const { return m_view; }

    bool commandState(int id, CommandState& state) override;
    bool runCommand(int id) override;
    bool querySaveBeforeClose() override;
    void cancelPendingClose() override { m_closeConfirmed = false; }

signals:
    // The window is going away (its document's bookmarks are handed over here).
    void documentClosing(CChildFrame* frame);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void updateCaption();
    void releaseCloseKey();

    CMainFrame* m_frame;
    CDravikView* m_view;
    CDravikDoc* m_doc;
    // The save question was answered for a close that is under way.
    bool m_closeConfirmed = false;
};
