#include "AudioFixtures.h"
#include "KErrors.h"
#include "KLoudness.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

namespace
{

// A sine of the frequency whose every channel peaks at peakDbfs, seconds long.
std::vector<float> sine(int channels, int rate, double seconds, double peakDbfs,
                        double frequency = 1000.0)
{
    const double amplitude = std::pow(10.0, peakDbfs / 20.0);
    const long frames = std::lround(seconds * rate);
    std::vector<float> samples(static_cast<size_t>(frames * channels));
    for (long i = 0; i < frames; ++i) {
        const double value = amplitude * std::sin(2.0 * std::numbers::pi * frequency * i / rate);
        for (int c = 0; c < channels; ++c)
            samples[static_cast<size_t>(i * channels + c)] = static_cast<float>(value);
    }
    return samples;
}

KLoudnessFigures measure(int channels, int rate, const std::vector<float>& samples)
{
    KLoudnessMeter* meter = newLoudnessMeter(channels, rate, QLX_LOUDNESS_FULL);
    EXPECT_NE(meter, nullptr);
    KLoudnessFigures figures{};
    EXPECT_EQ(
        addLoudnessFrames(meter, samples.data(), static_cast<long>(samples.size()) / channels),
        QLX_OK);
    EXPECT_EQ(loudnessFigures(meter, &figures), QLX_OK);
    freeLoudnessMeter(&meter);
    return figures;
}

// Each channel counts as one loudspeaker: a stereo sine peaking at -23 dBFS
// in both channels reads -23 LUFS, a mono one needs 3 dB more to read the same.
struct SineCase {
    int channels;
    int rate;
    double peakDbfs;
    double lufs;
};

class SineLoudness : public testing::TestWithParam<SineCase>
{
};

TEST_P(SineLoudness, SteadySineReadsItsKnownLoudness)
{
    const SineCase c = GetParam();
    const KLoudnessFigures figures =
        measure(c.channels, c.rate, sine(c.channels, c.rate, 10.0, c.peakDbfs));
    EXPECT_NEAR(figures.integratedLufs, c.lufs, 0.1);
    EXPECT_NEAR(figures.truePeakDbtp, c.peakDbfs, 0.1);
    EXPECT_NEAR(figures.loudnessRangeLu, 0.0, 0.1);
}

INSTANTIATE_TEST_SUITE_P(Loudness, SineLoudness,
                         testing::Values(SineCase{2, 48000, -23.0, -23.0},
                                         SineCase{2, 44100, -23.0, -23.0},
                                         SineCase{1, 48000, -20.0, -23.0},
                                         SineCase{2, 48000, -6.0, -6.0}));

TEST(Loudness, LiveMeterFollowsTheLastSecondsAndKeepsThePeak)
{
    KLoudnessMeter* meter = newLoudnessMeter(2, 48000, QLX_LOUDNESS_LIVE);
    ASSERT_NE(meter, nullptr);
    EXPECT_EQ(loudnessMomentary(meter), QLX_LOUDNESS_SILENT);
    const std::vector<float> loud = sine(2, 48000, 4.0, -10.0);
    const std::vector<float> soft = sine(2, 48000, 1.0, -30.0);
    addLoudnessFrames(meter, loud.data(), static_cast<long>(loud.size() / 2));
    EXPECT_NEAR(loudnessMomentary(meter), -10.0, 0.1);
    EXPECT_NEAR(loudnessShortTerm(meter), -10.0, 0.1);
    addLoudnessFrames(meter, soft.data(), static_cast<long>(soft.size() / 2));
    // The last 400 ms are all soft; the last 3 s still hold two loud ones.
    EXPECT_NEAR(loudnessMomentary(meter), -30.0, 0.1);
    EXPECT_GT(loudnessShortTerm(meter), -15.0);
    EXPECT_NEAR(loudnessTruePeak(meter), -10.0, 0.1);
    KLoudnessFigures figures;
    EXPECT_EQ(loudnessFigures(meter, &figures), QLX_ERR_PARAM); // a live meter keeps no history
    resetLoudnessMeter(meter);
    EXPECT_EQ(loudnessTruePeak(meter), QLX_LOUDNESS_SILENT);
    freeLoudnessMeter(&meter);
    EXPECT_EQ(meter, nullptr);
}

TEST(Loudness, TwoLevelsTenLuApartGiveARangeOfTenLu)
{
    std::vector<float> samples = sine(2, 48000, 20.0, -20.0);
    const std::vector<float> soft = sine(2, 48000, 20.0, -30.0);
    samples.insert(samples.end(), soft.begin(), soft.end());
    const KLoudnessFigures figures = measure(2, 48000, samples);
    EXPECT_NEAR(figures.loudnessRangeLu, 10.0, 0.5);
    EXPECT_NEAR(figures.truePeakDbtp, -20.0, 0.1);
}

// The loudness range after EBU Tech 3342, worked out here from the signal
// itself: a stereo 1 kHz sine, whose K-weighting is a constant gain, so
// that the short-term loudness of a window is its mean square in decibels
// (plus a constant the range does not see). Windows of 3 s every 100 ms,
// gated at -70 LUFS and 20 LU below their power mean, then the spread from
// the 10th to the 95th percentile.
double referenceRange(const std::vector<float>& stereo, int rate)
{
    const long frames = static_cast<long>(stereo.size() / 2);
    const long window = 3 * rate;
    const long hop = rate / 10;
    std::vector<double> energy(static_cast<size_t>(frames + 1)); // sums of squares up to a frame
    for (long i = 0; i < frames; ++i)
        energy[i + 1] = energy[i] + double(stereo[2 * i]) * stereo[2 * i] +
                        double(stereo[2 * i + 1]) * stereo[2 * i + 1];
    std::vector<double> shortTerm;
    for (long end = window; end <= frames; end += hop)
        shortTerm.push_back(10.0 * std::log10((energy[end] - energy[end - window]) / window));
    std::vector<double> kept;
    double power = 0.0;
    for (double value : shortTerm)
        if (value > -70.0) {
            kept.push_back(value);
            power += std::pow(10.0, value / 10.0);
        }
    const double gate = 10.0 * std::log10(power / kept.size()) - 20.0;
    std::erase_if(kept, [gate](double value) { return value < gate; });
    std::sort(kept.begin(), kept.end());
    const double last = static_cast<double>(kept.size() - 1);
    return kept[std::lround(last * 0.95)] - kept[std::lround(last * 0.10)];
}

// A stereo 1 kHz sine shaped by the envelope (linear amplitude over time).
std::vector<float> shapedSine(int rate, double seconds, const std::function<double(double)>& envelope)
{
    const long frames = std::lround(seconds * rate);
    std::vector<float> samples(static_cast<size_t>(2 * frames));
    for (long i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / rate;
        const float value =
            static_cast<float>(envelope(t) * std::sin(2.0 * std::numbers::pi * 1000.0 * t));
        samples[static_cast<size_t>(2 * i)] = samples[static_cast<size_t>(2 * i + 1)] = value;
    }
    return samples;
}

struct RangeCase {
    const char* name;
    double seconds;
    std::function<double(double)> envelope;
};

// Short programmes are where a coarse window step shows: chimes of a few
// seconds read more than a LU off when windows are taken once a second.
TEST(Loudness, RangeIsTheStandardsRangeOfWhatWasFed)
{
    const auto strike = [](double t, double at) { return t < at ? 0.0 : std::exp(-(t - at) / 0.8); };
    const RangeCase cases[] = {
        {"chimes over a soft bed", 12.0,
         [&](double t) {
             return 0.05 + 0.4 * (strike(t, 0.5) + strike(t, 4.2) + strike(t, 8.7));
         }},
        {"one late chime", 12.0, [&](double t) { return 0.1 + 0.5 * strike(t, 10.3); }},
        {"a slow swell", 20.0,
         [](double t) { return 0.02 + 0.3 * (0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * t / 20.0)); }},
        {"a level step", 40.0, [](double t) { return t < 20.0 ? 0.1 : 0.0316; }},
    };
    for (const RangeCase& c : cases) {
        for (const int rate : {44100, 48000}) {
            const std::vector<float> samples = shapedSine(rate, c.seconds, c.envelope);
            const double expected = referenceRange(samples, rate);
            EXPECT_NEAR(measure(2, rate, samples).loudnessRangeLu, expected, 0.1)
                << c.name << " at " << rate << " Hz";

            // Fed in uneven blocks, as a renderer hands them, it reads the same.
            KLoudnessMeter* meter = newLoudnessMeter(2, rate, QLX_LOUDNESS_FULL);
            ASSERT_NE(meter, nullptr);
            const long frames = static_cast<long>(samples.size() / 2);
            for (long at = 0, block = 1; at < frames; at += block, block = block * 7 % 10007 + 1)
                ASSERT_EQ(addLoudnessFrames(meter, samples.data() + 2 * at,
                                            std::min(block, frames - at)),
                          QLX_OK);
            KLoudnessFigures figures{};
            ASSERT_EQ(loudnessFigures(meter, &figures), QLX_OK);
            EXPECT_NEAR(figures.loudnessRangeLu, expected, 0.1) << c.name << ", in blocks";
            freeLoudnessMeter(&meter);
        }
    }
}

