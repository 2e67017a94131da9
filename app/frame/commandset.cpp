// own
#include "app/frame/commandset.h"
#include "widgets/commandtarget.h"
#include "resources/stringtable.h"

// Qt
#include <QAction>
#include <QFile>
#include <QIcon>
#include <QKeySequence>
#include <QRegularExpression>
#include <QTimer>

CommandSet::CommandSet(QObject* parent) : QObject(parent) {}

QAction* CommandSet::add(int id, const QString& text, bool checkable)
{
    // A second add() for an id returns the first action unchanged, so the text and checkable of
    // the first call win. createActions relies on this by adding the explicitly worded commands
    // before the plain ones.
    if (QAction* existing = m_actions.value(id))
        return existing;
    QString menuText = text.isEmpty() ? QString::fromStdString(commandText(id)) : text;
    // Neither a caller text nor commandText(id) gave anything: id 57 would show as "cmd57".
    if (menuText.isEmpty())
        menuText = QStringLiteral("cmd%1").arg(id);

    auto* action = new QAction(menuText, this);
    action->setObjectName(QStringLiteral("cmd%1").arg(id));
    action->setCheckable(checkable);
    // The menu text carries its accelerator after a tab ("&Open...\tCtrl+O");
    // bind it too, so the key works wherever the text shows it.
    int tab = menuText.indexOf(QLatin1Char('\t'));
    if (tab >= 0) {
        // "Ctrl+O" parses to one key sequence; text after the tab that does not parse gives an
        // empty sequence, and no shortcut is set.
        QKeySequence keys = QKeySequence::fromString(menuText.mid(tab + 1), QKeySequence::PortableText);
        if (!keys.isEmpty())
            action->setShortcut(keys);
    }
    // The toolbar tooltip is the text without its mnemonic and accelerator.
    QString tip = tab >= 0 ? menuText.left(tab) : menuText;
    // For "Save(&S)" the pattern drops "(&S)"; for "&Open..." nothing matches and removing '&'
    // leaves "Open...".
    tip.remove(QRegularExpression(QStringLiteral("\\(&[^)]?\\)?"))).remove(QLatin1Char('&'));
    action->setToolTip(tip);
    action->setStatusTip(tip);

    QString iconPath = QStringLiteral(":/icons/cmd%1.png").arg(id);
    // Commands without a bundled icon get none and show as text on a toolbar.
    if (QFile::exists(iconPath))
        action->setIcon(QIcon(iconPath));

    // The action's own triggering goes through run(), so a key, a menu entry and a toolbar button
    // all reach the same target chain.
    connect(action, &QAction::triggered, this, [this, id] { run(id); });
    m_actions.insert(id, action);
    return action;
}

bool CommandSet::run(int id)
{
    // Without a route nothing can handle a command.
    if (!m_route)
        return false;
    for (CommandTarget* target : m_route()) {
        CommandState state;
        // The first target that claims the id decides alone: a disabled claim returns false
        // without running, and later targets are not asked.
        if (target && target->commandState(id, state)) {
            bool handled = state.enabled && target->runCommand(id);
            // Running a command may change what is enabled or checked, so a refresh is queued.
            scheduleUpdate();
            return handled;
        }
    }
    return false;
}

void CommandSet::updateStates()
{
    // Cleared first, so a scheduleUpdate() made while this runs queues a fresh pass.
    m_updatePending = false;
    // The route is asked once per pass, not once per action.
    const std::vector<CommandTarget*> chain = m_route ? m_route() : std::vector<CommandTarget*>{};
    for (auto it = m_actions.constBegin(); it != m_actions.constEnd(); ++it) {
        CommandState state;
        state.enabled = false;
        for (CommandTarget* target : chain) {
            // A fresh record per target, so a target that fills it but returns false leaves
            // nothing behind.
            CommandState claimed;
            if (target && target->commandState(it.key(), claimed)) {
                state = claimed;
                break;
            }
        }
        QAction* action = it.value();
        // An id no target claims stays disabled.
        action->setEnabled(state.enabled);
        if (action->isCheckable())
            action->setChecked(state.checked);
    }
}

void CommandSet::scheduleUpdate()
{
    if (m_updatePending)
        return;
    m_updatePending = true;
    // The zero timer runs on the next event-loop turn; with this as context it is dropped if the
    // set is destroyed first.
    QTimer::singleShot(0, this, [this] {
        // A direct updateStates() in between already did the work and cleared the flag, so the
        // queued call is skipped.
        if (m_updatePending)
            updateStates();
    });
}
