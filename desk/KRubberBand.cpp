/*
 * The band is painted as one flat fill of its colour, and mouse events pass through it to the
 * widgets below.
 */
#include "KRubberBand.h"

#include <QPainter>

KRubberBand::KRubberBand(Shape shape, const QColor& color, QWidget* parent)
    : QRubberBand(shape, parent), m_color(color)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void KRubberBand::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_color);
}
