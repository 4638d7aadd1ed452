/*
 * Renders an equaliser response into a pixmap: a grey frame and grid, the curve sampled once per
 * pixel column on a log2 frequency axis, and a dot per band. The map overload builds a temporary
 * equaliser from hertz-to-dB bands, draws it through the pointer overload, then frees it.
 */
#include "KEqView.h"

#include "KAuxQT.h"
#include "KEqualization.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

const QColor KEqView::BgColor = QColor(Qt::black);
const QColor KEqView::GridColor = QColor(0x66, 0x66, 0x66);
const QColor KEqView::EqColor = QColor(0x00, 0xB6, 0xC1);
const QColor KEqView::PtColor = QColor(0xFF, 0xC1, 0x00);

double KEqView::HertzToBark(double hertz)
{
    return 4.0 * std::log2(hertz / 1000.0) + 9.0;
}

double KEqView::BarkToHertz(double bark)
{
    return 1000.0 * std::exp2((bark - 9.0) / 4.0);
}

double KEqView::convertHz(double hertz, int ranges, const QList<int>& bounds)
{
    // Needs at least ranges + 1 bounds. For example, bounds {20, 200, 2000, 20000} with ranges 3
    // put 1100 Hz in range 1, giving (1 + 900 / 1800) / 3 = 0.5. A shared bound goes to the lower
    // range, which yields the same value.
    if (ranges < 1 || bounds.size() < ranges + 1)
        return -1.0;
    for (int k = 0; k < ranges; ++k) {
        const double low = bounds[k];
        const double high = bounds[k + 1];
        if (hertz >= low && hertz <= high && high > low)
            return (k + (hertz - low) / (high - low)) / ranges;
    }
    return -1.0;
}

int KEqView::gainRow(double dB, int height)
{
    // MaxdB maps to row 0 and MindB to row height. With height 100, 0 dB gives row 50 and 6 dB
    // gives row 25.
    return int(height - (dB - MindB) * height / (MaxdB - MindB));
}

int KEqView::frequencyColumn(double hertz, int width, double fMin, double fMax)
{
    const double bMin = HertzToBark(fMin);
    const double bMax = HertzToBark(fMax);
    // The constant terms of HertzToBark cancel, so the column is proportional to log(hertz / fMin)
    // / log(fMax / fMin). For example, 1000 Hz between 20 and 20000 Hz lands near 0.57 of the
    // width.
    return int((HertzToBark(hertz) - bMin) * width / (bMax - bMin));
}

QPixmap KEqView::getPixmapView(const QMap<int, double>& values, const QSize& size, double fMin,
                               double fMax)
{
    if (values.isEmpty())
        return QPixmap();
    KEqualization* eq = newEqualization();
    if (!eq)
        return QPixmap();
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        insertEqPoint(eq, it.key(), KAuxQT::decibelToDouble(it.value()));
    QPixmap pixmap = getPixmapView(eq, size, fMin, fMax);
    freeEqualization(&eq);
    return pixmap;
}

QPixmap KEqView::getPixmapView(KEqualization* eq, const QSize& size, double fMin, double fMax)
{
    const int w = size.width();
    const int h = size.height();
    if (!eq || w < 1 || h < 1 || fMin <= 0.0 || fMax <= fMin)
        return QPixmap();
    QPixmap pixmap(size);
    pixmap.fill(BgColor);
    QPainter painter(&pixmap);

    painter.setPen(GridColor);
    painter.drawRect(0, 0, w - 1, h - 1);
    // The four lines at quarter heights mark 12, 6, 0 and -6 dB.
    for (int k = 0; k < 4; ++k)
        painter.drawLine(0, h * k / 4, w - 1, h * k / 4);
    static const int gridHertz[] = {50, 100, 200, 300, 400, 500, 1000, 2000, 3000, 4000, 5000, 10000};
    for (int hz : gridHertz) {
        const int x = frequencyColumn(hz, w, fMin, fMax);
        painter.drawLine(x, 0, x, h - 1);
    }

    const double bMin = HertzToBark(fMin);
    const double bMax = HertzToBark(fMax);
    painter.setPen(QPen(EqColor, 1));
    QPoint previous;
    for (int x = 0; x < w; ++x) {
        // The inverse of frequencyColumn, so column x samples the frequency drawn at that column.
        const double f = BarkToHertz(bMin + x * (bMax - bMin) / w);
        const double g = KAuxQT::doubleToDecibel(evalEq(eq, f));
        // Only the curve is clamped to the view; the band dots below are not.
        const QPoint point(x, std::clamp(gainRow(g, h), 0, h - 1));
        if (x > 0)
            painter.drawLine(previous, point);
        previous = point;
    }

    QPen dot(PtColor, 5);
    dot.setCapStyle(Qt::RoundCap);
    painter.setPen(dot);
    const int count = getEqCount(eq);
    for (int i = 0; i < count; ++i) {
        const double f = getEqFreq(eq, i);
        const double g = KAuxQT::doubleToDecibel(getEqAmpl(eq, i));
        painter.drawPoint(frequencyColumn(f, w, fMin, fMax), gainRow(g, h));
    }
    return pixmap;
}
