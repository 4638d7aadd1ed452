/*
 * Converts a two-channel source into a one-channel file. It opens the source with openKAudioFile
 * and picks the destination's libsndfile format from its extension through writtenFormat. It then
 * reads float frames in blocks of MONO_BLOCK, averages each pair and writes the result with
 * writeFramesClipped. The result is QLX_OK only when the writer closes without error and the
 * frames written equal the length the source reported; any other outcome removes the destination.
 */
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

// The libsndfile code written for a destination of that major format, the
// sample type taken from the source where the format keeps it; 0 when the
// format is not written.
int writtenFormat(int major, const KAudioFile* source)
{
    // Ogg and MPEG destinations get fixed encodings, whatever the source's sample type.
    if (major == QLX_FMT_OGG)
        return SF_FORMAT_OGG | SF_FORMAT_VORBIS;
    if (major == QLX_FMT_MPEG)
        return SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III;
    if (!isSndFileFormat(major))
        return 0;
    // Sources for which isDecodedCodec holds are written as 16-bit PCM. The others keep the
    // subtype bits of their own format code, so a 24-bit WAV source gives a 24-bit AIFF.
    return major |
           (isDecodedCodec(source->codec) ? SF_FORMAT_PCM_16
                                          : (source->format->format & QLX_FMT_SUBTYPE_MASK));
}

} // namespace

int convertToMono(const char* source, const char* destination)
{
    if (!source || !destination)
        return QLX_ERR_PARAM;
    // Checked before anything is opened, because sf_open in write mode would truncate the very
    // file that is to be read.
    if (sameFile(source, destination)) {
        kError("*** ERROR convertToMono : \"%s\" would overwrite its source ***\n", destination);
        return QLX_ERR_PARAM;
    }
    KAudioFile* in = openKAudioFile(source, nullptr, nullptr);
    if (!in)
        return QLX_ERR_NOT_FOUND;
    // The averaging below reads each frame as a pair, so any other channel count would mix
    // unrelated samples.
    if (in->format->channels != 2) {
        kError("*** ERROR convertToMono : \"%s\" has %d channels, not 2 ***\n", source,
               in->format->channels);
        closeKAudioFile(&in);
        return QLX_ERR_NOT_STEREO;
    }
    SF_INFO info;
    memset(&info, 0, sizeof info);
    info.samplerate = static_cast<int>(in->format->rate);
    info.channels = 1;
    info.format = writtenFormat(formatFromPath(destination), in);
    // sf_format_check also refuses pairs that libsndfile cannot write, such as a FLAC name for a
    // float WAV source.
    if (info.format == 0 || !sf_format_check(&info)) {
        kError("*** ERROR convertToMono : no format to write \"%s\" ***\n", destination);
        closeKAudioFile(&in);
        return QLX_ERR_FORMAT;
    }
    SNDFILE* out = sf_open(destination, SFM_WRITE, &info);
    if (!out) {
        kError("*** ERROR convertToMono : cannot write \"%s\" (%s) ***\n", destination,
               sf_strerror(nullptr));
        closeKAudioFile(&in);
        return QLX_ERR_FILE_CREATE;
    }
    float stereo[2 * MONO_BLOCK];
    float mono[MONO_BLOCK];
    int64_t total = 0;
    int result = QLX_OK;
    for (;;) {
        // A read error (-1) marks the copy incomplete, while 0 ends the loop normally.
        long got = readKAudioFileFloat(in, stereo, MONO_BLOCK);
        if (got <= 0) {
            if (got < 0)
                result = QLX_ERR_NOT_FOUND;
            break;
        }
        for (long i = 0; i < got; ++i)
            mono[i] = (stereo[2 * i] + stereo[2 * i + 1]) / 2.0f;
        if (writeFramesClipped(out, info.format, mono, got, 1) != got) {
            kError("*** ERROR convertToMono : cannot write \"%s\" (%s) ***\n", destination,
                   sf_strerror(out));
            result = QLX_ERR_FILE_WRITE;
            break;
        }
        total += got;
    }
    // sf_close flushes the file. A failure there counts only when nothing failed earlier, so the
    // first reason is the one kept.
    if (sf_close(out) != 0 && result == QLX_OK)
        result = QLX_ERR_FILE_WRITE;
    // A read that ends early without an error still leaves total short, for example 900 of 1000
    // frames, and is reported as a source that does not read whole.
    if (result == QLX_OK && total != in->frames)
        result = QLX_ERR_NOT_FOUND;
    if (result != QLX_OK) {
        kError("*** ERROR convertToMono : %lld of %lld frames of \"%s\" converted ***\n",
               static_cast<long long>(total), static_cast<long long>(in->frames), source);
        // A shorter copy would pass for the whole sound.
        remove(destination);
    }
    closeKAudioFile(&in);
    return result;
}
