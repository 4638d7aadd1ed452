#pragma once

#include "KCtrlFile.h"
#include "QuelmOLibGlobal.h"
#include "SItemSkinOptions.h"

#include <QAbstractItemModel>
#include <QHash>
#include <QPointer>
#include <QSet>
#include <QStringList>

// The structure of a document as a tree: one root item (the skin's root
// caption) holding the top elements of the structure, each group holding
// its members in member order. The library (import group) and the rules
// are not shown. The model follows the document's signals row by row: an
// element that changes group keeps its row, moved under the new parent
// with its subtree, so that persistent indexes (a view's expanded branches
// and selection) follow it; only elements entering or leaving the tree are
// inserted or removed. A reload of the document resets it.
//
// Column 0 only. Roles: DisplayRole the name (the caption for the root),
// DecorationRole a swatch of the element's colour, ForegroundRole and
// FontRole from the skin, NameRole the element name ("" for the root),
// IsGroupRole true for groups and the root. Elements drag as
// KEltNamesMime data.
class QUELMOLIB_EXPORT KTreeModel : public QAbstractItemModel
{
    Q_OBJECT

public:
    enum Roles {
        NameRole = Qt::UserRole + 1,
        IsGroupRole,
    };

    explicit KTreeModel(KCtrlFile* document = nullptr, QObject* parent = nullptr,
                        const SItemSkinOptions& skin = SItemSkinOptions::defaults());
    ~KTreeModel() override;

    KCtrlFile* document() const { return m_doc; }
    // Follows another document (or none); the model is reset.
    virtual void setKFile(KCtrlFile* document);

    const SItemSkinOptions& skin() const { return m_skin; }
    void setSkin(const SItemSkinOptions& skin);

    // The index of an element shown in the tree; invalid when not shown.
    QModelIndex getIndex(const QString& name) const;
    // The root caption's index (invalid without a document).
    QModelIndex rootIndex() const;
    // The element's name; "" for the root and an invalid index.
    QString nameOf(const QModelIndex& index) const;
    bool isRoot(const QModelIndex& index) const;
    bool isGroupIndex(const QModelIndex& index) const;

    // Gives the element the colour through the document (which emits
    // nothing for colours) and redraws what changed.
    bool setEltColor(const QString& name, const QColor& color, bool wholeSubtree);

    QModelIndex index(int row, int column,
                      const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;
    Qt::DropActions supportedDropActions() const override;
    Qt::DropActions supportedDragActions() const override;

public slots:
    // Brings the tree in step with the document, moving only what differs.
    void synchronize();
    // Redraws the element (all items after a colour change of a subtree).
    void refresh(const QString& name);
    void refreshAll();

protected:
    struct Node {
        QString name; // "" for the root caption
        Node* parent = nullptr;
        QList<Node*> children;
    };

    Node* nodeOf(const QModelIndex& index) const;
    QModelIndex indexOf(Node* node) const;
    // Emits dataChanged for the node and every node below it.
    void refreshSubtree(Node* node, const QList<int>& roles = {});

private:
    // The names each group shows, by group name ("" for the root caption);
    // tracks have no entry.
    using Layout = QHash<QString, QStringList>;

    void connectDocument();
    void rebuild();
    // The names the document places under the element ("" the root caption).
    QStringList wantedChildren(const QString& name) const;
    // The document's structure below the element, each name once.
    void collect(const QString& name, Layout& layout, QSet<QString>& seen) const;
    // Puts the wanted children of the node in place, moving the rows of
    // elements already shown (whatever their parent) and inserting the
    // others, then does the same below. False when a move was refused (the
    // tree is then half done).
    bool place(Node* node, const Layout& layout);
    // Moves the node to the row of the new parent; false when Qt refuses.
    bool move(Node* node, Node* newParent, int row);
    // Removes the rows after the node's wanted children, everywhere below.
    void dropLeftovers(Node* node, const Layout& layout);
    // A node with the subtree of the names not shown yet.
    Node* build(const QString& name, Node* parent, const Layout& layout);
    void forget(Node* node);
    void renamed(const QString& oldName, const QString& newName);

    QPointer<KCtrlFile> m_doc;
    SItemSkinOptions m_skin;
    Node m_top;             // invisible; its one child is the root caption
    Node* m_root = nullptr; // null without a document
    QHash<QString, Node*> m_nodes;
};
