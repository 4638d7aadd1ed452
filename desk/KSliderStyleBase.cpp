/*
 * Places the slider handle for the picture styles. pixelMetric reports each subclass's fixed
 * handle length. subControlRect answers handle queries with handleRect and groove queries with the
 * whole widget rectangle, so Qt's hit testing and the subclasses' painting use the same
 * rectangles.
 */
#include "KSliderStyleBase.h"

#include <QStyleOptionSlider>

int KSliderStyleBase::pixelMetric(PixelMetric metric, const QStyleOption* option,
                                  const QWidget* widget) const
{
    if (metric == PM_SliderLength) {
        auto* slider = qstyleoption_cast<const QStyleOptionSlider*>(option);
        // Without a slider option, the length for a vertical slider is asked.
        int length = handleLength(slider ? slider->orientation : Qt::Vertical);
        if (length > 0)
            return length;
    }
    return QCommonStyle::pixelMetric(metric, option, widget);
}

QRect KSliderStyleBase::handleRect(const QStyleOptionSlider* option) const
{
    const bool horizontal = option->orientation == Qt::Horizontal;
    int length = handleLength(option->orientation);
    if (length <= 0)
        length = QCommonStyle::pixelMetric(PM_SliderLength, option, nullptr);
    const QRect groove = option->rect;
    // span is the handle's free travel. A 100-pixel-high groove with a 10-pixel handle gives span
    // 90: the maximum puts the handle at 90 and the minimum at 0, or the reverse when upsideDown
    // is set.
    const int span = (horizontal ? groove.width() : groove.height()) - length;
    // QSlider already sets upsideDown for vertical sliders, whose minimum
    // lies at the bottom.
    const int position = sliderPositionFromValue(option->minimum, option->maximum,
                                                 option->sliderPosition, span, option->upsideDown);
    return horizontal ? QRect(groove.x() + position, groove.y(), length, groove.height())
                      : QRect(groove.x(), groove.y() + position, groove.width(), length);
}

QRect KSliderStyleBase::subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                                       SubControl sub, const QWidget* widget) const
{
    if (control == CC_Slider) {
        if (auto* slider = qstyleoption_cast<const QStyleOptionSlider*>(option)) {
            if (sub == SC_SliderHandle)
                return handleRect(slider);
            // The groove is the whole widget rectangle, with no margins.
            if (sub == SC_SliderGroove)
                return slider->rect;
        }
    }
    return QCommonStyle::subControlRect(control, option, sub, widget);
}
