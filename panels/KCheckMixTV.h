#pragma once

#include "KVUiGlobal.h"

#include "KCheckableTreeView.h"

#include <QPointer>

class QMenu;
class QStandardItemModel;

// The track tree of the Qlmix view: the tick boxes choose the tracks of the
// mix being edited; a right click offers to tick or untick every track.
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

private:
    QPointer<KCtrlFile> m_doc;
    QMenu* m_menu;
    QStandardItemModel* m_headerModel;
};
