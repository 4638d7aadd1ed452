// Toolbar icons, the program's emblem and logo, the hand cursor and the tree branches.
#include "ArtImg.h"
#include "ArtGlyphs.h"
#include "ArtStyle.h"

#include <QLinearGradient>
#include <QRadialGradient>
#include <QTransform>

namespace {

namespace Glyph = Art::Glyph;
using Glyph::Sign;

// A top-to-bottom gradient over the glyph grid.
QLinearGradient gridGradient(const QColor& top, const QColor& bottom)
{
    // The gradient runs over grid units 0 to 16; Glyph::paint applies the box scale, so it spans
    // the glyph from top to bottom at any icon size.
    QLinearGradient g(0, 0, 0, Glyph::grid);
    g.setColorAt(0.0, top);
    g.setColorAt(1.0, bottom);
    return g;
}

// A round badge in the lower right corner of an icon, carrying a sign.
void drawBadge(QPainter& p, const QRectF& box, Sign sign, const QColor& fill, const QColor& ink)
{
    // Centre (12, 12) with radius 3.9 keeps the badge in the grid's lower right quarter, its edge
    // reaching 15.9.
    const QPointF centre(12.0, 12.0);
    QPainterPath disc;
    disc.addEllipse(centre, 3.9, 3.9);
    // The disc gets a halo so it stands apart from the glyph it overlaps; the sign drawn inside it
    // needs none.
    Glyph::paint(p, box, disc, gridGradient(fill.lighter(125), fill.darker(115)), true);
    // Diagonal arms of half-length 1.7 reach about 1.7 * 1.41 = 2.4 from the centre, close to the
    // 2.3 of the straight arms, so all three signs fill the 3.9 disc alike.
    double half = sign == Sign::Cross ? 1.7 : 2.3;
    Glyph::paint(p, box, Glyph::sign(sign, centre, half, 1.4), ink);
}

void drawNote(QPainter& p, const QRectF& box)
{
    // Moves the note 1.5 grid units left, so its flag tip at x 12.8 ends at 11.3.
    QPainterPath note = QTransform::fromTranslate(-1.5, 0).map(Glyph::note());
    Glyph::paint(p, box, note, gridGradient(QColor(0xF4, 0xF4, 0xF4), QColor(0xB4, 0xB4, 0xB4)),
                 true);
}

void drawFolder(QPainter& p, const QRectF& box)
{
    // The back is painted first so the front panel, which starts at y 6.5, covers its lower part.
    Glyph::paint(p, box, Glyph::folderBack(), QColor(0xC0, 0x70, 0x00), true);
    Glyph::paint(p, box, Glyph::folderFront(),
                 gridGradient(QColor(0xFF, 0xC8, 0x6A), QColor(0xE6, 0x88, 0x00)), true);
}

void drawDelete(QPainter& p, const QRectF& box)
{
    Glyph::paint(p, box, Glyph::sign(Sign::Cross, {8.0, 8.0}, 4.3, 2.8),
                 gridGradient(QColor(0xFF, 0x50, 0x40), QColor(0xB0, 0x00, 0x00)), true);
}

// A pencil lying from the upper right to the lower left, drawn along its own axis.
void drawPencil(QPainter& p, const QRectF& box)
{
    // Parts are laid out along a local x axis, eraser at negative x and lead tip at +8.6; rotating
    // 135 degrees on a y-down canvas turns +x down and left, so the tip lands near (1.9, 14.1) and
    // the eraser towards the upper right.
    QTransform axis = QTransform().translate(8.0, 8.0).rotate(135);
    auto part = [&axis](const QPainterPath& path) { return axis.map(path); };
    QPainterPath upper, lower, ferrule, eraser;
    upper.addRect(QRectF(-6.2, -2.0, 10.2, 2.0));
    lower.addRect(QRectF(-6.2, 0.0, 10.2, 2.0));
    ferrule.addRect(QRectF(-7.6, -2.0, 1.4, 4.0));
    eraser.addRoundedRect(QRectF(-9.2, -2.0, 1.8, 4.0), 0.8, 0.8);
    QPainterPath wood;
    wood.addPolygon(QPolygonF({{4.0, -2.0}, {8.6, 0.0}, {4.0, 2.0}}));
    wood.closeSubpath();
    QPainterPath lead;
    lead.addPolygon(QPolygonF({{7.0, -0.7}, {8.6, 0.0}, {7.0, 0.7}}));
    lead.closeSubpath();

    // The union is painted with no brush and a halo, which draws one rim round the whole pencil
    // instead of one per part; the lead is left out because it lies inside the wood triangle.
    QPainterPath outline = upper.united(lower).united(ferrule).united(eraser).united(wood);
    Glyph::paint(p, box, part(outline), Qt::NoBrush, true);
    // The parts are filled after the rim and in this order, so the lead comes last, over the wood
    // it sits in.
    Glyph::paint(p, box, part(upper), QColor(0xFF, 0xB8, 0x40));
    Glyph::paint(p, box, part(lower), QColor(0xD8, 0x7C, 0x00));
    Glyph::paint(p, box, part(ferrule), QColor(0xB8, 0xB8, 0xB8));
    Glyph::paint(p, box, part(eraser), QColor(0xE8, 0x70, 0x70));
    Glyph::paint(p, box, part(wood), QColor(0xF2, 0xD6, 0xA4));
    Glyph::paint(p, box, part(lead), QColor(0x30, 0x30, 0x30));
}

void drawExport(QPainter& p, const QRectF& box)
{
    Glyph::paint(p, box, Glyph::exportTray(), QColor(0xC8, 0xC8, 0xC8), true);
    Glyph::paint(p, box, Glyph::exportArrow(), gridGradient(Art::blue.lighter(150), Art::blue),
                 true);
}

void drawTurn(QPainter& p, const QRectF& box, bool forward)
{
    Glyph::paint(p, box, Glyph::turnArrow(forward), gridGradient(Art::blue.lighter(150), Art::blue),
                 true);
}

void drawDisk(QPainter& p, const QRectF& box)
{
    QPainterPath body;
    body.addRoundedRect(QRectF(1.5, 1.5, 13.0, 13.0), 1.6, 1.6);
    QPainterPath shutter;
    shutter.addRect(QRectF(4.5, 1.5, 7.0, 4.6));
    QPainterPath slot;
    slot.addRect(QRectF(9.0, 2.4, 1.6, 2.8));
    QPainterPath label;
    label.addRoundedRect(QRectF(3.5, 8.5, 9.0, 6.0), 0.8, 0.8);
    QPainterPath rules;
    rules.addRect(QRectF(5.0, 10.2, 6.0, 0.7));
    rules.addRect(QRectF(5.0, 12.2, 6.0, 0.7));

    // Only the body gets a halo; shutter, slot, label and rules all lie inside it.
    Glyph::paint(p, box, body, gridGradient(Art::blue.lighter(140), Art::blue.darker(140)), true);
    Glyph::paint(p, box, shutter, QColor(0xD4, 0xD4, 0xD4));
    Glyph::paint(p, box, slot, Art::blue.darker(140));
    Glyph::paint(p, box, label, QColor(0xF2, 0xF2, 0xF2));
    Glyph::paint(p, box, rules, QColor(0xA0, 0xA0, 0xA0));
}

// A shaded blue disc, the base of the help and web site icons.
void drawBlueDisc(QPainter& p, const QRectF& box, double radius)
{
    QPainterPath disc;
    disc.addEllipse(QPointF(8.0, 8.0), radius, radius);
    // The gradient centre (6, 5) sits up and left of the disc centre, so the light part falls on
    // the upper left.
    QRadialGradient shade(QPointF(6.0, 5.0), 10.0);
    shade.setColorAt(0.0, QColor(0x70, 0xD8, 0xFF));
    shade.setColorAt(1.0, QColor(0x00, 0x66, 0x8C));
    Glyph::paint(p, box, disc, shade, true);
}

void drawHelp(QPainter& p, const QRectF& box)
{
    drawBlueDisc(p, box, 7.3);
    Glyph::paint(p, box, Glyph::question(), Qt::white);
}

void drawGlobe(QPainter& p, const QRectF& box)
{
    const double radius = 6.8;
    drawBlueDisc(p, box, radius);
    QPainterPath grid;
    // A narrow ellipse and the vertical line form the meridians; the parallels run the full grid
    // width and are cut to the disc below.
    grid.addEllipse(QPointF(8.0, 8.0), 3.0, radius);
    grid.moveTo(8.0, 8.0 - radius);
    grid.lineTo(8.0, 8.0 + radius);
    for (double y : {4.5, 8.0, 11.5}) {
        grid.moveTo(0.0, y);
        grid.lineTo(16.0, y);
    }
    QPainterPath disc;
    // Intersecting with a disc 0.4 smaller than the base stops the grid lines just inside its edge
    // and halo.
    disc.addEllipse(QPointF(8.0, 8.0), radius - 0.4, radius - 0.4);
    Glyph::paint(p, box, Glyph::stroked(grid, 0.8).intersected(disc), QColor(255, 255, 255, 180));
}

void drawImply(QPainter& p, const QRectF& box)
{
    Glyph::paint(p, box, Glyph::imply(), gridGradient(Art::blue.lighter(160), Art::blue), true);
}

void drawExclusive(QPainter& p, const QRectF& box)
{
    Glyph::paint(p, box, Glyph::exclusive(), gridGradient(QColor(0xFF, 0x50, 0x40), Art::red),
                 true);
}

// A pointing hand: the index finger up, the other fingers folded.
void drawHand(QPainter& p, const QSize& size)
{
    QPainterPath hand;
    hand.addRoundedRect(QRectF(5.5, 1.0, 2.6, 9.0), 1.3, 1.3);
    const double fingerTops[] = {5.6, 6.1, 6.7};
    for (int i = 0; i < 3; ++i)
        hand.addRoundedRect(QRectF(8.0 + i * 2.2, fingerTops[i], 2.3, 5.5), 1.15, 1.15);
    hand.addRoundedRect(QRectF(5.5, 7.5, 9.2, 6.0), 2.0, 2.0);
    hand.addRoundedRect(QRectF(6.5, 12.0, 7.2, 3.2), 0.8, 0.8);
    QPainterPath thumb;
    thumb.addRoundedRect(QRectF(-3.2, -1.3, 6.4, 2.6), 1.3, 1.3);
    // The thumb is built centred at the origin so it turns 43 degrees about its own middle before
    // being moved to (4.6, 9.7).
    hand.addPath(QTransform().translate(4.6, 9.7).rotate(43).map(thumb));
    // Under the default odd-even rule the overlaps of these rounded rectangles would become holes;
    // winding fill followed by simplified merges them into one outline, so the stroke below draws
    // no inner edges.
    hand.setFillRule(Qt::WindingFill);
    hand = hand.simplified();

    p.save();
    // No translation is needed since the canvas starts at the origin; a 32-pixel cursor scales the
    // grid by 2.
    p.scale(size.width() / Glyph::grid, size.height() / Glyph::grid);
    p.fillPath(hand, Qt::white);
    QPen outline(Qt::black, 1.2);
    // A cosmetic pen keeps the outline 1.2 device pixels wide instead of growing with the scale.
    outline.setCosmetic(true);
    outline.setJoinStyle(Qt::RoundJoin);
    p.strokePath(hand, outline);
    QPen crease(QColor(0x58, 0x58, 0x58), 1.0);
    crease.setCosmetic(true);
    p.setPen(crease);
    for (int i = 0; i < 3; ++i) {
        // Finger i spans 8.0 + i * 2.2 to 10.3 + i * 2.2, so each crease runs just inside its left
        // edge, marking the seam with its neighbour, from 1.4 to 3.4 below the finger's top.
        double x = 8.1 + i * 2.2;
        p.drawLine(QPointF(x, fingerTops[i] + 1.4), QPointF(x, fingerTops[i] + 3.4));
    }
    p.restore();
}

// The emblem alone, or on a dark rounded tile for the window icon.
void drawEmblem(QPainter& p, const QSize& size, bool onTile)
{
    QRectF r = Art::canvas(size);
    QPointF centre = r.center();
    // Sizes are given for a 64-pixel canvas and multiplied by unit, so at 64 pixels one unit is
    // one pixel.
    double unit = r.width() / 64.0;
    if (onTile) {
        // The tile is inset 2 units on each side with 13-unit corners, and its orange border is
        // 1.5 units wide.
        QRectF tile = r.adjusted(2 * unit, 2 * unit, -2 * unit, -2 * unit);
        QPainterPath shape;
        shape.addRoundedRect(tile, 13 * unit, 13 * unit);
        QLinearGradient shade(tile.topLeft(), tile.bottomLeft());
        shade.setColorAt(0.0, QColor(0x4C, 0x4C, 0x4C));
        shade.setColorAt(1.0, QColor(0x14, 0x14, 0x14));
        p.fillPath(shape, shade);
        p.setPen(QPen(Art::withAlpha(Art::orange, 200), 1.5 * unit));
        p.drawPath(shape);
        // On the tile the rings get smaller sizes than the bare emblem below, so they fit within
        // the border.
        Art::drawRings(p, centre, 7 * unit, 5.6 * unit, 3.6 * unit, 235);
    } else {
        Art::drawRings(p, centre, 9 * unit, 6.6 * unit, 4.8 * unit, 235);
    }
}

void drawTransLogo(QPainter& p, const QSize& size)
{
    double h = size.height();
    // The rings fill a square of side h on the left and the word starts 4 pixels right of it: for
    // the 200 x 60 logo the rings centre at (30, 30), the word's box is 132 x 43.2 at x 64 with
    // font size 34, and the subtitle band spans y 43.2 to 58.8 with size 11.
    Art::drawRings(p, QPointF(h / 2, h / 2), h * 0.1, h * 0.092, h * 0.058, 230);
    QRectF text(h + 4, 0, size.width() - h - 4, h * 0.72);
    p.setFont(Art::font(qRound(h * 0.56)));
    p.setPen(Art::orange);
    p.drawText(text, Qt::AlignLeft | Qt::AlignBottom, QStringLiteral("Quelm"));
    QFont small = Art::font(qRound(h * 0.18));
    small.setLetterSpacing(QFont::AbsoluteSpacing, 2.0);
    p.setFont(small);
    p.setPen(Art::green);
    p.drawText(QRectF(h + 6, h * 0.72, size.width() - h - 6, h * 0.26),
               Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("VANTREL PRO"));
}

// Tree branches are stretched over the branch cells: lines run through pixel column 8.
enum class Branch { Line, Node, Elbow };

void drawBranch(QPainter& p, const QSize& size, Branch branch)
{
    // Centring the 1-pixel line at 8.5 fills exactly pixel column 8; flat caps make the vertical
    // line stop exactly at 0 and at h, or at the middle for an elbow.
    const double mid = 8.5;
    double w = size.width();
    double h = size.height();
    p.setPen(QPen(Art::line, 1.0, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(mid, 0), QPointF(mid, branch == Branch::Elbow ? mid : h));
    // Node and elbow add the horizontal arm from the centre to the right edge.
    if (branch != Branch::Line)
        p.drawLine(QPointF(mid, mid), QPointF(w, mid));
}

void drawExpander(QPainter& p, bool open)
{
    // Antialiasing is turned off so the 8-pixel box and its sign land on whole pixels.
    p.setRenderHint(QPainter::Antialiasing, false);
    QRect box(4, 4, 8, 8);
    Art::fillVertical(p, box, QColor(0x4C, 0x4C, 0x4C), QColor(0x26, 0x26, 0x26));
    p.setPen(QColor(0x8C, 0x8C, 0x8C));
    p.drawRect(box);
    p.setPen(Art::orange);
    p.drawLine(6, 8, 10, 8);
    // The closed expander adds the vertical bar, turning the minus into a plus.
    if (!open)
        p.drawLine(8, 6, 8, 10);
}

using DrawIcon = void (*)(QPainter&, const QRectF&);

// A square icon drawn over its whole canvas.
ArtPiece icon(const char* name, int side, DrawIcon draw)
{
    // Captures the function pointer by value and passes the whole canvas as the box, adapting a
    // box-based drawer to the size-based callback each piece carries.
    return {QStringLiteral("Img"), QString::fromLatin1(name), QSize(side, side),
            [draw](QPainter& p, const QSize& s) { draw(p, Art::canvas(s)); }};
}

} // namespace

void addImgIconPieces(QList<ArtPiece>& pieces)
{
    // Captureless lambdas convert to the DrawIcon function pointer, so they are passed like the
    // named drawers.
    pieces << icon("AddAudio", 16, [](QPainter& p, const QRectF& box) {
        drawNote(p, box);
        drawBadge(p, box, Sign::Plus, Art::green, QColor(0x1A, 0x1A, 0x1A));
    });
    pieces << icon("DeleteAudio", 16, [](QPainter& p, const QRectF& box) {
        drawNote(p, box);
        drawBadge(p, box, Sign::Cross, Art::red, Qt::white);
    });
    pieces << icon("Create", 16, [](QPainter& p, const QRectF& box) {
        drawFolder(p, box);
        drawBadge(p, box, Sign::Plus, Art::green, QColor(0x1A, 0x1A, 0x1A));
    });
    pieces << icon("CloseGroup", 16, [](QPainter& p, const QRectF& box) {
        drawFolder(p, box);
        drawBadge(p, box, Sign::Minus, QColor(0xD8, 0xD8, 0xD8), QColor(0x1A, 0x1A, 0x1A));
    });
    pieces << icon("Delete", 16, drawDelete);
    pieces << icon("Customize", 16, drawPencil);
    pieces << icon("Export", 16, drawExport);
    pieces << icon("Undo", 16, [](QPainter& p, const QRectF& box) { drawTurn(p, box, false); });
    pieces << icon("Redo", 16, [](QPainter& p, const QRectF& box) { drawTurn(p, box, true); });
    pieces << icon("Save", 16, drawDisk);
    pieces << icon("Folder", 16, drawFolder);
    // Same drawer at 22 pixels; Glyph::paint rescales the grid to the larger box.
    pieces << icon("Folder22", 22, drawFolder);
    pieces << icon("Help", 32, drawHelp);
    pieces << icon("Help16", 16, drawHelp);
    pieces << icon("Imply", 32, drawImply);
    pieces << icon("Imply16", 16, drawImply);
    pieces << icon("Exclu", 32, drawExclusive);
    pieces << icon("Exclu16", 16, drawExclusive);
    pieces << icon("WebSite", 16, drawGlobe);

    const QString img = QStringLiteral("Img");
    pieces.append({img, QStringLiteral("HandMouse"), QSize(32, 32), drawHand});
    pieces.append({img, QStringLiteral("Icon"), QSize(64, 64),
                   [](QPainter& p, const QSize& s) { drawEmblem(p, s, false); }});
    pieces.append({img, QStringLiteral("VantrelIcon"), QSize(64, 64),
                   [](QPainter& p, const QSize& s) { drawEmblem(p, s, true); }});
    pieces.append({img, QStringLiteral("TransLogo"), QSize(200, 60), drawTransLogo});

    const QSize branchSize(16, 16);
    pieces.append({img, QStringLiteral("LigneTV"), branchSize,
                   [](QPainter& p, const QSize& s) { drawBranch(p, s, Branch::Line); }});
    pieces.append({img, QStringLiteral("NoeudTV"), branchSize,
                   [](QPainter& p, const QSize& s) { drawBranch(p, s, Branch::Node); }});
    pieces.append({img, QStringLiteral("CoudeTV"), branchSize,
                   [](QPainter& p, const QSize& s) { drawBranch(p, s, Branch::Elbow); }});
    // The expanders ignore the size and draw at fixed pixel positions laid out for the 16 x 16
    // cell.
    pieces.append({img, QStringLiteral("CloseTV"), branchSize,
                   [](QPainter& p, const QSize&) { drawExpander(p, false); }});
    pieces.append({img, QStringLiteral("OpenTV"), branchSize,
                   [](QPainter& p, const QSize&) { drawExpander(p, true); }});
}

void addImgPieces(QList<ArtPiece>& pieces)
{
    // Pieces are appended in this order: icons, then buttons, then bars.
    addImgIconPieces(pieces);
    addImgButtonPieces(pieces);
    addImgBarPieces(pieces);
}
