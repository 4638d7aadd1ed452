/*
 * Adds tick boxes to the structure tree. data() works out a node's check state on each call by
 * counting the playing tracks beneath it, and setData passes ticks to the document's status
 * setters. When the document reports status changes, dataChanged is emitted for each changed
 * element and its ancestors below the root, each node once per batch.
 */
#include "KCheckableTreeModel.h"

KCheckableTreeModel::KCheckableTreeModel(KCtrlFile* document, QObject* parent,
                                         const SItemSkinOptions& skin)
    : KTreeModel(nullptr, parent, skin)
{
    setKFile(document);
}

void KCheckableTreeModel::setKFile(KCtrlFile* document)
{
    KTreeModel::setKFile(document);
    if (document)
        connect(document, &KCtrlFile::eltStatusChanged, this, &KCheckableTreeModel::statusChanged);
}

void KCheckableTreeModel::setConstraintsUse(bool use)
{
    m_useConstraints = use;
}

void KCheckableTreeModel::statusChanged(const QStringList& names)
{
    // A track's box changes the boxes of every group above it.
    QSet<Node*> done;
    for (const QString& name : names) {
        const QModelIndex index = getIndex(name);
        // Starts at the changed element and climbs while a parent exists, so the root caption
        // itself is not refreshed.
        for (Node* node = index.isValid() ? nodeOf(index) : nullptr; node && node->parent;
             node = node->parent) {
            // An ancestor already refreshed for an earlier name had its own ancestors refreshed
            // too, so climbing stops there.
            if (done.contains(node))
                break;
            done.insert(node);
            const QModelIndex changed = indexOf(node);
            emit dataChanged(changed, changed, {Qt::CheckStateRole});
        }
    }
}

void KCheckableTreeModel::countTracks(const Node* node, int& playing, int& total) const
{
    // A track counts as a leaf even if it has children; other nodes recurse. A group with no
    // tracks gives 0 of 0 and shows Unchecked.
    if (!node->name.isEmpty() && document()->isTrack(node->name)) {
        ++total;
        if (document()->isPlay(node->name))
            ++playing;
        return;
    }
    for (const Node* child : node->children)
        countTracks(child, playing, total);
}

Qt::CheckState KCheckableTreeModel::checkState(const Node* node) const
{
    int playing = 0;
    int total = 0;
    countTracks(node, playing, total);
    if (playing == 0)
        return Qt::Unchecked;
    return playing == total ? Qt::Checked : Qt::PartiallyChecked;
}

QVariant KCheckableTreeModel::data(const QModelIndex& index, int role) const
{
    if (role == Qt::CheckStateRole && index.isValid() && document())
        return static_cast<int>(checkState(nodeOf(index)));
    return KTreeModel::data(index, role);
}

bool KCheckableTreeModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::CheckStateRole || !index.isValid() || !document())
        return false;
    // PartiallyChecked counts as ticking.
    const bool play = value.toInt() != Qt::Unchecked;
    // The root ticks or unticks every track at once.
    if (isRoot(index)) {
        document()->setEltsStatus(play, m_useConstraints);
        return true;
    }
    return document()->setEltStatus(nameOf(index), play, m_useConstraints);
}

Qt::ItemFlags KCheckableTreeModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags flags = KTreeModel::flags(index);
    if (index.isValid())
        flags |= Qt::ItemIsUserCheckable | Qt::ItemIsSelectable;
    // Drag and drop is removed whatever the base model allows.
    return flags & ~(Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled);
}
