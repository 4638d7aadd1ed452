/*
 * Paints the standard dial through the proxy, then draws a marker pixmap on a 22 px circle around
 * the dial's centre, placed by markerOffset from the slider's value.
 */
#include "KDialStyle.h"

#include <QPainter>
#include <QStyleOptionSlider>

#include <cmath>
#include <numbers>

namespace {
constexpr double MarkerRadius = 22.0;
}

KDialStyle::KDialStyle() : m_marker(QStringLiteral(":/Equal/Button"))
{
}

QPointF KDialStyle::markerOffset(int value, int minimum, int maximum)
{
    // For example, value 50 of 0 ... 100 gives fraction 0.5, an angle of 90 degrees and offset (0,
    // -22), which is straight up because screen y grows downward. An empty range counts as the
    // minimum.
    const double fraction = maximum > minimum ? double(value - minimum) / (maximum - minimum) : 0.0;
    const double angle = (247.5 - fraction * 315.0) * std::numbers::pi / 180.0;
    return QPointF(MarkerRadius * std::cos(angle), -MarkerRadius * std::sin(angle));
}

void KDialStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                    QPainter* painter, const QWidget* widget) const
{
    QProxyStyle::drawComplexControl(control, option, painter, widget);
    const auto* dial = qstyleoption_cast<const QStyleOptionSlider*>(option);
    if (control != CC_Dial || !dial || m_marker.isNull())
        return;
    const QPointF centre = QRectF(dial->rect).center()
                           + markerOffset(dial->sliderValue, dial->minimum, dial->maximum);
    painter->drawPixmap(centre - QPointF(m_marker.width() / 2.0, m_marker.height() / 2.0), m_marker);
}
