// Three-state buttons: player transport, mixer strip letters, dock title bar, clear and close.
#include "ArtGlyphs.h"
#include "ArtImg.h"
#include "ArtStyle.h"

#include <QLinearGradient>
#include <QRadialGradient>

namespace {

namespace Glyph = Art::Glyph;
using Art::State;

// Bevelled body with the glyph in the state's colour; a soft glow behind it when on.
void drawPlayerButton(QPainter& p, const QSize& size, State state, const QColor& accent,
                      const QPainterPath& glyph)
{
    // Art::canvas gives the whole picture from (0,0). The body and the glow are painted first, so
    // the glyph lands on top of both.
    QRectF r = Art::canvas(size);
    Art::drawButtonBody(p, r, state, accent);
    // Only the On state gets a glow. For a 24 by 24 picture its radius is 0.45 × 24 = 10.8 pixels,
    // and it fades from alpha 110 at the centre to fully transparent at the edge.
    if (state == State::On) {
        QRadialGradient glow(r.center(), r.width() * 0.45);
        glow.setColorAt(0.0, Art::withAlpha(accent, 110));
        glow.setColorAt(1.0, Art::withAlpha(accent, 0));
        // The pen is cleared so the glow ellipse has no outline; drawButtonBody left its border
        // pen set on the painter.
        p.setPen(Qt::NoPen);
        p.setBrush(glow);
        p.drawEllipse(r.center(), r.width() * 0.45, r.height() * 0.45);
    }
    // The glyph box is a Glyph::grid square centred on the canvas. Subtracting half the grid from
    // the centre gives its top-left corner.
    QRectF box(r.center() - QPointF(Glyph::grid / 2, Glyph::grid / 2),
               QSizeF(Glyph::grid, Glyph::grid));
    // The glyph takes the state colour: grey when off, the lightened accent when hovered, the
    // plain accent when on.
    Glyph::paint(p, box, glyph, Art::stateColour(state, accent));
}

// Mixer strip letter: the body lights up in the accent when on.
void drawLetterButton(QPainter& p, const QSize& size, State state, const QColor& accent,
                      const QString& letter)
{
    QRectF r = Art::canvas(size);
    // This ink is used for Off and Over; the On branch replaces it.
    QColor ink = Art::stateColour(state, accent);
    if (state == State::On) {
        // When on, the shared bevelled body is replaced by a fill of the accent itself, lighter at
        // the top and darker at the bottom.
        QPainterPath path = Art::roundedOutline(r, 4);
        QLinearGradient lit(r.topLeft(), r.bottomLeft());
        lit.setColorAt(0.0, accent.lighter(125));
        lit.setColorAt(1.0, accent.darker(125));
        p.fillPath(path, lit);
        p.setPen(QPen(accent.darker(160), 1.0));
        p.drawPath(path);
        // On the lit body the On state colour would be the accent itself and the letter would
        // vanish, so it is drawn near-black instead.
        ink = QColor(0x1A, 0x1A, 0x1A);
    } else {
        // Off and Over use the shared bevelled body, whose border carries the state colour.
        Art::drawButtonBody(p, r, state, accent);
    }
    // The letter is bold, 11 pixels high and centred on the whole canvas; the letter pictures are
    // 24 by 16.
    Art::drawCentredText(p, r, letter, 11, ink);
}

// Small title bar button: no body when off, a light plate when hovered, a dark one when on.
void drawDockButton(QPainter& p, const QSize& size, State state, const QPainterPath& glyph)
{
    QRectF r = Art::canvas(size);
    // In the Off state no plate is drawn, only the glyph.
    if (state != State::Off) {
        QPainterPath plate = Art::roundedOutline(r, 2);
        // Over gets a faint white plate at alpha 30 and On a translucent black plate at alpha 120.
        p.fillPath(plate, state == State::Over ? QColor(255, 255, 255, 30) : QColor(0, 0, 0, 120));
        // The plate border is the orange state colour at alpha 110.
        p.setPen(QPen(Art::withAlpha(Art::stateColour(state, Art::orange), 110), 1.0));
        p.drawPath(plate);
    }
    // The glyphs are laid out for this offset, which keeps them on whole pixels.
    Glyph::paint(p, QRectF(-2, -2, Glyph::grid, Glyph::grid), glyph,
                 Art::stateColour(state, Art::orange));
}

// A disc with a cross cut out of it, as in a search field.
void drawClear(QPainter& p, const QSize& size, State state)
{
    // A radius of 6.5 around (8,8) leaves a 1.5-pixel margin inside the 16 by 16 canvas.
    QPainterPath disc;
    disc.addEllipse(QPointF(8, 8), 6.5, 6.5);
    // Subtracting the cross, centred on the same point, leaves a hole through the disc where the
    // background shows.
    QPainterPath mark = disc.subtracted(Glyph::sign(Glyph::Sign::Cross, {8, 8}, 2.4, 1.7));
    Glyph::paint(p, Art::canvas(size), mark, Art::stateColour(state, Art::orange));
}

// The close button gets a pale plate only under the pointer; its cross takes the red state colour.
void drawClose(QPainter& p, const QSize& size, State state)
{
    // Only Over draws a plate. addImgButtonPieces registers this drawing for Off and Over only.
    if (state == State::Over) {
        QPainterPath plate = Art::roundedOutline(Art::canvas(size), 3);
        p.fillPath(plate, QColor(255, 255, 255, 28));
    }
    Glyph::paint(p, Art::canvas(size), Glyph::sign(Glyph::Sign::Cross, {8, 8}, 3.6, 2.0),
                 Art::stateColour(state, Art::red));
}

// This adds 24 by 24 pictures in the "Img" group for the Off, Over and On states, named for
// example PlayOff, PlayOver and PlayOn.
void addPlayer(QList<ArtPiece>& pieces, const QString& name, const QColor& accent,
               const QPainterPath& glyph)
{
    Art::addStatePieces(pieces, QStringLiteral("Img"), name, QSize(24, 24),
                        [accent, glyph](QPainter& p, const QSize& s, State state) {
                            drawPlayerButton(p, s, state, accent, glyph);
                        });
}

} // namespace

