#include "KAudioFile.h"
#include "KErrors.h"
#include "internal/KAudioDecoders.h"
#include "KStreamFormat.h"

#include <sndfile.h>

#include <cstring>

using namespace KAudio;

namespace
{

// Frames per step of the mono conversion.
constexpr long MONO_BLOCK = 1024;

} // namespace

bool convertToMono(const char* source, const char* destination)
{
    if (!source || !destination)
        return false;
    if (sameFile(source, destination)) {
        kError("*** ERROR convertToMono : \"%s\" would overwrite its source ***\n", destination);
        return false;
    }
    int major = formatFromPath(destination);
    if (!isSndFileFormat(major)) {
        kError("*** ERROR convertToMono : cannot write \"%s\" ***\n", destination);
        return false;
    }
    KAudioFile* in = openKAudioFile(source, nullptr, nullptr);
    if (!in)
        return false;
    if (in->format->channels != 2) {
        kError("*** ERROR convertToMono : \"%s\" has %d channels, not 2 ***\n", source,
               in->format->channels);
        closeKAudioFile(&in);
        return false;
    }
    SF_INFO info;
    memset(&info, 0, sizeof info);
    info.samplerate = static_cast<int>(in->format->rate);
    info.channels = 1;
    info.format = major | (isDecodedCodec(in->codec) ? SF_FORMAT_PCM_16
                                                     : (in->format->format & QLX_FMT_SUBTYPE_MASK));
    SNDFILE* out = sf_format_check(&info) ? sf_open(destination, SFM_WRITE, &info) : nullptr;
    if (!out) {
        kError("*** ERROR convertToMono : cannot write \"%s\" (%s) ***\n", destination,
               sf_strerror(nullptr));
        closeKAudioFile(&in);
        return false;
    }
    float stereo[2 * MONO_BLOCK];
    float mono[MONO_BLOCK];
    int64_t total = 0;
    bool failed = false;
    for (;;) {
        long got = readKAudioFileFloat(in, stereo, MONO_BLOCK);
        if (got <= 0) {
            failed = got < 0;
            break;
        }
        for (long i = 0; i < got; ++i)
            mono[i] = (stereo[2 * i] + stereo[2 * i + 1]) / 2.0f;
        if (writeFramesClipped(out, info.format, mono, got, 1) != got) {
            kError("*** ERROR convertToMono : cannot write \"%s\" (%s) ***\n", destination,
                   sf_strerror(out));
            failed = true;
            break;
        }
        total += got;
    }
    if (sf_close(out) != 0)
        failed = true;
    bool complete = !failed && total == in->frames;
    if (!complete) {
        kError("*** ERROR convertToMono : %lld of %lld frames of \"%s\" converted ***\n",
               static_cast<long long>(total), static_cast<long long>(in->frames), source);
        // A shorter copy would pass for the whole sound.
        remove(destination);
    }
    closeKAudioFile(&in);
    return complete;
}
