#pragma once

#include "KAuxQTGlobal.h"

#include <QHash>
#include <QKeySequence>
#include <QObject>
#include <QString>

class QAction;

// The program's commands, each a QAction registered once under an integer
// id; menus, tool bars and context menus fetch them by id rather than make
// their own. Every action's triggered(bool) goes to one slot of the
// receiver given at construction.
//
// Slots are named with SLOT(), so that a receiver may offer overloads (a
// slot taking the checked state beside one taking nothing) without the
// caller spelling out which one: SLOT(help(bool)) or SLOT(help()).
//
// The actions are children of the manager and die with it; widgets that
// show them do not own them.
class KAUXQT_EXPORT ActionManager : public QObject
{
    Q_OBJECT

public:
    // The receiver must outlive the connections (normally it owns the
    // manager through the parent tree).
    ActionManager(QObject* receiver, QObject* parent);

    // Creates the action with the text (already translated), connects its
    // triggered(bool) to `slot` of the receiver (a SLOT() string, or null for
    // none), gives it the icon (a resource or file name; empty for none) and
    // the shortcut (empty for none), and registers it under `id`. Null, and
    // nothing registered, when the id is taken or the slot does not exist on
    // the receiver.
    QAction* addAction(int id, const QString& text, const char* slot,
                       const QString& icon = QString(),
                       const QKeySequence& shortcut = QKeySequence());
    // The action registered under the id, or null.
    QAction* getAction(int id) const;

private:
    QObject* m_receiver;
    QHash<int, QAction*> m_actions;
};
