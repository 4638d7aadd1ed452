/*
 * Turns the track list's keys, double click and right click into the dispatcher's actions, and
 * splits drags into two kinds. Data carrying local file URLs is accepted and, when dropped,
 * emitted as filesDropped; anything else gets the base list's drag handling. Two context menus are
 * kept: one while tracks are selected, one for no selection.
 */
#include "KDragMenuLV.h"

#include "KActionMenu.h"

#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QUrl>

KDragMenuLV::KDragMenuLV(QWidget* parent, const SItemSkinOptions* skin)
    : KDragTrackList(nullptr, parent, skin)
{
    QPalette colours = palette();
    colours.setColor(QPalette::Active, QPalette::Base, QColor(255, 255, 255));
    // Highlight colours are set for the inactive group as well, so a selection looks the same when
    // the list has no focus.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        colours.setColor(group, QPalette::Highlight, QColor(100, 100, 255));
        colours.setColor(group, QPalette::HighlightedText, QColor(0, 0, 0));
    }
    setPalette(colours);
    setAcceptDrops(true);
    setDropIndicatorShown(true);
}

void KDragMenuLV::setActions(QLXAction* actions)
{
    m_actions = actions;
    if (!actions) {
        m_tracksMenu.reset();
        m_emptyMenu.reset();
        return;
    }
    using A = QLXAction;
    // The -1 entries put separators around the import action.
    m_tracksMenu = makeActionMenu(
        *actions, {A::CreateGroupRightButton, A::DeleteAudio, -1, A::ImportAudio, -1, A::TrackProperty},
        this);
    m_emptyMenu = makeActionMenu(*actions, {A::ImportAudio}, this);
}

QStringList KDragMenuLV::droppedFiles(const QMimeData* data)
{
    QStringList files;
    if (!data || !data->hasUrls())
        return files;
    // Remote URLs are skipped, so data with only those counts as no files and falls to the base
    // drag handling.
    for (const QUrl& url : data->urls())
        if (url.isLocalFile())
            files << url.toLocalFile();
    return files;
}

void KDragMenuLV::trigger(int id) const
{
    if (m_actions)
        m_actions->action(id)->trigger();
}

void KDragMenuLV::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
        trigger(QLXAction::DeleteAudio);
        // Delete and Backspace end here without the base handling; Return and Enter also pass on
        // to it.
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        trigger(QLXAction::ModifyAudio);
        break;
    default:
        break;
    }
    KDragTrackList::keyPressEvent(event);
}

void KDragMenuLV::mouseDoubleClickEvent(QMouseEvent* event)
{
    QListWidgetItem* item = itemAt(event->position().toPoint());
    // Unlike the structure tree, a double click on empty space does nothing and keeps the current
    // selection.
    if (!item)
        return;
    setCurrentItem(item, QItemSelectionModel::ClearAndSelect);
    trigger(QLXAction::TrackProperty);
}

void KDragMenuLV::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::RightButton) {
        KDragTrackList::mouseReleaseEvent(event);
        return;
    }
    // The right click does not change the selection: the menu depends on what is already selected.
    QMenu* menu =
        getSelectedItems().isEmpty() && m_emptyMenu ? m_emptyMenu.get() : m_tracksMenu.get();
    if (menu)
        menu->popup(event->globalPosition().toPoint());
}

void KDragMenuLV::dragEnterEvent(QDragEnterEvent* event)
{
    if (droppedFiles(event->mimeData()).isEmpty())
        KDragTrackList::dragEnterEvent(event);
    else
        event->acceptProposedAction();
}

void KDragMenuLV::dragMoveEvent(QDragMoveEvent* event)
{
    // Files stay accepted as on entering; element names get the list's own handling.
    if (droppedFiles(event->mimeData()).isEmpty())
        KDragTrackList::dragMoveEvent(event);
    else
        event->acceptProposedAction();
}

void KDragMenuLV::dropEvent(QDropEvent* event)
{
    const QStringList files = droppedFiles(event->mimeData());
    if (files.isEmpty()) {
        KDragTrackList::dropEvent(event);
        return;
    }
    // The files are not added here; whoever receives filesDropped decides on the import.
    event->acceptProposedAction();
    Q_EMIT filesDropped(files);
}
