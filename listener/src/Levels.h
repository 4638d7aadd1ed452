// Level steps and gains, the pan law and the master gains: the arithmetic
// that every render of a piece shares, whether the authoring program plays
// or renders it, quelmtool renders it or a listener plays the interactive
// file. Plain functions of numbers, so that the engine calls them on its
// records as the listener does on a Piece.
//
// A step s stands for the gain 2^(s/30): 30 steps double the gain, step 0
// is unity. A track's step lies within [STEP_MIN, STEP_MAX]; constraints
// have no bound. In a render the floor STEP_MIN sounds as silence.
#pragma once

#include "Piece.h"

namespace qlisten
{

constexpr int STEPS_PER_DOUBLING = 30;

// 2^(step/30), for any step (the floor gives 2^-8, not silence).
double gainOfStep(int step);
// The gain a step sounds at in a render: 0.0 at or below STEP_MIN, else
// gainOfStep(step).
double heardGainOfStep(int step);

// The step nearest to a gain, unbounded: STEP_MIN for 0.0. A gain written
// as text, or computed as 2^(s/30), lands a hair beside its step, on either
// side, hence the nearest rather than the one below. A gain no step stands
// for (negative, infinite, not a number) gives 0, as the program has always
// read one.
int stepOfGain(double gain);
// The step nearest to a gain within the track range: STEP_MIN for 0.0 or
// less and for a gain no step stands for, else stepOfGain clamped to
// [STEP_MIN, STEP_MAX]. What the mixing desk shows for a gain, and how a
// mix's master level becomes a step.
int trackStepOfGain(double gain);

// True when a track may take the step (within [STEP_MIN, STEP_MAX]); a
// track refuses any other and keeps the step it had.
bool isTrackStep(int step);
// The step an element takes from the gain a mix stores for it (negative
// when the mix stores none): its default step when none is stored, STEP_MIN
// for 0.0, else the nearest step, or the default step again when that falls
// below STEP_MIN. A track then keeps its step when isTrackStep refuses this
// one.
int stepOfStoredGain(double stored, int defaultStep);

// The pan law of one element, applied to gains {left, right}: a pan p > 0
// attenuates the left by (1 - p), p < 0 the right by (1 + p); 0 (or not a
// number) leaves both. An element's stereo gain is its gain multiplied
// through this law by its own pan and by each visible ancestor's, from the
// element upwards.
void applyPan(double pan, double gains[2]);

// Master gains {left, right} of a master level step (clamped to the track
// range, the floor silent) and a master pan (clamped to [-1, 1]).
void masterGains(int step, double pan, double gains[2]);

} // namespace qlisten
