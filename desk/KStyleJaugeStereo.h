#pragma once

#include "KSliderStyleBase.h"

#include <QPixmap>

// A two-channel level meter: the lit picture shows from the value down.
class KVUIPRO_EXPORT KStyleJaugeStereo : public KSliderStyleBase
{
    Q_OBJECT

public:
    KStyleJaugeStereo();
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget = nullptr) const override;

protected:
    int handleLength(Qt::Orientation) const override { return 0; }

private:
    QPixmap m_unlit;
    QPixmap m_lit;
};
