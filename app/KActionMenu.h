#pragma once

#include "QLXAction.h"

#include <QAction>
#include <QList>
#include <QMenu>

// A context menu of the dispatcher's actions, by id; -1 stands for a
// separator.
inline QMenu* makeActionMenu(const QLXAction& actions, const QList<int>& ids, QWidget* parent)
{
    auto* menu = new QMenu(parent);
    for (int id : ids) {
        if (id < 0)
            menu->addSeparator();
        else
            menu->addAction(actions.action(id));
    }
    return menu;
}
