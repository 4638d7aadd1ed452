/*
 * Wraps a KCheckableTreeModel in a tree view. The constructor builds the model over the given
 * document and hands view and model to setUpStructureView. The name-based slots turn element names
 * into model indexes before calling the base view. A new document goes to the model first, then
 * every branch of the tree is opened again.
 */
#include "KCheckableTreeView.h"

#include "KCheckableTreeModel.h"
#include "KStructureViewSetup.h"

KCheckableTreeView::KCheckableTreeView(KCtrlFile* document, QWidget* parent,
                                       const SItemSkinOptions* skin)
    : QTreeView(parent),
      m_model(new KCheckableTreeModel(document, this, skin ? *skin : SItemSkinOptions::defaults()))
{
    setUpStructureView(this, m_model);
}

KCheckableTreeView::~KCheckableTreeView() = default;

KCtrlFile* KCheckableTreeView::document() const
{
    return m_model->document();
}

QString KCheckableTreeView::getSelectedItem() const
{
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    // Only the first selected index is named, so with several indexes selected the first in
    // selection order wins. An empty selection gives an empty string.
    return selected.isEmpty() ? QString() : m_model->nameOf(selected.first());
}

void KCheckableTreeView::setKFile(KCtrlFile* document)
{
    m_model->setKFile(document);
    // After the model takes the new document, every branch is opened.
    expandAll();
}

void KCheckableTreeView::setConstraintsUse(bool use)
{
    m_model->setConstraintsUse(use);
}

void KCheckableTreeView::collapse(const QString& name)
{
    // An empty name stands for the model's root index instead of an element lookup. An unknown
    // name gives an invalid index, so the call does nothing.
    const QModelIndex index = name.isEmpty() ? m_model->rootIndex() : m_model->getIndex(name);
    if (index.isValid() && isExpanded(index))
        QTreeView::collapse(index);
}

void KCheckableTreeView::expand(const QString& name)
{
    const QModelIndex index = name.isEmpty() ? m_model->rootIndex() : m_model->getIndex(name);
    if (index.isValid() && !isExpanded(index))
        QTreeView::expand(index);
}
