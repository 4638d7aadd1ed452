#pragma once

#include <QList>
#include <QStringList>
#include <QWidget>

class QGridLayout;
class QLabel;
class TabViewUI;

// The main window's central widget: the tab bar above one page area that
// shows one of the five pages at a time. A tab click goes to the main
// window, which decides and then asks the workspace to show the page.
class WorkSpaceUI : public QWidget
{
    Q_OBJECT

public:
    explicit WorkSpaceUI(QWidget* parent = nullptr);

    // Appends a page and returns its index. Only the first page is shown
    // and placed at once; the others wait for showPage.
    int addPage(QWidget* page);
    // Shows page `index` (0 to the number of pages - 1) and hides the others.
    void showPage(int index);
    // Makes `index` the current tab; a change reaches the main window.
    void selectTab(int index);

    TabViewUI* tabView() const { return m_tabView; }
    QWidget* page(int index) const { return m_pages.value(index); }
    int pageCount() const { return int(m_pages.size()); }
    int currentTab() const;
    // The page shown, -1 before any page.
    int shownPage() const { return m_shown; }

Q_SIGNALS:
    void dropOnRoot(QStringList draggedElts);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TabViewUI* m_tabView;
    QGridLayout* m_layout;
    QList<QWidget*> m_pages;
    QLabel* m_background;
    int m_shown = -1;
};
