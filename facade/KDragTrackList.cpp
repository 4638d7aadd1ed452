/*
 * Keeps a list widget equal to the tracks of the document's import group and lets the author drag
 * them out or drop elements back. setKFile connects the document's change signals to synchronize,
 * which removes and reorders only rows that differ and redecorates each row. Drags carry names as
 * KEltNamesMime data; drops move tracks into the import group through the document inside one edit
 * step.
 */
#include "KDragTrackList.h"

#include "KCtrlFile.h"
#include "KEltNamesMime.h"

#include <QCoreApplication>
#include <QDrag>
#include <QDropEvent>
#include <QMimeData>

KDragTrackList::KDragTrackList(KCtrlFile* document, QWidget* parent, const SItemSkinOptions* skin)
    : QListWidget(parent), m_skin(skin ? *skin : SItemSkinOptions::defaults())
{
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    setIconSize(m_skin.iconSize);
    setFont(m_skin.font);
    setKFile(document);
}

KDragTrackList::~KDragTrackList() = default;

KCtrlFile* KDragTrackList::document() const
{
    return m_doc;
}

void KDragTrackList::setKFile(KCtrlFile* document)
{
    // Only the previous document's connections to this list are cut.
    if (m_doc)
        disconnect(m_doc, nullptr, this, nullptr);
    m_doc = document;
    clear();
    if (m_doc) {
        // When the document goes away the list is emptied and forgets it.
        connect(m_doc, &QObject::destroyed, this, [this] { setKFile(nullptr); });
        connect(m_doc, &KCtrlFile::reloaded, this, &KDragTrackList::synchronize);
        connect(m_doc, &KCtrlFile::renamedElement, this, &KDragTrackList::renamed);
        connect(m_doc, &KCtrlFile::removedElement, this, &KDragTrackList::synchronize);
        connect(m_doc, &KCtrlFile::removedEltFromGroup, this, &KDragTrackList::synchronize);
        connect(m_doc, &KCtrlFile::addedGroup, this, &KDragTrackList::synchronize);
        connect(m_doc, &KCtrlFile::addedTrack, this, &KDragTrackList::synchronize);
        connect(m_doc, &KCtrlFile::modifiedElement, this, &KDragTrackList::synchronize);
    }
    synchronize();
}

void KDragTrackList::synchronize()
{
    QStringList wanted;
    // Only members of the import group that are tracks are wanted, in member order.
    if (m_doc)
        for (const QString& name : m_doc->getSubElt(KObjFile::ImportAudioGrpName))
            if (m_doc->isTrack(name))
                wanted.append(name);
    // Unwanted rows go first, from the bottom up, so a removal never shifts a row still to be
    // checked.
    for (int row = count() - 1; row >= 0; --row)
        if (!wanted.contains(item(row)->text()))
            delete takeItem(row);
    for (int pos = 0; pos < wanted.size(); ++pos) {
        // Rows before pos are already placed, so the search starts at pos; e.g. rows [b, a] for
        // wanted [a, b]: at pos 0, a is found at row 1 and moved up; at pos 1, b is already there.
        QListWidgetItem* present = itemNamed(wanted.at(pos), pos);
        if (present && row(present) != pos) {
            // Taking an item out and inserting it back loses its selection, so it is read before
            // and set again after.
            const bool selected = present->isSelected();
            insertItem(pos, takeItem(row(present)));
            present->setSelected(selected);
        } else if (!present) {
            present = new QListWidgetItem(wanted.at(pos));
            insertItem(pos, present);
        }
        // Every row is redecorated, not only new ones, because a colour change arrives as
        // modifiedElement through synchronize.
        decorate(present);
    }
}

void KDragTrackList::decorate(QListWidgetItem* item) const
{
    const QColor own = m_doc ? m_doc->getEltColor(item->text()) : QColor();
    // The element's own colour wins, otherwise the skin's track colour; the flags leave out
    // editing, so names cannot be changed in the list.
    item->setData(Qt::DecorationRole, own.isValid() ? own : m_skin.trackColor);
    item->setForeground(m_skin.textColor);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled);
}

QListWidgetItem* KDragTrackList::itemNamed(const QString& name, int from) const
{
    for (int row = from; row < count(); ++row)
        if (item(row)->text() == name)
            return item(row);
    return nullptr;
}

void KDragTrackList::renamed(const QString& oldName, const QString& newName)
{
    // Renaming in place keeps the item's row and selection.
    if (QListWidgetItem* renamedItem = itemNamed(oldName))
        renamedItem->setText(newName);
    synchronize();
}

QStringList KDragTrackList::getSelectedItems() const
{
    QStringList names;
    for (int row = 0; row < count(); ++row)
        if (item(row)->isSelected())
            names.append(item(row)->text());
    return names;
}

void KDragTrackList::setSelection(const QStringList& names)
{
    clearSelection();
    bool first = true;
    for (const QString& name : names) {
        QListWidgetItem* named = itemNamed(name);
        if (!named)
            continue;
        // The first track found becomes current, with Select so the selection built here is not
        // cleared; names not shown are skipped.
        if (first)
            setCurrentItem(named, QItemSelectionModel::Select);
        else
            named->setSelected(true);
        first = false;
    }
}

int KDragTrackList::getEltCount() const
{
    return count();
}

void KDragTrackList::clearSel()
{
    clearSelection();
}

QStringList KDragTrackList::mimeTypes() const
{
    return {KEltNamesMime::format};
}

QMimeData* KDragTrackList::mimeData(const QList<QListWidgetItem*>& items) const
{
    QStringList names;
    for (const QListWidgetItem* named : items)
        names.append(named->text());
    // No items give no data, so startDrag starts no drag.
    return names.isEmpty() ? nullptr : KEltNamesMime::create(names);
}

void KDragTrackList::startDrag(Qt::DropActions)
{
    QMimeData* data = mimeData(selectedItems());
    if (!data)
        return;
    // A copy for Qt: the drop target moves the tracks through the document.
    QDrag* drag = new QDrag(this);
    drag->setMimeData(data);
    drag->exec(Qt::CopyAction, Qt::CopyAction);
}

void KDragTrackList::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->mimeData()->hasFormat(KEltNamesMime::format))
        event->acceptProposedAction();
    else
        event->ignore();
}

void KDragTrackList::dragMoveEvent(QDragMoveEvent* event)
{
    if (event->mimeData()->hasFormat(KEltNamesMime::format))
        event->acceptProposedAction();
    else
        event->ignore();
}

void KDragTrackList::dropEvent(QDropEvent* event)
{
    if (!m_doc || !event->mimeData()->hasFormat(KEltNamesMime::format)) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    KObjFile::EditStep step(
        m_doc, QCoreApplication::translate("KObjFile", "Remettre dans la bibliothèque"));
    // Drops from this list itself are skipped, their tracks being in the import group already, as
    // are names that are not tracks.
    for (const QString& name : KEltNamesMime::names(event->mimeData()))
        if (m_doc->isTrack(name) && event->source() != this)
            m_doc->addEltInGroup(KObjFile::ImportAudioGrpName, name);
}
