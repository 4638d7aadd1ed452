/*
 * List view over a QStringListModel of names. Every change copies the string list, edits the copy
 * and stores it back whole, then emits itemsAdded or itemsRemoved; additions also re-sort the
 * list. Each click selects a single item, and moving far enough drags that item's name as
 * KEltNamesMime data.
 */
#include "ListViewUI.h"

#include "KEltNamesMime.h"

#include <QApplication>
#include <QDrag>
#include <QMouseEvent>
#include <QStringListModel>

#include <algorithm>

ListViewUI::ListViewUI(QWidget* parent) : QListView(parent), m_model(new QStringListModel(this))
{
    setModel(m_model);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setDragEnabled(true);
    setDropIndicatorShown(true);
    QFont f = font();
    f.setPointSize(10);
    setFont(f);
}

QString ListViewUI::getItem(int row) const
{
    // An out-of-range row, such as the -1 of an invalid index, gives an empty string.
    const QStringList list = m_model->stringList();
    if (row < 0 || row >= list.size())
        return QString();
    return list.at(row);
}

QStringList ListViewUI::getItems() const
{
    return m_model->stringList();
}

void ListViewUI::store(const QStringList& list)
{
    // setStringList resets the model, so the current selection is lost on every store.
    m_model->setStringList(list);
    setModel(m_model);
}

void ListViewUI::added(const QStringList& names)
{
    // The signal is sent before sorting, so receivers connected directly still see the new names
    // where they were inserted.
    emit itemsAdded(names);
    // Plain character-code order: upper-case initials come first.
    QStringList list = m_model->stringList();
    std::sort(list.begin(), list.end());
    m_model->setStringList(list);
}

void ListViewUI::addItem(const QString& name)
{
    QStringList list = m_model->stringList();
    list.append(name);
    store(list);
    added({name});
}

void ListViewUI::addItem(const QString& name, int pos)
{
    QStringList list = m_model->stringList();
    // The position is clamped into the list: in a list of 3, pos 7 appends at 3 and pos -2 inserts
    // at 0. The sort in added later moves the name to its ordered place.
    list.insert(std::clamp<qsizetype>(pos, 0, list.size()), name);
    store(list);
    added({name});
}

void ListViewUI::addItems(const QStringList& names)
{
    QStringList list = m_model->stringList();
    list.append(names);
    store(list);
    added(names);
}

void ListViewUI::removeItem(const QString& item)
{
    QStringList list = m_model->stringList();
    // removeOne drops only the first equal name, and the signal is sent whether or not one was
    // found.
    list.removeOne(item);
    store(list);
    emit itemsRemoved({item});
}

void ListViewUI::removeItems(const QStringList& names)
{
    QStringList list = m_model->stringList();
    for (const QString& name : names)
        list.removeOne(name);
    store(list);
    emit itemsRemoved(names);
}

void ListViewUI::removeRow(int row)
{
    QStringList list = m_model->stringList();
    if (row < 0 || row >= list.size())
        return;
    const QString name = list.takeAt(row);
    store(list);
    emit itemsRemoved({name});
}

QStringList ListViewUI::getSelectedItems() const
{
    QStringList names;
    const QStringList list = m_model->stringList();
    for (const QModelIndex& index : selectedIndexes())
        if (index.row() >= 0 && index.row() < list.size())
            names.append(list.at(index.row()));
    return names;
}

void ListViewUI::renamedElement(const QString& oldName, const QString& newName)
{
    if (!m_model->stringList().contains(oldName))
        return;
    // Renaming is a removal then an addition, so both signals are emitted and the new name lands
    // in sorted order.
    removeItem(oldName);
    addItem(newName);
}

void ListViewUI::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_pressPos = event->position().toPoint();
    // A click always selects the one item under the remembered position, so
    // that a drag carries exactly that name; the keyboard can still extend.
    const QModelIndex index = indexAt(m_pressPos);
    if (index.isValid()) {
        setCurrentIndex(index);
        selectionModel()->select(index, QItemSelectionModel::ClearAndSelect);
    } else {
        selectionModel()->clearSelection();
    }
}

void ListViewUI::mouseMoveEvent(QMouseEvent* event)
{
    if (!(event->buttons() & Qt::LeftButton))
        return;
    // A drag starts only once the Manhattan distance from the press reaches the platform
    // threshold. With a threshold of 10, a move from (10,10) to (13,12) covers 5 and keeps
    // waiting.
    if ((event->position().toPoint() - m_pressPos).manhattanLength() <
        QApplication::startDragDistance())
        return;
    const QString name = getItem(indexAt(m_pressPos).row());
    // A press on empty space gives row -1 and so an empty name, and then no drag starts.
    if (name.isEmpty())
        return;
    auto* drag = new QDrag(this);
    drag->setMimeData(KEltNamesMime::create({name}));
    execDrag(drag);
}

void ListViewUI::execDrag(QDrag* drag)
{
    // exec blocks until the drop ends. Its result is not used, so a move leaves this list
    // unchanged.
    drag->exec(Qt::CopyAction | Qt::MoveAction);
}
