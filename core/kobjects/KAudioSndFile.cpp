#include "KAudioFile.h"
#include "KErrors.h"
#include "internal/KAudioDecoders.h"
#include "KStreamFormat.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include <emmintrin.h>

namespace KAudio
{

bool openSndFileSource(KAudioFile* source, const char* path)
{
    SF_INFO info;
    memset(&info, 0, sizeof info);
    SNDFILE* file = sf_open(path, SFM_READ, &info);
    if (!file) {
        kError("*** ERROR openKAudioFile : Can not open file \"%s\" (%s) ***\n", path,
               sf_strerror(nullptr));
        return false;
    }
    source->handle.sndFile = file;
    if (info.channels < 1 || info.samplerate < 1 || info.frames < 0) {
        kError("*** ERROR openKAudioFile : bad audio parameters in \"%s\" ***\n", path);
        return false;
    }
    KStreamFormat* format = source->format;
    format->format = info.format;
    format->bits = bitsOfFormat(info.format);
    format->rate = static_cast<double>(info.samplerate);
    format->channels = info.channels;
    source->frames = static_cast<int64_t>(info.frames);
    return true;
}

} // namespace KAudio

int64_t writeFramesClipped(SNDFILE* sound, int sfFormat, const float* frames, int64_t count,
                           int channels)
{
    if (!sound || !frames || count < 0 || channels < 1)
        return -1;
    int bits = 0;
    switch (sfFormat & SF_FORMAT_SUBMASK) {
    case SF_FORMAT_PCM_S8:
    case SF_FORMAT_PCM_U8:
        bits = 8;
        break;
    case SF_FORMAT_PCM_16:
        bits = 16;
        break;
    case SF_FORMAT_PCM_24:
        bits = 24;
        break;
    case SF_FORMAT_PCM_32:
        bits = 32;
        break;
    case SF_FORMAT_FLOAT:
    case SF_FORMAT_DOUBLE:
        return sf_writef_float(sound, frames, count);
    default:
        sf_command(sound, SFC_SET_CLIPPING, nullptr, SF_TRUE);
        return sf_writef_float(sound, frames, count);
    }
    // libsndfile takes 32-bit integers down to the file's width by dropping
    // low bits: they are rounded here first, so that a sample read back as
    // a float is the nearest step to the one written.
    const double scale = std::ldexp(1.0, bits - 1);
    const double top = scale - 1.0;
    const int shift = 32 - bits;
    // Clamping before rounding gives the same steps as the other way round,
    // and keeps the value within what the processor's conversion takes; it
    // rounds half to even, as nearbyint does in the default mode.
    // Every element is written below: no need to clear it first.
    const size_t samples = static_cast<size_t>(count) * channels;
    std::unique_ptr<int[]> scratch(new int[samples]);
    size_t i = 0;
    if (bits <= 24) {
        // Four at a time in single precision, which gives the same steps:
        // scaling by a power of two is exact in it, and both bounds are
        // whole numbers it holds exactly.
        const __m128 absMask = _mm_castsi128_ps(_mm_set1_epi32(0x7fffffff));
        const __m128 infinity = _mm_set1_ps(HUGE_VALF);
        const __m128 scale4 = _mm_set1_ps(static_cast<float>(scale));
        const __m128 low = _mm_set1_ps(static_cast<float>(-scale));
        const __m128 high = _mm_set1_ps(static_cast<float>(top));
        for (; i + 4 <= samples; i += 4) {
            const __m128 x = _mm_loadu_ps(frames + i);
            const __m128 finite = _mm_cmplt_ps(_mm_and_ps(x, absMask), infinity);
            __m128 v = _mm_and_ps(_mm_mul_ps(x, scale4), finite);
            v = _mm_min_ps(_mm_max_ps(v, low), high);
            const __m128i step = _mm_slli_epi32(_mm_cvtps_epi32(v), shift);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(scratch.get() + i), step);
        }
    }
    for (; i < samples; ++i) {
        double v = frames[i];
        v = std::isfinite(v) ? std::clamp(v * scale, -scale, top) : 0.0;
        const int step = _mm_cvtsd_si32(_mm_set_sd(v));
        scratch[i] = static_cast<int>(static_cast<int64_t>(step) * (int64_t{1} << shift));
    }
    return sf_writef_int(sound, scratch.get(), count);
}
