/*
 * The hover flag follows the pointer, and the slider repaints at once so the style's hover picture
 * changes without delay.
 */
#include "KSlider.h"

KSlider::KSlider(Qt::Orientation orientation, QWidget* parent) : KSliderTime(orientation, parent) {}

void KSlider::enterEvent(QEnterEvent* event)
{
    KSliderTime::enterEvent(event);
    m_hover = true;
    repaint();
}

void KSlider::leaveEvent(QEvent* event)
{
    KSliderTime::leaveEvent(event);
    m_hover = false;
    repaint();
}
