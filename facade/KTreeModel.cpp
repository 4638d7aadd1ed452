/*
 * Keeps a tree of Node objects in step with a KCtrlFile's groups, for Qt views. collect walks the
 * document into a Layout (each group's shown children, each name kept once), and build turns that
 * into nodes. m_nodes maps each shown name to its one node, and indexOf, getIndex and renaming
 * depend on that map. Reloads and document changes reset the model through rebuild. Other
 * structure signals run synchronize, which fixes rows top down by moving or inserting them, then
 * removes leftover rows. m_top is an invisible parent whose only child is m_root, so the root
 * caption has a valid index.
 */
#include "KTreeModel.h"

#include "KEltNamesMime.h"

#include <QBrush>
#include <QMimeData>

KTreeModel::KTreeModel(KCtrlFile* document, QObject* parent, const SItemSkinOptions& skin)
    : QAbstractItemModel(parent), m_skin(skin)
{
    setKFile(document);
}

KTreeModel::~KTreeModel()
{
    // m_top is a member and is not deleted; forget frees the root and everything below it.
    for (Node* child : std::as_const(m_top.children))
        forget(child);
}

void KTreeModel::setKFile(KCtrlFile* document)
{
    // Cuts every link from the previous document to this model, so its signals no longer reach
    // rebuild or synchronize.
    if (m_doc)
        disconnect(m_doc, nullptr, this, nullptr);
    m_doc = document;
    connectDocument();
    rebuild();
}

void KTreeModel::connectDocument()
{
    if (!m_doc)
        return;
    connect(m_doc, &QObject::destroyed, this, [this] { setKFile(nullptr); });
    connect(m_doc, &KCtrlFile::reloaded, this, &KTreeModel::rebuild);
    connect(m_doc, &KCtrlFile::renamedElement, this, &KTreeModel::renamed);
    connect(m_doc, &KCtrlFile::removedElement, this, &KTreeModel::synchronize);
    connect(m_doc, &KCtrlFile::removedEltFromGroup, this, &KTreeModel::synchronize);
    connect(m_doc, &KCtrlFile::addedGroup, this, &KTreeModel::synchronize);
    connect(m_doc, &KCtrlFile::addedTrack, this, &KTreeModel::synchronize);
    // synchronize runs first so the element's node is in place, or newly built, before refresh
    // looks it up by name.
    connect(m_doc, &KCtrlFile::modifiedElement, this, [this](const QString& name) {
        synchronize();
        refresh(name);
    });
}

void KTreeModel::setSkin(const SItemSkinOptions& skin)
{
    m_skin = skin;
    refreshAll();
}

void KTreeModel::rebuild()
{
    // A full reset: views drop every index, persistent ones included, because every node is
    // deleted.
    beginResetModel();
    for (Node* child : std::as_const(m_top.children))
        forget(child);
    m_top.children.clear();
    m_nodes.clear();
    m_root = nullptr;
    if (m_doc) {
        Layout layout;
        QSet<QString> seen;
        // The whole layout is collected before any node is built, because build reads entries of
        // groups below the one it builds.
        collect(QString(), layout, seen);
        m_root = build(QString(), &m_top, layout);
        m_top.children.append(m_root);
    }
    endResetModel();
}

QStringList KTreeModel::wantedChildren(const QString& name) const
{
    QStringList names;
    // An empty name stands for the top of the structure; a name that is not a group yields no
    // children.
    if (name.isEmpty())
        names = m_doc->getTopElement();
    else if (m_doc->getConstraintType(name) == KObjFile::ConstGroup)
        names = m_doc->getSubElt(name);
    QStringList shown;
    for (const QString& child : std::as_const(names))
        if (m_doc->isTrack(child) || m_doc->getConstraintType(child) == KObjFile::ConstGroup)
            shown.append(child);
    return shown;
}

void KTreeModel::collect(const QString& name, Layout& layout, QSet<QString>& seen) const
{
    QStringList children = wantedChildren(name);
    // Each element is shown once, even should the document list it twice.
    children.removeIf([&seen](const QString& child) {
        if (seen.contains(child))
            return true;
        seen.insert(child);
        return false;
    });
    // Only groups are walked, so tracks get no Layout entry and layout.value gives them an empty
    // list.
    for (const QString& child : std::as_const(children))
        if (!m_doc->isTrack(child))
            collect(child, layout, seen);
    layout.insert(name, children);
}

KTreeModel::Node* KTreeModel::build(const QString& name, Node* parent, const Layout& layout)
{
    Node* node = new Node;
    node->name = name;
    node->parent = parent;
    if (!name.isEmpty())
        m_nodes.insert(name, node);
    // Elements shown elsewhere are left out: place() moves their rows in.
    const QStringList children = layout.value(name);
    for (const QString& child : children)
        if (!m_nodes.contains(child))
            node->children.append(build(child, node, layout));
    return node;
}

