#include "KStyleJauge.h"

#include <QPainter>
#include <QStyleOptionSlider>

KStyleJauge::KStyleJauge()
    : m_unlit(QStringLiteral(":/Sliders/JaugeGroove")), m_lit(QStringLiteral(":/Sliders/JaugeGrooveOver"))
{
}

void KStyleJauge::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                     QPainter* painter, const QWidget* widget) const
{
    auto* slider = qstyleoption_cast<const QStyleOptionSlider*>(option);
    if (control != CC_Slider || !slider) {
        QCommonStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    if (!(slider->subControls & SC_SliderGroove))
        return;
    const QRect groove = subControlRect(CC_Slider, slider, SC_SliderGroove, widget);
    const QRect handle = subControlRect(CC_Slider, slider, SC_SliderHandle, widget);
    painter->drawPixmap(groove.topLeft(), m_unlit);
    painter->drawPixmap(groove.topLeft() + QPoint(2, 2), m_lit);
    // The unlit picture again, squeezed over the part above the value (an
    // empty rectangle would draw it whole).
    const int above = handle.top() - groove.top();
    if (above > 0)
        painter->drawPixmap(QRect(groove.topLeft(), QSize(m_unlit.width(), above)), m_unlit);
}
