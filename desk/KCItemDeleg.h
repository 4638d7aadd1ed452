#pragma once

#include "KVUiProGlobal.h"

#include <QColor>
#include <QItemDelegate>

// Item delegate that underlines every row with a line colour; rows are 20 px high.
class KVUIPRO_EXPORT KCItemDeleg : public QItemDelegate
{
    Q_OBJECT

public:
    explicit KCItemDeleg(QObject* parent = nullptr);

    void setLineColor(const QColor& colour);
    QColor lineColor() const { return m_lineColor; }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    QColor m_lineColor; // invalid until set: no line is drawn
};
