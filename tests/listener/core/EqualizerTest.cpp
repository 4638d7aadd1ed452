// Equaliser curves, the transform and the master equaliser stage. Curve
// values are those the authoring program gave before its arithmetic moved
// into the core.
#include "EqCurve.h"
#include "Equalizer.h"
#include "Fft.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <limits>
#include <vector>

using namespace qlisten;

namespace
{

constexpr double PI = 3.14159265358979323846;

// A deterministic sequence of values in [-1, 1).
struct Noise {
    uint32_t state = 12345;
    float next()
    {
        // The top 24 bits of the state divided by 8388608 fall in [0, 2), and subtracting one
        // shifts them to [-1, 1).
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / 8388608.0f - 1.0f;
    }
};

// The discrete Fourier transform, term by term.
std::vector<std::complex<double>> dft(const std::vector<std::complex<double>>& x)
{
    // Reference transform in O(n²); twiddle is indexed by k·m mod n because the root of unity
    // repeats with period n, so one table of n values serves every term.
    const size_t n = x.size();
    std::vector<std::complex<double>> twiddle(n);
    for (size_t m = 0; m < n; ++m)
        twiddle[m] = std::polar(1.0, -2.0 * PI * static_cast<double>(m) / static_cast<double>(n));
    std::vector<std::complex<double>> result(n);
    for (size_t k = 0; k < n; ++k)
        for (size_t m = 0; m < n; ++m)
            result[k] += x[m] * twiddle[(k * m) % n];
    return result;
}

// Builds an EqPoints from frequency and amplitude lists, in the form a mix's equalizer holds.
EqPoints points(std::vector<double> freq, std::vector<double> ampl)
{
    EqPoints eq;
    eq.freq = std::move(freq);
    eq.ampl = std::move(ampl);
    return eq;
}

} // namespace

TEST(EqualizerCurve, ValuesAreThoseTheProgramGave)
{
    const std::vector<double> freq = {0, 90, 480, 1000, 7000, 15000};
    const std::vector<double> ampl = {0.7, 1.4, 0.2, 1.9, 0.05, 1.0};
    const struct {
        double at;
        double value;
    } cases[] = {
        {-5, 0.69999999999999996},   {0, 0.69999999999999996},     {10, 0.75747599451303149},
        {90, 1.3999999999999999},    {250, 0.89931725079654068},   {499, 0.22057827482183356},
        {500, 0.2221574344023324},   {501, 0.22403750053857008},   {800, 1.5459302867551368},
        {3000, 0.85122783488919029}, {14000, 0.93913367678600612}, {15000, 1.0},
        {20000, 1.0017748077327719}, {22050, 1.0029869252342349},
    };
    // The comparison is exact, so the curve must match to the last bit; below the first point (-5
    // Hz) it holds the first amplitude, while past the last point (20000, 22050 Hz) it keeps
    // rising slowly above 1.0.
    for (const auto& c : cases)
        EXPECT_EQ(evalCurve(freq.data(), ampl.data(), 6, c.at), c.value) << c.at;
}

TEST(EqualizerCurve, FewPointsScaleAndOvershoot)
{
    const double one[] = {1000.0};
    const double half[] = {0.5};
    // With no points the curve is flat at 1.0; with one point it is that point's amplitude at
    // every frequency.
    EXPECT_EQ(evalCurve(nullptr, nullptr, 0, 440.0), 1.0);
    EXPECT_EQ(evalCurve(one, half, 1, 20.0), 0.5);
    // A steep dip makes the spline overshoot below 0: read as 0.
    const double freq[] = {100, 200, 300, 400};
    const double ampl[] = {4.0, 4.0, 0.0, 4.0};
    // Each whole hertz from 100 to 400 is checked against the floor of 0.
    for (double f = 100.0; f <= 400.0; f += 1.0)
        EXPECT_GE(evalCurve(freq, ampl, 4, f), 0.0) << f;
    // The scale adds 4 per octave, with 1000 Hz at 9: 500 gives 5, 2000 gives 13, and 16000, four
    // octaves up, gives 25.
    EXPECT_EQ(freqToScale(500.0), 5.0);
    EXPECT_EQ(freqToScale(1000.0), 9.0);
    EXPECT_EQ(freqToScale(16000.0), 25.0);
    EXPECT_EQ(scaleToFreq(13.0), 2000.0);
    EXPECT_EQ(scaleToFreq(5.0), 500.0);
}

