/*
 * Keeps one QAction per integer id, all owned by the manager. addAction builds each action and
 * connects it to a slot of the receiver given at construction; getAction hands it back later.
 */
#include "ActionManager.h"

#include "KResourceIcon.h"

#include <QAction>
#include <QIcon>

ActionManager::ActionManager(QObject* receiver, QObject* parent)
    : QObject(parent), m_receiver(receiver)
{
}

QAction* ActionManager::addAction(int id, const QString& text, const char* slot,
                                  const QString& icon, const QKeySequence& shortcut)
{
    // An id can be registered only once. A second request for the same id is refused, and the
    // first action is kept.
    if (m_actions.contains(id)) {
        qWarning("ActionManager: action id %d is already taken", id);
        return nullptr;
    }
    auto* action = new QAction(text, this);
    if (!icon.isEmpty())
        action->setIcon(KResourceIcon::icon(icon));
    if (!shortcut.isEmpty())
        action->setShortcut(shortcut);
    // A slot string that does not match any slot of the receiver makes connect fail. The action is
    // then deleted, so nothing is left half-registered.
    if (slot && !connect(action, SIGNAL(triggered(bool)), m_receiver, slot)) {
        delete action;
        return nullptr;
    }
    m_actions.insert(id, action);
    return action;
}

QAction* ActionManager::getAction(int id) const
{
    return m_actions.value(id, nullptr);
}
