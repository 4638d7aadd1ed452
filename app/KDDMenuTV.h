#pragma once

#include "KDragDropTreeView.h"

class QLXAction;
class QMenu;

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

    QMenu* groupMenu() const { return m_groupMenu; }
    QMenu* tracksMenu() const { return m_tracksMenu; }
    QMenu* emptyMenu() const { return m_emptyMenu; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void trigger(int id) const;
    void selectAt(const QPoint& pos);

    QLXAction* m_actions = nullptr;
    QMenu* m_groupMenu = nullptr;
    QMenu* m_tracksMenu = nullptr;
    QMenu* m_emptyMenu = nullptr;
};