TEST(EqualizerCurve, BinsSpanZeroToBelowNyquist)
{
    const double freq[] = {0.0, 1000.0};
    const double ampl[] = {-1.0, 1.0}; // below 0 at the bottom: clamped
    const struct {
        int bins;
        double rate;
        int width;
        double top;
    } cases[] = {
        {1024, 44100.0, 21, 22029.0}, {2048, 96000.0, 23, 47977.0}, {4, 8000.0, 1000, 3000.0}};
    for (const auto& c : cases) {
        std::vector<double> binFreq(c.bins);
        std::vector<double> gains(c.bins);
        // The width is the rate over twice the bin count, cut to whole hertz: 44100 / 2048 ≈ 21.5
        // gives 21, and 96000 / 4096 ≈ 23.4 gives 23.
        EXPECT_EQ(binWidth(c.bins, c.rate), c.width);
        sampleBins(freq, ampl, 2, c.bins, c.rate, binFreq.data(), gains.data());
        EXPECT_EQ(binFreq.front(), 0.0);
        // The last bin stays below half the rate: 22029 against 22050, and 3000 against 4000 for
        // four bins.
        EXPECT_EQ(binFreq.back(), c.top);
        // The amplitude of -1.0 at 0 Hz is clamped to a gain of 0.
        EXPECT_EQ(gains.front(), 0.0);
        for (double gain : gains)
            EXPECT_GE(gain, 0.0);
    }
}

TEST(EqualizerMastering, PointsRoundToWholeHertzAndThousandthsOfDecibels)
{
    const double NaN = std::numeric_limits<double>::quiet_NaN();
    const struct {
        double freq;
        double ampl;
        bool kept;
        int hz;
        double dB;
    } cases[] = {
        {999.6, 2.0, true, 1000, 6.021}, {100.4, 0.5, true, 100, -6.021},
        {20.5, 1.0, true, 21, 0.0},      {50.0, 0.0, true, 50, -120.0},
        {50.0, -1.0, true, 50, -120.0},  {1e12, 1.0, false, 0, 0.0},
        {NaN, 1.0, false, 0, 0.0},
    };
    for (const auto& c : cases) {
        int hz = 0;
        double dB = 0.0;
        // The hertz rounds half up (20.5 gives 21); the gain becomes 20·log10 of the amplitude to
        // thousandths (2.0 gives 6.021); an amplitude of 0 or below floors at -120 dB; a huge or
        // NaN frequency is dropped.
        ASSERT_EQ(masteringPoint(c.freq, c.ampl, hz, dB), c.kept) << c.freq;
        if (c.kept) {
            EXPECT_EQ(hz, c.hz) << c.freq;
            EXPECT_EQ(dB, c.dB) << c.freq;
        }
    }
    // Two points on the same hertz: the later one stays.
    const Mastering mastering =
        masteringOf(points({100.2, 99.8, 3000.0, NaN}, {2.0, 0.5, 1.0, 3.0}));
    ASSERT_EQ(mastering.size(), 2u);
    EXPECT_EQ(mastering[0], (std::pair<int, double>{100, -6.021}));
    EXPECT_EQ(mastering[1], (std::pair<int, double>{3000, 0.0}));
}

TEST(EqualizerMastering, AFlatMasteringIsNoEqualiser)
{
    std::vector<double> freq;
    std::vector<double> ampl;
    EXPECT_FALSE(masterEqCurve({}, freq, ampl));
    // A gain of 1e-7 dB still counts as flat.
    EXPECT_FALSE(masterEqCurve({{100, 0.0}, {1000, 1e-7}}, freq, ampl));
    ASSERT_TRUE(masterEqCurve({{100, 0.0}, {1000, -20.0}}, freq, ampl));
    EXPECT_EQ(freq, (std::vector<double>{100.0, 1000.0}));
    // 0 dB gives amplitude 1.0, and -20 dB gives 0.1.
    EXPECT_EQ(ampl[0], 1.0);
    EXPECT_DOUBLE_EQ(ampl[1], 0.1);
    EXPECT_EQ(masterEqBins(44100.0), 1024);
    EXPECT_EQ(masterEqBins(48000.0), 1024);
    EXPECT_EQ(masterEqBins(96000.0), 2048);

    Mix mix;
    // A mix with no equalizer, a flat one, or a rate of 0 or infinity gets no stage.
    EXPECT_EQ(masterEqualizer(mix, 44100.0), nullptr);
    mix.equalizer = points({100.0, 5000.0}, {1.0, 1.0});
    EXPECT_EQ(masterEqualizer(mix, 44100.0), nullptr);
    mix.equalizer = points({100.0, 5000.0}, {0.5, 0.5});
    EXPECT_EQ(masterEqualizer(mix, 0.0), nullptr);
    EXPECT_EQ(masterEqualizer(mix, std::numeric_limits<double>::infinity()), nullptr);
    const auto stage = masterEqualizer(mix, 96000.0);
    ASSERT_NE(stage, nullptr);
    EXPECT_EQ(stage->bins(), 2048);
    // The latency is twice the bin count.
    EXPECT_EQ(stage->latency(), 4096);
    for (double gain : stage->gains())
        EXPECT_NEAR(gain, 0.5, 1e-4); // -6.021 dB
    // Gains that are all 1.0, or no gains at all, make no stage.
    EXPECT_EQ(EqualizerStage::make({1.0, 1.0, 1.0}), nullptr);
    EXPECT_EQ(EqualizerStage::make({}), nullptr);
}

