#include "KStyleLitGroove.h"

#include "KSlider.h"
#include "KSliderVol.h"

#include <QPainter>
#include <QStyleOptionSlider>

// Paints a fader from six pictures: a groove, its lit part, and a handle whose picture changes
// when the widget reports hover. KStyleSlider and KStyleVol only decide which widget type's hover
// flag is read; any other widget counts as not hovered.
KStyleLitGroove::KStyleLitGroove()
    : m_handle(QStringLiteral(":/Sliders/Handle")), m_handleOver(QStringLiteral(":/Sliders/HandleOver")),
      m_groove(QStringLiteral(":/Sliders/Groove")), m_grooveOver(QStringLiteral(":/Sliders/GrooveOver")),
      m_grooveH(QStringLiteral(":/Sliders/GrooveH")), m_grooveOverH(QStringLiteral(":/Sliders/GrooveOverH"))
{
}

void KStyleLitGroove::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                         QPainter* painter, const QWidget* widget) const
{
    auto* slider = qstyleoption_cast<const QStyleOptionSlider*>(option);
    if (control != CC_Slider || !slider) {
        QCommonStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    const QRect groove = subControlRect(CC_Slider, slider, SC_SliderGroove, widget);
    const QRect handle = subControlRect(CC_Slider, slider, SC_SliderHandle, widget);
    const bool vertical = slider->orientation == Qt::Vertical;
    if (slider->subControls & SC_SliderGroove) {
        if (vertical) {
            painter->drawPixmap(groove.topLeft(), m_groove);
            // The lit picture is drawn 7 pixels right and 3 pixels down. Its rows above the
            // handle's top are cut off, so the lit part begins at the handle and runs to the end
            // of the picture.
            const int from = qBound(0, handle.top(), m_grooveOver.height());
            painter->drawPixmap(QPoint(groove.left() + 7, handle.top() + 3), m_grooveOver,
                                QRect(0, from, m_grooveOver.width(), m_grooveOver.height() - from));
        } else {
            const QPoint at(groove.left(), groove.top() + 2);
            painter->drawPixmap(at, m_grooveH);
            // Horizontally, the lit picture is drawn from the left edge up to the handle's x, so
            // only the part left of the handle is lit.
            painter->drawPixmap(at, m_grooveOverH, QRect(0, 0, handle.x(), m_grooveOverH.height()));
        }
    }
    if (slider->subControls & SC_SliderHandle)
        painter->drawPixmap(handle.topLeft() + QPoint(vertical ? 4 : 0, 0),
                            isHovered(widget) ? m_handleOver : m_handle);
}

bool KStyleSlider::isHovered(const QWidget* widget) const
{
    auto* slider = qobject_cast<const KSlider*>(widget);
    return slider && slider->isHovered();
}

bool KStyleVol::isHovered(const QWidget* widget) const
{
    auto* slider = qobject_cast<const KSliderVol*>(widget);
    return slider && slider->isHovered();
}
