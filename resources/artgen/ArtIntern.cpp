// Splash picture, compiled into the programs.
#include "ArtPiece.h"
#include "ArtStyle.h"

#include <QPainterPath>
#include <QRadialGradient>

namespace {

// Concentric rings standing for layered stems, behind the program's name.
void drawProIntro(QPainter& p, const QSize& size)
{
    // The frame is inset by 1 pixel with corner radius 18. Clipping to it keeps the background
    // fill, rings, text and band inside the rounded corners.
    QRectF whole(QPointF(0, 0), size);
    QPainterPath frame;
    frame.addRoundedRect(whole.adjusted(1, 1, -1, -1), 18, 18);
    p.setClipPath(frame);
    Art::fillVertical(p, whole, QColor(0x40, 0x40, 0x40), QColor(0x10, 0x10, 0x10));

    // The ring centre sits at 78% of the width and 32% of the height. For the 510 by 300 picture
    // that is (397.8, 96).
    QPointF centre(size.width() * 0.78, size.height() * 0.32);
    const QColor rings[] = {Art::orange, Art::green, Art::blue, Art::red};
    for (int i = 0; i < 4; ++i) {
        QColor c = rings[i];
        c.setAlpha(150);
        p.setPen(QPen(c, 7));
        // The radii are 28, 43, 58 and 73 pixels with 7-pixel pens. The outer ring reaches about
        // 19.5 pixels from the top edge and 474 pixels across, so it stays inside the frame.
        double radius = 28 + i * 15;
        p.drawEllipse(centre, radius, radius);
    }

    Art::drawCentredText(p, QRectF(24, 40, size.width() * 0.6, 50), QStringLiteral("Quelm"), 42,
                         Art::orange);
    Art::drawCentredText(p, QRectF(24, 92, size.width() * 0.6, 30),
                         QStringLiteral("Vantrel Pro"), 22, Art::green, false);

    // The message list is drawn over this darker band at start-up.
    QRectF band(70, 154, 370, 126);
    p.setPen(QPen(QColor(0x60, 0x60, 0x60), 1));
    p.setBrush(QColor(0, 0, 0, 120));
    p.drawRoundedRect(band, 8, 8);

    // Clipping is switched off before stroking the frame. Otherwise the clip path would cut away
    // the outer half of the frame's own 2-pixel border.
    p.setClipping(false);
    p.setPen(QPen(Art::orange, 2));
    p.setBrush(Qt::NoBrush);
    p.drawPath(frame);
}

} // namespace

void addInternPieces(QList<ArtPiece>& pieces)
{
    pieces.append({QStringLiteral("Intern"), QStringLiteral("ProIntro"), QSize(510, 300),
                   drawProIntro});
}
