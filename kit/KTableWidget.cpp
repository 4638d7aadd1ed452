/*
 * Keeps a one-column table that cannot be edited or selected, alongside m_names, which holds the
 * plain names in insertion order. A click, or adding the header entry, highlights one row and
 * emits its name. m_current tracks the highlighted item; initTable and removeMyItem clear it
 * before its item is deleted.
 */
#include "KTableWidget.h"

#include <QBrush>
#include <QHeaderView>
#include <QLinearGradient>
#include <QPixmap>

namespace {
constexpr int MIX_COLUMN_WIDTH = 260;
// Row height, also used as the height of the highlight gradient.
constexpr int MIX_ROW_HEIGHT = 25;
const QColor selectedText(153, 255, 0);
const QString indent = QStringLiteral("     ");
} // namespace

KTableWidget::KTableWidget(QWidget* parent) : QTableWidget(parent)
{
    initTable();
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::NoSelection);
    setCursor(Qt::PointingHandCursor);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    connect(this, &QTableWidget::itemClicked, this, &KTableWidget::itemClick_slot);
}

void KTableWidget::initTable()
{
    // clear() deletes every item, so m_current is reset below to avoid pointing at freed memory.
    clear();
    setRowCount(0);
    setColumnCount(1);
    setColumnWidth(0, MIX_COLUMN_WIDTH);
    m_names.clear();
    m_current = nullptr;
    m_headerRow = -1;
}

void KTableWidget::addMyItem(const QString& name, const QColor& colour)
{
    m_names << name;
    const int row = rowCount();
    insertRow(row);
    setRowHeight(row, MIX_ROW_HEIGHT);
    auto* item = new QTableWidgetItem(colour.blue() == 153 ? name : indent + name);
    item->setForeground(colour);
    setItem(row, 0, item);
    // Adding the header entry highlights it at once through the click handler, which also emits
    // clicked.
    if (name == tr(" Users Qlmix ")) {
        m_headerRow = row;
        setCurrentCell(1, 0);
        item->setForeground(selectedText);
        itemClick_slot(item);
    }
}

void KTableWidget::addMyItems(const QList<QTableWidgetItem*>& items)
{
    for (QTableWidgetItem* item : items)
        if (item)
            addMyItem(item->text(), item->foreground().color());
}

void KTableWidget::removeMyItem(const QList<QTableWidgetItem*>& items)
{
    for (QTableWidgetItem* item : items) {
        if (!item)
            continue;
        // Forget the highlighted item before removeRow deletes it.
        if (item == m_current)
            m_current = nullptr;
        // Strips the five-blank indent to get back the stored name; removeAll also drops
        // duplicates of it.
        m_names.removeAll(item->text().startsWith(indent) ? item->text().mid(indent.size()) : item->text());
        removeRow(item->row());
    }
}

void KTableWidget::highlight(QTableWidgetItem* item, bool on)
{
    if (!on) {
        item->setBackground(QBrush());
        return;
    }
    QLinearGradient gradient(0, 0, 0, MIX_ROW_HEIGHT);
    gradient.setColorAt(0.0, QColor(60, 60, 60));
    gradient.setColorAt(1.0, QColor(20, 20, 20));
    // The resource picture is used when present; otherwise a gradient from dark grey to near black
    // over one row.
    QPixmap picture(QStringLiteral(":/Design/Windows/TableMixBgd"));
    item->setBackground(picture.isNull() ? QBrush(gradient) : QBrush(picture));
    item->setForeground(selectedText);
}

void KTableWidget::itemClick_slot(QTableWidgetItem* item)
{
    if (!item)
        return;
    // Only a different previous item is un-highlighted; clicking the same row again re-highlights
    // it and emits again.
    if (m_current && m_current != item)
        highlight(m_current, false);
    highlight(item, true);
    m_current = item;
    Q_EMIT clicked(item->text().mid(indent.size()));
}
