/*
 * A range marker whose pointer-entry hint is the maximum-level text.
 */
#include "KSliderMax.h"

KSliderMax::KSliderMax(Qt::Orientation orientation, QWidget* parent)
    : KRangeSlider(orientation, tr("Position maximale du volume"), parent)
{
}
