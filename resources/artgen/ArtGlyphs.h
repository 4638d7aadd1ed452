// Glyph shapes as filled paths on a 16 x 16 design grid, shared by icons, buttons and tabs.
#pragma once

#include <QBrush>
#include <QPainterPath>
#include <QRectF>

class QPainter;

namespace Art::Glyph {

// Side of the design grid the glyphs are drawn on.
inline constexpr double grid = 16.0;

// Fills a glyph scaled from the design grid onto the box. A halo (a thin dark rim) keeps
// coloured icons readable on any background.
void paint(QPainter& p, const QRectF& box, const QPainterPath& glyph, const QBrush& brush,
           bool halo = false);
// A line drawing turned into a filled outline with round ends and joins.
QPainterPath stroked(const QPainterPath& lines, double width);

enum class Sign { Plus, Minus, Cross };
QPainterPath sign(Sign kind, const QPointF& centre, double halfLength, double width);

QPainterPath note();
QPainterPath folderBack();
QPainterPath folderFront();
QPainterPath exportTray();
QPainterPath exportArrow();
// A hooked arrow pointing back (undo), or forward (redo) as its mirror image.
QPainterPath turnArrow(bool forward);
QPainterPath question();
// The logic signs of the constraints: implication (=>) and exclusive or (circled plus).
QPainterPath imply();
QPainterPath exclusive();
QPainterPath hierarchy();
QPainterPath faders();
QPainterPath rings();
QPainterPath mutedSpeaker();
QPainterPath play();
QPainterPath pause();
QPainterPath stop();
QPainterPath repeat();
// Two overlapping windows; drawn inside 2..14 so that it fits a 12-pixel picture unscaled.
QPainterPath undock();

} // namespace Art::Glyph
