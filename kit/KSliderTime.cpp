/*
 * Turns pointer positions into a slider fraction and value, and holds off the program's setValue
 * between press and release.
 */
#include "KSliderTime.h"

#include <QMouseEvent>

double sliderFractionAt(const QSlider* slider, const QPointF& position)
{
    // qMax(1, ...) keeps a zero-size slider from dividing by zero; example: vertical, height 200,
    // y 50 gives 1 - 0.25 = 0.75.
    double fraction = slider->orientation() == Qt::Horizontal
                          ? position.x() / qMax(1, slider->width())
                          : 1.0 - position.y() / qMax(1, slider->height());
    return qBound(0.0, fraction, 1.0);
}

KSliderTime::KSliderTime(QWidget* parent) : QSlider(Qt::Horizontal, parent) {}

KSliderTime::KSliderTime(Qt::Orientation orientation, QWidget* parent)
    : QSlider(orientation, parent)
{
}

void KSliderTime::setValue(int value)
{
    if (!m_pressed)
        QSlider::setValue(value);
}

void KSliderTime::mousePressEvent(QMouseEvent* event)
{
    m_pressed = true;
    event->accept();
}

void KSliderTime::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_pressed)
        return;
    Q_EMIT pressed(true);
    takeValueFrom(event->position());
}

void KSliderTime::mouseReleaseEvent(QMouseEvent* event)
{
    Q_EMIT pressed(false);
    // Cleared before takeValueFrom so that the release reports valueChangedOnRelease.
    m_pressed = false;
    takeValueFrom(event->position());
}

void KSliderTime::takeValueFrom(const QPointF& position)
{
    double fraction = sliderFractionAt(this, position);
    // QSlider::setValue bypasses the override, which would drop the value while pressed; example:
    // range 0 to 1000 at 0.4567 gives 456, truncated.
    QSlider::setValue(minimum() + static_cast<int>((maximum() - minimum()) * fraction));
    Q_EMIT sliderMoved(fraction);
    if (m_pressed)
        Q_EMIT valueChangedOnPress(fraction);
    else
        Q_EMIT valueChangedOnRelease(fraction);
}
