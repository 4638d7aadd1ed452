#pragma once

#include "KSliderStyleBase.h"

#include <QPixmap>

// A level meter: the lit picture shows from the bottom of the groove up to
// the slider's value; no handle.
class KVUIPRO_EXPORT KStyleJauge : public KSliderStyleBase
{
    Q_OBJECT

public:
    KStyleJauge();
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget = nullptr) const override;

protected:
    int handleLength(Qt::Orientation) const override { return 0; }

private:
    QPixmap m_unlit;
    QPixmap m_lit;
};
