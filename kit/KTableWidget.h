#pragma once

#include "KWdgKitGlobal.h"

#include <QColor>
#include <QStringList>
#include <QTableWidget>

// A one-column list of mix names with one highlighted row. The entry
// tr(" Users Qlmix ") is a header row; names under it are indented.
class KWDGKIT_EXPORT KTableWidget : public QTableWidget
{
    Q_OBJECT

public:
    explicit KTableWidget(QWidget* parent = nullptr);

    // Back to no row and one column.
    void initTable();
    // Appends a row; the name shows as given when the colour's blue
    // component is 153, else indented by five blanks.
    void addMyItem(const QString& name, const QColor& colour);
    void addMyItems(const QList<QTableWidgetItem*>& items);
    void removeMyItem(const QList<QTableWidgetItem*>& items);
    QStringList names() const { return m_names; }

Q_SIGNALS:
    // The clicked entry's text, less its five-character indent.
    void clicked(QString name);

public Q_SLOTS:
    void itemClick_slot(QTableWidgetItem* item);

private:
    void highlight(QTableWidgetItem* item, bool on);

    QStringList m_names;
    QTableWidgetItem* m_current = nullptr;
    int m_headerRow = -1;
};
