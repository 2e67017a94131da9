// own
#include "app/frame/panekeyguard.h"
#include "app/frame/commandset.h"
#include "app/frame/mainframe.h"
#include "widgets/commandtarget.h"

// Qt
#include <QAction>
#include <QDockWidget>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMdiSubWindow>

PaneKeyGuard::PaneKeyGuard(CMainFrame* frame) : QObject(frame), m_frame(frame) {}

bool PaneKeyGuard::eventFilter(QObject* watched, QEvent* event)
{
    // Before an accelerator runs, Qt offers its key to the focused widget as
    // a shortcut override; accepting it sends the key to that widget instead.
    if (event->type() != QEvent::ShortcutOverride || !watched->isWidgetType())
        return false;
    if (!insidePane(static_cast<QWidget*>(watched)) || !isDocumentCommandKey(*static_cast<QKeyEvent*>(event)))
        return false;
    event->accept();
    return true;
}

// Docked or floating, a pane's dock widget stays the frame's child.
bool PaneKeyGuard::insidePane(const QWidget* widget) const
{
    for (const QWidget* each = widget; each != nullptr; each = each->parentWidget()) {
        if (const auto* dock = qobject_cast<const QDockWidget*>(each))
            return dock->parentWidget() == m_frame;
        if (each == m_frame)
            return false;
    }
    return false;
}

bool PaneKeyGuard::isDocumentCommandKey(const QKeyEvent& key) const
{
    auto* document = dynamic_cast<CommandTarget*>(m_frame->activeDocumentWindow());
    if (document == nullptr)
        return false;
    const QKeySequence pressed(key.keyCombination());
    const auto& actions = m_frame->commands()->actions();
    for (auto it = actions.constBegin(); it != actions.constEnd(); ++it) {
        if (!it.value()->shortcuts().contains(pressed))
            continue;
        CommandState state;
        if (document->commandState(it.key(), state))
            return true;
    }
    return false;
}
