// What the two structure views share: their look from the skin, the root
// caption kept open, collapse/expand reported by element name, and the
// open groups remembered by name across rows the model rebuilds.
#pragma once

#include "KTreeModel.h"

#include <QHash>
#include <QItemSelectionModel>
#include <QPointer>
#include <QTreeView>

// The model moves the row of an element that changes group, so the view's
// expanded branches and selection follow it by themselves. Rows that are
// rebuilt lose them: a reload of the document resets the model, and an
// element leaving the tree and coming back gets a new row. For those the
// view remembers by name which groups were open, and across a reload which
// element was selected, and gives them back when the names are shown again.
// A group the view has never shown opens, as the whole tree does when a
// project is loaded.
class KStructureViewMemory : public QObject
{
public:
    KStructureViewMemory(QTreeView* tree, KTreeModel* model)
        : QObject(tree), m_tree(tree), m_model(model), m_document(model->document())
    {
        connect(model, &QAbstractItemModel::modelAboutToBeReset, this, [this] {
            rememberBelow(m_model->rootIndex());
            m_selected = selectedName();
        });
        connect(model, &QAbstractItemModel::modelReset, this, [this] {
            if (m_model->document() != m_document) {
                // Another document: nothing of the last one applies.
                m_document = m_model->document();
                m_open.clear();
                m_selected.clear();
            }
            restoreBelow(m_model->rootIndex());
            if (!m_selected.isEmpty())
                select(m_model->getIndex(m_selected));
            m_selected.clear();
        });
        connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, this,
                [this](const QModelIndex& parent, int first, int last) {
                    for (int row = first; row <= last; ++row)
                        rememberBelow(m_model->index(row, 0, parent));
                });
        connect(model, &QAbstractItemModel::rowsInserted, this,
                [this](const QModelIndex& parent, int first, int last) {
                    for (int row = first; row <= last; ++row)
                        restoreBelow(m_model->index(row, 0, parent));
                });
    }

private:
    // Records whether the group and every group below it are open. The
    // rows may be going because the groups are gone from the document, which
    // then no longer knows them as groups: a row with rows below is one.
    void rememberBelow(const QModelIndex& index)
    {
        if (!index.isValid())
            return;
        const int rows = m_model->rowCount(index);
        if (rows == 0 && !m_model->isGroupIndex(index))
            return;
        if (!m_model->isRoot(index))
            m_open.insert(m_model->nameOf(index), m_tree->isExpanded(index));
        for (int row = 0; row < rows; ++row)
            rememberBelow(m_model->index(row, 0, index));
    }

    // Opens or leaves closed the group and every group below it as they
    // were (the root caption and groups never seen open); the names given
    // back are forgotten, since the view holds them again.
    void restoreBelow(const QModelIndex& index)
    {
        if (!index.isValid() || !m_model->isGroupIndex(index))
            return;
        const QString name = m_model->nameOf(index);
        const bool open = m_model->isRoot(index) || !m_open.contains(name) || m_open.take(name);
        if (open && !m_tree->isExpanded(index))
            m_tree->expand(index);
        for (int row = 0; row < m_model->rowCount(index); ++row)
            restoreBelow(m_model->index(row, 0, index));
    }

    QString selectedName() const
    {
        const QModelIndexList selected = m_tree->selectionModel()->selectedIndexes();
        return selected.isEmpty() ? QString() : m_model->nameOf(selected.first());
    }

    void select(const QModelIndex& index)
    {
        if (index.isValid())
            m_tree->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    }

    QTreeView* m_tree;
    KTreeModel* m_model;
    QPointer<KCtrlFile> m_document;
    QHash<QString, bool> m_open;
    QString m_selected;
};

template <typename View> void setUpStructureView(View* view, KTreeModel* model)
{
    QTreeView* tree = view;
    tree->setModel(model);
    tree->setHeaderHidden(true);
    tree->setSelectionMode(QAbstractItemView::SingleSelection);
    tree->setIconSize(model->skin().iconSize);
    tree->setFont(model->skin().font);
    tree->expandAll();
    QObject::connect(tree, &QTreeView::collapsed, view, [view, model](const QModelIndex& index) {
        Q_EMIT view->collapsed(model->nameOf(index));
    });
    QObject::connect(tree, &QTreeView::expanded, view, [view, model](const QModelIndex& index) {
        Q_EMIT view->expanded(model->nameOf(index));
    });
    new KStructureViewMemory(tree, model);
}