TEST(Loudness, SilenceHasNoLoudnessAndNoGain)
{
    const KLoudnessFigures figures = measure(2, 44100, std::vector<float>(2 * 44100 * 5, 0.0f));
    EXPECT_EQ(figures.integratedLufs, QLX_LOUDNESS_SILENT);
    EXPECT_EQ(figures.truePeakDbtp, QLX_LOUDNESS_SILENT);
    EXPECT_EQ(figures.loudnessRangeLu, 0.0);
    EXPECT_EQ(loudnessNormalizationGain(&figures, -14.0, -1.0), 0.0);
}

TEST(Loudness, NormalizationGainIsTheSmallerOfTheTwoMoves)
{
    struct Case {
        double integrated, peak, target, ceiling, gain;
    };
    for (const Case& c :
         {Case{-20.0, -5.0, -23.0, -1.0, -3.0}, // quieter: loudness decides
          Case{-30.0, -3.0, -14.0, -1.0, 2.0},  // louder: the ceiling decides
          Case{-30.0, -20.0, -14.0, -1.0, 16.0}, Case{-10.0, 0.5, -14.0, -1.0, -4.0}}) {
        const KLoudnessFigures figures{c.integrated, 0.0, c.peak};
        EXPECT_DOUBLE_EQ(loudnessNormalizationGain(&figures, c.target, c.ceiling), c.gain);
    }
}

