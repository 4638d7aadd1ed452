// What the two structure views share: their look from the skin, the root
// caption kept open, and collapse/expand reported by element name.
#pragma once

#include "KTreeModel.h"

#include <QTreeView>

template <typename View>
void setUpStructureView(View* view, KTreeModel* model)
{
    QTreeView* tree = view;
    tree->setModel(model);
    tree->setHeaderHidden(true);
    tree->setSelectionMode(QAbstractItemView::SingleSelection);
    tree->setIconSize(model->skin().iconSize);
    tree->setFont(model->skin().font);
    tree->expandAll();
    QObject::connect(tree, &QTreeView::collapsed, view,
                     [view, model](const QModelIndex& index) { Q_EMIT view->collapsed(model->nameOf(index)); });
    QObject::connect(tree, &QTreeView::expanded, view,
                     [view, model](const QModelIndex& index) { Q_EMIT view->expanded(model->nameOf(index)); });
    // The root caption stays open when the tree is rebuilt or refilled.
    QObject::connect(model, &QAbstractItemModel::modelReset, view,
                     [tree, model] { tree->expand(model->rootIndex()); });
    QObject::connect(model, &QAbstractItemModel::rowsInserted, view,
                     [tree, model](const QModelIndex& parent) {
                         if (!parent.isValid())
                             tree->expand(model->rootIndex());
                     });
}
