// Colours and drawing helpers shared by the artwork files.
#pragma once

#include "ArtPiece.h"

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QRectF>
#include <QString>

#include <functional>

namespace Art {
// The program's palette: dark backgrounds with orange, green and blue accents.
inline const QColor background(0x30, 0x30, 0x30);
inline const QColor panel(0x24, 0x24, 0x24);
inline const QColor orange(0xFF, 0x99, 0x00);
inline const QColor green(0x99, 0xFF, 0x00);
inline const QColor blue(0x00, 0x99, 0xCC);
inline const QColor red(0xCC, 0x00, 0x00);
inline const QColor grey(0xA0, 0xA0, 0xA0);
// Lines, frames and light text.
inline const QColor line(0x70, 0x70, 0x70);
inline const QColor frame(0x4C, 0x4C, 0x4C);
inline const QColor light(0xEE, 0xEE, 0xEE);

// Accents of the work areas, shared by their tabs and splitters.
namespace Area {
inline const QColor structure = orange;
inline const QColor constraints = blue;
inline const QColor premix = green;
inline const QColor mix(0x4C, 0xCC, 0x66); // halfway between the premix green and blue
inline const QColor exporting = red.lighter(125);
} // namespace Area

// State of a three-state button picture (normal, pointer over, pressed or on).
enum class State { Off, Over, On };

// Accent colour of a state: grey when off, light when hovered, the accent when on.
QColor stateColour(State state, const QColor& accent);
// The colour with another opacity (0-255).
QColor withAlpha(QColor colour, int alpha);

// Adds pictures <name><suffix> for the given states, suffixes "Off", "Over" and "On".
using StateDraw = std::function<void(QPainter&, const QSize&, State)>;
void addStatePieces(QList<ArtPiece>& pieces, const QString& group, const QString& name,
                    const QSize& size, const StateDraw& draw,
                    std::initializer_list<State> states = {State::Off, State::Over, State::On});

// The whole canvas of a picture.
QRectF canvas(const QSize& size);
// A rounded rectangle half a pixel inside the given one, so that a 1-pixel border stays sharp.
QPainterPath roundedOutline(const QRectF& r, double radius);

// A vertical gradient from top to bottom filling the rectangle.
void fillVertical(QPainter& p, const QRectF& r, const QColor& top, const QColor& bottom);
// A horizontal gradient from left to right filling the rectangle.
void fillHorizontal(QPainter& p, const QRectF& r, const QColor& left, const QColor& right);
// A rounded, bevelled button body.
void drawButtonBody(QPainter& p, const QRectF& r, State state, const QColor& accent);
// A recessed well: dark fill, shadow along the top, light edge along the bottom.
void drawInset(QPainter& p, const QRectF& r, double radius, const QColor& fill);
// The program's emblem: orange, green, blue and red rings from the inside out.
void drawRings(QPainter& p, const QPointF& centre, double innermost, double spacing, double width,
               int alpha = 255);

// The interface font (DejaVu Sans) in a pixel size.
QFont font(int pixelSize, bool bold = true, bool condensed = false);
// Text centred in the rectangle, in the given pixel size and colour.
void drawCentredText(QPainter& p, const QRectF& r, const QString& text, int pixelSize,
                     const QColor& colour, bool bold = true);
} // namespace Art
