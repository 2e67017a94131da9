#pragma once
// OutsideChangeWatch: asks whether the active document's file was changed by
// another program each time the main window, or another document in it,
// becomes active — through the command path (cmd::CheckOutsideChange, which
// the document runs), never from inside a focus or activation handler, and
// never while a modal dialog is open: an activation then is remembered and
// the check runs once, after the last dialog has closed.
//
// Owned by the application object; watches the main frame. UI thread only.

// Qt
#include <QObject>
#include <QPointer>

class CMainFrame;
class QWidget;

class OutsideChangeWatch : public QObject {
    Q_OBJECT
public:
    explicit OutsideChangeWatch(CMainFrame* frame, QObject* parent = nullptr);

    // Asks for a check: run soon, or after the open dialog closes.
    void requestCheck();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void runCheck();
    void waitForDialog(QWidget* dialog);

    CMainFrame* m_frame;
    bool m_queued = false;
    // The dialog the waiting check follows.
    QPointer<QWidget> m_dialog;
};
