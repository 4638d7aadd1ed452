#pragma once

#include "KSliderStyleBase.h"

#include <QPixmap>

// A level meter drawn from an unlit and a lit picture; the subclasses say
// how much of the lit one shows for the slider's value. No handle is drawn.
class KVUIPRO_EXPORT KMeterStyle : public KSliderStyleBase
{
    Q_OBJECT

public:
    KMeterStyle(const QString& unlit, const QString& lit);
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget = nullptr) const override;

protected:
    int handleLength(Qt::Orientation) const override { return 0; }
    virtual void drawMeter(QPainter* painter, const QRect& groove, const QRect& handle) const = 0;

    QPixmap m_unlit;
    QPixmap m_lit;
};
