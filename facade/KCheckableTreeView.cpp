#include "KCheckableTreeView.h"

#include "KCheckableTreeModel.h"

KCheckableTreeView::KCheckableTreeView(KCtrlFile* document, QWidget* parent,
                                       const SItemSkinOptions* skin)
    : QTreeView(parent),
      m_model(new KCheckableTreeModel(document, this, skin ? *skin : SItemSkinOptions::defaults()))
{
    setModel(m_model);
    setHeaderHidden(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setIconSize(m_model->skin().iconSize);
    setFont(m_model->skin().font);
    expandAll();
    connect(this, &QTreeView::collapsed, this,
            [this](const QModelIndex& index) { emit collapsed(m_model->nameOf(index)); });
    connect(this, &QTreeView::expanded, this,
            [this](const QModelIndex& index) { emit expanded(m_model->nameOf(index)); });
    connect(m_model, &QAbstractItemModel::modelReset, this,
            [this] { QTreeView::expand(m_model->rootIndex()); });
    connect(m_model, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex& parent) {
        if (!parent.isValid())
            QTreeView::expand(m_model->rootIndex());
    });
}

KCheckableTreeView::~KCheckableTreeView() = default;

KCtrlFile* KCheckableTreeView::document() const
{
    return m_model->document();
}

QString KCheckableTreeView::getSelectedItem() const
{
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    return selected.isEmpty() ? QString() : m_model->nameOf(selected.first());
}

void KCheckableTreeView::setKFile(KCtrlFile* document)
{
    m_model->setKFile(document);
    expandAll();
}

void KCheckableTreeView::setConstraintsUse(bool use)
{
    m_model->setConstraintsUse(use);
}

void KCheckableTreeView::collapse(const QString& name)
{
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