void addImgButtonPieces(QList<ArtPiece>& pieces)
{
    const QString img = QStringLiteral("Img");
    // Each call adds three pieces, one per state.
    addPlayer(pieces, QStringLiteral("Play"), Art::green, Glyph::play());
    addPlayer(pieces, QStringLiteral("Pause"), Art::orange, Glyph::pause());
    addPlayer(pieces, QStringLiteral("Stop"), Art::red, Glyph::stop());
    addPlayer(pieces, QStringLiteral("Repeat"), Art::blue, Glyph::repeat());
    addPlayer(pieces, QStringLiteral("MutePlayer"), Art::orange, Glyph::mutedSpeaker());

    // The letter buttons are wider than they are tall: 24 by 16.
    const QSize letterSize(24, 16);
    Art::addStatePieces(pieces, img, QStringLiteral("Mute"), letterSize,
                        [](QPainter& p, const QSize& s, State state) {
                            drawLetterButton(p, s, state, Art::orange, QStringLiteral("M"));
                        });
    Art::addStatePieces(pieces, img, QStringLiteral("Solo"), letterSize,
                        [](QPainter& p, const QSize& s, State state) {
                            drawLetterButton(p, s, state, Art::green, QStringLiteral("S"));
                        });

    const QSize dockSize(12, 12);
    // The cross is built once and captured by value by the lambda below, so all three DWClose
    // states share it.
    const QPainterPath cross = Glyph::sign(Glyph::Sign::Cross, {8, 8}, 2.8, 1.5);
    Art::addStatePieces(
        pieces, img, QStringLiteral("DWClose"), dockSize,
        [cross](QPainter& p, const QSize& s, State state) { drawDockButton(p, s, state, cross); });
    Art::addStatePieces(pieces, img, QStringLiteral("DWUndock"), dockSize,
                        [](QPainter& p, const QSize& s, State state) {
                            // The undock glyph is built anew each time a state is drawn.
                            drawDockButton(p, s, state, Glyph::undock());
                        });

    const QSize smallSize(16, 16);
    // Clear and Close have only Off and Over pictures: ClearOff, ClearOver, CloseOff and
    // CloseOver. drawClear and drawClose already match the StateDraw signature, so they are passed
    // directly.
    Art::addStatePieces(pieces, img, QStringLiteral("Clear"), smallSize, drawClear,
                        {State::Off, State::Over});
    Art::addStatePieces(pieces, img, QStringLiteral("Close"), smallSize, drawClose,
                        {State::Off, State::Over});
}
