/*
 * Opens audio sources for reading by codec: Ogg Vorbis and MPEG go through their decoders and give
 * 16-bit samples, any other recognised format goes through libsndfile. audioFormatOfFile picks the
 * codec from the first twelve bytes, then from the file name; openKAudioFile allocates the
 * KAudioFile and fills its stream format and handle, and closeKAudioFile releases them for
 * whichever codec it holds. Short and float reads dispatch on the stored codec; seeking is handled
 * for the two decoded codecs only.
 */
#include "KAudioFile.h"
#include "internal/KAudioDecoders.h"
#include "KErrors.h"
#include "KMemory.h"
#include "KStreamFormat.h"

#include <mpg123.h>
#include <sndfile.h>

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace KAudio
{

// The readers are given paths, and opening a directory succeeds on this
// platform (the first read fails): a source must be a regular file.
bool isRegularFile(const char* path, const char* caller)
{
    struct stat info;
    if (stat(path, &info) != 0) {
        kError("*** ERROR %s : Can not open file \"%s\" (%s) ***\n", caller, path, strerror(errno));
        return false;
    }
    if (!S_ISREG(info.st_mode)) {
        kError("*** ERROR %s : \"%s\" is not a regular file ***\n", caller, path);
        return false;
    }
    return true;
}

// Bytes of one frame of decoded 16-bit samples.
long frameBytes(const KAudioFile* source)
{
    // Two bytes per decoded sample: a stereo frame is 4 bytes.
    return 2L * source->format->channels;
}

// Raw 16-bit reading of the decoders, in bytes, whole frames only.
long readDecodedBytes(KAudioFile* source, void* buffer, long size)
{
    // Rounds down to whole frames: 1023 bytes of stereo become 1020.
    long bytes = size - size % frameBytes(source);
    if (source->codec == QLX_FMT_OGG)
        return qlxVorbis_read(source->handle.vorbis, static_cast<char*>(buffer), bytes);
    return readMpeg(source, static_cast<unsigned char*>(buffer), bytes);
}

bool isDecodedCodec(int codec)
{
    return codec == QLX_FMT_OGG || codec == QLX_FMT_MPEG;
}

bool sameFile(const char* a, const char* b)
{
    struct stat first, second;
    // Identical strings match without a stat; otherwise device and inode must agree, so a link or
    // another spelling of one path matches and a missing file does not.
    if (strcmp(a, b) == 0)
        return true;
    return stat(a, &first) == 0 && stat(b, &second) == 0 && first.st_dev == second.st_dev &&
           first.st_ino == second.st_ino;
}

} // namespace KAudio

using namespace KAudio;

namespace
{

// Samples converted per step by the float readers of 16-bit decoders.
constexpr long SCRATCH_SAMPLES = 4096;

} // namespace

// ---------------------------------------------------------------- sources

int audioFormatOfFile(const char* path)
{
    if (!path)
        return 0;
    // Zero-filled, and got bounds every check to the bytes actually read.
    unsigned char head[12] = {};
    size_t got = 0;
    if (isRegularFilePath(path)) {
        if (FILE* in = fopen(path, "rb")) {
            got = fread(head, 1, sizeof head, in);
            fclose(in);
        }
    }
    // A magic string matches only within the bytes read: a 4-byte file cannot match WAVE at offset
    // 8.
    auto at = [&](size_t offset, const char* magic) {
        size_t length = strlen(magic);
        return got >= offset + length && memcmp(head + offset, magic, length) == 0;
    };
    if ((at(0, "RIFF") || at(0, "RIFX") || at(0, "RF64")) && at(8, "WAVE"))
        return QLX_FMT_WAV;
    if (at(0, "FORM") && (at(8, "AIFF") || at(8, "AIFC")))
        return QLX_FMT_AIFF;
    // The two forms cover the AU magic in either byte order.
    if (at(0, ".snd") || at(0, "dns."))
        return QLX_FMT_AU;
    if (at(0, "fLaC"))
        return QLX_FMT_FLAC;
    if (at(0, "caff"))
        return QLX_FMT_CAF;
    if (at(0, "OggS"))
        return QLX_FMT_OGG;
    if (at(0, "ID3"))
        return QLX_FMT_MPEG;
    if (int byName = formatFromPath(path))
        return byName;
    // Two bytes of frame sync are a weak sign: after the extension only.
    if (got >= 2 && head[0] == 0xFF && (head[1] & 0xE0) == 0xE0 && (head[1] & 0x06) != 0)
        return QLX_FMT_MPEG;
    return 0;
}