void KTreeModel::forget(Node* node)
{
    for (Node* child : std::as_const(node->children))
        forget(child);
    // The entry is removed only while it points at this node, so forgetting one node never
    // unregisters another node of the same name.
    if (!node->name.isEmpty() && m_nodes.value(node->name) == node)
        m_nodes.remove(node->name);
    delete node;
}

void KTreeModel::synchronize()
{
    // Without a document, an existing tree is cleared by rebuild; with neither a document nor a
    // tree there is nothing to do.
    if (!m_doc || !m_root) {
        if (m_root)
            rebuild();
        return;
    }
    Layout layout;
    QSet<QString> seen;
    collect(QString(), layout, seen);
    // Top down, so that a node is in its final place before its children
    // come to it: a move then never puts an element below itself. Rows of
    // elements gone from the structure wait at the end of their parent and
    // go last, once every element still shown has been moved out of them.
    // Should Qt refuse a move all the same, the tree is rebuilt rather than
    // left apart from the document.
    if (place(m_root, layout))
        dropLeftovers(m_root, layout);
    else
        rebuild();
}

// Example: children [A, B, C], wanted [B, A]. At row 0, B moves from row 1, giving [B, A, C]. Row
// 1 already holds A. C sits past the wanted rows and is removed later unless another group claims
// it first.
bool KTreeModel::place(Node* node, const Layout& layout)
{
    const QStringList wanted = layout.value(node->name);
    for (int row = 0; row < wanted.size(); ++row) {
        const QString& name = wanted.at(row);
        if (row < node->children.size() && node->children.at(row)->name == name)
            continue;
        // m_nodes finds the element wherever it is shown, so an element changing group keeps its
        // node and subtree.
        if (Node* shown = m_nodes.value(name)) {
            if (!move(shown, node, row))
                return false;
            continue;
        }
        // build skips names shown elsewhere; those reach the new subtree through moves in the
        // recursive pass below.
        Node* child = build(name, node, layout);
        beginInsertRows(indexOf(node), row, row);
        node->children.insert(row, child);
        endInsertRows();
    }
    // By row: placing below may move leftovers out of this node, never the
    // rows placed here.
    for (int row = 0; row < wanted.size(); ++row)
        if (!place(node->children.at(row), layout))
            return false;
    return true;
}

bool KTreeModel::move(Node* node, Node* newParent, int row)
{
    Node* oldParent = node->parent;
    const int oldRow = oldParent->children.indexOf(node);
    // Qt counts the destination row before removal, yet the node is inserted after removal at the
    // same row. That agrees here because place moves within one parent only upward: earlier rows
    // already hold other wanted names, so the old row is larger than the new one.
    if (!beginMoveRows(indexOf(oldParent), oldRow, oldRow, indexOf(newParent), row))
        return false;
    oldParent->children.removeAt(oldRow);
    node->parent = newParent;
    newParent->children.insert(row, node);
    endMoveRows();
    return true;
}

void KTreeModel::dropLeftovers(Node* node, const Layout& layout)
{
    // place put the wanted children in front, so every row from keep on is a leftover.
    const int keep = static_cast<int>(layout.value(node->name).size());
    if (node->children.size() > keep) {
        beginRemoveRows(indexOf(node), keep, static_cast<int>(node->children.size()) - 1);
        // The leftovers are copied before resize and deleted only after endRemoveRows, so views
        // are told before the nodes disappear.
        const QList<Node*> gone = node->children.mid(keep);
        node->children.resize(keep);
        endRemoveRows();
        for (Node* child : gone)
            forget(child);
    }
    // Recursion runs over the kept children only; removed subtrees were already freed by forget.
    for (Node* child : std::as_const(node->children))
        dropLeftovers(child, layout);
}

void KTreeModel::renamed(const QString& oldName, const QString& newName)
{
    // The node keeps its row, so persistent indexes survive the rename; synchronize then handles a
    // new name that belongs elsewhere or was not shown.
    Node* node = m_nodes.value(oldName);
    if (node) {
        m_nodes.remove(oldName);
        node->name = newName;
        m_nodes.insert(newName, node);
        const QModelIndex index = indexOf(node);
        emit dataChanged(index, index);
    }
    synchronize();
}

void KTreeModel::refresh(const QString& name)
{
    // Names not shown in the tree are ignored.
    if (Node* node = m_nodes.value(name)) {
        const QModelIndex index = indexOf(node);
        emit dataChanged(index, index);
    }
}

void KTreeModel::refreshAll()
{
    if (m_root)
        refreshSubtree(m_root);
}

void KTreeModel::refreshSubtree(Node* node, const QList<int>& roles)
{
    const QModelIndex index = indexOf(node);
    // An empty roles list tells views that every role may have changed.
    emit dataChanged(index, index, roles);
    for (Node* child : std::as_const(node->children))
        refreshSubtree(child, roles);
}

