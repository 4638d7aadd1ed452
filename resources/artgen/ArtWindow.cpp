// Dialog backgrounds (start-up in French and English, about box) and the table row highlight.
#include "ArtPiece.h"
#include "ArtStyle.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainterPath>

namespace {

// The wording of the start-up dialog in one language.
struct StartWords {
    QString tagline;
    QString start;
    QString recent;
    QString hint;
};

// Dark rounded backdrop framed in orange, as the splash picture; returns the frame.
QPainterPath drawBackdrop(QPainter& p, const QSize& size)
{
    QPainterPath frame;
    frame.addRoundedRect(Art::canvas(size).adjusted(1, 1, -1, -1), 14, 14);
    QLinearGradient shade(0, 0, 0, size.height());
    shade.setColorAt(0.0, QColor(0x40, 0x40, 0x40));
    shade.setColorAt(1.0, QColor(0x10, 0x10, 0x10));
    p.fillPath(frame, shade);
    return frame;
}

void drawFrame(QPainter& p, const QPainterPath& frame)
{
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Art::orange, 2));
    p.drawPath(frame);
}

// "Quelm" in orange followed by "Vantrel Pro" in green, on one baseline.
void drawProgramName(QPainter& p, const QPointF& baseline, int pixelSize)
{
    QFont name = Art::font(pixelSize);
    QFont edition = Art::font(pixelSize * 6 / 10, false);
    p.setFont(name);
    p.setPen(Art::orange);
    p.drawText(baseline, QStringLiteral("Quelm"));
    double gap = QFontMetricsF(name).horizontalAdvance(QStringLiteral("Quelm "));
    p.setFont(edition);
    p.setPen(Art::green);
    p.drawText(baseline + QPointF(gap, 0), QStringLiteral("Vantrel Pro"));
}

// A line under a header, fading out to the right.
void drawRule(QPainter& p, double y, double left, double right)
{
    QLinearGradient fade(left, 0, right, 0);
    fade.setColorAt(0.0, Art::withAlpha(Art::orange, 200));
    fade.setColorAt(1.0, Art::withAlpha(Art::orange, 0));
    p.setPen(QPen(QBrush(fade), 1.0));
    p.drawLine(QPointF(left, y + 0.5), QPointF(right, y + 0.5));
}

void drawCaption(QPainter& p, const QRectF& r, const QString& text)
{
    p.setFont(Art::font(13));
    p.setPen(Art::light);
    p.drawText(r, Qt::AlignLeft | Qt::AlignVCenter, text);
}

// The start-up dialog: header with the emblem and name, then a column of actions and the
// list of recent projects laid over the two wells.
void drawStartDialog(QPainter& p, const QSize& size, const StartWords& words)
{
    double w = size.width();
    double h = size.height();
    QPainterPath frame = drawBackdrop(p, size);
    Art::drawRings(p, QPointF(62, 56), 9, 7, 4.5, 200);
    drawProgramName(p, QPointF(120, 58), 34);
    p.setFont(Art::font(13, false));
    p.setPen(Art::grey);
    p.drawText(QPointF(122, 84), words.tagline);
    drawRule(p, 110, 24, w - 24);

    const double wellTop = 148;
    const double wellHeight = h - wellTop - 48;
    drawCaption(p, QRectF(28, 120, 240, 24), words.start);
    drawCaption(p, QRectF(300, 120, 270, 24), words.recent);
    Art::drawInset(p, QRectF(24, wellTop, 252, wellHeight), 8, QColor(0x1A, 0x1A, 0x1A));
    Art::drawInset(p, QRectF(296, wellTop, w - 320, wellHeight), 8, QColor(0x1A, 0x1A, 0x1A));
    p.setFont(Art::font(11, false));
    p.setPen(QColor(0x80, 0x80, 0x80));
    p.drawText(QRectF(28, h - 40, w - 56, 24), Qt::AlignLeft | Qt::AlignVCenter, words.hint);
    drawFrame(p, frame);
}

// The about box: the emblem large on the left, the name on the right, a well for the credits.
void drawAbout(QPainter& p, const QSize& size)
{
    double w = size.width();
    double h = size.height();
    QPainterPath frame = drawBackdrop(p, size);
    p.save();
    p.setClipPath(frame);
    Art::drawRings(p, QPointF(98, 92), 22, 13, 7, 160);
    p.restore();
    drawProgramName(p, QPointF(190, 96), 36);
    drawRule(p, 116, 190, w - 24);
    // The about box's notice lies over the inset; its button below it.
    Art::drawInset(p, QRectF(24, 180, w - 48, h - 232), 8, QColor(0x16, 0x16, 0x16));
    drawFrame(p, frame);
}

// A table row under the pointer: an orange glaze that keeps the text readable.
void drawRowHighlight(QPainter& p, const QSize& size)
{
    QPainterPath row = Art::roundedOutline(Art::canvas(size), 3);
    QLinearGradient glaze(0, 0, 0, size.height());
    glaze.setColorAt(0.0, Art::withAlpha(Art::orange, 120));
    glaze.setColorAt(1.0, Art::withAlpha(Art::orange, 45));
    p.fillPath(row, glaze);
    p.setPen(QPen(QColor(255, 255, 255, 50), 1.0));
    p.drawLine(QPointF(3, 1.5), QPointF(size.width() - 3, 1.5));
    p.setPen(QPen(Art::withAlpha(Art::orange, 180), 1.0));
    p.drawPath(row);
}

} // namespace

void addWindowPieces(QList<ArtPiece>& pieces)
{
    const StartWords french{
        QStringLiteral("Création de musique interactive multipiste"),
        QStringLiteral("Démarrer"),
        QStringLiteral("Projets récents"),
        QStringLiteral("Créez un nouveau projet ou ouvrez-en un existant."),
    };
    const StartWords english{
        QStringLiteral("Interactive multitrack music authoring"),
        QStringLiteral("Get started"),
        QStringLiteral("Recent projects"),
        QStringLiteral("Create a new project or open an existing one."),
    };
    const QString window = QStringLiteral("Window");
    const QSize startSize(600, 400);
    pieces.append({window, QStringLiteral("OpenPro"), startSize,
                   [french](QPainter& p, const QSize& s) { drawStartDialog(p, s, french); }});
    pieces.append({window, QStringLiteral("OpenProEN"), startSize,
                   [english](QPainter& p, const QSize& s) { drawStartDialog(p, s, english); }});
    pieces.append({window, QStringLiteral("AboutPro"), QSize(500, 400), drawAbout});
    pieces.append({QStringLiteral("Design/Windows"), QStringLiteral("TableMixBgd"), QSize(260, 25),
                   drawRowHighlight});
}
