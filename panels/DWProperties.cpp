/*
 * Dock that always holds a content widget and a title, falling back to an empty widget and
 * "Propriétés".
 */
#include "DWProperties.h"

DWProperties::DWProperties(QWidget* parent) : QDockWidget(parent)
{
    setWindowTitle(QDockWidget::tr("Propriétés"));
}

void DWProperties::addCentralWidget(QWidget* widget, const QString& title)
{
    setWidget(widget ? widget : new QWidget(this));
    setWindowTitle(title.isEmpty() ? QDockWidget::tr("Propriétés") : title);
}
