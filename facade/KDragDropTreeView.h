#pragma once

#include "QuelmOLibGlobal.h"
#include "SItemSkinOptions.h"

#include <QPoint>
#include <QStringList>
#include <QTreeView>

class KCtrlFile;
class KTreeModel;

// The structure tree of a document (a KTreeModel it owns). Elements drag
// out as KEltNamesMime data. Element names dropped on a group, or on an
// element inside a group, move into that group through the document;
// names dropped on the root caption or on empty space are handed out by
// dropOnRoot for the caller to make a group of them. A click on an
// element's colour icon emits iconClicked.
class QUELMOLIB_EXPORT KDragDropTreeView : public QTreeView
{
    Q_OBJECT

public:
    // A null skin takes SItemSkinOptions::defaults().
    explicit KDragDropTreeView(KCtrlFile* document = nullptr, QWidget* parent = nullptr,
                               const SItemSkinOptions* skin = nullptr);
    ~KDragDropTreeView() override;

    KTreeModel* treeModel() const { return m_model; }
    KCtrlFile* document() const;
    // The selected element's name; "" when none (or the root caption).
    QString getSelectedItem() const;
    // Selects the element and makes it current (clears the selection for
    // an element not shown).
    void setSelectedItem(const QString& name);
    // Names of the groups shown closed ("" for the root caption), so that a
    // tree made later can open and close its branches as this one does.
    QStringList collapsedGroups() const;

public slots:
    void setKFile(KCtrlFile* document);
    // Open or close an element's branch; nothing when already so, so that
    // views relaying collapsed/expanded to each other do not loop.
    void collapse(const QString& name);
    void expand(const QString& name);

signals:
    void dropOnRoot(const QStringList& names);
    // The element's colour icon was clicked, at that global position.
    void iconClicked(const QString& name, const QPoint& globalPos);
    // A click in the tree (the library view clears its selection on it).
    void clearLV();
    void collapsed(const QString& name);
    void expanded(const QString& name);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void startDrag(Qt::DropActions supportedActions) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    // The rectangle of the colour icon of the item (viewport coordinates).
    QRect iconRect(const QModelIndex& index) const;

private:
    KTreeModel* m_model;
};
