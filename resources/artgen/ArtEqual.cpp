// Equaliser: the band panel with its two dials, the curve view and its glass overlay.
#include "ArtPiece.h"
#include "ArtStyle.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>
#include <numbers>

namespace {

// The curve view spans 20 Hz to 20 kHz on a logarithmic axis and -18 dB to +18 dB.
constexpr double lowestHz = 20.0;
constexpr double decades = 3.0;
constexpr double dbRange = 18.0;

double xOfHz(double hz, double width)
{
    return width * std::log10(hz / lowestHz) / decades;
}

double yOfDb(double db, double height)
{
    return height / 2 - db * (height / 2) / dbRange;
}

// A sunk dial seat with a 270-degree scale around it and its unit under the opening.
void drawDialWell(QPainter& p, const QRectF& box, const QString& unit)
{
    QPointF centre = box.center();
    double outer = box.width() / 2 - 2;
    const int ticks = 11;
    for (int i = 0; i < ticks; ++i) {
        double angle = (225.0 - i * 270.0 / (ticks - 1)) * std::numbers::pi / 180.0;
        bool major = i == 0 || i == ticks / 2 || i == ticks - 1;
        double inner = major ? outer - 6 : outer - 4;
        QPointF direction(std::cos(angle), -std::sin(angle));
        p.setPen(QPen(major ? Art::grey : QColor(0x68, 0x68, 0x68), major ? 1.5 : 1.0,
                      Qt::SolidLine, Qt::RoundCap));
        p.drawLine(centre + direction * inner, centre + direction * outer);
    }
    const double seat = outer - 9;
    QRadialGradient depth(centre - QPointF(0, seat * 0.3), seat * 1.3);
    depth.setColorAt(0.0, QColor(0x0C, 0x0C, 0x0C));
    depth.setColorAt(1.0, QColor(0x22, 0x22, 0x22));
    QLinearGradient rim(centre - QPointF(0, seat), centre + QPointF(0, seat));
    rim.setColorAt(0.0, QColor(0, 0, 0, 220));
    rim.setColorAt(1.0, QColor(255, 255, 255, 50));
    p.setBrush(depth);
    p.setPen(QPen(QBrush(rim), 1.2));
    p.drawEllipse(centre, seat, seat);
    p.setFont(Art::font(9));
    p.setPen(QColor(0x88, 0x88, 0x88));
    p.drawText(QRectF(centre.x() - 15, centre.y() + seat + 1, 30, 10), Qt::AlignCenter, unit);
}

// One band: frequency dial above, gain dial below, each over its value box.
void drawBandPanel(QPainter& p, const QSize& size)
{
    double w = size.width();
    QPainterPath frame = Art::roundedOutline(Art::canvas(size), 6);
    QLinearGradient shade(0, 0, 0, size.height());
    shade.setColorAt(0.0, QColor(0x3A, 0x3A, 0x3A));
    shade.setColorAt(1.0, QColor(0x24, 0x24, 0x24));
    p.fillPath(frame, shade);

    drawDialWell(p, QRectF(12, 5, 76, 76), QStringLiteral("Hz"));
    drawDialWell(p, QRectF(12, 131, 76, 76), QStringLiteral("dB"));
    const QColor display(0x12, 0x14, 0x10);
    Art::drawInset(p, QRectF(20, 90, 58, 20), 3, display);
    Art::drawInset(p, QRectF(20, 214, 58, 20), 3, display);

    p.setPen(QPen(QColor(0, 0, 0, 150), 1.0));
    p.drawLine(QPointF(8, 120.5), QPointF(w - 8, 120.5));
    p.setPen(QPen(QColor(255, 255, 255, 22), 1.0));
    p.drawLine(QPointF(8, 121.5), QPointF(w - 8, 121.5));
    p.setPen(QPen(Art::frame, 1.0));
    p.setBrush(Qt::NoBrush);
    p.drawPath(frame);
}

// Band marker on the curve.
void drawMarkerDot(QPainter& p, const QSize& size)
{
    QRectF r = Art::canvas(size).adjusted(0.5, 0.5, -0.5, -0.5);
    QRadialGradient ball(r.center() - QPointF(r.width() * 0.2, r.height() * 0.2), r.width() * 0.7);
    ball.setColorAt(0.0, Art::orange.lighter(150));
    ball.setColorAt(0.5, Art::orange);
    ball.setColorAt(1.0, Art::orange.darker(160));
    p.setBrush(ball);
    p.setPen(QPen(QColor(0, 0, 0, 160), 1.0));
    p.drawEllipse(r);
}

// The curve view: a log frequency grid (every 1-2-...-9 step, decades brighter) and
// lines every 3 dB (6 dB brighter, 0 dB in orange).
void drawCurveView(QPainter& p, const QSize& size)
{
    double w = size.width();
    double h = size.height();
    QPainterPath frame = Art::roundedOutline(Art::canvas(size), 4);
    QLinearGradient shade(0, 0, 0, h);
    shade.setColorAt(0.0, QColor(0x1E, 0x1E, 0x1E));
    shade.setColorAt(1.0, QColor(0x12, 0x12, 0x12));
    p.fillPath(frame, shade);
    p.save();
    p.setClipPath(frame);

    for (double decade = lowestHz / 2; decade < lowestHz * 1000; decade *= 10) {
        for (int step = 1; step <= 9; ++step) {
            double hz = decade * step;
            if (hz < lowestHz || hz > lowestHz * 1000)
                continue;
            double x = std::round(xOfHz(hz, w)) + 0.5;
            p.setPen(QPen(QColor(255, 255, 255, step == 1 ? 44 : 16), 1.0));
            p.drawLine(QPointF(x, 0), QPointF(x, h));
        }
    }
    for (int db = -15; db <= 15; db += 3) {
        double y = std::round(yOfDb(db, h)) + 0.5;
        QColor colour = db == 0       ? Art::withAlpha(Art::orange, 110)
                        : db % 6 == 0 ? QColor(255, 255, 255, 36)
                                      : QColor(255, 255, 255, 12);
        p.setPen(QPen(colour, 1.0));
        p.drawLine(QPointF(0, y), QPointF(w, y));
    }

    // The captions are written by the panel, on the curve's own scale.
    p.restore();
    p.setPen(QPen(QColor(0, 0, 0, 200), 1.0));
    p.setBrush(Qt::NoBrush);
    p.drawPath(frame);
}

// Laid over the curve view: a glass sheen and a faint frame, transparent elsewhere.
void drawCurveGlass(QPainter& p, const QSize& size)
{
    double h = size.height();
    QPainterPath frame = Art::roundedOutline(Art::canvas(size), 4);
    QLinearGradient sheen(0, 0, 0, h * 0.45);
    sheen.setColorAt(0.0, QColor(255, 255, 255, 26));
    sheen.setColorAt(1.0, QColor(255, 255, 255, 0));
    p.fillPath(frame, sheen);
    p.setPen(QPen(Art::withAlpha(Art::orange, 120), 1.0));
    p.drawPath(frame);
    QPainterPath inner = Art::roundedOutline(Art::canvas(size).adjusted(1, 1, -1, -1), 3);
    p.setPen(QPen(QColor(255, 255, 255, 22), 1.0));
    p.drawPath(inner);
}

} // namespace

void addEqualPieces(QList<ArtPiece>& pieces)
{
    const QString equal = QStringLiteral("Equal");
    pieces.append({equal, QStringLiteral("BG_HzAmp"), QSize(100, 240), drawBandPanel});
    pieces.append({equal, QStringLiteral("Button"), QSize(8, 8), drawMarkerDot});
    pieces.append({equal, QStringLiteral("EqualBG"), QSize(506, 238), drawCurveView});
    pieces.append({equal, QStringLiteral("EqualBGOver"), QSize(506, 238), drawCurveGlass});
}
