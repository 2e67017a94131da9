#pragma once
// CommandSet: the QAction of every command id, built once by the main frame.
// Each action is named "cmd<ID>", takes its text from the string table's menu
// text (the part after a tab is the accelerator, also bound as its shortcut)
// and its icon from the bundled 16-pixel icons. Triggering an action asks the
// chain of CommandTargets given by the route function; updateStates() asks the
// same chain for every action's enabled and checked state (cheap: a few
// virtual calls per action, run when the state may have changed).

// Qt
#include <QHash>
#include <QObject>
#include <QString>

// standard
#include <functional>
#include <vector>

class QAction;
class CommandTarget;

class CommandSet : public QObject {
    Q_OBJECT
public:
    using Route = std::function<std::vector<CommandTarget*>()>;

    explicit CommandSet(QObject* parent);

    void setRoute(Route route) { m_route = std::move(route); }

    // Creates (or returns) the action of id. text overrides the table's menu
    // text; checkable actions show a check mark.
    QAction* add(int id, const QString& text = {}, bool checkable = false);
    QAction* action(int id) const { return m_actions.value(id); }
    const QHash<int, QAction*>& actions() const { return m_actions; }

    // Routes one command; false when no target handled it.
    bool run(int id);
    void updateStates();
    // Coalesces many requests into one updateStates() on the next event-loop turn.
    void scheduleUpdate();

private:
    Route m_route;
    QHash<int, QAction*> m_actions;
    bool m_updatePending = false;
};
