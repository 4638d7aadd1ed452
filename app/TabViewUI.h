#pragma once

#include <QList>
#include <QPixmap>
#include <QStringList>
#include <QTabWidget>

class QToolBar;

// The workspace's tab bar: five tabs, one per page, each with a help tool
// bar. The tabs carry no text: the bar paints the picture of the current
// tab and writes the translated names over it, one every 142 pixels.
class TabViewUI : public QTabWidget
{
    Q_OBJECT

public:
    explicit TabViewUI(QWidget* parent = nullptr);
    ~TabViewUI() override;

    QStringList tabNames() const { return m_tabNames; }
    QToolBar* toolBar(int index) const { return m_toolBars.value(index); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QList<QToolBar*> m_toolBars;
    QList<QPixmap> m_pictures; // null until the tab is first drawn
    QStringList m_tabNames;
};
