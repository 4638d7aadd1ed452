// The master equaliser of a mix: its settings as the program keeps them
// (whole hertz to decibels), the bin gains built from them, and the stage
// that filters the mixed stereo blocks.
#pragma once

#include "Fft.h"
#include "Piece.h"

#include <memory>
#include <utility>
#include <vector>

namespace qlisten
{

// An equaliser as the program's desk and renders see it: whole hertz to a
// gain in decibels rounded to 0.001 dB, ascending, one point a frequency.
using Mastering = std::vector<std::pair<int, double>>;

// One control point in that form: the frequency rounded to the nearest
// hertz, the amplitude as decibels (-120 dB for 0 or less) rounded to
// 0.001 dB. False for a frequency no int can hold, a point that is left out.
bool masteringPoint(double freq, double ampl, int& hz, double& dB);
// A mix's control points in that form: where two round to the same hertz,
// the later one is kept.
Mastering masteringOf(const EqPoints& points);
// 10^(dB / 20).
double amplitudeOfDb(double dB);

// The curve a mastering stands for: its frequencies and linear amplitudes.
// False when it is flat (no point, or every gain within 1e-6 dB of 0): a
// flat mastering is no equaliser at all.
bool masterEqCurve(const Mastering& mastering, std::vector<double>& freq,
                   std::vector<double>& ampl);
// Bins of the master equaliser at an output rate: about 20 Hz apart at
// every usual rate (2048 above 50 kHz, else 1024).
int masterEqBins(double rate);

// The master equaliser, run as overlap-add: every hop of N input frames is
// filtered as a block of 2N, half zero padding, with the bin gains (a
// smooth curve's response is far shorter than the N frames of room either
// side, so nothing wraps around). The gains are real, so both channels go
// through one transform: left as the real part, right as the imaginary
// part, each bin pair k and 2N - k scaled by the gain of bin k (bins 0 and N
// unchanged), which gives each channel what filtering it alone gives. The
// filter is zero-phase, so each block's response reaches N frames back as
// well as forward: the output is delayed by latency() = 2N frames, N of
// them for that reach and N for the hop being gathered.
//
// process() neither allocates nor locks: the stage may run on an audio
// thread. Made and reset elsewhere.
class EqualizerStage
{
public:
    // A stage of N = gains.size() bins; null unless N is a power of two of
    // at least 2.
    static std::unique_ptr<EqualizerStage> make(std::vector<double> gains);

    int bins() const { return m_bins; }
    int latency() const { return m_bins + m_hop; }
    const std::vector<double>& gains() const { return m_gains; }

    // Forgets what was gathered and what is pending (after a seek).
    void reset();
    // Takes other bin gains for the hops to come, keeping what was gathered,
    // so that the equaliser changes without a restart. Gains past bins()
    // are ignored, missing ones are 1.0. Allocates nothing.
    void setGains(const std::vector<double>& gains);
    // Filters interleaved stereo frames in place.
    void process(float* frames, int count);

private:
    explicit EqualizerStage(std::vector<double> gains);
    void hop();

    int m_bins = 0;
    int m_hop = 0;
    int m_filled = 0;
    std::vector<double> m_gains;
    std::vector<float> m_input;  // the hop being gathered, interleaved
    std::vector<float> m_output; // the hop being given out, interleaved
    std::vector<Complex> m_sum;  // overlap-add of both channels (left real, right imaginary)
    std::vector<Complex> m_spectrum;
};

// The master equaliser of a mix at an output rate (up to 10 MHz), as the
// program renders it: the mix's points as a mastering, its curve sampled
// into masterEqBins(rate) bins. Null when the mix has no equaliser, or a
// flat one, or the rate is out of range.
std::unique_ptr<EqualizerStage> masterEqualizer(const Mix& mix, double rate);

} // namespace qlisten
