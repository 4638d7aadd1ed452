#include "AudioFixtures.h"
#include "KErrors.h"
#include "KLoudness.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <cmath>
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
