/*
 * Range markers show their fixed hint when the pointer enters, and on each mouse move the current
 * value as text from KValidator::levelText.
 */
#include "KRangeSlider.h"

#include "KValidator.h"

#include <QEnterEvent>
#include <QMouseEvent>
#include <QToolTip>

KRangeSlider::KRangeSlider(Qt::Orientation orientation, const QString& hint, QWidget* parent)
    : QSlider(orientation, parent), m_hint(hint)
{
    setRange(MinLevelCB, MaxLevelCB);
    setCursor(Qt::PointingHandCursor);
}

void KRangeSlider::enterEvent(QEnterEvent* event)
{
    QSlider::enterEvent(event);
    QToolTip::showText(event->globalPosition().toPoint(), m_hint, this);
}

void KRangeSlider::mouseMoveEvent(QMouseEvent* event)
{
    QSlider::mouseMoveEvent(event);
    // The base call runs first, so value() already holds the dragged position when the tool tip
    // text is built.
    QToolTip::showText(event->globalPosition().toPoint(), KValidator::levelText(value()), this);
}
