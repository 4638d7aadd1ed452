/*
 * Turns a mix's equaliser points into whole-hertz decibel settings, then back into a linear curve.
 * It samples that curve into bin gains and wraps them in an EqualizerStage, which filters
 * interleaved stereo by overlap-add. masterEqualizer runs that chain: masteringOf, masterEqCurve,
 * sampleBins over masterEqBins(rate) bins, then make. While running, process() gathers one hop of
 * frames and hands out the previous hop's output. hop() transforms, scales, transforms back and
 * accumulates into m_sum, which carries the overlap from block to block until reset() clears it.
 */
#include "Equalizer.h"

#include "EqCurve.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <map>

namespace qlisten
{

namespace
{
// Output rates the equaliser is built for: beyond, the bin width no
// longer fits the filter's arithmetic.
constexpr double MAX_RATE = 10'000'000.0;
} // namespace

bool masteringPoint(double freq, double ampl, int& hz, double& dB)
{
    // The test is also false for NaN, and the half-unit margins admit only values that round into
    // the int range.
    if (!(freq > INT_MIN - 0.5 && freq < INT_MAX + 0.5))
        return false;
    hz = static_cast<int>(std::lround(freq));
    // Any amplitude not above 0, NaN included, becomes -120 dB; an amplitude of 2 gives 6.0206 dB,
    // rounded to 6.021.
    const double exact = ampl > 0.0 ? 20.0 * std::log10(ampl) : -120.0;
    dB = std::round(exact * 1000.0) / 1000.0;
    return true;
}

Mastering masteringOf(const EqPoints& points)
{
    std::map<int, double> byHz;
    // Extra entries in the longer array are ignored. The map sorts by hertz, and a later point
    // overwrites an earlier one, so 99.6 Hz and 100.4 Hz both land on 100 and the second wins.
    const size_t count = std::min(points.freq.size(), points.ampl.size());
    for (size_t i = 0; i < count; ++i) {
        int hz = 0;
        double dB = 0.0;
        if (masteringPoint(points.freq[i], points.ampl[i], hz, dB))
            byHz[hz] = dB;
    }
    return Mastering(byHz.begin(), byHz.end());
}

double amplitudeOfDb(double dB)
{
    return std::pow(10.0, dB / 20.0);
}

bool masterEqCurve(const Mastering& mastering, std::vector<double>& freq, std::vector<double>& ampl)
{
    freq.clear();
    ampl.clear();
    bool flat = true;
    for (const auto& point : mastering)
        flat = flat && std::fabs(point.second) < 1e-6;
    if (flat)
        return false;
    for (const auto& [hz, dB] : mastering) {
        freq.push_back(hz);
        ampl.push_back(amplitudeOfDb(dB));
    }
    return true;
}

int masterEqBins(double rate)
{
    // 1024 bins at 48 kHz and 2048 bins at 96 kHz both give a binWidth of 23 Hz; 44.1 kHz gives
    // 21.
    return rate > 50000.0 ? 2048 : 1024;
}

std::unique_ptr<EqualizerStage> EqualizerStage::make(std::vector<double> gains)
{
    const size_t bins = gains.size();
    // The transform size 2N must be a power of two of at least 4 for forwardFft, and the 2^24 cap
    // keeps 2N and the buffer sizes within int.
    if (bins < 2 || (bins & (bins - 1)) != 0 || bins > (1u << 24))
        return nullptr;
    return std::unique_ptr<EqualizerStage>(new EqualizerStage(std::move(gains)));
}

EqualizerStage::EqualizerStage(std::vector<double> gains) : m_gains(std::move(gains))
{
    m_bins = static_cast<int>(m_gains.size());
    // The hop equals N, so each block of 2N is half input and half zero padding, and latency()
    // comes to 2N.
    m_hop = m_bins;
    m_spectrum.assign(2 * static_cast<size_t>(m_bins), Complex{0.0, 0.0});
    reset();
}

void EqualizerStage::reset()
{
    m_filled = 0;
    m_input.assign(2 * static_cast<size_t>(m_hop), 0.0f);
    m_output.assign(2 * static_cast<size_t>(m_hop), 0.0f);
    m_sum.assign(2 * static_cast<size_t>(m_bins), Complex{0.0, 0.0});
}

void EqualizerStage::setGains(const std::vector<double>& gains)
{
    for (int k = 0; k < m_bins; ++k)
        m_gains[static_cast<size_t>(k)] =
            k < static_cast<int>(gains.size()) ? gains[static_cast<size_t>(k)] : 1.0;
}

void EqualizerStage::process(float* frames, int count)
{
    // Each frame's output is read from the slot its input has just filled, one hop earlier, so
    // output lags input by a whole hop on top of the filter's N. count is in frames; the buffer
    // holds 2 * count floats.
    for (int i = 0; i < 2 * count; i += 2) {
        m_input[2 * m_filled] = frames[i];
        m_input[2 * m_filled + 1] = frames[i + 1];
        frames[i] = m_output[2 * m_filled];
        frames[i + 1] = m_output[2 * m_filled + 1];
        if (++m_filled == m_hop) {
            hop();
            m_filled = 0;
        }
    }
}

void EqualizerStage::hop()
{
    const int size = 2 * m_bins;
    // Left goes into the real part and right into the imaginary part of the first N points; the
    // rest is zero padding.
    for (int i = 0; i < m_hop; ++i)
        m_spectrum[i] = Complex{m_input[2 * i], m_input[2 * i + 1]};
    std::fill(m_spectrum.begin() + m_hop, m_spectrum.end(), Complex{0.0, 0.0});
    forwardFft(m_spectrum.data(), size);
    // Bin k and its mirror 2N - k get the same real gain, which keeps each channel's spectrum
    // conjugate-symmetric, so the channels separate again. Bins 0 and N, and gains[0], are left
    // alone.
    for (int k = 1; k < m_bins; ++k) {
        const double gain = m_gains[k];
        m_spectrum[k].re *= gain;
        m_spectrum[k].im *= gain;
        m_spectrum[size - k].re *= gain;
        m_spectrum[size - k].im *= gain;
    }
    // Inverse transform: the forward one on the conjugate.
    for (Complex& bin : m_spectrum)
        bin.im = -bin.im;
    forwardFft(m_spectrum.data(), size);
    // The second forward transform yields the conjugate of the inverse times 2N, so each value is
    // scaled by 1 / 2N and its imaginary part is negated as it is added.
    const double scale = 1.0 / size;
    // m_sum[j] takes bin j + N, wrapping around.
    const auto gather = [&](int from, int to, int shift) {
        for (int j = from; j < to; ++j) {
            const Complex& value = m_spectrum[j + shift];
            m_sum[j].re += value.re * scale;
            m_sum[j].im -= value.im * scale;
        }
    };
    // Point t of the block lands in m_sum[(t + N) mod 2N], moving the zero-phase response's
    // negative times from the end to the front. With block b starting at frame bN, m_sum[j] is
    // frame bN + j - N, so m_sum[0..N) can get no further contribution and is complete.
    gather(0, size - m_bins, m_bins);
    gather(size - m_bins, size, m_bins - size);
    for (int j = 0; j < m_hop; ++j) {
        m_output[2 * j] = static_cast<float>(m_sum[j].re);
        m_output[2 * j + 1] = static_cast<float>(m_sum[j].im);
    }
    // Shifting the sum by one hop lines up the next block's index N; the half now empty is zeroed.
    std::copy(m_sum.begin() + m_hop, m_sum.end(), m_sum.begin());
    std::fill(m_sum.end() - m_hop, m_sum.end(), Complex{0.0, 0.0});
}

std::unique_ptr<EqualizerStage> masterEqualizer(const Mix& mix, double rate)
{
    // The negated test also refuses a NaN rate.
    if (!mix.equalizer || !(rate > 0.0 && rate <= MAX_RATE))
        return nullptr;
    std::vector<double> freq;
    std::vector<double> ampl;
    if (!masterEqCurve(masteringOf(*mix.equalizer), freq, ampl))
        return nullptr;
    const int bins = masterEqBins(rate);
    std::vector<double> binFreq(static_cast<size_t>(bins));
    std::vector<double> gains(static_cast<size_t>(bins));
    sampleBins(freq.data(), ampl.data(), static_cast<int>(freq.size()), bins, rate, binFreq.data(),
               gains.data());
    // Both 1024 and 2048 pass make's checks, so a null result here comes only from the earlier
    // returns.
    return EqualizerStage::make(std::move(gains));
}

} // namespace qlisten
