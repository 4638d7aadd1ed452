// Slider grooves, fader caps, range markers and level meters.
#include "ArtPiece.h"
#include "ArtStyle.h"

#include <QLinearGradient>
#include <QPainterPath>

namespace {

// The dark slot a handle runs in, with tick marks on both sides when upright.
void drawGroove(QPainter& p, const QSize& size, Qt::Orientation orientation)
{
    double w = size.width();
    double h = size.height();
    // Upright grooves get 1-pixel ticks every 20 pixels, starting at 10.5 so each line sits on a
    // pixel centre. For h = 200 that gives ten ticks per side, from 10.5 to 190.5.
    if (orientation == Qt::Vertical) {
        const double slot = 8;
        p.setPen(QPen(QColor(0x5C, 0x5C, 0x5C), 1.0));
        for (double y = 10.5; y < h; y += 20) {
            p.drawLine(QPointF(2, y), QPointF(6, y));
            p.drawLine(QPointF(w - 6, y), QPointF(w - 2, y));
        }
        // The 8-pixel slot is centred across the width (x from 8 to 16 when w = 24) and drawn
        // after the ticks.
        Art::drawInset(p, QRectF((w - slot) / 2, 0, slot, h), slot / 2, QColor(0x10, 0x10, 0x10));
    } else {
        const double slot = 6;
        // Horizontal grooves have no ticks, only a 6-pixel slot centred vertically: y from 4 to 10
        // when h = 14.
        Art::drawInset(p, QRectF(0, (h - slot) / 2, w, slot), slot / 2, QColor(0x10, 0x10, 0x10));
    }
}

// The lit part of a groove: a green rod, lighter along its crest.
void drawLitGroove(QPainter& p, const QSize& size, Qt::Orientation orientation)
{
    double w = size.width();
    double h = size.height();
    // The upright rod fills the canvas less a 1-pixel margin. The flat rod is 5 pixels high and
    // starts at y = (14 − 6) / 2 + 0.5 = 4.5 for a 14-pixel picture.
    QRectF rod = orientation == Qt::Vertical ? QRectF(1, 1, w - 2, h - 2)
                                             : QRectF(1, (h - 6) / 2 + 0.5, w - 2, 5);
    // A radius of half the shorter side makes the rod's ends fully round: 4 for the 10 by 200
    // picture, 2.5 for the flat one.
    double radius = qMin(rod.width(), rod.height()) / 2;
    // The gradient runs across the rod rather than along it, so the lighter stop at 0.4 forms a
    // crest along its whole length.
    QLinearGradient crest = orientation == Qt::Vertical
                                ? QLinearGradient(rod.topLeft(), rod.topRight())
                                : QLinearGradient(rod.topLeft(), rod.bottomLeft());
    crest.setColorAt(0.0, Art::green.darker(190));
    crest.setColorAt(0.4, Art::green.lighter(120));
    crest.setColorAt(1.0, Art::green.darker(160));
    QPainterPath path;
    path.addRoundedRect(rod, radius, radius);
    p.fillPath(path, crest);
}

// A fader cap with a centre line; the line turns orange under the pointer.
void drawHandle(QPainter& p, const QSize& size, bool over)
{
    // The cap is inset half a pixel so its 1-pixel outline stays sharp.
    QRectF cap = Art::canvas(size).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath path;
    path.addRoundedRect(cap, 2.5, 2.5);
    // The stops at 0.48 and 0.52 make a sharp step at mid-height, like turned metal. The hovered
    // cap is lighter at every stop.
    QLinearGradient metal(cap.topLeft(), cap.bottomLeft());
    metal.setColorAt(0.0, over ? QColor(0xF4, 0xF4, 0xF4) : QColor(0xD8, 0xD8, 0xD8));
    metal.setColorAt(0.48, over ? QColor(0xBC, 0xBC, 0xBC) : QColor(0xA0, 0xA0, 0xA0));
    metal.setColorAt(0.52, over ? QColor(0xA8, 0xA8, 0xA8) : QColor(0x8C, 0x8C, 0x8C));
    metal.setColorAt(1.0, over ? QColor(0xD0, 0xD0, 0xD0) : QColor(0xB0, 0xB0, 0xB0));
    p.fillPath(path, metal);
    p.setPen(QPen(QColor(0x18, 0x18, 0x18), 1.0));
    p.drawPath(path);
    // For the 10-pixel-high cap, mid is 5. The centre line runs from x = 3 to width − 3, which is
    // 21 for a 24-pixel cap.
    double mid = size.height() / 2.0;
    double right = size.width() - 3;
    if (over) {
        p.setPen(QPen(Art::orange, 2.0));
        p.drawLine(QPointF(3, mid), QPointF(right, mid));
    } else {
        // An engraved line: a dark stroke over a light one.
        p.setPen(QPen(QColor(0x30, 0x30, 0x30), 1.0));
        // With mid = 5, the dark and light lines fall at 4.5 and 5.5, each centred on its own
        // pixel row.
        p.drawLine(QPointF(3, mid - 0.5), QPointF(right, mid - 0.5));
        p.setPen(QPen(QColor(255, 255, 255, 110), 1.0));
        p.drawLine(QPointF(3, mid + 0.5), QPointF(right, mid + 0.5));
    }
}

// A range marker: a small orange triangle pointing down (maximum) or up (minimum).
void drawMarker(QPainter& p, const QSize& size, bool pointsDown)
{
    double w = size.width();
    double h = size.height();
    // The triangle is 14 pixels wide and centred. For 24 by 8, the downward one has corners (5,1),
    // (19,1) and tip (12,7).
    QPolygonF triangle = pointsDown
                             ? QPolygonF({{w / 2 - 7, 1}, {w / 2 + 7, 1}, {w / 2, h - 1}})
                             : QPolygonF({{w / 2, 1}, {w / 2 + 7, h - 1}, {w / 2 - 7, h - 1}});
    QLinearGradient shade(0, 0, 0, h);
    shade.setColorAt(0.0, Art::orange.lighter(125));
    shade.setColorAt(1.0, Art::orange.darker(130));
    p.setBrush(shade);
    // Round joins keep the sharp triangle corners from spiking out past the shape.
    p.setPen(QPen(QColor(0x20, 0x20, 0x20), 1.0, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
    p.drawPolygon(triangle);
}

// A level meter: one column of LED segments per channel, green at the bottom, yellow, then
// red at the top; unlit segments keep a faint trace of their colour.
void drawMeter(QPainter& p, const QSize& size, int channels, bool lit)
{
    double w = size.width();
    double h = size.height();
    QPainterPath well = Art::roundedOutline(Art::canvas(size), 2);
    p.fillPath(well, QColor(0x0C, 0x0C, 0x0C));
    p.setPen(QPen(QColor(0, 0, 0), 1.0));
    p.drawPath(well);

    // The gradient runs from the bottom row up to the top. Stop 0 is the bottom, so each segment's
    // colour is fixed by its height in the meter.
    QLinearGradient level(0, h - 1, 0, 1);
    level.setColorAt(0.0, Art::green.darker(115));
    level.setColorAt(0.6, Art::green);
    level.setColorAt(0.78, QColor(0xFF, 0xE0, 0x00));
    level.setColorAt(0.9, Art::orange);
    level.setColorAt(1.0, QColor(0xFF, 0x24, 0x10));

    const double gap = 2;
    // The columns share the width left after a 1-pixel margin on each side and a 2-pixel gap
    // between columns. That gives 8 pixels for the 10-wide mono meter and (16 − 2 − 2) / 2 = 6 for
    // the stereo one.
    double columnWidth = (w - 2 - (channels - 1) * gap) / channels;
    QPainterPath segments;
    for (int c = 0; c < channels; ++c) {
        double x = 1 + c * (columnWidth + gap);
        // Segments are 3 pixels high on a 4-pixel pitch, from y = h − 4 upward while y ≥ 1. For h
        // = 200 that is 49 segments per column, from y = 196 to y = 4.
        for (double y = h - 4; y >= 1; y -= 4)
            segments.addRect(QRectF(x, y, columnWidth, 3));
    }
    // Unlit pictures are painted at 16% opacity so their segments keep a trace of colour. The
    // opacity is reset afterwards so later drawing with this painter is unaffected.
    p.setOpacity(lit ? 1.0 : 0.16);
    p.fillPath(segments, level);
    p.setOpacity(1.0);
}

using Draw = std::function<void(QPainter&, const QSize&)>;

} // namespace

void addSlidersPieces(QList<ArtPiece>& pieces)
{
    // Every piece added here goes in the "Sliders" group; its name is converted from Latin-1.
    auto add = [&pieces](const char* name, const QSize& size, const Draw& draw) {
        pieces.append({QStringLiteral("Sliders"), QString::fromLatin1(name), size, draw});
    };
    add("Groove", QSize(24, 200),
        [](QPainter& p, const QSize& s) { drawGroove(p, s, Qt::Vertical); });
    add("GrooveH", QSize(200, 14),
        [](QPainter& p, const QSize& s) { drawGroove(p, s, Qt::Horizontal); });
    add("GrooveOver", QSize(10, 200),
        [](QPainter& p, const QSize& s) { drawLitGroove(p, s, Qt::Vertical); });
    add("GrooveOverH", QSize(200, 14),
        [](QPainter& p, const QSize& s) { drawLitGroove(p, s, Qt::Horizontal); });
    add("Handle", QSize(24, 10), [](QPainter& p, const QSize& s) { drawHandle(p, s, false); });
    add("HandleOver", QSize(24, 10), [](QPainter& p, const QSize& s) { drawHandle(p, s, true); });
    add("HandleMax", QSize(24, 8), [](QPainter& p, const QSize& s) { drawMarker(p, s, true); });
    add("HandleMin", QSize(24, 8), [](QPainter& p, const QSize& s) { drawMarker(p, s, false); });
    // The mono meters are 10 pixels wide and the stereo meters 16, which sets the column widths in
    // drawMeter.
    add("JaugeGroove", QSize(10, 200),
        [](QPainter& p, const QSize& s) { drawMeter(p, s, 1, false); });
    add("JaugeGrooveOver", QSize(10, 200),
        [](QPainter& p, const QSize& s) { drawMeter(p, s, 1, true); });
    add("JaugeStereoGroove", QSize(16, 200),
        [](QPainter& p, const QSize& s) { drawMeter(p, s, 2, false); });
    add("JaugeStereoGrooveOver", QSize(16, 200),
        [](QPainter& p, const QSize& s) { drawMeter(p, s, 2, true); });
}
