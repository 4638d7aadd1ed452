// Stretched backgrounds: title, tool and menu bars, splitters, mixer strips and panels.
#include "ArtImg.h"
#include "ArtStyle.h"

#include <QLinearGradient>
#include <QPainterPath>

#include <cmath>

namespace {

// A dark gradient with a lit top edge and a dark bottom edge.
void drawBar(QPainter& p, const QSize& size, const QColor& top, const QColor& bottom)
{
    double w = size.width();
    double h = size.height();
    Art::fillVertical(p, Art::canvas(size), top, bottom);
    // The lines sit at half-pixel offsets so each 1-pixel pen covers exactly the first and the
    // last pixel row instead of blurring across two.
    p.setPen(QPen(QColor(255, 255, 255, 30), 1.0));
    p.drawLine(QPointF(0, 0.5), QPointF(w, 0.5));
    p.setPen(QPen(QColor(0, 0, 0, 150), 1.0));
    p.drawLine(QPointF(0, h - 0.5), QPointF(w, h - 0.5));
}

// The highlighted entry of the menu bar.
void drawMenuButton(QPainter& p, const QSize& size)
{
    // The body is inset 1 pixel at top and bottom, leaving a thin gap to the edges of the button's
    // canvas.
    QRectF body = Art::canvas(size).adjusted(0, 1, 0, -1);
    QPainterPath path = Art::roundedOutline(body, 3);
    QLinearGradient lit(body.topLeft(), body.bottomLeft());
    // Alpha 220 on both stops lets what lies behind show faintly through.
    lit.setColorAt(0.0, Art::withAlpha(Art::orange.lighter(110), 220));
    lit.setColorAt(1.0, Art::withAlpha(Art::orange.darker(150), 220));
    p.fillPath(path, lit);
    p.setPen(QPen(Art::orange.darker(170), 1.0));
    p.drawPath(path);
}

// A caption band: dark gradient closed by a thin accent line fading to the right.
void drawLabelBar(QPainter& p, const QSize& size)
{
    double w = size.width();
    double h = size.height();
    drawBar(p, size, QColor(0x3C, 0x3C, 0x3C), QColor(0x1C, 0x1C, 0x1C));
    // The accent runs from full orange at the left to alpha 70 at the right, one row above the
    // dark bottom line drawBar puts at h - 0.5.
    QLinearGradient accent(0, 0, w, 0);
    accent.setColorAt(0.0, Art::orange);
    accent.setColorAt(1.0, Art::withAlpha(Art::orange, 70));
    p.setPen(QPen(QBrush(accent), 1.0));
    p.drawLine(QPointF(0, h - 1.5), QPointF(w, h - 1.5));
}

void drawLabelBackground(QPainter& p, const QSize& size)
{
    QPainterPath path = Art::roundedOutline(Art::canvas(size), 4);
    QLinearGradient shade(0, 0, 0, size.height());
    shade.setColorAt(0.0, QColor(0x34, 0x34, 0x34));
    shade.setColorAt(1.0, QColor(0x24, 0x24, 0x24));
    p.fillPath(path, shade);
    p.setPen(QPen(Art::frame, 1.0));
    p.drawPath(path);
}

// The grip between two panels. The hover variants glow in the colours of the area they border.
void drawSplitter(QPainter& p, const QSize& size, const QColor& top, const QColor& bottom)
{
    double w = size.width();
    double h = size.height();
    // Plain shading first, then a tint of each colour at a third of its alpha: opaque grey at 255
    // tints at 85, while the transparent colours of the plain splitter give alpha 0 and no tint.
    Art::fillHorizontal(p, Art::canvas(size), QColor(0x36, 0x36, 0x36), QColor(0x26, 0x26, 0x26));
    Art::fillVertical(p, Art::canvas(size), Art::withAlpha(top, top.alpha() / 3),
                      Art::withAlpha(bottom, bottom.alpha() / 3));
    p.setPen(QPen(QColor(255, 255, 255, 25), 1.0));
    p.drawLine(QPointF(0.5, 0), QPointF(0.5, h));
    p.setPen(QPen(QColor(0, 0, 0, 140), 1.0));
    p.drawLine(QPointF(w - 0.5, 0), QPointF(w - 0.5, h));

    const double spread = 8.0;
    QLinearGradient dots(0, h / 2 - spread, 0, h / 2 + spread);
    // A colour with alpha 0 falls back to Art::line, so the plain splitter still shows its dots.
    dots.setColorAt(0.0, top.alpha() ? top : Art::line);
    dots.setColorAt(1.0, bottom.alpha() ? bottom : Art::line);
    p.setPen(Qt::NoPen);
    p.setBrush(dots);
    // dy takes -8, -4, 0, 4 and 8: five dots 4 pixels apart around the middle; the gradient spans
    // the same 16 pixels, so the top dot takes the top colour and the bottom dot the bottom one.
    for (double dy = -spread; dy <= spread; dy += 4.0)
        p.drawEllipse(QPointF(w / 2, h / 2 + dy), 1.1, 1.1);
}

// A mixer strip: a tinted header band, a dark panel and a name plate at the bottom.
void drawStrip(QPainter& p, const QSize& size, const QColor& accent, bool dimmed)
{
    double w = size.width();
    double h = size.height();
    const double header = 24.0;
    QPainterPath frame = Art::roundedOutline(Art::canvas(size), 5);
    // The fills are clipped to the rounded frame so their square corners do not show; the clip is
    // lifted before the name plate and frame are drawn.
    p.save();
    p.setClipPath(frame);
    Art::fillVertical(p, Art::canvas(size),
                      dimmed ? QColor(0x2A, 0x2A, 0x2A) : QColor(0x3A, 0x3A, 0x3A),
                      dimmed ? QColor(0x1C, 0x1C, 0x1C) : QColor(0x26, 0x26, 0x26));
    // The header band fades from alpha 95 to 20 of the accent, or from 45 to 8 when dimmed.
    Art::fillVertical(p, QRectF(0, 0, w, header), Art::withAlpha(accent, dimmed ? 45 : 95),
                      Art::withAlpha(accent, dimmed ? 8 : 20));
    p.setPen(QPen(Art::withAlpha(accent, dimmed ? 70 : 190), 1.0));
    // At header + 0.5 the separator fills the pixel row just below the band.
    p.drawLine(QPointF(0, header + 0.5), QPointF(w, header + 0.5));
    p.setPen(QPen(QColor(255, 255, 255, 18), 1.0));
    p.drawLine(QPointF(1.5, header + 1), QPointF(1.5, h));
    p.restore();

    // The name plate is inset 4 pixels at the sides and bottom and is 20 tall: on an 80 x 400
    // strip it is the rectangle (4, 376, 72, 20).
    Art::drawInset(p, QRectF(4, h - 24, w - 8, 20), 3,
                   dimmed ? QColor(0x12, 0x12, 0x12) : QColor(0x18, 0x18, 0x18));
    p.setPen(QPen(dimmed ? QColor(0x38, 0x38, 0x38) : QColor(0x52, 0x52, 0x52), 1.0));
    p.setBrush(Qt::NoBrush);
    p.drawPath(frame);
}

// The master strip is framed in orange to stand apart from the channels.
void drawMasterStrip(QPainter& p, const QSize& size)
{
    drawStrip(p, size, Art::orange, false);
    // Inset by 2 pixels with radius 4 against the frame's 5, the orange line follows the outer
    // frame just inside it.
    QPainterPath inner = Art::roundedOutline(Art::canvas(size).adjusted(2, 2, -2, -2), 4);
    p.setPen(QPen(Art::withAlpha(Art::orange, 90), 1.0));
    p.drawPath(inner);
}

void drawPlayerBackground(QPainter& p, const QSize& size)
{
    double w = size.width();
    double h = size.height();
    QPainterPath frame = Art::roundedOutline(Art::canvas(size), 8);
    QLinearGradient shade(0, 0, 0, h);
    shade.setColorAt(0.0, QColor(0x44, 0x44, 0x44));
    shade.setColorAt(1.0, QColor(0x1A, 0x1A, 0x1A));
    p.fillPath(frame, shade);
    // A glass reflection over the upper half.
    QPainterPath glass;
    // For the 60-pixel player the reflection covers y 2 to 30, with 6-pixel corners inside the
    // frame's 8-pixel ones.
    glass.addRoundedRect(QRectF(2, 2, w - 4, h / 2 - 2), 6, 6);
    QLinearGradient shine(0, 2, 0, h / 2);
    shine.setColorAt(0.0, QColor(255, 255, 255, 30));
    shine.setColorAt(1.0, QColor(255, 255, 255, 4));
    p.fillPath(glass, shine);
    // The green line is transparent at both ends and alpha 150 at the middle, so it fades in and
    // out between x 12 and w - 12, 3.5 pixels above the bottom.
    QLinearGradient accent(12, 0, w - 12, 0);
    accent.setColorAt(0.0, Art::withAlpha(Art::green, 0));
    accent.setColorAt(0.5, Art::withAlpha(Art::green, 150));
    accent.setColorAt(1.0, Art::withAlpha(Art::green, 0));
    p.setPen(QPen(QBrush(accent), 1.0));
    p.drawLine(QPointF(12, h - 3.5), QPointF(w - 12, h - 3.5));
    p.setPen(QPen(QColor(0x5A, 0x5A, 0x5A), 1.0));
    p.drawPath(frame);
}

// The pan panel: a scale from left to right with its centre marked.
void drawPanBackground(QPainter& p, const QSize& size)
{
    double w = size.width();
    double h = size.height();
    Art::drawInset(p, Art::canvas(size), 6, QColor(0x1C, 0x1C, 0x1C));
    // For the 120 x 40 panel the scale line is at y 27.5, centre floor(60) + 0.5 = 60.5 and step
    // floor(84 / 8) = 10, so the nine ticks run from 20.5 to 100.5, leaving room at each side for
    // the L and R captions.
    const double y = h - 12.5;
    const double centre = std::floor(w / 2) + 0.5;
    const double step = std::floor((w - 36) / 8);
    p.setPen(QPen(QColor(0x50, 0x50, 0x50), 1.0));
    p.drawLine(QPointF(centre - 4 * step, y), QPointF(centre + 4 * step, y));
    for (int k = -4; k <= 4; ++k) {
        double x = centre + k * step;
        // Ticks rise from the scale line: 8 pixels at the centre, 6 at both ends and 4 between.
        double length = k == 0 ? 8 : qAbs(k) == 4 ? 6 : 4;
        p.setPen(QPen(k == 0 ? Art::orange : QColor(0x6A, 0x6A, 0x6A), 1.0));
        p.drawLine(QPointF(x, y), QPointF(x, y - length));
    }
    // The L and R boxes sit 3 pixels in from each side and end 2 pixels below the scale line.
    Art::drawCentredText(p, QRectF(3, y - 12, 14, 14), QStringLiteral("L"), 10, Art::grey);
    Art::drawCentredText(p, QRectF(w - 17, y - 12, 14, 14), QStringLiteral("R"), 10, Art::grey);
}

} // namespace

