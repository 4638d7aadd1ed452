#pragma once

#include "KVUiProGlobal.h"

#include <QCommonStyle>

class QStyleOptionSlider;

// What the picture-painting slider styles share: a handle of a fixed
// length placed from the slider's value, and the groove filling the widget.
class KVUIPRO_EXPORT KSliderStyleBase : public QCommonStyle
{
    Q_OBJECT

public:
    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                         SubControl sub, const QWidget* widget = nullptr) const override;

protected:
    // Handle length along the slider; 0 keeps the common style's.
    virtual int handleLength(Qt::Orientation orientation) const = 0;
    // The handle's rectangle for the option.
    QRect handleRect(const QStyleOptionSlider* option) const;
};
