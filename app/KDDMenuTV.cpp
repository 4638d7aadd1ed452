/*
 * Turns the tree's keys, double click and right click into the dispatcher's actions, and keeps the
 * three context menus built from those actions. At right-button release the item under the cursor
 * is first made the current selection, and that selection then picks the menu.
 */
#include "KDDMenuTV.h"

#include "KActionMenu.h"
#include "KTreeModel.h"

#include <QKeyEvent>
#include <QMouseEvent>

KDDMenuTV::KDDMenuTV(KCtrlFile* document, QWidget* parent, const SItemSkinOptions* skin)
    : KDragDropTreeView(document, parent, skin)
{
    QPalette colours = palette();
    colours.setColor(QPalette::Active, QPalette::Base, QColor(255, 255, 255));
    setPalette(colours);
}

void KDDMenuTV::setActions(QLXAction* actions)
{
    // The menus hold the dispatcher's QAction pointers, so they are rebuilt or dropped together
    // with the pointer kept here.
    m_actions = actions;
    if (!actions) {
        m_groupMenu.reset();
        m_tracksMenu.reset();
        m_emptyMenu.reset();
        return;
    }
    using A = QLXAction;
    m_groupMenu = makeActionMenu(
        *actions, {A::ModifyGroup, A::DeleteGroup, A::CreateGroupRightButton, A::GroupProperty},
        this);
    m_tracksMenu =
        makeActionMenu(*actions, {A::ModifyTracks, A::DeleteTracks, A::TrackProperty}, this);
    m_emptyMenu = makeActionMenu(*actions, {A::CreateGroup}, this);
}

void KDDMenuTV::trigger(int id) const
{
    // Without a dispatcher every key, double click and trigger here does nothing.
    if (m_actions)
        m_actions->action(id)->trigger();
}

void KDDMenuTV::selectAt(const QPoint& pos)
{
    const QModelIndex index = indexAt(pos);
    // A point on empty space clears the selection, which leaves getSelectedItem empty and picks
    // the empty-space menu.
    if (index.isValid())
        selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    else
        selectionModel()->clear();
}

void KDDMenuTV::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
        trigger(QLXAction::DeleteGroup);
        // Delete and Backspace are consumed here; Return and Enter trigger the action and still
        // reach the base class.
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        trigger(QLXAction::ModifyGroup);
        break;
    default:
        break;
    }
    KDragDropTreeView::keyPressEvent(event);
}

void KDDMenuTV::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The base handling is bypassed; on empty space the selection is cleared before ModifyGroup
    // fires.
    selectAt(event->position().toPoint());
    trigger(QLXAction::ModifyGroup);
}

void KDDMenuTV::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::RightButton) {
        // The base emits clearLV, so that a click here clears the library's selection.
        KDragDropTreeView::mouseReleaseEvent(event);
        return;
    }
    selectAt(event->position().toPoint());
    const QString element = getSelectedItem();
    QMenu* menu = nullptr;
    // An item with children gets the group menu, any other item the tracks menu.
    if (element.isEmpty() && m_emptyMenu)
        menu = m_emptyMenu.get();
    else if (treeModel()->hasChildren(treeModel()->getIndex(element)) && m_groupMenu)
        menu = m_groupMenu.get();
    else
        menu = m_tracksMenu.get();
    if (menu)
        menu->popup(event->globalPosition().toPoint());
}
