#include "KAudioFile.h"
#include "KErrors.h"
#include "internal/KAudioDecoders.h"
#include "KStreamFormat.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstring>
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
    std::vector<int> scratch(static_cast<size_t>(count) * channels);
    for (size_t i = 0; i < scratch.size(); ++i) {
        double v = frames[i];
        v = std::isfinite(v) ? std::clamp(v * scale, -scale, top) : 0.0;
        const int step = _mm_cvtsd_si32(_mm_set_sd(v));
        scratch[i] = static_cast<int>(static_cast<int64_t>(step) * (int64_t{1} << shift));
    }
    return sf_writef_int(sound, scratch.data(), count);
}
