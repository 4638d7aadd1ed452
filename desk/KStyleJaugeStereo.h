#pragma once

#include "KMeterStyle.h"

// A two-channel level meter: the lit picture shows from the value down.
class KVUIPRO_EXPORT KStyleJaugeStereo : public KMeterStyle
{
    Q_OBJECT

public:
    KStyleJaugeStereo();

protected:
    void drawMeter(QPainter* painter, const QRect& groove, const QRect& handle) const override;
};
