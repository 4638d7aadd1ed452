// The work area tabs. The tab bar paints the translated tab names itself, so
// no picture carries text:
//   <name>    a square icon of the area (menus and the view actions);
//   <name>On  the whole bar of five tabs with that area's tab lit, drawn
//             behind the names (one tab every 142 pixels, name at x = 35).
#include "ArtGlyphs.h"
#include "ArtPiece.h"
#include "ArtStyle.h"

#include <QLinearGradient>

namespace {

namespace Glyph = Art::Glyph;

struct Tab {
    QString name;
    QColor accent;
    QPainterPath icon;
};

const int tabWidth = 142;
const int tabHeight = 35;
const int tabCount = 5;

// The tab's outline, open at the bottom where it joins the pane; a selected tab stands taller.
QPainterPath tabOutline(const QRectF& cell, double top)
{
    double left = cell.left();
    double right = cell.right();
    double h = cell.bottom();
    QPainterPath path;
    path.moveTo(left + 0.5, h);
    path.lineTo(left + 2.5, top + 5);
    path.quadTo(left + 3.0, top, left + 8.0, top);
    path.lineTo(right - 8.0, top);
    path.quadTo(right - 3.0, top, right - 2.5, top + 5);
    path.lineTo(right - 0.5, h);
    return path;
}

void drawTab(QPainter& p, const QRectF& cell, const Tab& tab, bool selected)
{
    double h = cell.bottom();
    const double top = selected ? 1.5 : 4.5;
    QPainterPath outline = tabOutline(cell, top);
    QPainterPath body = outline;
    body.closeSubpath();

    QLinearGradient shade(0, top, 0, h);
    if (selected) {
        // The name is written in black over the lit tab: a light face behind it.
        shade.setColorAt(0.0, tab.accent.lighter(135));
        shade.setColorAt(0.55, tab.accent);
        shade.setColorAt(1.0, tab.accent.darker(130));
    } else {
        shade.setColorAt(0.0, QColor(0x44, 0x44, 0x44));
        shade.setColorAt(1.0, QColor(0x24, 0x24, 0x24));
    }
    p.fillPath(body, shade);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(selected ? tab.accent.darker(160) : Art::frame, 1.0));
    p.drawPath(outline);
    if (!selected) {
        p.setPen(QPen(Art::frame, 1.0));
        p.drawLine(QPointF(cell.left(), h - 0.5), QPointF(cell.right(), h - 0.5));
    }
    // The icon sits left of where the bar writes the name (x = 35 in the cell, y = 17).
    QRectF iconBox(cell.left() + 12, 15, Glyph::grid, Glyph::grid);
    Glyph::paint(p, iconBox, tab.icon, selected ? QColor(0x20, 0x20, 0x20) : tab.accent, !selected);
}

void drawBar(QPainter& p, const QList<Tab>& tabs, int current)
{
    for (int k = 0; k < tabs.size(); ++k)
        if (k != current)
            drawTab(p, QRectF(k * tabWidth, 0, tabWidth, tabHeight), tabs[k], false);
    drawTab(p, QRectF(current * tabWidth, 0, tabWidth, tabHeight), tabs[current], true);
}

void drawIcon(QPainter& p, const QSize& size, const Tab& tab)
{
    QRectF box(0, 0, size.width(), size.height());
    QLinearGradient shade(0, 0, 0, size.height());
    shade.setColorAt(0.0, QColor(0x4E, 0x4E, 0x4E));
    shade.setColorAt(1.0, Art::panel);
    QPainterPath plate;
    plate.addRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);
    p.fillPath(plate, shade);
    p.setPen(QPen(tab.accent, 1.5));
    p.drawPath(plate);
    Glyph::paint(p, box.adjusted(6, 6, -6, -6), tab.icon, tab.accent, true);
}

} // namespace

void addTabsPieces(QList<ArtPiece>& pieces)
{
    const QList<Tab> tabs = {
        {QStringLiteral("Struct"), Art::Area::structure, Glyph::hierarchy()},
        {QStringLiteral("Constt"), Art::Area::constraints, Glyph::imply()},
        {QStringLiteral("PreMix"), Art::Area::premix, Glyph::faders()},
        {QStringLiteral("QlMix"), Art::Area::mix, Glyph::rings()},
        {QStringLiteral("Export"), Art::Area::exporting,
         Glyph::exportTray().united(Glyph::exportArrow())},
    };
    Q_ASSERT(tabs.size() == tabCount);
    for (int k = 0; k < tabs.size(); ++k) {
        const Tab tab = tabs[k];
        pieces.append({QStringLiteral("Tabs"), tab.name, QSize(32, 32),
                       [tab](QPainter& p, const QSize& s) { drawIcon(p, s, tab); }});
        pieces.append({QStringLiteral("Tabs"), tab.name + QStringLiteral("On"),
                       QSize(tabWidth * tabCount, tabHeight),
                       [tabs, k](QPainter& p, const QSize&) { drawBar(p, tabs, k); }});
    }
}
