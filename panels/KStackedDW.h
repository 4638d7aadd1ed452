#pragma once

#include "KVUiGlobal.h"

#include <QDockWidget>

class QStackedWidget;

// A dock with the library's look (picture title bar, close and undock
// buttons) holding a stack of pages.
class KVUI_EXPORT KStackedDW : public QDockWidget
{
    Q_OBJECT

public:
    explicit KStackedDW(QWidget* parent = nullptr);

    void addWidget(QWidget* page);
    int count() const;
    // Shows that page (the stack becomes the content again if a widget had
    // taken its place).
    void setCurrentIndex(int index);
    // Shows `page` as the dock's content in place of the stack (which keeps
    // its pages) and titles the dock.
    void setCurrentWidget(QWidget* page, const QString& title);

    QStackedWidget* stack() const { return m_stack; }

private:
    QStackedWidget* m_stack;
};
