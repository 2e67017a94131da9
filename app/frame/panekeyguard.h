#pragma once
// PaneKeyGuard: keeps a key pressed in a docking pane away from the document
// behind it. The commands' accelerators are bound for the whole main window,
// so without it Delete on a selected bookmark row would delete the bytes
// under the document's caret. A key whose command the document in front
// would run goes to the pane's focused widget instead, which handles it
// itself (a tree's own keys) or ignores it; the frame's and the
// application's commands (panes, settings, new, open) keep their keys.
// Installed on the application by the main frame. UI thread only.

// Qt
#include <QObject>

class CMainFrame;

class PaneKeyGuard : public QObject {
    Q_OBJECT
public:
    explicit PaneKeyGuard(CMainFrame* frame);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool insidePane(const QWidget* widget) const;
    bool isDocumentCommandKey(const class QKeyEvent& key) const;

    CMainFrame* m_frame;
};
