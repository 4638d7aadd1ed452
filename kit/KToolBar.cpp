/*
 * Reports its preferred size as its minimum, so a layout never squeezes it smaller.
 */
#include "KToolBar.h"

KToolBar::KToolBar(QWidget* parent) : QToolBar(parent) {}

QSize KToolBar::minimumSizeHint() const
{
    return sizeHint();
}
