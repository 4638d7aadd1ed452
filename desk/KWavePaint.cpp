#include "KWavePaint.h"

#include <QPainter>
#include <QRect>

#include <algorithm>
#include <cmath>

void paintWave(QPainter* painter, const QRect& area, const QList<KWaveLayer>& layers,
               double lengthSeconds, const QColor& colour)
{
    if (area.width() < 1 || area.height() < 2 || !(lengthSeconds > 0.0))
        return;
    const double perColumn = lengthSeconds / area.width();
    const double middle = area.top() + area.height() / 2.0;
    const double half = (area.height() - 1) / 2.0;
    painter->save();
    painter->setPen(QPen(colour, 1.0));
    painter->setRenderHint(QPainter::Antialiasing, false);
    for (int x = 0; x < area.width(); ++x) {
        const double from = x * perColumn;
        double low = 0.0, high = 0.0;
        for (const KWaveLayer& layer : layers) {
            float l, h;
            layer.overview.span(from - layer.startSeconds, from + perColumn - layer.startSeconds,
                                &l, &h);
            low += l * layer.gain;
            high += h * layer.gain;
        }
        low = std::clamp(low, -1.0, 0.0);
        high = std::clamp(high, 0.0, 1.0);
        const int top = static_cast<int>(std::floor(middle - high * half));
        const int bottom = static_cast<int>(std::ceil(middle - low * half));
        painter->drawLine(area.left() + x, top, area.left() + x, std::max(top, bottom));
    }
    painter->restore();
}
