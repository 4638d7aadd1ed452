#pragma once

#include <QWidget>

class KCtrlFile;
class KDragDropTreeView;
class KPendingPage;

// The Mix-rules page. For now it holds the structure tree from which
// elements will be dragged onto the rules desk; the rules list, the desk
// and the player come with the rules editor.
class PreMixView : public QWidget
{
    Q_OBJECT

public:
    explicit PreMixView(KCtrlFile* document, QWidget* parent = nullptr);

    KDragDropTreeView* treeView() const { return m_tree; }

public Q_SLOTS:
    void setKFile(KCtrlFile* document);

private:
    KPendingPage* m_page;
    KDragDropTreeView* m_tree;
};