KAudioFile* openKAudioFile(const char* path, KStreamFormat* format, int64_t* frames)
{
    if (!path)
        return nullptr;
    int codec = audioFormatOfFile(path);
    if (!codec) {
        kError("*** ERROR openKAudioFile : unknown audio format \"%s\" ***\n", path);
        return nullptr;
    }
    if (!isRegularFile(path, "openKAudioFile"))
        return nullptr;
    auto* source = static_cast<KAudioFile*>(qlx_malloc(sizeof(KAudioFile)));
    if (!source)
        return nullptr;
    source->codec = codec;
    // The fields closeKAudioFile reads are set before any opener runs, so a failure at any point
    // can go through it.
    source->handle.sndFile = nullptr;
    source->stream = nullptr;
    source->format = newStreamFormat();
    bool opened = false;
    if (source->format) {
        if (codec == QLX_FMT_OGG)
            opened = openVorbisSource(source, path);
        else if (codec == QLX_FMT_MPEG)
            opened = openMpegSource(source, path);
        else
            opened = openSndFileSource(source, path);
    }
    // The caller's format is assigned from the source's; a failed assignment closes the source
    // like a failed open.
    if (opened && format && assignStreamFormat(format, source->format) != QLX_OK)
        opened = false;
    if (!opened) {
        closeKAudioFile(&source);
        return nullptr;
    }
    if (frames)
        *frames = source->frames;
    return source;
}

void closeKAudioFile(KAudioFile** source)
{
    // Takes the caller's pointer by address so it can be nulled; null or already closed does
    // nothing.
    if (!source || !*source)
        return;
    KAudioFile* audio = *source;
    if (audio->codec == QLX_FMT_OGG) {
        qlxVorbis_close(audio->handle.vorbis);
    } else if (audio->codec == QLX_FMT_MPEG) {
        if (audio->handle.mpeg) {
            mpg123_close(audio->handle.mpeg);
            mpg123_delete(audio->handle.mpeg);
        }
    } else if (audio->handle.sndFile) {
        sf_close(audio->handle.sndFile);
    }
    closeAudioStream(&audio->stream);
    freeStreamFormat(&audio->format);
    qlx_free(audio);
    *source = nullptr;
}

long readKAudioFileShort(KAudioFile* source, short* buffer, long size)
{
    if (!source || !buffer || size < 0)
        return -1;
    if (isDecodedCodec(source->codec))
        return readDecodedBytes(source, buffer, size);
    // libsndfile refuses sample counts that are not whole frames.
    long samples = size / 2;
    // 1001 bytes of stereo give 500 samples, kept; of three channels, 500 trimmed to 498.
    samples -= samples % source->format->channels;
    return static_cast<long>(sf_read_short(source->handle.sndFile, buffer, samples));
}

long readKAudioFileFloat(KAudioFile* source, float* buffer, long frames)
{
    if (!source || !buffer || frames < 0)
        return -1;
    if (!isDecodedCodec(source->codec))
        return static_cast<long>(sf_readf_float(source->handle.sndFile, buffer, frames));
    int channels = source->format->channels;
    // Converts through a 4096-sample stack buffer; more than 4096 channels leaves no whole frame
    // and returns -1.
    long stepFrames = SCRATCH_SAMPLES / channels;
    if (stepFrames < 1)
        return -1;
    short scratch[SCRATCH_SAMPLES];
    long done = 0;
    while (done < frames) {
        long wanted = std::min(stepFrames, frames - done);
        long got =
            readDecodedBytes(source, scratch, wanted * frameBytes(source)) / frameBytes(source);
        float* out = buffer + done * channels;
        for (long i = 0; i < got * channels; ++i)
            out[i] = static_cast<float>(scratch[i] / 32768.0);
        done += got;
        // A short read ends the loop, returning the frames converted so far.
        if (got < wanted)
            break;
    }
    return done;
}

bool isRegularFilePath(const char* path)
{
    struct stat info;
    return path && stat(path, &info) == 0 && S_ISREG(info.st_mode);
}

int seekKAudioFile(KAudioFile* source, int64_t frame)
{
    if (!source)
        return -1;
    if (source->codec == QLX_FMT_OGG)
        return qlxVorbis_seek(source->handle.vorbis, frame);
    if (source->codec == QLX_FMT_MPEG) {
        // The position is counted in frames from the start of the stream.
        off_t result = mpg123_seek(source->handle.mpeg, static_cast<off_t>(frame), SEEK_SET);
        if (result < 0) {
            mpegTrouble(source->handle.mpeg);
            return static_cast<int>(result);
        }
        return QLX_OK;
    }
    // A libsndfile source is not seeked here and gets -1.
    return -1;
}