void addImgBarPieces(QList<ArtPiece>& pieces)
{
    const QString img = QStringLiteral("Img");
    // Each factory captures its colours by value, so every returned drawer keeps its own pair.
    auto bar = [](const QColor& top, const QColor& bottom) {
        return [top, bottom](QPainter& p, const QSize& s) { drawBar(p, s, top, bottom); };
    };
    pieces.append({img, QStringLiteral("DWBar"), QSize(100, 22),
                   bar(QColor(0x4A, 0x4A, 0x4A), QColor(0x2C, 0x2C, 0x2C))});
    pieces.append({img, QStringLiteral("ToolBar"), QSize(100, 30),
                   bar(QColor(0x40, 0x40, 0x40), QColor(0x28, 0x28, 0x28))});
    pieces.append({img, QStringLiteral("MenuBar"), QSize(100, 19),
                   bar(QColor(0x3A, 0x3A, 0x3A), QColor(0x2C, 0x2C, 0x2C))});
    pieces.append({img, QStringLiteral("MenuBarBtn"), QSize(60, 19), drawMenuButton});
    pieces.append({img, QStringLiteral("LabelBar"), QSize(100, 45), drawLabelBar});
    pieces.append({img, QStringLiteral("LabelBG"), QSize(100, 24), drawLabelBackground});
    // ValueBG uses the same dark display colour as the value boxes of the equaliser band panel.
    pieces.append({img, QStringLiteral("ValueBG"), QSize(60, 20), [](QPainter& p, const QSize& s) {
                       Art::drawInset(p, Art::canvas(s), 3, QColor(0x12, 0x14, 0x10));
                   }});

    const QSize splitterSize(6, 100);
    auto splitter = [](const QColor& top, const QColor& bottom) {
        return [top, bottom](QPainter& p, const QSize& s) { drawSplitter(p, s, top, bottom); };
    };
    // Transparent colours give the plain splitter no tint and the fallback dot colour.
    pieces.append({img, QStringLiteral("Splitter"), splitterSize,
                   splitter(Qt::transparent, Qt::transparent)});
    pieces.append(
        {img, QStringLiteral("SplitterOver"), splitterSize, splitter(Art::grey, Art::grey)});
    pieces.append({img, QStringLiteral("SplitterOverStruct"), splitterSize,
                   splitter(Art::Area::structure, Art::Area::structure)});
    // The constraints splitter shades from the constraints colour at the top to red at the bottom.
    pieces.append({img, QStringLiteral("SplitterOverConst"), splitterSize,
                   splitter(Art::Area::constraints, Art::red)});
    pieces.append({img, QStringLiteral("SplitterOverPremix"), splitterSize,
                   splitter(Art::Area::premix, Art::Area::premix)});
    pieces.append({img, QStringLiteral("SplitterOverMix"), splitterSize,
                   splitter(Art::Area::mix, Art::Area::mix)});

    const QSize stripSize(80, 400);
    auto strip = [](const QColor& accent, bool dimmed) {
        return [accent, dimmed](QPainter& p, const QSize& s) { drawStrip(p, s, accent, dimmed); };
    };
    // The master strip is 10 pixels wider than the 80-pixel channel strips.
    pieces.append({img, QStringLiteral("MasterBG"), QSize(90, 400), drawMasterStrip});
    pieces.append({img, QStringLiteral("VolumeBG"), stripSize, strip(Art::Area::premix, false)});
    // The Out variants pass dimmed, which darkens the panel and weakens the accent.
    pieces.append({img, QStringLiteral("VolumeBGOut"), stripSize, strip(Art::Area::premix, true)});
    pieces.append({img, QStringLiteral("VolumeMixOut"), stripSize, strip(Art::Area::mix, true)});
    pieces.append({img, QStringLiteral("PlayerBG"), QSize(400, 60), drawPlayerBackground});
    pieces.append({img, QStringLiteral("PanoBG"), QSize(120, 40), drawPanBackground});
}
