// own
#include "app/outsidechangewatch.h"
#include "app/frame/commandset.h"
#include "app/frame/mainframe.h"
#include "resources/commandids.h"

// Qt
#include <QApplication>
#include <QEvent>
#include <QMdiArea>
#include <QMetaObject>

OutsideChangeWatch::OutsideChangeWatch(CMainFrame* frame, QObject* parent) : QObject(parent), m_frame(frame)
{
    m_frame->installEventFilter(this);
    connect(m_frame->mdiArea(), &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* window) {
        if (window != nullptr)
            requestCheck();
    });
}

bool OutsideChangeWatch::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_frame && event->type() == QEvent::WindowActivate)
        requestCheck();
    else if (watched == m_dialog && (event->type() == QEvent::Hide || event->type() == QEvent::Close))
        requestCheck();
    return QObject::eventFilter(watched, event);
}

void OutsideChangeWatch::requestCheck()
{
    // Posted: the check may ask a question, which must not run inside the
    // event that reported the activation; several reports in a row (the
    // window and its tab) make one check.
    if (m_queued)
        return;
    m_queued = true;
    QMetaObject::invokeMethod(this, &OutsideChangeWatch::runCheck, Qt::QueuedConnection);
}

void OutsideChangeWatch::runCheck()
{
    m_queued = false;
    // A dialog is open: the user is busy with it, and a reload under it
    // would change what it works on. The check waits for it to close.
    if (QWidget* dialog = QApplication::activeModalWidget()) {
        waitForDialog(dialog);
        return;
    }
    if (m_dialog) {
        m_dialog->removeEventFilter(this);
        m_dialog = nullptr;
    }
    if (m_frame->isVisible())
        m_frame->commands()->run(cmd::CheckOutsideChange);
}

void OutsideChangeWatch::waitForDialog(QWidget* dialog)
{
    if (m_dialog == dialog)
        return;
    if (m_dialog)
        m_dialog->removeEventFilter(this);
    m_dialog = dialog;
    dialog->installEventFilter(this);
}
