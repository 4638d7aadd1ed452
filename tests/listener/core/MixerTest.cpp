// Mixing blocks: the SSE2 and the plain sums agree to the bit (the browser
// build has only the plain one), gains glide without clicks, and a glide of
// fixed length is the program's whole-block glide on a shorter block.
#include "BlockMixer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

using namespace qlisten;

namespace
{

// A deterministic sequence of values in [-1, 1).
struct Noise {
    // Each Noise starts from the same seed, so every test draws the same values on every run.
    uint32_t state = 2024;
    float next()
    {
        // Linear congruential step; the unsigned arithmetic wraps modulo 2^32.
        state = state * 1664525u + 1013904223u;
        // The top 24 bits (0 to 2^24 - 1), over 2^23, give [0, 2), which shifts to [-1, 1); a
        // float holds every 24-bit integer exactly, so the only rounding is in the subtraction.
        return static_cast<float>(state >> 8) / 8388608.0f - 1.0f;
    }
    std::vector<float> block(size_t count)
    {
        std::vector<float> values(count);
        for (float& value : values)
            value = next();
        return values;
    }
};

// Compares bit patterns, not values, so a signed zero or a NaN payload that differs counts as a
// mismatch; memcmp is skipped for empty vectors, whose data() may be null.
bool sameBits(const std::vector<float>& a, const std::vector<float>& b)
{
    return a.size() == b.size() &&
           (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(float)) == 0);
}

// Peaks must match exactly, not within a tolerance.
bool samePeaks(Peaks a, Peaks b)
{
    return a.left == b.left && a.right == b.right;
}

} // namespace

// Frame counts include zero, counts around and between multiples of four and eight, and a large
// odd count.
TEST(MixerSums, FastAndPlainPathsAgreeToTheBit)
{
    Noise noise;
    for (int channels : {1, 2})
        for (int frames : {0, 1, 3, 4, 5, 7, 8, 37, 4093, 4096}) {
            const std::vector<float> samples = noise.block(static_cast<size_t>(frames) * channels);
            // The output is always two floats per frame, whether the stem is mono or stereo.
            const std::vector<float> start = noise.block(2 * static_cast<size_t>(frames));
            const float left = 0.8f * noise.next();
            const float right = 1.7f * noise.next();
            // Small per-frame deltas keep the glided gains near the starting ones over a long
            // block.
            const float deltaLeft = noise.next() / 4096.0f;
            const float deltaRight = noise.next() / 1000.0f;
            // Both paths start from the same output contents, so any bit difference comes from the
            // sums themselves.
            std::vector<float> fast = start;
            std::vector<float> plain = start;
            Peaks a = addSteady(samples.data(), channels, fast.data(), frames, left, right,
                                MixPath::Fastest);
            Peaks b = addSteady(samples.data(), channels, plain.data(), frames, left, right,
                                MixPath::Plain);
            EXPECT_TRUE(sameBits(fast, plain)) << channels << " " << frames;
            EXPECT_TRUE(samePeaks(a, b)) << channels << " " << frames;
            // The gliding sums add onto the steady results, so they also depend on the two paths
            // having agreed so far.
            a = addGliding(samples.data(), channels, fast.data(), frames, left, right, deltaLeft,
                           deltaRight, MixPath::Fastest);
            b = addGliding(samples.data(), channels, plain.data(), frames, left, right, deltaLeft,
                           deltaRight, MixPath::Plain);
            EXPECT_TRUE(sameBits(fast, plain)) << channels << " " << frames;
            EXPECT_TRUE(samePeaks(a, b)) << channels << " " << frames;
        }
}

