#pragma once

#include "KVUiGlobal.h"

#include "KCheckableTreeView.h"

#include <QPointer>

class QMenu;
class QStandardItemModel;

// The track tree of the Qlmix view: the tick boxes choose the tracks of the
// mix being edited; a right click offers to tick or untick every track.
// While the user's own click, key or menu choice is being handled the tree
// says so, so that the view tells the user's edits from the document's
// other changes (a mix being opened, the rules choosing for the player).
class KVUI_EXPORT KCheckMixTV : public KCheckableTreeView
{
    Q_OBJECT

public:
    KCheckMixTV(KCtrlFile* document, QWidget* parent = nullptr);

    KCheckableTreeModel* getKModel() const { return checkableModel(); }
    void setKFile(KCtrlFile* document);
    // The text over the tree.
    void setHeader(const QString& text);
    QString headerText() const;
    QMenu* contextMenu() const { return m_menu; }
    // True while a tick of the user is being applied; editedElement() is
    // the element whose box the user changed ("" for every track at once).
    bool isUserEditing() const { return m_userEditing; }
    QString editedElement() const { return m_edited; }

    // Where "Commander une pizza" leads.
    static QString pizzaAddress();

public Q_SLOTS:
    // The header shows the first name of the list ("" for none).
    void currentMixChanged(const QStringList& list);

private Q_SLOTS:
    void selectAll() override;
    void unselectAll();
    void commandPizza();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Runs the user's action with the tree marked as being edited by him.
    template <typename Action> void asUserEdit(const QModelIndex& index, Action action);

    QPointer<KCtrlFile> m_doc;
    QMenu* m_menu;
    QStandardItemModel* m_headerModel;
    bool m_userEditing = false;
    QString m_edited;
};
