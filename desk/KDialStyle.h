#pragma once

#include "KVUiProGlobal.h"

#include <QPixmap>
#include <QProxyStyle>

// The equaliser's dials: the common dial with a marker picture running on a
// circle around the centre, from 247.5 degrees at the minimum to -67.5 at
// the maximum.
class KVUIPRO_EXPORT KDialStyle : public QProxyStyle
{
    Q_OBJECT

public:
    KDialStyle();

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget = nullptr) const override;

    // Where the marker's centre goes for a dial position, from the centre.
    static QPointF markerOffset(int value, int minimum, int maximum);

private:
    QPixmap m_marker;
};
