/*
 * Opens and reads MPEG audio through libmpg123. The library is initialised on first use under
 * s_mpegMutex and released by shutdownKAudioFile. openMpegSource creates one decoder per source
 * and fixes its output to the stream's first rate and channel count in 16-bit signed samples. It
 * then scans for the exact length and fills the format record, including a KMpegParams block.
 * readMpeg loops on mpg123_read and accepts a format notice only while the format stays the one
 * fixed at open.
 */
#include "KAudioFile.h"
#include "KErrors.h"
#include "internal/KAudioDecoders.h"
#include "KMemory.h"
#include "KStreamFormat.h"
#include "KTrace.h"

#include <sndfile.h>

#include <mutex>

namespace
{

// Guards s_mpegReady and the init/exit pair, so that concurrent opens initialise the library only
// once.
std::mutex s_mpegMutex;
bool s_mpegReady = false;

bool readyMpegLibrary()
{
    std::lock_guard<std::mutex> lock(s_mpegMutex);
    if (!s_mpegReady) {
        int result = mpg123_init();
        // A failed init leaves s_mpegReady false, so the next open tries again.
        if (result != MPG123_OK) {
            kError("Trouble with mpg123: %s\n", mpg123_plain_strerror(result));
            return false;
        }
        s_mpegReady = true;
    }
    return true;
}

// Maps libmpg123's version values to the codes kept in KMpegParams::version; 0 for any other
// value.
int mpegVersionCode(int version)
{
    switch (version) {
    case MPG123_1_0:
        return 4;
    case MPG123_2_0:
        return 5;
    case MPG123_2_5:
        return 6;
    default:
        return 0;
    }
}

// Maps libmpg123's bitrate modes the same way; 0 for any other mode.
int mpegBitrateMode(int mode)
{
    switch (mode) {
    case MPG123_CBR:
        return 1;
    case MPG123_VBR:
        return 2;
    case MPG123_ABR:
        return 3;
    default:
        return 0;
    }
}

// Whether the decoder still gives the format it was fixed to.
bool mpegFormatUnchanged(KAudioFile* source)
{
    long rate = 0;
    int channels = 0;
    int encoding = 0;
    // The rate is compared as a double because the format record holds it as one.
    return mpg123_getformat(source->handle.mpeg, &rate, &channels, &encoding) == MPG123_OK &&
           static_cast<double>(rate) == source->format->rate &&
           channels == source->format->channels && encoding == MPG123_ENC_SIGNED_16;
}

} // namespace

namespace KAudio
{

// Always returns false, so that a failing step can return its call directly.
bool mpegTrouble(mpg123_handle* decoder)
{
    kError("Trouble with mpg123: %s\n", mpg123_strerror(decoder));
    return false;
}

bool openMpegSource(KAudioFile* source, const char* path)
{
    if (!readyMpegLibrary())
        return false;
    int error = MPG123_OK;
    mpg123_handle* decoder = mpg123_new(nullptr, &error);
    if (!decoder) {
        kError("Trouble with mpg123: %s\n", mpg123_plain_strerror(error));
        return false;
    }
    // Stored at once, so that every failure below leaves the decoder reachable from the source.
    source->handle.mpeg = decoder;
    // The library's own notices would break the one-line-per-failure rule.
    if (mpg123_param(decoder, MPG123_ADD_FLAGS, MPG123_QUIET, 0.0) != MPG123_OK ||
        mpg123_open(decoder, path) != MPG123_OK)
        return mpegTrouble(decoder);
    long rate = 0;
    int channels = 0;
    int encoding = 0;
    if (mpg123_getformat(decoder, &rate, &channels, &encoding) != MPG123_OK)
        return mpegTrouble(decoder);
    // Only 16-bit signed output is accepted, because the readers treat the buffer as shorts.
    if (encoding != MPG123_ENC_SIGNED_16) {
        kError("Bad encoding: 0x%x!\n", static_cast<unsigned int>(encoding));
        return false;
    }
    if (rate < 1 || channels < 1)
        return mpegTrouble(decoder);
    // The output must stay what the format record says, whatever the
    // stream does later.
    if (mpg123_format_none(decoder) != MPG123_OK ||
        mpg123_format(decoder, rate, channels, encoding) != MPG123_OK)
        return mpegTrouble(decoder);
    // Without a scan the length is estimated from the first frames.
    if (mpg123_scan(decoder) != MPG123_OK)
        return mpegTrouble(decoder);
    mpg123_frameinfo info;
    if (mpg123_info(decoder, &info) != MPG123_OK)
        return mpegTrouble(decoder);
    // A negative length is an error; otherwise it is taken as the frame count.
    off_t length = mpg123_length(decoder);
    if (length < 0)
        return mpegTrouble(decoder);

    auto* params = static_cast<KMpegParams*>(qlx_malloc(sizeof(KMpegParams)));
    if (!params)
        return false;
    params->version = mpegVersionCode(info.version);
    params->layer = info.layer;
    params->bitrate = info.bitrate;
    params->avgBitrate = info.abr_rate;
    params->bitrateMode = mpegBitrateMode(info.vbr);
    KStreamFormat* format = source->format;
    // Recorded as 16-bit PCM in the MPEG major format, so bitsOfFormat yields the sample width.
    format->format = static_cast<int>(QLX_FMT_MPEG) | SF_FORMAT_PCM_16;
    format->bits = bitsOfFormat(format->format);
    format->rate = static_cast<double>(rate);
    format->channels = channels;
    format->extra = params;
    source->frames = static_cast<int64_t>(length);
    kTrace("openKAudioFile : %s, %ld Hz, %d channels, %lld frames\n", path, rate, channels,
           static_cast<long long>(length));
    return true;
}

long readMpeg(KAudioFile* source, unsigned char* buffer, long size)
{
    long done = 0;
    // Loops because a single mpg123_read may deliver less than was asked.
    while (done < size) {
        size_t got = 0;
        int result =
            mpg123_read(source->handle.mpeg, buffer + done, static_cast<size_t>(size - done), &got);
        // Bytes are counted before the result is checked, because a call can deliver data and
        // report a notice together.
        done += static_cast<long>(got);
        if (result == MPG123_OK) {
            // A successful call that delivers nothing ends the loop instead of spinning.
            if (got == 0)
                break;
        } else if (result == MPG123_NEW_FORMAT) {
            if (!mpegFormatUnchanged(source)) {
                kError("Trouble with mpg123: the stream changed its format\n");
                break;
            }
        } else {
            // MPG123_DONE is the normal end of the stream and is not reported.
            if (result != MPG123_DONE)
                mpegTrouble(source->handle.mpeg);
            break;
        }
    }
    // The count is in bytes, not samples.
    return done;
}

} // namespace KAudio

// Shares the mutex with readyMpegLibrary, so an exit cannot interleave with an init.
void shutdownKAudioFile()
{
    std::lock_guard<std::mutex> lock(s_mpegMutex);
    if (s_mpegReady) {
        mpg123_exit();
        s_mpegReady = false;
    }
}
