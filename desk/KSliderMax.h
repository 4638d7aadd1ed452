#pragma once

#include "KRangeSlider.h"

// The maximum-level marker of a channel strip.
class KVUIPRO_EXPORT KSliderMax : public KRangeSlider
{
    Q_OBJECT

public:
    KSliderMax(Qt::Orientation orientation, QWidget* parent);
};
