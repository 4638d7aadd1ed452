/*
 * Draws the summed overview of several gain-weighted waveform layers into a rectangle, one
 * vertical line per pixel column, scaled down when the sum exceeds full scale.
 */
#include "KWavePaint.h"

#include <QPainter>
#include <QRect>

#include <algorithm>
#include <cmath>
#include <vector>

void paintWave(QPainter* painter, const QRect& area, const QList<KWaveLayer>& layers,
               double lengthSeconds, const QColor& colour)
{
    // Nothing is drawn for a zero-width or single-row area, or for a length that is zero, negative
    // or not a number.
    if (area.width() < 1 || area.height() < 2 || !(lengthSeconds > 0.0))
        return;
    // Seconds covered by one pixel column: 10 seconds over 500 pixels gives 0.02.
    const double perColumn = lengthSeconds / area.width();
    std::vector<double> lows(static_cast<size_t>(area.width())), highs(lows.size());
    double loudest = 0.0;
    for (size_t x = 0; x < lows.size(); ++x) {
        const double from = static_cast<double>(x) * perColumn;
        for (const KWaveLayer& layer : layers) {
            float l, h;
            // Each layer is asked for the column's time span in its own timeline, offset by its
            // start.
            layer.overview.span(from - layer.startSeconds, from + perColumn - layer.startSeconds,
                                &l, &h);
            lows[x] += l * layer.gain;
            highs[x] += h * layer.gain;
        }
        loudest = std::max({loudest, -lows[x], highs[x]});
    }
    // A sum beyond full scale is shown scaled down to fit, so its shape stays readable.
    const double scale = loudest > 1.0 ? 1.0 / loudest : 1.0;
    const double middle = area.top() + area.height() / 2.0;
    // One pixel is kept back so full scale lands inside the area: a height of 101 gives a middle
    // of top + 50.5 and a half of 50.
    const double half = (area.height() - 1) / 2.0;
    painter->save();
    painter->setPen(QPen(colour, 1.0));
    painter->setRenderHint(QPainter::Antialiasing, false);
    for (size_t x = 0; x < lows.size(); ++x) {
        const int top =
            static_cast<int>(std::floor(middle - std::max(highs[x], 0.0) * scale * half));
        const int bottom =
            static_cast<int>(std::ceil(middle - std::min(lows[x], 0.0) * scale * half));
        const int column = area.left() + static_cast<int>(x);
        // max(top, bottom) keeps every column at least one point tall.
        painter->drawLine(column, top, column, std::max(top, bottom));
    }
    painter->restore();
}
