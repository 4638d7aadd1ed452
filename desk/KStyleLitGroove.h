#pragma once

#include "KSliderStyleBase.h"

#include <QPixmap>

// A fader: a groove lit from the handle to its end, and a handle that
// lights up under the pointer. The subclasses say which widget's hover
// flag counts.
class KVUIPRO_EXPORT KStyleLitGroove : public KSliderStyleBase
{
    Q_OBJECT

public:
    KStyleLitGroove();
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget = nullptr) const override;

protected:
    int handleLength(Qt::Orientation orientation) const override
    {
        return orientation == Qt::Vertical ? 10 : 14;
    }
    virtual bool isHovered(const QWidget* widget) const = 0;

private:
    QPixmap m_handle, m_handleOver, m_groove, m_grooveOver, m_grooveH, m_grooveOverH;
};

// The fader style of KSlider.
class KVUIPRO_EXPORT KStyleSlider : public KStyleLitGroove
{
    Q_OBJECT
protected:
    bool isHovered(const QWidget* widget) const override;
};

// The fader style of KSliderVol.
class KVUIPRO_EXPORT KStyleVol : public KStyleLitGroove
{
    Q_OBJECT
protected:
    bool isHovered(const QWidget* widget) const override;
};
