#pragma once

#include "KVUiProGlobal.h"

#include <QColor>
#include <QRubberBand>

// A rubber band filled with one colour (transparency allowed): the desk's
// drop markers.
class KVUIPRO_EXPORT KRubberBand : public QRubberBand
{
    Q_OBJECT

public:
    KRubberBand(Shape shape, const QColor& color, QWidget* parent);
    QColor color() const { return m_color; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_color;
};
