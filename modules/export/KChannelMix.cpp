/*
 * Converts interleaved mono or stereo frames to mono or stereo with pan gains, and resamples by
 * linear interpolation into a new qlx_malloc buffer. The two channel converters share convertFrame
 * and differ only in writing planar or interleaved output. The two resamplers share the resample
 * template and differ in their output frame count and in how each interpolated value becomes a
 * sample.
 */
#include "KChannelMix.h"
#include "KErrors.h"

#include "KMemory.h"

#include <cmath>
#include <cstdio>

namespace {

bool supported(int inChannels, int outChannels)
{
    if ((inChannels == 1 || inChannels == 2) && (outChannels == 1 || outChannels == 2))
        return true;
    // Any other pair of channel counts is logged here, and the caller returns 0.
    kError("*** ERROR Export to Quelm : incorrect number of channels %d -> %d !\n", inChannels,
           outChannels);
    return false;
}

// One frame of output for one frame of input.
void convertFrame(const float* in, int inChannels, int outChannels, const double gains[2],
                  float out[2])
{
    // Mono to mono ignores the gains. Stereo to mono sums left * gains[0] and right * gains[1].
    // Mono to stereo spreads the one sample by both gains. Stereo to stereo scales each side by
    // its own gain.
    if (inChannels == 1 && outChannels == 1) {
        out[0] = in[0];
    } else if (inChannels == 2 && outChannels == 1) {
        out[0] = static_cast<float>(in[0] * gains[0] + in[1] * gains[1]);
    } else if (inChannels == 1) {
        out[0] = static_cast<float>(in[0] * gains[0]);
        out[1] = static_cast<float>(in[0] * gains[1]);
    } else {
        out[0] = static_cast<float>(in[0] * gains[0]);
        out[1] = static_cast<float>(in[1] * gains[1]);
    }
}

template <typename Sample, typename Convert>
Sample* resample(double from, const Sample* samples, long frames, double to, long outCount,
                 int channels, Convert convert)
{
    // Returns null when the allocation fails, so the caller leaves outFrames untouched.
    auto* out = static_cast<Sample*>(qlx_malloc(sizeof(Sample) * outCount * channels));
    if (!out)
        return nullptr;
    // Output frame j reads the input at position j * step. For example, from 44100 to 48000 the
    // step is 0.91875, so j = 1 gives k = 0 and weight 0.91875, and the output is 0.08125 * s0 +
    // 0.91875 * s1.
    const double step = from / to;
    for (long j = 0; j < outCount; ++j) {
        double x = j * step;
        long k = static_cast<long>(x);
        // At the end, both k and next are clamped to the last frame, so that frame repeats rather
        // than being read past.
        if (k >= frames)
            k = frames - 1;
        long next = k + 1 < frames ? k + 1 : k;
        double weight = x - k;
        for (int c = 0; c < channels; ++c)
            out[j * channels + c] = convert((1.0 - weight) * samples[k * channels + c] +
                                            weight * samples[next * channels + c]);
    }
    return out;
}

bool validResampling(double from, const void* samples, long frames, double to, int channels)
{
    return samples && frames > 0 && from > 0.0 && to > 0.0 && (channels == 1 || channels == 2);
}

} // namespace

int convertChannelsPlanar(float** output, int outChannels, const float* input, int inChannels,
                          long frames, const double gains[2])
{
    if (!output || !input || !gains || !supported(inChannels, outChannels))
        return 0;
    float frame[2];
    for (long i = 0; i < frames; ++i) {
        convertFrame(input + i * inChannels, inChannels, outChannels, gains, frame);
        for (int c = 0; c < outChannels; ++c)
            output[c][i] = frame[c];
    }
    return 1;
}

int convertChannelsInterleaved(float* output, int outChannels, const float* input,
                               int inChannels, long frames, const double gains[2])
{
    if (!output || !input || !gains || !supported(inChannels, outChannels))
        return 0;
    float frame[2];
    for (long i = 0; i < frames; ++i) {
        convertFrame(input + i * inChannels, inChannels, outChannels, gains, frame);
        for (int c = 0; c < outChannels; ++c)
            output[i * outChannels + c] = frame[c];
    }
    return 1;
}

float* resampleLinear(double from, const float* samples, long frames, double to, long* outFrames,
                      int channels)
{
    if (!validResampling(from, samples, frames, to, channels))
        return nullptr;
    // For example, 5 frames from rate 2 to rate 1 give (4 * 1 / 2 + 1) = 3 frames, read at input
    // positions 0, 2 and 4.
    long count = static_cast<long>((frames - 1) * to / from + 1);
    float* out = resample(from, samples, frames, to, count, channels,
                          [](double v) { return static_cast<float>(v); });
    if (out && outFrames)
        *outFrames = count;
    return out;
}

short* resampleLinearShort(double from, const short* samples, long frames, double to,
                           long* outFrames, int channels)
{
    if (!validResampling(from, samples, frames, to, channels))
        return nullptr;
    // For example, 4 frames from rate 2 to rate 1 give ceil(2) = 2 frames. Each value is truncated
    // toward zero by the cast.
    long count = static_cast<long>(std::ceil(frames * to / from));
    short* out = resample(from, samples, frames, to, count, channels,
                          [](double v) { return static_cast<short>(v); });
    if (out && outFrames)
        *outFrames = count;
    return out;
}
