#pragma once

#include "QLXAction.h"

#include <QAction>
#include <QList>
#include <QMenu>

#include <memory>

// A context menu of the dispatcher's actions, by id; -1 stands for a
// separator. The caller owns the menu: it is remade when the actions change.
// The parent only places it over its widget.
inline std::unique_ptr<QMenu> makeActionMenu(const QLXAction& actions, const QList<int>& ids,
                                             QWidget* parent)
{
    auto menu = std::make_unique<QMenu>(parent);
    for (int id : ids) {
        if (id < 0)
            menu->addSeparator();
        else
            menu->addAction(actions.action(id));
    }
    return menu;
}