// Blocks of a stem through a ramp, gains changing from block to block, on
// either path: the same mix, the same peaks.
TEST(MixerSums, ARampedStemMixesAlikeOnBothPaths)
{
    Noise noise;
    // Block sizes vary, and the gains sometimes repeat, drop to zero, or stay at zero, so each
    // ramp sees held gains, glides and silence.
    const int blocks[] = {4096, 37, 512, 1, 4096, 3, 1000};
    const float gains[][2] = {{0.5f, 0.25f}, {0.5f, 0.25f}, {1.5f, 0.0f}, {0.0f, 0.0f},
                              {0.0f, 0.0f},  {2.0f, 2.0f},  {0.3f, 0.9f}};
    for (int channels : {1, 2})
        for (int ramp : {RAMP_WHOLE_BLOCK, 221}) {
            // A ramp carries its last gains from one block to the next, so each path needs its own
            // ramp fed the same sequence.
            GainRamp fastRamp;
            GainRamp plainRamp;
            for (size_t b = 0; b < std::size(blocks); ++b) {
                const int frames = blocks[b];
                const std::vector<float> samples =
                    noise.block(static_cast<size_t>(frames) * channels);
                // The output starts at 0.25 rather than zero, so the mix adds onto existing
                // samples.
                std::vector<float> fast(2 * static_cast<size_t>(frames), 0.25f);
                std::vector<float> plain = fast;
                const Peaks a = fastRamp.add(samples.data(), channels, fast.data(), frames,
                                             gains[b][0], gains[b][1], ramp, MixPath::Fastest);
                const Peaks p = plainRamp.add(samples.data(), channels, plain.data(), frames,
                                              gains[b][0], gains[b][1], ramp, MixPath::Plain);
                // ASSERT stops at the first mismatch, because every later block inherits the
                // ramp's state.
                ASSERT_TRUE(sameBits(fast, plain)) << channels << " " << ramp << " " << b;
                ASSERT_TRUE(samePeaks(a, p)) << channels << " " << ramp << " " << b;
            }
        }
}

TEST(MixerRamp, TheFirstBlockTakesItsGainsAndALaterChangeGlides)
{
    Noise noise;
    const int frames = 256;
    const std::vector<float> samples = noise.block(frames);
    GainRamp ramp;
    std::vector<float> out(2 * frames, 0.0f);
    // A fresh ramp has no earlier gains, so its first block must match addSteady to the bit.
    ramp.add(samples.data(), 1, out.data(), frames, 0.5f, 2.0f);
    std::vector<float> steady(2 * frames, 0.0f);
    addSteady(samples.data(), 1, steady.data(), frames, 0.5f, 2.0f);
    EXPECT_TRUE(sameBits(out, steady));

    // From 0.5 to 1.5 on the left: frame i at 0.5 + (i + 1) / frames, the
    // block ending on the new gain; the right holds.
    std::fill(out.begin(), out.end(), 0.0f);
    ramp.add(samples.data(), 1, out.data(), frames, 1.5f, 2.0f);
    for (int i = 0; i < frames; ++i) {
        // For example, frame 0 gets 0.5 + 1/256 and frame 255 exactly 1.5; the tolerance allows
        // for how the ramp steps its gain.
        EXPECT_NEAR(out[2 * i], samples[i] * (0.5f + (i + 1.0f) / frames), 1e-6f) << i;
        // The right gain does not change, so it is held exactly.
        EXPECT_EQ(out[2 * i + 1], samples[i] * 2.0f) << i;
    }
    // Once reset, the next block takes its gains at once.
    ramp.reset();
    std::fill(out.begin(), out.end(), 0.0f);
    std::fill(steady.begin(), steady.end(), 0.0f);
    ramp.add(samples.data(), 1, out.data(), frames, 0.1f, 0.2f);
    addSteady(samples.data(), 1, steady.data(), frames, 0.1f, 0.2f);
    EXPECT_TRUE(sameBits(out, steady));
}

// A glide of r frames in a longer block is the whole-block glide of a
// block of r frames, then the block's own gains held.
TEST(MixerRamp, AShortGlideIsAWholeBlockGlideThenHeldGains)
{
    Noise noise;
    const int frames = 1000;
    const int glide = 221;
    for (int channels : {1, 2}) {
        const std::vector<float> samples = noise.block(static_cast<size_t>(frames) * channels);
        GainRamp shortRamp;
        GainRamp reference;
        std::vector<float> first(2 * frames, 0.0f);
        // A warm-up block brings both ramps to 1.0 and 0.5; the reference covers only the glide's
        // frames, and the output of this block is not checked.
        shortRamp.add(samples.data(), channels, first.data(), frames, 1.0f, 0.5f, glide);
        reference.add(samples.data(), channels, first.data(), glide, 1.0f, 0.5f);

        std::vector<float> out(2 * frames, 0.0f);
        const Peaks peaks =
            shortRamp.add(samples.data(), channels, out.data(), frames, 0.25f, 0.75f, glide);
        std::vector<float> expected(2 * frames, 0.0f);
        const Peaks gliding =
            reference.add(samples.data(), channels, expected.data(), glide, 0.25f, 0.75f);
        // The expected peak multiplies this held part's peaks by the held gains, so the test
        // treats addSteady's peaks as those of the unscaled samples.
        Peaks held = addSteady(samples.data() + glide * channels, channels,
                               expected.data() + 2 * glide, frames - glide, 0.25f, 0.75f);
        EXPECT_TRUE(sameBits(out, expected)) << channels;
        EXPECT_EQ(peaks.left, std::max(gliding.left, held.left * 0.25f));
        EXPECT_EQ(peaks.right, std::max(gliding.right, held.right * 0.75f));

        // A glide as long as the block, or longer, is the program's.
        for (int length : {frames, frames + 1}) {
            GainRamp whole;
            GainRamp fixed;
            std::vector<float> a(2 * frames, 0.0f);
            std::vector<float> b(2 * frames, 0.0f);
            whole.add(samples.data(), channels, a.data(), frames, 1.0f, 0.5f);
            fixed.add(samples.data(), channels, b.data(), frames, 1.0f, 0.5f, length);
            whole.add(samples.data(), channels, a.data(), frames, 0.0f, 2.0f);
            fixed.add(samples.data(), channels, b.data(), frames, 0.0f, 2.0f, length);
            EXPECT_TRUE(sameBits(a, b)) << length;
        }
    }
}

