/*
 * Converts between level steps and linear gains, and computes stereo gains through the pan law. A
 * gain becomes a step by rounding 30 log2(gain) to the nearest integer, so a gain of 2.0 gives
 * step 30 and 0.5 gives -30.
 */
#include "Levels.h"

#include <algorithm>
#include <cmath>

namespace qlisten
{

namespace
{
// 30 log2(gain): the step a gain stands for, before rounding.
double exactStep(double gain)
{
    return STEPS_PER_DOUBLING * std::log2(gain);
}
} // namespace

double gainOfStep(int step)
{
    return std::exp2(step / static_cast<double>(STEPS_PER_DOUBLING));
}

double heardGainOfStep(int step)
{
    // The floor is silent here, although gainOfStep(-240) would give 2^-8, about 0.0039.
    return step <= STEP_MIN ? 0.0 : gainOfStep(step);
}

int stepOfGain(double gain)
{
    // Zero is caught before the logarithm, because log2(0) is minus infinity and would fall to the
    // non-finite case below, giving step 0 (unity) instead of the floor.
    if (gain == 0.0)
        return STEP_MIN;
    const double step = exactStep(gain);
    // A negative gain gives NaN from log2 and an infinite gain gives infinity; both land here.
    if (!std::isfinite(step))
        return 0;
    return static_cast<int>(std::lround(step));
}

int trackStepOfGain(double gain)
{
    // Written as a negated comparison so that a NaN gain also goes to the floor.
    if (!(gain > 0.0))
        return STEP_MIN;
    const double step = exactStep(gain);
    if (!std::isfinite(step))
        return STEP_MIN;
    return static_cast<int>(std::clamp<long>(std::lround(step), STEP_MIN, STEP_MAX));
}

bool isTrackStep(int step)
{
    return step >= STEP_MIN && step <= STEP_MAX;
}

int stepOfStoredGain(double stored, int defaultStep)
{
    if (stored < 0.0)
        return defaultStep;
    if (stored == 0.0)
        return STEP_MIN;
    const int step = stepOfGain(stored);
    // A stored gain of 2^-9 rounds to step -270, below -240, so the default step is used instead.
    return step < STEP_MIN ? defaultStep : step;
}

void applyPan(double pan, double gains[2])
{
    if (pan > 0.0)
        gains[0] *= 1.0 - pan;
    else if (pan < 0.0)
        gains[1] *= 1.0 + pan;
}

void masterGains(int step, double pan, double gains[2])
{
    // The step is clamped before the floor test, so a step of 100 plays at step 60.
    const double gain = heardGainOfStep(std::clamp(step, STEP_MIN, STEP_MAX));
    pan = std::clamp(pan, -1.0, 1.0);
    gains[0] = gain * (pan > 0.0 ? 1.0 - pan : 1.0);
    gains[1] = gain * (pan < 0.0 ? 1.0 + pan : 1.0);
}

} // namespace qlisten
