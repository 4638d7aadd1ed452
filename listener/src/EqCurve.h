// Equaliser curves: control points (a frequency in Hz, ascending, and a
// linear amplitude, 1.0 = unchanged) joined by Catmull-Rom interpolation on
// a frequency scale that is linear below 500 Hz and logarithmic above, and
// the curve sampled into the evenly spaced bins of a filter.
//
// Plain functions over arrays, so that the engine's records and the
// listener's piece share them.
#pragma once

namespace qlisten
{

// The interpolation scale: f / 100 up to 500 Hz, 4 log2(f / 1000) + 9
// above (both 5 at 500 Hz), and its inverse.
double freqToScale(double freq);
double scaleToFreq(double scale);

// The curve's amplitude at a frequency (a negative one is taken as 0): 1.0
// without points, the point's amplitude with one, else the interpolation
// between the points around it; never negative (an overshoot below 0, or a
// value that is not a number, gives 0.0).
double evalCurve(const double* freq, const double* ampl, int count, double at);

// n >= 1 points evenly spaced from f0 to f1 (the last exactly f1), with the
// curve's amplitudes, into outFreq and outAmpl.
void sampleCurve(const double* freq, const double* ampl, int count, double f0, double f1, int n,
                 double* outFreq, double* outAmpl);

// Hz between the bins of a filter: the integer part of rate / 2 / bins.
int binWidth(int bins, double rate);
// The gains of a filter's bins (bins >= 1, rate > 0): the curve sampled at
// `bins` points from 0 Hz to the integer part of (rate / 2 - binWidth),
// an amplitude below 0 (or not a number) taken as 0.
void sampleBins(const double* freq, const double* ampl, int count, int bins, double rate,
                double* outFreq, double* outAmpl);

} // namespace qlisten
