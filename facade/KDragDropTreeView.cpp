/*
 * Shows a document's structure through a KTreeModel the view creates as its own child, and turns
 * mouse and drag gestures into document edits or signals. Drags carry the model's KEltNamesMime
 * data; a drop finds a target group from the row under the cursor and moves the names into it
 * through the document, or hands them to dropOnRoot when there is none. Branches are named by
 * element, with "" for the root caption, in both collapsedGroups and collapse/expand.
 */
#include "KDragDropTreeView.h"
#include "KStructureViewSetup.h"

#include "KCtrlFile.h"
#include "KEltNamesMime.h"
#include "KTreeModel.h"

#include <QCoreApplication>
#include <QDrag>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QStyle>

#include <functional>

KDragDropTreeView::KDragDropTreeView(KCtrlFile* document, QWidget* parent,
                                     const SItemSkinOptions* skin)
    : QTreeView(parent),
      m_model(new KTreeModel(document, this, skin ? *skin : SItemSkinOptions::defaults()))
{
    setUpStructureView(this, m_model);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDropIndicatorShown(true);
    setDragDropMode(QAbstractItemView::DragDrop);
}

KDragDropTreeView::~KDragDropTreeView() = default;

KCtrlFile* KDragDropTreeView::document() const
{
    return m_model->document();
}

void KDragDropTreeView::setKFile(KCtrlFile* document)
{
    // The model is pointed at the new document and every branch opened, so a newly shown document
    // starts fully expanded.
    m_model->setKFile(document);
    expandAll();
}

QString KDragDropTreeView::getSelectedItem() const
{
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    // Only the first selected index counts; with nothing selected the result is an empty string.
    return selected.isEmpty() ? QString() : m_model->nameOf(selected.first());
}

void KDragDropTreeView::setSelectedItem(const QString& name)
{
    const QModelIndex index = m_model->getIndex(name);
    if (!index.isValid()) {
        selectionModel()->clear();
        return;
    }
    // ClearAndSelect drops any earlier selection, so afterwards only this element is selected, and
    // it is current.
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
}

QStringList KDragDropTreeView::collapsedGroups() const
{
    QStringList closed;
    // The lambda recurses through its own std::function; childless rows are skipped, and the walk
    // goes on below a closed branch, so a closed group inside another closed group is still
    // listed.
    const std::function<void(const QModelIndex&)> walk = [&](const QModelIndex& parent) {
        for (int row = 0; row < m_model->rowCount(parent); ++row) {
            const QModelIndex index = m_model->index(row, 0, parent);
            if (m_model->rowCount(index) == 0)
                continue;
            if (!isExpanded(index))
                closed.append(m_model->isRoot(index) ? QString() : m_model->nameOf(index));
            walk(index);
        }
    };
    walk(QModelIndex());
    return closed;
}

void KDragDropTreeView::collapse(const QString& name)
{
    // An empty name is the root caption, the same "" collapsedGroups reports; an unknown name
    // gives an invalid index and nothing happens.
    const QModelIndex index = name.isEmpty() ? m_model->rootIndex() : m_model->getIndex(name);
    if (index.isValid() && isExpanded(index))
        QTreeView::collapse(index);
}

void KDragDropTreeView::expand(const QString& name)
{
    const QModelIndex index = name.isEmpty() ? m_model->rootIndex() : m_model->getIndex(name);
    if (index.isValid() && !isExpanded(index))
        QTreeView::expand(index);
}

QRect KDragDropTreeView::iconRect(const QModelIndex& index) const
{
    if (!index.isValid() || !index.data(Qt::DecorationRole).isValid())
        return QRect();
    // The option is filled as for painting, with icon and text both present, so the style places
    // the decoration where it is drawn; a row without DecorationRole gets an empty rectangle,
    // which contains no point.
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    option.rect = visualRect(index);
    option.features |= QStyleOptionViewItem::HasDecoration;
    option.decorationSize = iconSize();
    option.text = index.data(Qt::DisplayRole).toString();
    option.features |= QStyleOptionViewItem::HasDisplay;
    return style()->subElementRect(QStyle::SE_ItemViewItemDecoration, &option, this);
}

void KDragDropTreeView::mousePressEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    const QModelIndex index = indexAt(pos);
    if (event->button() == Qt::LeftButton && !m_model->isRoot(index) &&
        iconRect(index).contains(pos)) {
        // The name comes from the row under the press; the base handling still runs first, so the
        // click selects the row before iconClicked is emitted.
        const QString name = m_model->nameOf(index);
        QTreeView::mousePressEvent(event);
        emit iconClicked(name, event->globalPosition().toPoint());
        return;
    }
    QTreeView::mousePressEvent(event);
}

void KDragDropTreeView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::RightButton)
        emit clearLV();
    QTreeView::mouseReleaseEvent(event);
}

void KDragDropTreeView::startDrag(Qt::DropActions)
{
    // A null result from the model means nothing selected can be dragged, and no drag starts.
    QMimeData* data = m_model->mimeData(selectionModel()->selectedIndexes());
    if (!data)
        return;
    // A copy for Qt: the drop target moves the elements through the
    // document, the view never removes rows itself.
    QDrag* drag = new QDrag(this);
    drag->setMimeData(data);
    drag->exec(Qt::CopyAction, Qt::CopyAction);
}

void KDragDropTreeView::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->mimeData()->hasFormat(KEltNamesMime::format))
        event->acceptProposedAction();
    else
        event->ignore();
}

void KDragDropTreeView::dragMoveEvent(QDragMoveEvent* event)
{
    if (!event->mimeData()->hasFormat(KEltNamesMime::format)) {
        event->ignore();
        return;
    }
    // The standard handling draws the drop indicator.
    QTreeView::dragMoveEvent(event);
    // Accepting after the base call keeps the drop allowed anywhere, empty space included, since
    // dropEvent falls back to dropOnRoot.
    event->acceptProposedAction();
}

void KDragDropTreeView::dropEvent(QDropEvent* event)
{
    const QStringList names = KEltNamesMime::names(event->mimeData());
    KCtrlFile* doc = document();
    if (!event->mimeData()->hasFormat(KEltNamesMime::format) || names.isEmpty() || !doc) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    const QModelIndex index = indexAt(event->position().toPoint());
    // A group row is the target itself, an element row gives its parent group; the root caption,
    // empty space or an element without parent leave it empty.
    QString group;
    if (index.isValid() && !m_model->isRoot(index))
        group = m_model->isGroupIndex(index) ? m_model->nameOf(index)
                                             : doc->getParent(m_model->nameOf(index));
    if (group.isEmpty()) {
        emit dropOnRoot(names);
        return;
    }
    // The step is opened before the moves and lives to the end of the function, so each move of
    // this drop happens while it is open.
    KObjFile::EditStep step(
        doc, QCoreApplication::translate("KObjFile", "Déplacer dans « %1 »").arg(group));
    for (const QString& name : names)
        if (name != group)
            doc->addEltInGroup(group, name);
    // The target is opened so the moved elements show.
    QTreeView::expand(m_model->getIndex(group));
}
