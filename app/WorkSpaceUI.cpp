/*
 * Lays out the workspace as a grid, with the tab bar in row 0 and the shown page in row 1, which
 * takes all the stretch. A dark label sits behind the page area. Pages are kept in order in
 * m_pages. Only the shown page is visible and in the grid, and m_shown records which one it is.
 */
#include "WorkSpaceUI.h"

#include "TabViewUI.h"

#include <QGridLayout>
#include <QLabel>
#include <QPainter>

WorkSpaceUI::WorkSpaceUI(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("WorkSpaceUI"));
    m_tabView = new TabViewUI(this);
    m_background = new QLabel(this);
    m_background->setObjectName(QStringLiteral("background"));
    m_background->setStyleSheet(QStringLiteral("background:#202020"));
    m_background->move(1, 66);

    m_layout = new QGridLayout(this);
    m_layout->setSpacing(0);
    m_layout->setObjectName(QStringLiteral("gridLayout"));
    m_layout->setContentsMargins(1, 1, 1, 1);
    m_layout->addWidget(m_tabView, 0, 0, 1, 1);
    m_layout->setRowStretch(0, 0);
    m_layout->setRowStretch(1, 1);
}

int WorkSpaceUI::addPage(QWidget* page)
{
    int index = int(m_pages.size());
    m_pages.append(page);
    if (page->parentWidget() != this)
        page->setParent(this);
    if (index == 0) {
        m_layout->addWidget(page, 1, 0, 1, 1);
        page->setVisible(true);
        m_shown = 0;
    } else {
        page->setVisible(false);
    }
    return index;
}

void WorkSpaceUI::showPage(int index)
{
    if (index < 0 || index >= m_pages.size())
        return;
    for (int k = 0; k < m_pages.size(); ++k) {
        // With 5 pages and index 2, pages 0, 1, 3 and 4 are hidden and leave the grid, and page 2
        // is placed in row 1.
        m_pages[k]->setVisible(k == index);
        if (k != index)
            m_layout->removeWidget(m_pages[k]);
    }
    m_layout->addWidget(m_pages[index], 1, 0, 1, 1);
    m_shown = index;
}

void WorkSpaceUI::selectTab(int index)
{
    m_tabView->setCurrentIndex(index);
}

int WorkSpaceUI::currentTab() const
{
    return m_tabView->currentIndex();
}

void WorkSpaceUI::paintEvent(QPaintEvent*)
{
    const int w = width();
    const int h = height();
    // The background follows the widget's size at each paint. It covers everything below the
    // 66-pixel tab bar, inside the 1-pixel margins.
    m_background->resize(w - 2, h - 66);
    QPainter painter(this);
    painter.setPen(QPen(Qt::white, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRect(QPoint(0, 36), QPoint(w - 2, h - 2)));
}
