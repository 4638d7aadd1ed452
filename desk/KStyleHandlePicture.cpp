/*
 * Draws a range marker as its handle picture alone, at the handle rectangle the base style
 * computes; other controls go to the common style.
 */
#include "KStyleHandlePicture.h"

#include <QPainter>
#include <QStyleOptionSlider>

KStyleHandlePicture::KStyleHandlePicture(const QString& picture) : m_handle(picture) {}

void KStyleHandlePicture::drawComplexControl(ComplexControl control,
                                             const QStyleOptionComplex* option, QPainter* painter,
                                             const QWidget* widget) const
{
    auto* slider = qstyleoption_cast<const QStyleOptionSlider*>(option);
    if (control != CC_Slider || !slider) {
        QCommonStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    // No groove is drawn. The pixmap keeps its own size, anchored at the handle's top-left.
    if (slider->subControls & SC_SliderHandle)
        painter->drawPixmap(subControlRect(CC_Slider, slider, SC_SliderHandle, widget).topLeft(),
                            m_handle);
}
