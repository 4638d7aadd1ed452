/*
 * install replaces a view's delegate with this one, which is parented to the view and keeps the
 * old delegate as m_inner. paint lets the inner delegate draw the row, then finds the row's track
 * in the view's document and paints its peak overview over the right end. Every other call goes to
 * the inner delegate, or falls back to an empty result when there is none. The inner delegate's
 * editing signals are passed on, because the view now listens only to this delegate.
 */
#include "KOverviewDelegate.h"

#include "KCtrlFile.h"
#include "KDragDropTreeView.h"
#include "KDragTrackList.h"
#include "KOverviewStore.h"
#include "KTreeModel.h"
#include "KWavePaint.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QStyle>

namespace
{
constexpr int widest = 140;
constexpr int narrowestRow = 90;
} // namespace

KOverviewDelegate* KOverviewDelegate::install(QAbstractItemView* view)
{
    auto* delegate = new KOverviewDelegate(view, view->itemDelegate());
    view->setItemDelegate(delegate);
    return delegate;
}

KOverviewDelegate::KOverviewDelegate(QAbstractItemView* view, QAbstractItemDelegate* inner)
    : QAbstractItemDelegate(view), m_view(view), m_inner(inner)
{
    connect(KOverviewStore::instance(), &KOverviewStore::overviewReady, view->viewport(),
            qOverload<>(&QWidget::update));
    if (inner) {
        connect(inner, &QAbstractItemDelegate::commitData, this,
                &QAbstractItemDelegate::commitData);
        connect(inner, &QAbstractItemDelegate::closeEditor, this,
                &QAbstractItemDelegate::closeEditor);
        connect(inner, &QAbstractItemDelegate::sizeHintChanged, this,
                &QAbstractItemDelegate::sizeHintChanged);
    }
}

KCtrlFile* KOverviewDelegate::document() const
{
    // Only these two view types provide a document; any other view gets no overview.
    if (auto* list = qobject_cast<KDragTrackList*>(m_view))
        return list->document();
    if (auto* tree = qobject_cast<KDragDropTreeView*>(m_view))
        return tree->document();
    return nullptr;
}

QRect KOverviewDelegate::overviewRect(const QRect& row)
{
    if (row.width() < narrowestRow)
        return QRect();
    // For example, a 300 px row gets a 100 px overview ending just before its right edge, inset 2
    // px top and bottom. Rows of 420 px or wider cap at 140 px.
    const int width = std::min(widest, row.width() / 3);
    return QRect(row.right() - width - 3, row.top() + 2, width, row.height() - 4);
}

void KOverviewDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const
{
    if (m_inner)
        m_inner->paint(painter, option, index);
    KCtrlFile* doc = document();
    const QRect area = overviewRect(option.rect);
    if (!doc || area.isEmpty())
        return;
    QString name = index.data(KTreeModel::NameRole).toString();
    // Uses the name role first, then the display text when the model gives no name.
    if (name.isEmpty())
        name = index.data(Qt::DisplayRole).toString();
    if (!doc->isTrack(name))
        return;
    const KOverview overview = KOverviewStore::instance()->overview(doc->getTrackPath(name));
    // Nothing is drawn while the store has no overview for the track's path.
    if (overview.isNull())
        return;
    // Readable on the selection, and on light and dark lists alike.
    QColor colour(120, 200, 255, 170);
    // Selected rows get near-white. Unselected rows get dark blue on a light base and light blue
    // on a dark one.
    if (option.state & QStyle::State_Selected)
        colour = QColor(255, 255, 255, 190);
    else if (option.palette.color(QPalette::Base).lightness() > 128)
        colour = QColor(30, 90, 180, 170);
    paintWave(painter, area, {KWaveLayer{overview, 0.0, 1.0}}, overview.seconds(), colour);
}

QSize KOverviewDelegate::sizeHint(const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const
{
    return m_inner ? m_inner->sizeHint(option, index) : QSize();
}

QWidget* KOverviewDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                         const QModelIndex& index) const
{
    return m_inner ? m_inner->createEditor(parent, option, index) : nullptr;
}

void KOverviewDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    if (m_inner)
        m_inner->setEditorData(editor, index);
}

void KOverviewDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                     const QModelIndex& index) const
{
    if (m_inner)
        m_inner->setModelData(editor, model, index);
}

void KOverviewDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                             const QModelIndex& index) const
{
    if (m_inner)
        m_inner->updateEditorGeometry(editor, option, index);
}

bool KOverviewDelegate::editorEvent(QEvent* event, QAbstractItemModel* model,
                                    const QStyleOptionViewItem& option, const QModelIndex& index)
{
    // Without an inner delegate, the event is reported as not handled.
    return m_inner && m_inner->editorEvent(event, model, option, index);
}
