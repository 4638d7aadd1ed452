#pragma once

#include "KVUiGlobal.h"

#include <QListView>
#include <QPoint>
#include <QStringList>

class QDrag;
class QStringListModel;

// A sorted list of element names whose items can be dragged out one at a
// time as element names ("Quelm/eltNames", the name as the drag's text), as
// the mixing desk accepts them. Duplicates are not prevented.
class KVUI_EXPORT ListViewUI : public QListView
{
    Q_OBJECT

public:
    explicit ListViewUI(QWidget* parent = nullptr);

    // The name at that row; a null string outside the list.
    QString getItem(int row) const;
    QStringList getItems() const;
    // Additions emit itemsAdded with the list as it stands before the sort
    // that follows them.
    void addItem(const QString& name);
    // pos < 0 inserts first, pos past the end appends.
    void addItem(const QString& name, int pos);
    void addItems(const QStringList& names);
    // Emits itemsRemoved(names) whether or not each name was found.
    void removeItems(const QStringList& names);
    // The row must be in the list.
    void removeRow(int row);
    QStringList getSelectedItems() const;

Q_SIGNALS:
    void itemsAdded(const QStringList& list);
    void itemsRemoved(const QStringList& list);

public Q_SLOTS:
    void renamedElement(const QString& oldName, const QString& newName);
    // Emits itemsRemoved with the name even when it was not in the list.
    void removeItem(const QString& item);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    // Runs the drag built by a move (copy or move offered).
    virtual void execDrag(QDrag* drag);

private:
    // Stores the list back into the model and attaches it again (which
    // clears the selection).
    void store(const QStringList& list);
    void added(const QStringList& names);

    QStringListModel* m_model;
    QPoint m_pressPos;
};