TEST(MixerRamp, ASilentStemAddsNothing)
{
    // With zero gains, NaN samples would poison the output if multiplied in, so the stem must be
    // skipped entirely: the output stays 0.5 and the peaks are zero.
    const float NaN = std::numeric_limits<float>::quiet_NaN();
    const std::vector<float> samples(64, NaN);
    std::vector<float> out(128, 0.5f);
    GainRamp ramp;
    for (int block = 0; block < 3; ++block) {
        const Peaks peaks = ramp.add(samples.data(), 1, out.data(), 64, 0.0f, 0.0f);
        EXPECT_EQ(peaks.left + peaks.right, 0.0f);
    }
    for (float sample : out)
        ASSERT_EQ(sample, 0.5f);
}

TEST(MixerMaster, ScalesInPlaceGlidingAsTheStemsDo)
{
    Noise noise;
    const int frames = 300;
    const std::vector<float> mix = noise.block(2 * frames);
    for (int ramp : {RAMP_WHOLE_BLOCK, 100}) {
        GainRamp master;
        GainRamp stem;
        std::vector<float> scaled = mix;
        // A fresh master ramp applies its gains at once, so each sample is exactly the mix times
        // the gain.
        master.scale(scaled.data(), frames, 2.0f, 0.5f, ramp);
        for (int i = 0; i < frames; ++i) {
            ASSERT_EQ(scaled[2 * i], mix[2 * i] * 2.0f);
            ASSERT_EQ(scaled[2 * i + 1], mix[2 * i + 1] * 0.5f);
        }
        // The master glides as a stereo stem added to silence does.
        stem.add(mix.data(), 2, std::vector<float>(2 * frames).data(), frames, 2.0f, 0.5f, ramp);
        scaled = mix;
        // A change to 1.0 and 1.0 makes both ramps glide.
        const Peaks peaks = master.scale(scaled.data(), frames, 1.0f, 1.0f, ramp);
        std::vector<float> added(2 * frames, 0.0f);
        stem.add(mix.data(), 2, added.data(), frames, 1.0f, 1.0f, ramp);
        for (int i = 0; i < 2 * frames; ++i)
            ASSERT_NEAR(scaled[i], added[i], 1e-7f) << ramp << " " << i;
        float left = 0.0f;
        float right = 0.0f;
        for (int i = 0; i < frames; ++i) {
            left = std::max(left, std::fabs(scaled[2 * i]));
            right = std::max(right, std::fabs(scaled[2 * i + 1]));
        }
        // The master's peaks must be the absolute peaks of the scaled output, per channel.
        EXPECT_EQ(peaks.left, left);
        EXPECT_EQ(peaks.right, right);
    }
}

TEST(MixerRamp, GlideLengthsInFrames)
{
    // 44100 × 0.005 = 220.5 becomes 221; 48000 × 0.005 = 240 exactly.
    EXPECT_EQ(rampFrames(44100.0, 0.005), 221);
    EXPECT_EQ(rampFrames(48000.0, 0.005), 240);
    // A zero duration, a zero rate or a NaN rate still gives a glide of one frame.
    EXPECT_EQ(rampFrames(8000.0, 0.0), 1);
    EXPECT_EQ(rampFrames(0.0, 0.005), 1);
    EXPECT_EQ(rampFrames(std::numeric_limits<double>::quiet_NaN(), 0.005), 1);
    // A frame count too large for the result falls back to RAMP_WHOLE_BLOCK.
    EXPECT_EQ(rampFrames(1e300, 1.0), RAMP_WHOLE_BLOCK);
}
