#pragma once

#include "KDragDropTreeView.h"

#include <QMenu>

#include <memory>

class QLXAction;

// The structure tree of the Structure page: the facade's tree with the
// page's keys, double click and context menus, all of which only trigger
// the dispatcher's actions.
class KDDMenuTV : public KDragDropTreeView
{
    Q_OBJECT

public:
    explicit KDDMenuTV(KCtrlFile* document = nullptr, QWidget* parent = nullptr,
                       const SItemSkinOptions* skin = nullptr);

    // Builds the context menus from the dispatcher's actions, replacing
    // those already built; null removes them.
    void setActions(QLXAction* actions);

    QMenu* groupMenu() const { return m_groupMenu.get(); }
    QMenu* tracksMenu() const { return m_tracksMenu.get(); }
    QMenu* emptyMenu() const { return m_emptyMenu.get(); }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void trigger(int id) const;
    void selectAt(const QPoint& pos);

    QLXAction* m_actions = nullptr;
    std::unique_ptr<QMenu> m_groupMenu;
    std::unique_ptr<QMenu> m_tracksMenu;
    std::unique_ptr<QMenu> m_emptyMenu;
};
