/*
 * Evaluates an equaliser curve from sorted control points and samples it at evenly spaced
 * frequencies. sampleBins calls sampleCurve, which calls evalCurve at each point, and evalCurve
 * passes two or more points to the Catmull-Rom interpolation. The interpolation runs on the
 * freqToScale axis: for points at 100 Hz (scale 1) and 1000 Hz (scale 9), t = 0.5 falls at 500 Hz
 * (scale 5).
 */
#include "EqCurve.h"

#include <cmath>

namespace qlisten
{

namespace
{

// Catmull-Rom interpolation between the points around freq (count >= 2).
double interpolate(const double* freqs, const double* ampl, int count, double freq)
{
    if (freq < 0.0)
        freq = 0.0;
    const int n = count;
    int i = 0;
    // i becomes the first point at or above freq, or n when freq lies past the last point, so the
    // segment between points runs from k = i - 1 to i.
    while (i < n && freqs[i] < freq)
        ++i;
    if (i < n && freqs[i] == freq)
        return ampl[i];
    auto clampIndex = [n](int k) { return k < 0 ? 0 : (k > n - 1 ? n - 1 : k); };
    const double a0 = ampl[clampIndex(i - 2)];
    const double a1 = ampl[clampIndex(i - 1)];
    const double a2 = ampl[clampIndex(i)];
    const double a3 = ampl[clampIndex(i + 1)];
    double t;
    // Below the first point the four amplitudes clamp to ampl[0], ampl[0], ampl[0] and ampl[1],
    // and t is 1 at freqs[0]. Past the last point they clamp to the last two, and t = scale(last)
    // / scale(freq) falls from 1 toward 0, so the curve settles on the last amplitude.
    if (freq <= freqs[0]) {
        t = freqToScale(freq) / freqToScale(freqs[0]);
    } else if (freq >= freqs[n - 1]) {
        t = freqToScale(freqs[n - 1]) / freqToScale(freq);
    } else {
        const int k = i - 1;
        const double s0 = freqToScale(freqs[k]);
        t = (freqToScale(freq) - s0) / (freqToScale(freqs[k + 1]) - s0);
    }
    const double t2 = t * t, t3 = t2 * t;
    return 0.5 * ((-t + 2 * t2 - t3) * a0 + (2 - 5 * t2 + 3 * t3) * a1 +
                  (4 * t2 + t - 3 * t3) * a2 + (-t2 + t3) * a3);
}

} // namespace

double freqToScale(double freq)
{
    return freq <= 500.0 ? freq / 100.0 : 4.0 * std::log2(freq / 1000.0) + 9.0;
}

double scaleToFreq(double scale)
{
    return scale <= 5.0 ? 100.0 * scale : 1000.0 * std::exp2((scale - 9.0) / 4.0);
}

double evalCurve(const double* freq, const double* ampl, int count, double at)
{
    if (count <= 0)
        return 1.0;
    if (count == 1)
        return ampl[0];
    const double value = interpolate(freq, ampl, count, at);
    return value < 0.0 || std::isnan(value) ? 0.0 : value;
}

void sampleCurve(const double* freq, const double* ampl, int count, double f0, double f1, int n,
                 double* outFreq, double* outAmpl)
{
    for (int j = 0; j < n; ++j) {
        // With n = 1 the only point is f1, and n - 1 is never divided by. The last point is set to
        // f1 itself so that rounding in j times the step cannot leave it short.
        const double f = j < n - 1 ? f0 + j * (f1 - f0) / (n - 1) : f1;
        outFreq[j] = f;
        outAmpl[j] = evalCurve(freq, ampl, count, f);
    }
}

int binWidth(int bins, double rate)
{
    // For 1024 bins at 48000 Hz: 24000 / 1024 = 23.4375, cut to 23.
    return static_cast<int>(rate / 2.0 / bins);
}

void sampleBins(const double* freq, const double* ampl, int count, int bins, double rate,
                double* outFreq, double* outAmpl)
{
    // Continuing that example, the bins run from 0 to trunc(24000 - 23) = 23977 Hz, about 23.44 Hz
    // apart.
    sampleCurve(freq, ampl, count, 0.0, std::trunc(rate / 2.0 - binWidth(bins, rate)), bins,
                outFreq, outAmpl);
    // evalCurve returns a single point's amplitude unchecked, so a negative or NaN one is cleared
    // here; !(x >= 0) is true for NaN.
    for (int k = 0; k < bins; ++k)
        if (!(outAmpl[k] >= 0.0))
            outAmpl[k] = 0.0;
}

} // namespace qlisten