TEST(Loudness, FileReadsAsItsSamples)
{
    TempFolder folder;
    Tone tone;
    tone.rate = 48000;
    tone.frames = 48000 * 5;
    tone.frequency = 1000.0;
    std::vector<float> samples(static_cast<size_t>(tone.frames * 2));
    for (long i = 0; i < tone.frames; ++i)
        for (int c = 0; c < 2; ++c)
            samples[static_cast<size_t>(2 * i + c)] = static_cast<float>(toneSample(tone, i, c));
    const KLoudnessFigures expected = measure(2, tone.rate, samples);
    for (const int format : {SF_FORMAT_WAV | SF_FORMAT_FLOAT, SF_FORMAT_FLAC | SF_FORMAT_PCM_16}) {
        const std::string path = writeSndFileTone(
            folder.path(), format == (SF_FORMAT_WAV | SF_FORMAT_FLOAT) ? "t.wav" : "t.flac", format,
            tone);
        ASSERT_FALSE(path.empty());
        KLoudnessFigures figures{};
        ASSERT_EQ(measureAudioFileLoudness(path.c_str(), &figures), QLX_OK);
        EXPECT_NEAR(figures.integratedLufs, expected.integratedLufs, 0.01) << path;
        EXPECT_NEAR(figures.truePeakDbtp, expected.truePeakDbtp, 0.01) << path;
    }
    const std::string junk = writeBytes(folder.path(), "junk.wav", noiseBytes(4000));
    KLoudnessFigures figures{};
    EXPECT_EQ(measureAudioFileLoudness(junk.c_str(), &figures), QLX_ERR_FORMAT);
    EXPECT_EQ(measureAudioFileLoudness(folder.file("missing.wav").c_str(), &figures),
              QLX_ERR_FORMAT);
}

TEST(Loudness, RefusesShapesItCannotMeasure)
{
    EXPECT_EQ(newLoudnessMeter(3, 48000, QLX_LOUDNESS_FULL), nullptr);
    EXPECT_EQ(newLoudnessMeter(2, 0, QLX_LOUDNESS_FULL), nullptr);
    EXPECT_EQ(newLoudnessMeter(2, 48000, 7), nullptr);
    EXPECT_EQ(addLoudnessFrames(nullptr, nullptr, 4), QLX_ERR_PARAM);
}

} // namespace
