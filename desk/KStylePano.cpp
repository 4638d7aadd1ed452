/*
 * Draws a pan slider as a 2-by-15-pixel bar in a fixed blue, starting 2 pixels below the handle's
 * top; nothing is drawn when the handle sub-control is not requested.
 */
#include "KStylePano.h"

#include <QPainter>
#include <QStyleOptionSlider>

void KStylePano::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                    QPainter* painter, const QWidget* widget) const
{
    auto* slider = qstyleoption_cast<const QStyleOptionSlider*>(option);
    if (control != CC_Slider || !slider) {
        QCommonStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    if (!(slider->subControls & SC_SliderHandle))
        return;
    const QRect handle = subControlRect(CC_Slider, slider, SC_SliderHandle, widget);
    painter->fillRect(QRect(handle.left(), handle.top() + 2, 2, 15), QColor(0, 153, 204));
}
