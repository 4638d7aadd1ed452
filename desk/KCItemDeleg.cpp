/*
 * Paints items the standard way, then draws a line in the chosen colour along each item's bottom
 * edge, and gives every row a fixed 20 px height.
 */
#include "KCItemDeleg.h"

#include <QPainter>

namespace {
constexpr int rowHeight = 20;
}

KCItemDeleg::KCItemDeleg(QObject* parent) : QItemDelegate(parent) {}

void KCItemDeleg::setLineColor(const QColor& colour)
{
    m_lineColor = colour;
}

void KCItemDeleg::paint(QPainter* painter, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const
{
    QItemDelegate::paint(painter, option, index);
    if (!m_lineColor.isValid())
        return;
    const QRect& r = option.rect;
    painter->save();
    painter->setPen(m_lineColor);
    // The line runs to right() + 1, one pixel past the rect's right() coordinate.
    painter->drawLine(r.left(), r.bottom(), r.right() + 1, r.bottom());
    painter->restore();
}

QSize KCItemDeleg::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    return QSize(QItemDelegate::sizeHint(option, index).width(), rowHeight);
}
