/*
 * A range marker whose pointer-entry hint is the minimum-level text.
 */
#include "KSliderMin.h"

KSliderMin::KSliderMin(Qt::Orientation orientation, QWidget* parent)
    : KRangeSlider(orientation, tr("Position minimale du volume"), parent)
{
}