TEST(EqualizerTransform, IsTheDiscreteFourierTransform)
{
    Noise noise;
    std::vector<Complex> data(16);
    std::vector<std::complex<double>> input(16);
    for (size_t i = 0; i < data.size(); ++i) {
        data[i] = {noise.next(), noise.next()};
        input[i] = {data[i].re, data[i].im};
    }
    // Sixteen noise points are transformed in place and compared with the term-by-term result.
    ASSERT_TRUE(forwardFft(data.data(), 16));
    const auto expected = dft(input);
    for (size_t k = 0; k < data.size(); ++k) {
        EXPECT_NEAR(data[k].re, expected[k].real(), 1e-12) << k;
        EXPECT_NEAR(data[k].im, expected[k].imag(), 1e-12) << k;
    }
    Complex few[12] = {};
    // Twelve points and two points are refused, as is a null buffer.
    EXPECT_FALSE(forwardFft(few, 12));
    EXPECT_FALSE(forwardFft(few, 2));
    EXPECT_FALSE(forwardFft(nullptr, 16));
}

// An impulse through the stage comes out 2N frames later, as the
// zero-phase response whose spectrum is the bin gains, in its own channel
// only; the stage then falls silent, and a reset forgets what it held.
TEST(EqualizerStage, ImpulseResponseHasTheBinGainsAndItsDelay)
{
    const int bins = 1024;
    const double freq[] = {0.0, 1000.0, 4000.0, 20000.0};
    const double ampl[] = {1.0, 2.0, 0.25, 0.25};
    std::vector<double> binFreq(bins);
    std::vector<double> gains(bins);
    sampleBins(freq, ampl, 4, bins, 44100.0, binFreq.data(), gains.data());
    const auto stage = EqualizerStage::make(gains);
    ASSERT_NE(stage, nullptr);
    ASSERT_EQ(stage->latency(), 2 * bins);

    const int frames = 5 * bins;
    // Interleaved stereo, with the impulse on the left sample of frame 0.
    std::vector<float> audio(2 * frames, 0.0f);
    audio[0] = 1.0f;
    // In uneven pieces, as a render's blocks come.
    for (int done = 0, piece = 1; done < frames; done += piece, piece = piece * 3 % 1000 + 1)
        stage->process(audio.data() + 2 * done, std::min(piece, frames - done));

    std::vector<std::complex<double>> response(2 * bins);
    // Takes the left channel's frames from bins to 3·bins-1, a window of 2·bins centred on the
    // delay of 2·bins.
    for (int m = 0; m < 2 * bins; ++m)
        response[m] = audio[2 * (bins + m)];
    const auto spectrum = dft(response);
    // Indices 0 and bins of the spectrum of 2·bins points are checked against 1.
    EXPECT_NEAR(std::abs(spectrum[0]), 1.0, 1e-4);
    EXPECT_NEAR(std::abs(spectrum[bins]), 1.0, 1e-4);
    for (int k = 1; k < bins; ++k)
        ASSERT_NEAR(std::abs(spectrum[k]), gains[k], 1e-4) << k;
    // Zero-phase: symmetric around the delay.
    for (int d = 1; d < bins; ++d)
        ASSERT_NEAR(audio[2 * (2 * bins + d)], audio[2 * (2 * bins - d)], 1e-6) << d;
    // The right channel never carries more than rounding noise.
    for (int i = 0; i < frames; ++i)
        ASSERT_LT(std::fabs(audio[2 * i + 1]), 1e-9) << i;
    // From frame 3·bins on, the response has ended and the left channel is exactly zero.
    for (int i = 3 * bins; i < frames; ++i)
        ASSERT_EQ(audio[2 * i], 0.0f) << i;

    // Something gathered, then a reset: what comes out is silence.
    std::vector<float> noise(2 * bins, 0.5f);
    // Half a block of 0.5 samples goes in, and none of its output comes back before the reset.
    stage->process(noise.data(), bins / 2);
    stage->reset();
    std::vector<float> quiet(2 * 3 * bins, 0.0f);
    stage->process(quiet.data(), 3 * bins);
    for (float sample : quiet)
        ASSERT_EQ(sample, 0.0f);
}
