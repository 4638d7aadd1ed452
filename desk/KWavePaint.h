#pragma once

#include "KOverview.h"
#include "KVUiProGlobal.h"

#include <QColor>
#include <QList>

class QPainter;
class QRect;

// One file's overview placed on a timeline: from startSeconds on, scaled by gain.
struct KWaveLayer {
    KOverview overview;
    double startSeconds = 0.0;
    double gain = 1.0;
};

// Draws the summed envelope of the layers over [0, lengthSeconds) across the
// rectangle, one column per pixel, centred on its middle line. The sum of
// the layers' peaks bounds the mix's peak from above; a sum beyond full
// scale is scaled down as a whole to fit the rectangle. Layers without an
// overview add nothing.
KVUIPRO_EXPORT void paintWave(QPainter* painter, const QRect& area, const QList<KWaveLayer>& layers,
                              double lengthSeconds, const QColor& colour);
