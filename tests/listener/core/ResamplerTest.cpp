#include "Resampler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <random>
#include <vector>

using qlisten::Resampler;

namespace
{

// Output frames [first, first + count) of `input` (interleaved, its frames
// followed by silence), fed in chunks of `chunk` frames.
std::vector<float> convert(double from, double to, int channels, const std::vector<float>& input,
                           int64_t first, int64_t count, int chunk)
{
    Resampler resampler(from, to, channels);
    const int64_t frames = static_cast<int64_t>(input.size()) / channels;
    int64_t next = resampler.restart(first);
    std::vector<float> out(static_cast<size_t>(count) * channels);
    int64_t done = 0;
    while (done < count) {
        done += resampler.produce(out.data() + done * channels, static_cast<int>(count - done));
        if (done == count)
            break;
        const int n = std::min(chunk, resampler.room());
        if (next < frames) {
            const int real = static_cast<int>(std::min<int64_t>(n, frames - next));
            resampler.feed(input.data() + next * channels, real);
            next += real;
        } else {
            resampler.feed(nullptr, n);
        }
    }
    return out;
}

std::vector<float> sine(double rate, double frequency, int64_t frames, double amplitude = 0.5)
{
    std::vector<float> out(static_cast<size_t>(frames));
    for (int64_t i = 0; i < frames; ++i)
        out[static_cast<size_t>(i)] =
            static_cast<float>(amplitude * std::sin(2.0 * std::numbers::pi * frequency *
                                                    static_cast<double>(i) / rate));
    return out;
}

std::vector<float> noise(int64_t samples, unsigned seed)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> value(-1.0f, 1.0f);
    std::vector<float> out(static_cast<size_t>(samples));
    for (float& s : out)
        s = value(random);
    return out;
}

} // namespace

// The engine's contract: round(n * to / from) frames, and rates within half
// a hertz play as they are.
TEST(Resampler, LengthsFollowTheEnginesContract)
{
    struct Case {
        int64_t frames;
        double from, to;
        int64_t expected;
    } const cases[] = {
        {44100, 44100, 48000, 48000},     {1, 44100, 48000, 1},     {3, 48000, 44100, 3},
        {1000, 48000, 44100, 919},        {147, 48000, 44100, 135}, {0, 44100, 48000, 0},
        {11, 22050, 44100, 22},           {5, 96000, 8000, 0},      {7, 96000, 8000, 1},
        {123457, 44100.5, 48000, 134373},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Resampler::outputLength(c.frames, c.from, c.to), c.expected)
            << c.frames << " frames " << c.from << " -> " << c.to;
    EXPECT_FALSE(Resampler::needed(44100.0, 44100.4));
    EXPECT_TRUE(Resampler::needed(44100.0, 44100.6));
}

// A tone anywhere in the passband comes out as the same tone at the new
// rate, within -90 dB of full scale; one above the new Nyquist frequency
// comes out as silence to the same level.
TEST(Resampler, TonesComeThroughCleanAndAliasesDoNot)
{
    struct Case {
        double from, to, frequency;
        bool passes;
    } const cases[] = {
        {44100, 48000, 1000, true},   {44100, 48000, 19000, true},  {48000, 44100, 997, true},
        {48000, 44100, 20000, true},  {22050, 44100, 9000, true},   {96000, 44100, 15000, true},
        {8000, 44100, 3500, true},    {44100, 47999, 19000, true},  {44100.5, 48000, 5000, true},
        {48000, 22050, 13000, false}, {96000, 44100, 24000, false}, {44100, 11025, 7000, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.to) + " Hz, a tone of " +
                     std::to_string(c.frequency) + " Hz");
        const int64_t frames = static_cast<int64_t>(c.from / 2);
        const std::vector<float> input = sine(c.from, c.frequency, frames);
        const int64_t count = Resampler::outputLength(frames, c.from, c.to);
        const std::vector<float> out = convert(c.from, c.to, 1, input, 0, count, 1000);
        // The filter's reach at each end sees the tone start and stop.
        const auto edge = static_cast<int64_t>(200 * std::max(1.0, c.to / c.from));
        const std::vector<float> expected = sine(c.to, c.passes ? c.frequency : 0.0, count);
        double peak = 0.0;
        for (int64_t i = edge; i < count - edge; ++i)
            peak = std::max(peak, std::fabs(static_cast<double>(out[static_cast<size_t>(i)]) -
                                            expected[static_cast<size_t>(i)]));
        EXPECT_LT(20.0 * std::log10(peak), -90.0);
    }
}

// Every output frame is a function of the input alone: starting at any
// frame, in any chunks, gives the same bits as converting from the start.
TEST(Resampler, RestartingAnywhereGivesTheSameSamples)
{
    for (const auto& [from, to] : {std::pair{44100.0, 48000.0}, std::pair{48000.0, 44100.0},
                                   std::pair{44100.0, 47999.0}, std::pair{32000.5, 44100.0}}) {
        SCOPED_TRACE(std::to_string(from) + " -> " + std::to_string(to));
        const std::vector<float> input = noise(2 * 20000, 7);
        const int64_t count = Resampler::outputLength(20000, from, to);
        const std::vector<float> whole = convert(from, to, 2, input, 0, count, 4096);
        for (int64_t first : {int64_t{0}, int64_t{1}, int64_t{7}, int64_t{159}, int64_t{160},
                              int64_t{12345}, count - 1}) {
            for (int chunk : {7, 333}) {
                const std::vector<float> part = convert(
                    from, to, 2, input, first, std::min<int64_t>(3000, count - first), chunk);
                EXPECT_EQ(
                    std::memcmp(part.data(), whole.data() + first * 2, part.size() * sizeof(float)),
                    0)
                    << "from frame " << first << " in chunks of " << chunk;
            }
        }
    }
}
