#pragma once

#include "KSliderStyleBase.h"

#include <QPixmap>

// A slider drawn as its handle picture alone (no groove), 8 pixels long:
// the range markers of the channel strips.
class KVUIPRO_EXPORT KStyleHandlePicture : public KSliderStyleBase
{
    Q_OBJECT

public:
    explicit KStyleHandlePicture(const QString& picture);
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget = nullptr) const override;

protected:
    int handleLength(Qt::Orientation) const override { return 8; }

private:
    QPixmap m_handle;
};

// The maximum-level marker.
class KVUIPRO_EXPORT KStyleMax : public KStyleHandlePicture
{
    Q_OBJECT
public:
    KStyleMax() : KStyleHandlePicture(QStringLiteral(":/Sliders/HandleMax")) {}
};

// The minimum-level marker.
class KVUIPRO_EXPORT KStyleMin : public KStyleHandlePicture
{
    Q_OBJECT
public:
    KStyleMin() : KStyleHandlePicture(QStringLiteral(":/Sliders/HandleMin")) {}
};
