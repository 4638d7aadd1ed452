#pragma once

#include "KMeterStyle.h"

// A level meter: the lit picture shows from the bottom of the groove up to
// the slider's value.
class KVUIPRO_EXPORT KStyleJauge : public KMeterStyle
{
    Q_OBJECT

public:
    KStyleJauge();

protected:
    void drawMeter(QPainter* painter, const QRect& groove, const QRect& handle) const override;
};