bool KTreeModel::setEltColor(const QString& name, const QColor& color, bool wholeSubtree)
{
    // When the document refuses, the model is left as it was.
    if (!m_doc || !m_doc->setEltColor(name, color, wholeSubtree))
        return false;
    if (Node* node = m_nodes.value(name)) {
        // With wholeSubtree the colours below may change too, so every descendant redraws its
        // decoration only.
        if (wholeSubtree)
            refreshSubtree(node, {Qt::DecorationRole});
        else
            refresh(name);
    }
    return true;
}

KTreeModel::Node* KTreeModel::nodeOf(const QModelIndex& index) const
{
    // An invalid index stands for m_top, so the top level has one row, the root caption.
    if (!index.isValid())
        return const_cast<Node*>(&m_top);
    return static_cast<Node*>(index.internalPointer());
}

QModelIndex KTreeModel::indexOf(Node* node) const
{
    // m_top, parentless nodes and nodes missing from their parent's list all map to an invalid
    // index.
    if (!node || node == &m_top || !node->parent)
        return QModelIndex();
    const int row = node->parent->children.indexOf(node);
    return row < 0 ? QModelIndex() : createIndex(row, 0, node);
}

QModelIndex KTreeModel::getIndex(const QString& name) const
{
    return indexOf(m_nodes.value(name));
}

QModelIndex KTreeModel::rootIndex() const
{
    return indexOf(m_root);
}

QString KTreeModel::nameOf(const QModelIndex& index) const
{
    return index.isValid() ? nodeOf(index)->name : QString();
}

bool KTreeModel::isRoot(const QModelIndex& index) const
{
    return index.isValid() && nodeOf(index) == m_root;
}

bool KTreeModel::isGroupIndex(const QModelIndex& index) const
{
    if (!index.isValid() || !m_doc)
        return false;
    // The root counts as a group although its name is empty.
    return isRoot(index) || m_doc->getConstraintType(nodeOf(index)->name) == KObjFile::ConstGroup;
}

QModelIndex KTreeModel::index(int row, int column, const QModelIndex& parent) const
{
    if (column != 0 || row < 0 || (parent.isValid() && parent.column() != 0))
        return QModelIndex();
    Node* node = nodeOf(parent);
    if (row >= node->children.size())
        return QModelIndex();
    return createIndex(row, 0, node->children.at(row));
}

QModelIndex KTreeModel::parent(const QModelIndex& child) const
{
    if (!child.isValid())
        return QModelIndex();
    // The root's parent is m_top, which maps to an invalid index, so the root is a top-level item.
    return indexOf(nodeOf(child)->parent);
}

int KTreeModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid() && parent.column() != 0)
        return 0;
    return nodeOf(parent)->children.size();
}

int KTreeModel::columnCount(const QModelIndex&) const
{
    return 1;
}

QVariant KTreeModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || !m_doc)
        return QVariant();
    const Node* node = nodeOf(index);
    const bool root = node == m_root;
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        return root ? m_skin.rootCaption : node->name;
    case Qt::DecorationRole: {
        if (root)
            return QVariant();
        // An element's own colour wins; an invalid colour means it has none.
        const QColor own = m_doc->getEltColor(node->name);
        if (own.isValid())
            return own;
        return isGroupIndex(index) ? m_skin.groupColor : m_skin.trackColor;
    }
    case Qt::ForegroundRole:
        return QBrush(root ? m_skin.rootColor : m_skin.textColor);
    case Qt::FontRole: {
        QFont font = m_skin.font;
        // isGroupIndex is true for the root as well, so the caption is bold.
        font.setBold(isGroupIndex(index));
        return font;
    }
    case NameRole:
        return node->name;
    case IsGroupRole:
        return isGroupIndex(index);
    default:
        return QVariant();
    }
}

Qt::ItemFlags KTreeModel::flags(const QModelIndex& index) const
{
    // The empty area and the root accept drops; the root cannot be selected or dragged.
    if (!index.isValid())
        return Qt::ItemIsDropEnabled;
    if (isRoot(index))
        return Qt::ItemIsEnabled | Qt::ItemIsDropEnabled;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled;
    if (isGroupIndex(index))
        flags |= Qt::ItemIsDropEnabled;
    return flags;
}

QStringList KTreeModel::mimeTypes() const
{
    return {KEltNamesMime::format};
}

QMimeData* KTreeModel::mimeData(const QModelIndexList& indexes) const
{
    QStringList names;
    for (const QModelIndex& index : indexes) {
        const QString name = nameOf(index);
        // Repeated indexes give each name once, and the root (empty name) is left out; no names
        // gives no data.
        if (!name.isEmpty() && !names.contains(name))
            names.append(name);
    }
    return names.isEmpty() ? nullptr : KEltNamesMime::create(names);
}

Qt::DropActions KTreeModel::supportedDropActions() const
{
    // Drops may copy or move; drags only offer copy.
    return Qt::CopyAction | Qt::MoveAction;
}

Qt::DropActions KTreeModel::supportedDragActions() const
{
    return Qt::CopyAction;
}
