/*
 * Adds stem blocks into an interleaved stereo mix and scales the mixed block, with gains that
 * glide on from the previous block's gains. addSteady and addGliding pick a 1- or 2-channel
 * template. On the Fastest path, each template runs an SSE2 loop over groups of four frames, then
 * a plain loop finishes from the same index. GainRamp keeps the last block's gains between calls:
 * begin hands back the starting gains and stores the new ones. add and scale then split each block
 * into a gliding part and a steady part, gathering peaks in the same passes.
 */
#include "BlockMixer.h"

#include <algorithm>
#include <cmath>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace qlisten
{

namespace
{

#ifdef __SSE2__
// Frames i .. i + 3 of a source as two vectors of interleaved stereo, a
// mono source on both sides.
template <int CHANNELS> void loadFour(const float* samples, int i, __m128& first, __m128& second)
{
    // Each mono sample is duplicated into a left and right lane, so samples a b c d become a a b b
    // and c c d d.
    if constexpr (CHANNELS == 1) {
        const __m128 mono = _mm_loadu_ps(samples + i);
        first = _mm_unpacklo_ps(mono, mono);
        second = _mm_unpackhi_ps(mono, mono);
    } else {
        // Eight consecutive floats from frame i are already left/right pairs for four frames.
        first = _mm_loadu_ps(samples + 2 * i);
        second = _mm_loadu_ps(samples + 2 * i + 4);
    }
}

// The peak lanes raised by the magnitudes of two vectors of interleaved
// stereo. A lane that is not a number leaves the peak as it was, as
// std::max does on the plain path.
__m128 raisePeak(__m128 peak, __m128 first, __m128 second)
{
    // An all-ones mask without the sign bit: and-ing with it gives the magnitude.
    const __m128 signless = _mm_castsi128_ps(_mm_set1_epi32(0x7fffffff));
    // The peak must be the second operand, because _mm_max_ps returns its second operand when a
    // lane is not a number.
    peak = _mm_max_ps(_mm_and_ps(first, signless), peak);
    return _mm_max_ps(_mm_and_ps(second, signless), peak);
}

// Left and right peaks of interleaved stereo lanes.
Peaks peaksOfLanes(__m128 peak)
{
    alignas(16) float lanes[4];
    _mm_store_ps(lanes, peak);
    // Lanes 0 and 2 hold left samples, and lanes 1 and 3 hold right ones.
    return {std::max(lanes[0], lanes[2]), std::max(lanes[1], lanes[3])};
}
#endif

template <int CHANNELS>
Peaks addSteadyOf(const float* __restrict samples, float* __restrict out, int frames, float left,
                  float right, MixPath path)
{
    Peaks peaks;
    // The plain loop continues from where the vector loop stopped. With 10 frames, the vector loop
    // covers frames 0 to 7 and the plain loop covers frames 8 and 9.
    int i = 0;
#ifdef __SSE2__
    if (path == MixPath::Fastest) {
        const __m128 gains = _mm_setr_ps(left, right, left, right);
        __m128 peak = _mm_setzero_ps();
        for (; i + 4 <= frames; i += 4) {
            __m128 first;
            __m128 second;
            loadFour<CHANNELS>(samples, i, first, second);
            peak = raisePeak(peak, first, second);
            _mm_storeu_ps(out + 2 * i,
                          _mm_add_ps(_mm_loadu_ps(out + 2 * i), _mm_mul_ps(first, gains)));
            _mm_storeu_ps(out + 2 * i + 4,
                          _mm_add_ps(_mm_loadu_ps(out + 2 * i + 4), _mm_mul_ps(second, gains)));
        }
        // These vector peaks replace the zero defaults, and the tail loop can only raise them
        // further.
        peaks = peaksOfLanes(peak);
    }
#else
    (void)path;
#endif
    for (; i < frames; ++i) {
        const float sourceLeft = samples[i * CHANNELS];
        // For mono, CHANNELS - 1 is 0, so both sides read the same sample; for stereo, it reads
        // the next one.
        const float sourceRight = samples[i * CHANNELS + CHANNELS - 1];
        out[2 * i] += sourceLeft * left;
        out[2 * i + 1] += sourceRight * right;
        // These peaks are taken from the source before any gain; GainRamp::add scales them
        // afterwards.
        peaks.left = std::max(peaks.left, std::fabs(sourceLeft));
        peaks.right = std::max(peaks.right, std::fabs(sourceRight));
    }
    return peaks;
}

template <int CHANNELS>
Peaks addGlidingOf(const float* __restrict samples, float* __restrict out, int frames,
                   float fromLeft, float fromRight, float deltaLeft, float deltaRight, MixPath path)
{
    Peaks peaks;
    int i = 0;
#ifdef __SSE2__
    if (path == MixPath::Fastest) {
        const __m128 from = _mm_setr_ps(fromLeft, fromRight, fromLeft, fromRight);
        const __m128 delta = _mm_setr_ps(deltaLeft, deltaRight, deltaLeft, deltaRight);
        __m128 peak = _mm_setzero_ps();
        for (; i + 4 <= frames; i += 4) {
            // Frame numbers i + 1 .. i + 4, each twice.
            const __m128 stepsFirst = _mm_cvtepi32_ps(_mm_setr_epi32(i + 1, i + 1, i + 2, i + 2));
            const __m128 stepsSecond = _mm_cvtepi32_ps(_mm_setr_epi32(i + 3, i + 3, i + 4, i + 4));
            __m128 first;
            __m128 second;
            loadFour<CHANNELS>(samples, i, first, second);
            first = _mm_mul_ps(first, _mm_add_ps(from, _mm_mul_ps(delta, stepsFirst)));
            second = _mm_mul_ps(second, _mm_add_ps(from, _mm_mul_ps(delta, stepsSecond)));
            // Unlike the steady sum, these peaks are taken from the gained values that are added.
            peak = raisePeak(peak, first, second);
            _mm_storeu_ps(out + 2 * i, _mm_add_ps(_mm_loadu_ps(out + 2 * i), first));
            _mm_storeu_ps(out + 2 * i + 4, _mm_add_ps(_mm_loadu_ps(out + 2 * i + 4), second));
        }
        peaks = peaksOfLanes(peak);
    }
#else
    (void)path;
#endif
    for (; i < frames; ++i) {
        const float valueLeft =
            samples[i * CHANNELS] * (fromLeft + deltaLeft * static_cast<float>(i + 1));
        const float valueRight = samples[i * CHANNELS + CHANNELS - 1] *
                                 (fromRight + deltaRight * static_cast<float>(i + 1));
        out[2 * i] += valueLeft;
        out[2 * i + 1] += valueRight;
        peaks.left = std::max(peaks.left, std::fabs(valueLeft));
        peaks.right = std::max(peaks.right, std::fabs(valueRight));
    }
    return peaks;
}

Peaks higher(Peaks a, Peaks b)
{
    return {std::max(a.left, b.left), std::max(a.right, b.right)};
}

} // namespace

Peaks addSteady(const float* samples, int channels, float* out, int frames, float left, float right,
                MixPath path)
{
    return channels == 1 ? addSteadyOf<1>(samples, out, frames, left, right, path)
                         : addSteadyOf<2>(samples, out, frames, left, right, path);
}

Peaks addGliding(const float* samples, int channels, float* out, int frames, float fromLeft,
                 float fromRight, float deltaLeft, float deltaRight, MixPath path)
{
    return channels == 1 ? addGlidingOf<1>(samples, out, frames, fromLeft, fromRight, deltaLeft,
                                           deltaRight, path)
                         : addGlidingOf<2>(samples, out, frames, fromLeft, fromRight, deltaLeft,
                                           deltaRight, path);
}

// Rounds rate x seconds; 48000 x 0.005 gives 240. Zero, a negative result or NaN fails the test
// and gives 1, and anything at or above INT_MAX gives RAMP_WHOLE_BLOCK.
int rampFrames(double rate, double seconds)
{
    const double frames = std::round(rate * seconds);
    if (!(frames >= 1.0))
        return 1;
    return frames >= static_cast<double>(RAMP_WHOLE_BLOCK) ? RAMP_WHOLE_BLOCK
                                                           : static_cast<int>(frames);
}

void GainRamp::begin(float left, float right, float& fromLeft, float& fromRight)
{
    // The negative sentinel marks the first block, or the first after reset; the start equals the
    // target there, so nothing glides.
    if (m_left < 0.0f) {
        m_left = left;
        m_right = right;
    }
    fromLeft = m_left;
    fromRight = m_right;
    m_left = left;
    m_right = right;
}

void GainRamp::reset()
{
    m_left = -1.0f;
    m_right = -1.0f;
}

Peaks GainRamp::add(const float* samples, int channels, float* out, int frames, float left,
                    float right, int ramp, MixPath path)
{
    float fromLeft;
    float fromRight;
    begin(left, right, fromLeft, fromRight);
    // Silent both before and after: nothing is added. begin has already stored the zero gains for
    // the next block.
    if (frames <= 0 || (left == 0.0f && right == 0.0f && fromLeft == 0.0f && fromRight == 0.0f))
        return {};
    // The glide length is clamped to 1 through frames. With RAMP_WHOLE_BLOCK and 512 frames, the
    // step is 1/512, and frame 511 is scaled by from + delta x 512, the target gain up to
    // rounding.
    const int glide = std::min(std::max(ramp, 1), frames);
    const float step = 1.0f / static_cast<float>(glide);
    const float deltaLeft = (left - fromLeft) * step;
    const float deltaRight = (right - fromRight) * step;
    const int stride = channels == 1 ? 1 : 2;
    Peaks peaks;
    int held = 0; // first frame at the block's own gains
    // With equal gains there is no glide, and the whole block is added at steady gains.
    if (deltaLeft != 0.0f || deltaRight != 0.0f) {
        peaks = addGliding(samples, channels, out, glide, fromLeft, fromRight, deltaLeft,
                           deltaRight, path);
        held = glide;
    }
    // The source pointer moves by held frames times its stride, and out moves by two floats a
    // frame; both are widened to long before multiplying.
    if (held < frames) {
        // Steady gains: the source's peak times the gain.
        Peaks steady =
            addSteady(samples + static_cast<long>(held) * stride, channels,
                      out + 2 * static_cast<long>(held), frames - held, left, right, path);
        // Multiplying by the gain's magnitude turns the source peaks into peaks of what was added,
        // since a gain may be negative.
        steady.left *= std::fabs(left);
        steady.right *= std::fabs(right);
        peaks = higher(peaks, steady);
    }
    return peaks;
}

// Uses the same glide as add, but in place on the mixed stereo block, with no silence shortcut.
// Peaks are measured after scaling.
Peaks GainRamp::scale(float* out, int frames, float left, float right, int ramp)
{
    float fromLeft;
    float fromRight;
    begin(left, right, fromLeft, fromRight);
    if (frames <= 0)
        return {};
    const int glide = std::min(std::max(ramp, 1), frames);
    const float step = 1.0f / static_cast<float>(glide);
    const float deltaLeft = (left - fromLeft) * step;
    const float deltaRight = (right - fromRight) * step;
    Peaks peaks;
    for (int i = 0; i < glide; ++i) {
        out[2 * i] *= fromLeft + deltaLeft * static_cast<float>(i + 1);
        out[2 * i + 1] *= fromRight + deltaRight * static_cast<float>(i + 1);
        peaks.left = std::max(peaks.left, std::fabs(out[2 * i]));
        peaks.right = std::max(peaks.right, std::fabs(out[2 * i + 1]));
    }
    for (int i = glide; i < frames; ++i) {
        out[2 * i] *= left;
        out[2 * i + 1] *= right;
        peaks.left = std::max(peaks.left, std::fabs(out[2 * i]));
        peaks.right = std::max(peaks.right, std::fabs(out[2 * i + 1]));
    }
    return peaks;
}

} // namespace qlisten
