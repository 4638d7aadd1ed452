// The work area tabs: an icon and the area's name, lit in the area's accent when selected.
#include "ArtGlyphs.h"
#include "ArtPiece.h"
#include "ArtStyle.h"

#include <QLinearGradient>

namespace {

namespace Glyph = Art::Glyph;

struct Tab {
    QString name;
    QString caption;
    QColor accent;
    QPainterPath icon;
};

// The tab's outline, open at the bottom where it joins the pane; a selected tab stands taller.
QPainterPath tabOutline(const QSize& size, double top)
{
    double w = size.width();
    double h = size.height();
    QPainterPath path;
    path.moveTo(0.5, h);
    path.lineTo(2.5, top + 5);
    path.quadTo(3.0, top, 8.0, top);
    path.lineTo(w - 8.0, top);
    path.quadTo(w - 3.0, top, w - 2.5, top + 5);
    path.lineTo(w - 0.5, h);
    return path;
}

void drawTab(QPainter& p, const QSize& size, const Tab& tab, bool selected)
{
    double w = size.width();
    double h = size.height();
    const double top = selected ? 1.5 : 4.5;
    QPainterPath outline = tabOutline(size, top);
    QPainterPath body = outline;
    body.closeSubpath();

    QLinearGradient shade(0, top, 0, h);
    if (selected) {
        // The bottom matches the pane's background so the selected tab merges into it.
        shade.setColorAt(0.0, QColor(0x4E, 0x4E, 0x4E));
        shade.setColorAt(1.0, Art::background);
    } else {
        shade.setColorAt(0.0, QColor(0x38, 0x38, 0x38));
        shade.setColorAt(1.0, QColor(0x24, 0x24, 0x24));
    }
    p.fillPath(body, shade);
    if (selected) {
        QLinearGradient tint(0, top, 0, h);
        tint.setColorAt(0.0, Art::withAlpha(tab.accent, 70));
        tint.setColorAt(1.0, Art::withAlpha(tab.accent, 0));
        p.fillPath(body, tint);
    }
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(selected ? Art::withAlpha(tab.accent, 170) : Art::frame, 1.0));
    p.drawPath(outline);
    if (selected) {
        p.setPen(QPen(tab.accent, 2.0, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(8, top + 0.5), QPointF(w - 8, top + 0.5));
    } else {
        p.setPen(QPen(Art::frame, 1.0));
        p.drawLine(QPointF(0, h - 0.5), QPointF(w, h - 0.5));
    }

    double middle = (top + h) / 2;
    QRectF iconBox(10, qRound(middle - Glyph::grid / 2), Glyph::grid, Glyph::grid);
    Glyph::paint(p, iconBox, tab.icon, selected ? tab.accent : QColor(0x88, 0x88, 0x88), selected);
    p.setFont(Art::font(12, true, true));
    p.setPen(selected ? Art::light : Art::grey);
    p.drawText(QRectF(iconBox.right() + 4, top, w - iconBox.right() - 10, h - top), Qt::AlignCenter,
               tab.caption);
}

} // namespace

void addTabsPieces(QList<ArtPiece>& pieces)
{
    const Tab tabs[] = {
        {QStringLiteral("Struct"), QStringLiteral("Structure"), Art::Area::structure,
         Glyph::hierarchy()},
        {QStringLiteral("Constt"), QStringLiteral("Contraintes"), Art::Area::constraints,
         Glyph::imply()},
        {QStringLiteral("PreMix"), QStringLiteral("Règles de mixage"), Art::Area::premix,
         Glyph::faders()},
        {QStringLiteral("QlMix"), QStringLiteral("Qlmix"), Art::Area::mix, Glyph::rings()},
        {QStringLiteral("Export"), QStringLiteral("Export"), Art::Area::exporting,
         Glyph::exportTray().united(Glyph::exportArrow())},
    };
    const QSize size(142, 35);
    for (const Tab& tab : tabs) {
        pieces.append({QStringLiteral("Tabs"), tab.name, size,
                       [tab](QPainter& p, const QSize& s) { drawTab(p, s, tab, false); }});
        pieces.append({QStringLiteral("Tabs"), tab.name + QStringLiteral("On"), size,
                       [tab](QPainter& p, const QSize& s) { drawTab(p, s, tab, true); }});
    }
}
