#pragma once

#include "KSliderStyleBase.h"

// A pan slider drawn as a thin blue bar at its value; no groove.
class KVUIPRO_EXPORT KStylePano : public KSliderStyleBase
{
    Q_OBJECT

public:
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget = nullptr) const override;

protected:
    int handleLength(Qt::Orientation) const override { return 2; }
};
