/*
 * Makes a volume slider jump to the pointer on drag and on release, with a hover flag that
 * triggers repaints and a flag for whether the press was followed by a move.
 */
#include "KSliderVol.h"

#include "KSliderTime.h"

#include <QMouseEvent>

KSliderVol::KSliderVol(Qt::Orientation orientation, QWidget* parent) : QSlider(orientation, parent)
{
}

void KSliderVol::enterEvent(QEnterEvent* event)
{
    QSlider::enterEvent(event);
    m_hover = true;
    repaint();
}

void KSliderVol::leaveEvent(QEvent* event)
{
    QSlider::leaveEvent(event);
    m_hover = false;
    repaint();
}

void KSliderVol::mousePressEvent(QMouseEvent* event)
{
    // A press alone changes no value; the value follows at the release.
    m_moved = false;
    event->accept();
}

void KSliderVol::mouseMoveEvent(QMouseEvent* event)
{
    m_moved = true;
    takeValueFrom(event->position());
}

void KSliderVol::mouseReleaseEvent(QMouseEvent* event)
{
    takeValueFrom(event->position());
}

void KSliderVol::takeValueFrom(const QPointF& position)
{
    setValue(minimum() + static_cast<int>((maximum() - minimum()) * sliderFractionAt(this, position)));
}
