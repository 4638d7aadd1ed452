/*
 * Builds each glyph as one filled QPainterPath on the 16-unit design grid and paints it scaled
 * into a pixel box. Line work becomes round-capped outlines through stroked and is then merged
 * with solid parts by united, subtracted or intersected, so each shape is painted by a single
 * fill. paint maps grid coordinates onto the box with translate and scale inside save and restore,
 * so the painter's state is unchanged after each call.
 */
#include "ArtGlyphs.h"

#include <QPainter>
#include <QPainterPathStroker>
#include <QPolygonF>
#include <QTransform>

namespace Art::Glyph {

namespace {

// addPolygon starts a new subpath at the first point and leaves it open, so two points give one
// segment and several polylines joined with addPath stay separate strokes.
QPainterPath polyline(std::initializer_list<QPointF> points)
{
    QPainterPath path;
    path.addPolygon(QPolygonF(QList<QPointF>(points)));
    return path;
}

// Closing the subpath joins the last point back to the first, so a stroke also draws that edge and
// the corners get joins instead of caps.
QPainterPath polygon(std::initializer_list<QPointF> points)
{
    QPainterPath path = polyline(points);
    path.closeSubpath();
    return path;
}

QPainterPath ring(const QPointF& centre, double radius, double width)
{
    QPainterPath circle;
    circle.addEllipse(centre, radius, radius);
    return stroked(circle, width);
}

} // namespace

void paint(QPainter& p, const QRectF& box, const QPainterPath& glyph, const QBrush& brush,
           bool halo)
{
    p.save();
    p.translate(box.topLeft());
    // Grid units become pixels here: a 32-pixel box scales by 2, so grid point (8, 8) lands 16
    // pixels right and down from the box's top left.
    p.scale(box.width() / grid, box.height() / grid);
    if (halo) {
        QPen rim(QColor(0, 0, 0, 150), 2.0);
        // A cosmetic pen keeps the rim 2 device pixels wide at any scale; the fill below covers
        // its inner half, so about 1 pixel shows outside the glyph, and with Qt::NoBrush only the
        // rim appears.
        rim.setCosmetic(true);
        rim.setJoinStyle(Qt::RoundJoin);
        p.strokePath(glyph, rim);
    }
    p.fillPath(glyph, brush);
    p.restore();
}

QPainterPath stroked(const QPainterPath& lines, double width)
{
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    stroker.setCapStyle(Qt::RoundCap);
    stroker.setJoinStyle(Qt::RoundJoin);
    // simplified removes the overlaps where segments, caps and joins meet, leaving one outline per
    // piece, so a halo stroke traces only the outer edge.
    return stroker.createStroke(lines).simplified();
}

QPainterPath sign(Sign kind, const QPointF& centre, double halfLength, double width)
{
    QPainterPath lines;
    double h = halfLength;
    // The cross uses both diagonals of a square of side 2 * halfLength; minus is the horizontal
    // bar alone and plus adds the vertical one.
    if (kind == Sign::Cross) {
        lines.moveTo(centre + QPointF(-h, -h));
        lines.lineTo(centre + QPointF(h, h));
        lines.moveTo(centre + QPointF(h, -h));
        lines.lineTo(centre + QPointF(-h, h));
    } else {
        lines.moveTo(centre + QPointF(-h, 0));
        lines.lineTo(centre + QPointF(h, 0));
        if (kind == Sign::Plus) {
            lines.moveTo(centre + QPointF(0, -h));
            lines.lineTo(centre + QPointF(0, h));
        }
    }
    return stroked(lines, width);
}

QPainterPath note()
{
    QPainterPath head;
    head.addEllipse(QPointF(0, 0), 3.0, 2.2);
    // The ellipse is built at the origin so the -20 degree rotation tilts it about its own centre
    // before it is moved under the stem.
    head = QTransform().translate(5.2, 12.2).rotate(-20).map(head);
    QPainterPath stem;
    stem.addRect(QRectF(7.3, 2.0, 1.3, 10.3));
    QPainterPath flag;
    // The flag starts at the stem's top right corner, x 7.3 + 1.3 = 8.6, so after the unions the
    // parts form one outline.
    flag.moveTo(8.6, 2.0);
    flag.cubicTo(9.2, 4.6, 12.8, 5.0, 11.6, 9.2);
    flag.cubicTo(11.7, 6.8, 10.2, 6.0, 8.6, 5.8);
    flag.closeSubpath();
    return head.united(stem).united(flag);
}

QPainterPath folderBack()
{
    return polygon({{1.0, 3.0}, {5.5, 3.0}, {7.0, 4.5}, {15.0, 4.5}, {15.0, 13.5}, {1.0, 13.5}});
}

QPainterPath folderFront()
{
    QPainterPath front;
    front.addRoundedRect(QRectF(1.0, 6.5, 14.0, 7.0), 1.0, 1.0);
    return front;
}

QPainterPath exportTray()
{
    return stroked(polyline({{2.5, 9.0}, {2.5, 13.5}, {13.5, 13.5}, {13.5, 9.0}}), 1.6);
}

QPainterPath exportArrow()
{
    QPainterPath lines;
    lines.moveTo(8.0, 11.0);
    lines.lineTo(8.0, 2.5);
    lines.addPath(polyline({{4.6, 5.9}, {8.0, 2.5}, {11.4, 5.9}}));
    return stroked(lines, 1.8);
}

QPainterPath turnArrow(bool forward)
{
    QPainterPath lines;
    lines.moveTo(10.5, 13.5);
    lines.cubicTo(14.6, 10.8, 13.6, 5.0, 8.5, 5.0);
    lines.lineTo(3.0, 5.0);
    lines.addPath(polyline({{6.0, 2.0}, {3.0, 5.0}, {6.0, 8.0}}));
    const QPainterPath back = stroked(lines, 1.8);
    // The matrix maps x to 16 - x, mirroring about the grid's vertical centre line: the back
    // arrow's tip at x 3.0 becomes 13.0.
    return forward ? QTransform(-1.0, 0.0, 0.0, 1.0, grid, 0.0).map(back) : back;
}

QPainterPath question()
{
    QPainterPath hook;
    QRectF bowl(5.2, 2.6, 5.6, 5.6);
    hook.arcMoveTo(bowl, 180);
    // From the bowl's left point at 180 degrees the negative sweep runs clockwise over the top for
    // 235 degrees, ending low on the right, where the quad curve bends down to (8, 10).
    hook.arcTo(bowl, 180, -235);
    hook.quadTo(8.0, 8.7, 8.0, 10.0);
    QPainterPath dot;
    dot.addEllipse(QPointF(8.0, 12.9), 1.2, 1.2);
    return stroked(hook, 2.0).united(dot);
}

QPainterPath imply()
{
    QPainterPath lines;
    lines.addPath(polyline({{2.0, 5.8}, {10.5, 5.8}}));
    lines.addPath(polyline({{2.0, 10.2}, {10.5, 10.2}}));
    lines.addPath(polyline({{8.0, 2.5}, {13.5, 8.0}, {8.0, 13.5}}));
    return stroked(lines, 1.6);
}

QPainterPath exclusive()
{
    QPainterPath cross;
    cross.addPath(polyline({{8.0, 1.8}, {8.0, 14.2}}));
    cross.addPath(polyline({{1.8, 8.0}, {14.2, 8.0}}));
    // With round caps of half-width 0.65 the cross arms end at 1.15 and 14.85, just inside the
    // ring's outer edge at 8 plus or minus 6.95.
    return ring({8.0, 8.0}, 6.2, 1.5).united(stroked(cross, 1.3));
}

QPainterPath hierarchy()
{
    QPainterPath boxes;
    boxes.addRoundedRect(QRectF(5.0, 1.5, 6.0, 4.5), 1.0, 1.0);
    boxes.addRoundedRect(QRectF(1.0, 10.0, 6.0, 4.5), 1.0, 1.0);
    boxes.addRoundedRect(QRectF(9.0, 10.0, 6.0, 4.5), 1.0, 1.0);
    QPainterPath links;
    links.addPath(polyline({{8.0, 6.0}, {8.0, 8.0}}));
    // The links drop from the top box's bottom edge at y 6 to y 8, then run across to the lower
    // boxes' centres at x 4 and x 12.
    links.addPath(polyline({{4.0, 10.0}, {4.0, 8.0}, {12.0, 8.0}, {12.0, 10.0}}));
    return boxes.united(stroked(links, 1.2));
}

QPainterPath faders()
{
    QPainterPath tracks;
    QPainterPath caps;
    const double capTops[] = {8.5, 3.5, 6.5};
    for (int i = 0; i < 3; ++i) {
        double x = 3.0 + i * 5.0;
        tracks.addPath(polyline({{x, 2.0}, {x, 14.0}}));
        caps.addRoundedRect(QRectF(x - 2.0, capTops[i], 4.0, 2.6), 0.8, 0.8);
    }
    return stroked(tracks, 1.0).united(caps);
}

QPainterPath rings()
{
    QPainterPath dot;
    dot.addEllipse(QPointF(8.0, 8.0), 1.8, 1.8);
    return dot.united(ring({8.0, 8.0}, 4.3, 1.4)).united(ring({8.0, 8.0}, 6.8, 1.4));
}

QPainterPath mutedSpeaker()
{
    QPainterPath speaker =
        polygon({{2.0, 5.5}, {5.0, 5.5}, {9.0, 2.0}, {9.0, 14.0}, {5.0, 10.5}, {2.0, 10.5}});
    QPainterPath wave;
    QRectF arc(7.0, 4.0, 8.0, 8.0);
    wave.arcMoveTo(arc, 50);
    wave.arcTo(arc, 50, -100);
    QPainterPath sound = speaker.united(stroked(wave, 1.4));
    QPainterPath bar = polyline({{2.0, 14.5}, {14.5, 2.0}});
    // Cutting with a 3.6-wide bar and putting back a 1.6-wide one leaves a 1.0 gap on each side of
    // the slash across the speaker and wave.
    return sound.subtracted(stroked(bar, 3.6)).united(stroked(bar, 1.6));
}

QPainterPath play()
{
    QPainterPath triangle = polygon({{4.5, 2.5}, {13.5, 8.0}, {4.5, 13.5}});
    // Uniting the triangle with its own 1.2-wide stroke rounds its corners and grows it by 0.6 on
    // every side.
    return triangle.united(stroked(triangle, 1.2));
}

QPainterPath pause()
{
    QPainterPath bars;
    bars.addRoundedRect(QRectF(3.5, 3.0, 3.2, 10.0), 0.8, 0.8);
    bars.addRoundedRect(QRectF(9.3, 3.0, 3.2, 10.0), 0.8, 0.8);
    return bars;
}

QPainterPath stop()
{
    QPainterPath square;
    square.addRoundedRect(QRectF(3.5, 3.5, 9.0, 9.0), 1.2, 1.2);
    return square;
}

QPainterPath repeat()
{
    QPainterPath lines;
    lines.moveTo(3.0, 9.5);
    lines.lineTo(3.0, 7.0);
    lines.quadTo(3.0, 5.0, 5.0, 5.0);
    lines.lineTo(11.0, 5.0);
    lines.moveTo(13.0, 6.5);
    lines.lineTo(13.0, 9.0);
    lines.quadTo(13.0, 11.0, 11.0, 11.0);
    lines.lineTo(5.0, 11.0);
    // Each head sits at the open end of one line: the top line ends at x 11 with a head pointing
    // right, the bottom line at x 5 with one pointing left.
    QPainterPath heads = polygon({{10.5, 2.3}, {13.8, 5.0}, {10.5, 7.7}});
    heads.addPath(polygon({{5.5, 8.3}, {2.2, 11.0}, {5.5, 13.7}}));
    return stroked(lines, 1.5).united(heads);
}

QPainterPath undock()
{
    QPainterPath back;
    back.addRect(QRectF(6.5, 2.5, 7.0, 7.0));
    QPainterPath front;
    front.addRect(QRectF(2.5, 6.5, 7.0, 7.0));
    QPainterPath frontArea;
    frontArea.addRect(QRectF(2.0, 6.0, 8.0, 8.0));
    QPainterPath titleBar;
    titleBar.addRect(QRectF(2.5, 6.5, 7.0, 2.0));
    // frontArea is the front square grown by its stroke's 0.5 half-width, so cutting it away ends
    // the back outline exactly where the front outline begins.
    QPainterPath backOutline = stroked(back, 1.0).subtracted(frontArea);
    return backOutline.united(stroked(front, 1.0)).united(titleBar);
}

} // namespace Art::Glyph
