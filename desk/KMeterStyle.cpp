/*
 * Draws slider controls only as a meter: the groove and handle rectangles go to the subclass's
 * drawMeter, and nothing else of the slider is painted. Other controls use the common style.
 */
#include "KMeterStyle.h"

#include <QStyleOptionSlider>

KMeterStyle::KMeterStyle(const QString& unlit, const QString& lit) : m_unlit(unlit), m_lit(lit) {}

void KMeterStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                     QPainter* painter, const QWidget* widget) const
{
    auto* slider = qstyleoption_cast<const QStyleOptionSlider*>(option);
    if (control != CC_Slider || !slider) {
        QCommonStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    if (slider->subControls & SC_SliderGroove)
        drawMeter(painter, subControlRect(CC_Slider, slider, SC_SliderGroove, widget),
                  subControlRect(CC_Slider, slider, SC_SliderHandle, widget));
}
