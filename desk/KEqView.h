#pragma once

#include "KVUiProGlobal.h"

#include <QColor>
#include <QList>
#include <QMap>
#include <QPixmap>
#include <QSize>

struct KEqualization;

// Draws the response curve of an equaliser: a grid on a logarithmic
// frequency axis, the curve sampled once per column, and a dot for every
// band. The curve of a band map is sampled from a temporary engine
// equaliser built from the bands, so that what is drawn is what plays.
class KVUIPRO_EXPORT KEqView
{
public:
    static constexpr int MindB = -12;
    static constexpr int MaxdB = 12;
    static const QColor BgColor;
    static const QColor GridColor;
    static const QColor EqColor;
    static const QColor PtColor;

    // The drawing axis: 4 log2(f / 1000) + 9, and its inverse.
    static double HertzToBark(double hertz);
    static double BarkToHertz(double bark);
    // The fraction (0 ... 1) of a frequency across the ranges bounded by
    // `bounds`, each range taking an equal share of a dial turn; `ranges` is
    // the number of ranges (bounds holds one more entry). -1 outside.
    static double convertHz(double hertz, int ranges, const QList<int>& bounds);

    // A null pixmap for an empty map.
    static QPixmap getPixmapView(const QMap<int, double>& values, const QSize& size, double fMin,
                                 double fMax);
    static QPixmap getPixmapView(KEqualization* eq, const QSize& size, double fMin, double fMax);

    // Row of a gain (dB) on a view of that height, not limited to the view.
    static int gainRow(double dB, int height);
    // Column of a frequency on a view of that width.
    static int frequencyColumn(double hertz, int width, double fMin, double fMax);
};
