#pragma once

#include "KRangeSlider.h"

// The minimum-level marker of a channel strip.
class KVUIPRO_EXPORT KSliderMin : public KRangeSlider
{
    Q_OBJECT

public:
    KSliderMin(Qt::Orientation orientation, QWidget* parent);
};
