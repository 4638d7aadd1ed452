#include "KStyleJauge.h"

#include <QPainter>

KStyleJauge::KStyleJauge()
    : KMeterStyle(QStringLiteral(":/Sliders/JaugeGroove"), QStringLiteral(":/Sliders/JaugeGrooveOver"))
{
}

void KStyleJauge::drawMeter(QPainter* painter, const QRect& groove, const QRect& handle) const
{
    painter->drawPixmap(groove.topLeft(), m_unlit);
    painter->drawPixmap(groove.topLeft() + QPoint(2, 2), m_lit);
    // The unlit picture again, squeezed over the part above the value (an
    // empty rectangle would draw it whole).
    const int above = handle.top() - groove.top();
    if (above > 0)
        painter->drawPixmap(QRect(groove.topLeft(), QSize(m_unlit.width(), above)), m_unlit);
}
