/*
 * Paints a stereo meter: the unlit groove first, then the lit picture from the handle down.
 */
#include "KStyleJaugeStereo.h"

#include <QPainter>

KStyleJaugeStereo::KStyleJaugeStereo()
    : KMeterStyle(QStringLiteral(":/Sliders/JaugeStereoGroove"),
                  QStringLiteral(":/Sliders/JaugeStereoGrooveOver"))
{
}

void KStyleJaugeStereo::drawMeter(QPainter* painter, const QRect& groove, const QRect& handle) const
{
    painter->drawPixmap(groove.topLeft(), m_unlit);
    // Lit rows above the handle are skipped; the clamp keeps the source rectangle inside the
    // picture.
    const int from = qBound(0, handle.top() - groove.top(), m_lit.height());
    painter->drawPixmap(QPoint(groove.left() + 2, handle.top() + 2), m_lit,
                        QRect(0, from, m_lit.width(), m_lit.height() - from));
}
