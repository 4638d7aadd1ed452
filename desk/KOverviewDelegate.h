#pragma once

#include "KVUiProGlobal.h"

#include <QAbstractItemDelegate>
#include <QPointer>

class KCtrlFile;
class QAbstractItemView;

// Draws a small peak overview at the right end of each track row of the
// track library or a structure tree, over what the view's own delegate
// draws (it keeps that delegate and hands it everything else). Rows repaint
// as the overview store makes the overviews.
class KVUIPRO_EXPORT KOverviewDelegate : public QAbstractItemDelegate
{
    Q_OBJECT

public:
    // Puts a delegate over the view's current one.
    static KOverviewDelegate* install(QAbstractItemView* view);

    // The rectangle of the overview in a row's rectangle; empty when the row is too narrow.
    static QRect overviewRect(const QRect& row);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

private:
    KOverviewDelegate(QAbstractItemView* view, QAbstractItemDelegate* inner);
    KCtrlFile* document() const;

    QAbstractItemView* m_view;
    QPointer<QAbstractItemDelegate> m_inner;
};
