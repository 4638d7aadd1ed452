#include "KStyleJaugeStereo.h"

#include <QPainter>
#include <QStyleOptionSlider>

KStyleJaugeStereo::KStyleJaugeStereo()
    : m_unlit(QStringLiteral(":/Sliders/JaugeStereoGroove")),
      m_lit(QStringLiteral(":/Sliders/JaugeStereoGrooveOver"))
{
}

void KStyleJaugeStereo::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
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
    const int from = qBound(0, handle.top() - groove.top(), m_lit.height());
    painter->drawPixmap(QPoint(groove.left() + 2, handle.top() + 2), m_lit,
                        QRect(0, from, m_lit.width(), m_lit.height() - from));
}
