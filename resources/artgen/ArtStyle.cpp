/*
 * Implements the shared style helpers: state colours, registration of per-state pictures, and the
 * rounded, gradient-filled shapes the artwork files build on. addStatePieces turns one state-aware
 * drawing function into one ArtPiece per requested state, binding the state into each piece's draw
 * call. Several helpers leave the painter's pen, brush or font as they set them, so callers set
 * their own before drawing further.
 */
#include "ArtStyle.h"

#include <QLinearGradient>

namespace Art {

QColor stateColour(State state, const QColor& accent)
{
    switch (state) {
    case State::Off: return grey;
    // lighter(130) makes the hovered accent 30% brighter.
    case State::Over: return accent.lighter(130);
    case State::On: return accent;
    }
    // Reached only for a State value outside the three enumerators.
    return accent;
}

QColor withAlpha(QColor colour, int alpha)
{
    colour.setAlpha(alpha);
    return colour;
}

void addStatePieces(QList<ArtPiece>& pieces, const QString& group, const QString& name,
                    const QSize& size, const StateDraw& draw, std::initializer_list<State> states)
{
    for (State state : states) {
        // For example, name "Play" with State::On gives the picture name "PlayOn".
        QString suffix = state == State::Off    ? QStringLiteral("Off")
                         : state == State::Over ? QStringLiteral("Over")
                                                : QStringLiteral("On");
        // The lambda copies draw and state, so the piece can still be drawn after this call and
        // its arguments are gone.
        pieces.append({group, name + suffix, size,
                       [draw, state](QPainter& p, const QSize& s) { draw(p, s, state); }});
    }
}

QRectF canvas(const QSize& size)
{
    return QRectF(QPointF(0, 0), size);
}

QPainterPath roundedOutline(const QRectF& r, double radius)
{
    QPainterPath path;
    path.addRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    return path;
}

void fillVertical(QPainter& p, const QRectF& r, const QColor& top, const QColor& bottom)
{
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0.0, top);
    g.setColorAt(1.0, bottom);
    p.fillRect(r, g);
}

void fillHorizontal(QPainter& p, const QRectF& r, const QColor& left, const QColor& right)
{
    QLinearGradient g(r.topLeft(), r.topRight());
    g.setColorAt(0.0, left);
    g.setColorAt(1.0, right);
    p.fillRect(r, g);
}

void drawButtonBody(QPainter& p, const QRectF& r, State state, const QColor& accent)
{
    // The corner radius is a quarter of the shorter side: 23 × 0.25 = 5.75 for a 24 by 24 button
    // after the half-pixel inset.
    QRectF body = r.adjusted(0.5, 0.5, -0.5, -0.5);
    QLinearGradient g(body.topLeft(), body.bottomLeft());
    // On starts from a darker base, so a pressed button reads as sunk.
    QColor base = state == State::On ? QColor(0x18, 0x18, 0x18) : QColor(0x3A, 0x3A, 0x3A);
    g.setColorAt(0.0, base.lighter(140));
    g.setColorAt(1.0, base.darker(130));
    QPainterPath path;
    double radius = qMin(body.width(), body.height()) * 0.25;
    path.addRoundedRect(body, radius, radius);
    p.fillPath(path, g);
    p.setPen(QPen(stateColour(state, accent), 1.0));
    p.drawPath(path);
}

void drawInset(QPainter& p, const QRectF& r, double radius, const QColor& fill)
{
    QRectF well = r.adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath path;
    path.addRoundedRect(well, radius, radius);
    QLinearGradient g(well.topLeft(), well.bottomLeft());
    g.setColorAt(0.0, fill.darker(150));
    // The top shadow fades into the fill over the first 6 pixels: about 6 / 199 ≈ 0.03 of a
    // 200-pixel well. qMin keeps the stop at or below 1 when the well is shorter than 6 pixels.
    g.setColorAt(qMin(1.0, 6.0 / well.height()), fill);
    g.setColorAt(1.0, fill);
    p.fillPath(path, g);
    // The border is dark at the top and catches the light at the bottom: the well looks sunk.
    QLinearGradient edge(well.topLeft(), well.bottomLeft());
    edge.setColorAt(0.0, QColor(0, 0, 0, 200));
    edge.setColorAt(0.6, QColor(0, 0, 0, 140));
    edge.setColorAt(1.0, QColor(255, 255, 255, 45));
    p.setPen(QPen(QBrush(edge), 1.0));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
}

void drawRings(QPainter& p, const QPointF& centre, double innermost, double spacing, double width,
               int alpha)
{
    // The four ring colours run from the inside out.
    const QColor rings[] = {orange, green, blue, red};
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i < 4; ++i) {
        p.setPen(QPen(withAlpha(rings[i], alpha), width));
        double radius = innermost + i * spacing;
        p.drawEllipse(centre, radius, radius);
    }
}

QFont font(int pixelSize, bool bold, bool condensed)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    if (condensed)
        f.setStretch(QFont::Condensed);
    return f;
}

void drawCentredText(QPainter& p, const QRectF& r, const QString& text, int pixelSize,
                     const QColor& colour, bool bold)
{
    // The painter's font and pen stay set to these values after this returns.
    p.setFont(font(pixelSize, bold));
    p.setPen(colour);
    p.drawText(r, Qt::AlignCenter, text);
}

} // namespace Art
