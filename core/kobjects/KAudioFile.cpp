#include "KAudioFile.h"
#include "KErrors.h"
#include "KMemory.h"
#include "KStreamFormat.h"
#include "KTrace.h"

#define OV_EXCLUDE_STATIC_CALLBACKS
#include <mpg123.h>
#include <sndfile.h>
#include <vorbis/vorbisfile.h>

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <bit>
#include <cerrno>
#include <climits>
#include <cstring>
#include <mutex>
#include <vector>

namespace {

// Samples converted per step by the float readers of 16-bit decoders.
constexpr long SCRATCH_SAMPLES = 4096;
// Frames per step of the mono conversion.
constexpr long MONO_BLOCK = 1024;

// ---------------------------------------------------------------- files

// The readers are given paths, and opening a directory succeeds on this
// platform (the first read fails): a source must be a regular file.
bool isRegularFile(const char* path, const char* caller)
{
    struct stat info;
    if (stat(path, &info) != 0) {
        fprintf(stderr, "*** ERROR %s : Can not open file \"%s\" (%s) ***\n", caller, path,
                strerror(errno));
        return false;
    }
    if (!S_ISREG(info.st_mode)) {
        fprintf(stderr, "*** ERROR %s : \"%s\" is not a regular file ***\n", caller, path);
        return false;
    }
    return true;
}

// ---------------------------------------------------------------- libvorbisfile

// The callbacks read the file as it is. libvorbisfile clears errno before a
// read and takes a short read with errno set as a read error.
size_t vorbisReadFile(void* buffer, size_t size, size_t count, void* source)
{
    auto* file = static_cast<FILE*>(source);
    size_t done = fread(buffer, size, count, file);
    if (done < count && ferror(file) && errno == 0)
        errno = EIO;
    return done;
}

int vorbisSeekFile(void* source, ogg_int64_t offset, int whence)
{
    return fseeko(static_cast<FILE*>(source), static_cast<off_t>(offset), whence);
}

int vorbisCloseFile(void* source)
{
    return fclose(static_cast<FILE*>(source));
}

long vorbisTellFile(void* source)
{
    return static_cast<long>(ftello(static_cast<FILE*>(source)));
}

const ov_callbacks s_plainFileCallbacks = {vorbisReadFile, vorbisSeekFile, vorbisCloseFile,
                                           vorbisTellFile};

// ---------------------------------------------------------------- libmpg123

std::mutex s_mpegMutex;
bool s_mpegReady = false;

bool readyMpegLibrary()
{
    std::lock_guard<std::mutex> lock(s_mpegMutex);
    if (!s_mpegReady) {
        int result = mpg123_init();
        if (result != MPG123_OK) {
            fprintf(stderr, "Trouble with mpg123: %s\n", mpg123_plain_strerror(result));
            return false;
        }
        s_mpegReady = true;
    }
    return true;
}

bool mpegTrouble(mpg123_handle* decoder)
{
    fprintf(stderr, "Trouble with mpg123: %s\n", mpg123_strerror(decoder));
    return false;
}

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

bool openMpegSource(KAudioFile* source, const char* path)
{
    if (!readyMpegLibrary())
        return false;
    int error = MPG123_OK;
    mpg123_handle* decoder = mpg123_new(nullptr, &error);
    if (!decoder) {
        fprintf(stderr, "Trouble with mpg123: %s\n", mpg123_plain_strerror(error));
        return false;
    }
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
    if (encoding != MPG123_ENC_SIGNED_16) {
        fprintf(stderr, "Bad encoding: 0x%x!\n", static_cast<unsigned int>(encoding));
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

// Whether the decoder still gives the format it was fixed to.
bool mpegFormatUnchanged(KAudioFile* source)
{
    long rate = 0;
    int channels = 0;
    int encoding = 0;
    return mpg123_getformat(source->handle.mpeg, &rate, &channels, &encoding) == MPG123_OK &&
           static_cast<double>(rate) == source->format->rate &&
           channels == source->format->channels && encoding == MPG123_ENC_SIGNED_16;
}

long readMpeg(KAudioFile* source, unsigned char* buffer, long size)
{
    long done = 0;
    while (done < size) {
        size_t got = 0;
        int result =
            mpg123_read(source->handle.mpeg, buffer + done, static_cast<size_t>(size - done), &got);
        done += static_cast<long>(got);
        if (result == MPG123_OK) {
            if (got == 0)
                break;
        } else if (result == MPG123_NEW_FORMAT) {
            if (!mpegFormatUnchanged(source)) {
                fprintf(stderr, "Trouble with mpg123: the stream changed its format\n");
                break;
            }
        } else {
            if (result != MPG123_DONE)
                mpegTrouble(source->handle.mpeg);
            break;
        }
    }
    return done;
}

// ---------------------------------------------------------------- libsndfile and Vorbis sources

bool openSndFileSource(KAudioFile* source, const char* path)
{
    SF_INFO info;
    memset(&info, 0, sizeof info);
    SNDFILE* file = sf_open(path, SFM_READ, &info);
    if (!file) {
        fprintf(stderr, "*** ERROR openKAudioFile : Can not open file \"%s\" (%s) ***\n", path,
                sf_strerror(nullptr));
        return false;
    }
    source->handle.sndFile = file;
    if (info.channels < 1 || info.samplerate < 1 || info.frames < 0) {
        fprintf(stderr, "*** ERROR openKAudioFile : bad audio parameters in \"%s\" ***\n", path);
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

bool openVorbisSource(KAudioFile* source, const char* path)
{
    KCodecVorbis* codec = qlxVorbis_open(path);
    if (!codec)
        return false;
    source->handle.vorbis = codec;
    ogg_int64_t frames = ov_pcm_total(codec->vorbis, codec->link);
    if (frames < 0) {
        vorbisErrorText("Error qlxVorbis_load : Cannot open Quelm File", static_cast<int>(frames));
        return false;
    }
    KStreamFormat* format = source->format;
    format->format = QLX_FMT_OGG;
    format->bits = 16;
    format->rate = codec->rate;
    format->channels = codec->channels;
    source->frames = static_cast<int64_t>(frames);
    return true;
}

// Bytes of one frame of decoded 16-bit samples.
long frameBytes(const KAudioFile* source)
{
    return 2L * source->format->channels;
}

// Raw 16-bit reading of the decoders, in bytes, whole frames only.
long readDecodedBytes(KAudioFile* source, void* buffer, long size)
{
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
    if (strcmp(a, b) == 0)
        return true;
    return stat(a, &first) == 0 && stat(b, &second) == 0 && first.st_dev == second.st_dev &&
           first.st_ino == second.st_ino;
}

// ---------------------------------------------------------------- tables

struct VorbisError {
    int code;
    const char* text;
};

const VorbisError s_vorbisErrors[] = {
    {OV_HOLE, "There was an interruption in the data."},
    {OV_EREAD, "A read from media returned an error."},
    {OV_EFAULT, "Internal logic fault; indicates a bug or heap/stack corruption."},
    {OV_EIMPL, "Unimplemented mode; unable to comply with bitrate request."},
    {OV_EINVAL, "Invalid setup request, eg, out of range argument."},
    {OV_ENOTVORBIS, "Bitstream does not contain any Vorbis data."},
    {OV_EBADHEADER, "Invalid Vorbis bitstream header."},
    {OV_EVERSION, "Vorbis version mismatch."},
    {OV_EBADLINK,
     "An invalid stream section was supplied to libvorbisfile, or the requested link is corrupt."},
    {OV_ENOSEEK, "Bitstream is not seekable."},
};

const char* const s_mpegNames[3][3] = {
    {"MPEG 1 Layer 1", "MPEG 1 Layer 2", "MPEG 1 Layer 3"},
    {"MPEG 2 Layer 1", "MPEG 2 Layer 2", "MPEG 2 Layer 3"},
    {"MPEG 2.5 Layer 1", "MPEG 2.5 Layer 2", "MPEG 2.5 Layer 3"},
};

char* copyRange(const char* text, size_t length)
{
    auto* copy = static_cast<char*>(qlx_malloc(length + 1));
    if (!copy)
        return nullptr;
    memcpy(copy, text, length);
    copy[length] = '\0';
    return copy;
}

} // namespace

// ---------------------------------------------------------------- sources

int audioFormatOfFile(const char* path)
{
    if (!path)
        return 0;
    unsigned char head[12] = {};
    size_t got = 0;
    if (isRegularFilePath(path)) {
        if (FILE* in = fopen(path, "rb")) {
            got = fread(head, 1, sizeof head, in);
            fclose(in);
        }
    }
    auto at = [&](size_t offset, const char* magic) {
        size_t length = strlen(magic);
        return got >= offset + length && memcmp(head + offset, magic, length) == 0;
    };
    if ((at(0, "RIFF") || at(0, "RIFX") || at(0, "RF64")) && at(8, "WAVE"))
        return QLX_FMT_WAV;
    if (at(0, "FORM") && (at(8, "AIFF") || at(8, "AIFC")))
        return QLX_FMT_AIFF;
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
        fprintf(stderr, "*** ERROR openKAudioFile : unknown audio format \"%s\" ***\n", path);
        return nullptr;
    }
    if (!isRegularFile(path, "openKAudioFile"))
        return nullptr;
    auto* source = static_cast<KAudioFile*>(qlx_malloc(sizeof(KAudioFile)));
    if (!source)
        return nullptr;
    source->codec = codec;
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
        off_t result = mpg123_seek(source->handle.mpeg, static_cast<off_t>(frame), SEEK_SET);
        if (result < 0) {
            mpegTrouble(source->handle.mpeg);
            return static_cast<int>(result);
        }
        return QLX_OK;
    }
    return -1;
}

void shutdownKAudioFile()
{
    std::lock_guard<std::mutex> lock(s_mpegMutex);
    if (s_mpegReady) {
        mpg123_exit();
        s_mpegReady = false;
    }
}

// ---------------------------------------------------------------- Ogg Vorbis contexts

bool qlxVorbis_startLink(KCodecVorbis* codec, void* source, const ov_callbacks& callbacks)
{
    codec->vorbis = static_cast<OggVorbis_File*>(qlx_malloc(sizeof(OggVorbis_File)));
    if (!codec->vorbis)
        return false;
    int result = ov_open_callbacks(source, codec->vorbis, nullptr, 0, callbacks);
    if (result < 0) {
        // A failed open leaves the file to the caller (qlxVorbis_close).
        vorbisErrorText("Error qlxVorbis_load : Cannot open Quelm File", result);
        return false;
    }
    codec->vorbisOpen = true;
    if (codec->link < 0)
        codec->link = 0;
    if (!ov_seekable(codec->vorbis) || codec->link >= ov_streams(codec->vorbis)) {
        vorbisErrorText("Error qlxVorbis_load : Cannot open Quelm File", OV_EINVAL);
        return false;
    }
    vorbis_info* info = ov_info(codec->vorbis, codec->link);
    if (!info || info->channels < 1 || info->rate < 1) {
        vorbisErrorText("Error qlxVorbis_load : Cannot open Quelm File", OV_EBADHEADER);
        return false;
    }
    codec->channels = info->channels;
    codec->rate = static_cast<double>(info->rate);
    codec->bytesPerSample = 2;
    result = ov_raw_seek(codec->vorbis, codec->vorbis->offsets[codec->link]);
    if (result < 0) {
        vorbisErrorText("Error qlxVorbis_load : Cannot open Quelm File", result);
        return false;
    }
    codec->linkStart = ov_pcm_tell(codec->vorbis);
    if (codec->linkStart < 0) {
        vorbisErrorText("Error qlxVorbis_load : Cannot open Quelm File",
                        static_cast<int>(codec->linkStart));
        return false;
    }
    return true;
}


KCodecVorbis* KCodecVorbis_initialize(const char* path, int link, int channels, int bytesPerSample,
                                      double rate)
{
    if (!path)
        return nullptr;
    auto* codec = static_cast<KCodecVorbis*>(qlx_malloc(sizeof(KCodecVorbis)));
    if (!codec)
        return nullptr;
    codec->link = link;
    codec->channels = channels;
    codec->bytesPerSample = bytesPerSample;
    codec->rate = rate;
    codec->linkStart = -1;
    codec->file = fopen(path, "rb");
    struct stat info;
    if (codec->file && (fstat(fileno(codec->file), &info) != 0 || !S_ISREG(info.st_mode))) {
        fclose(codec->file);
        codec->file = nullptr;
    }
    if (!codec->file) {
        fprintf(stderr, "!!! ERROR - KCodecVorbis_initialize : Cannot open Quelm file \"%s\" !!!\n",
                path);
        qlx_free(codec);
        return nullptr;
    }
    return codec;
}

KCodecVorbis* qlxVorbis_open(const char* path)
{
    KCodecVorbis* codec = KCodecVorbis_initialize(path, -1, -1, -1, -1.0);
    if (!codec)
        return nullptr;
    if (!qlxVorbis_startLink(codec, codec->file, s_plainFileCallbacks)) {
        qlxVorbis_close(codec);
        return nullptr;
    }
    return codec;
}

long qlxVorbis_read(KCodecVorbis* codec, char* buffer, long size)
{
    if (!codec || !codec->vorbisOpen || !buffer || size < 0)
        return -1;
    // libvorbisfile refuses a buffer smaller than one frame.
    long frame = static_cast<long>(codec->channels) * codec->bytesPerSample;
    long wanted = size - size % frame;
    // Callers read the buffer as shorts.
    int bigEndian = std::endian::native == std::endian::big ? 1 : 0;
    long done = 0;
    bool ended = false;
    while (done < wanted) {
        int link = -1;
        int step = static_cast<int>(std::min(wanted - done, static_cast<long>(INT_MAX / 2)));
        long got =
            ov_read(codec->vorbis, buffer + done, step, bigEndian, codec->bytesPerSample, 1, &link);
        if (got == OV_HOLE) {
            // A lost page: the decoder has resynchronised, decoding goes on.
            vorbisErrorText("qlxVorbis_read::ov_read", static_cast<int>(got));
            continue;
        }
        if (got < 0) {
            vorbisErrorText("qlxVorbis_read::ov_read", static_cast<int>(got));
            break;
        }
        if (got == 0 || link != codec->link) {
            // What was just decoded belongs to the next link: it is dropped.
            ended = true;
            break;
        }
        done += got;
    }
    if (ended || done == wanted)
        memset(buffer + done, 0, static_cast<size_t>(size - done));
    return done;
}

int qlxVorbis_seek(KCodecVorbis* codec, int64_t frame)
{
    if (!codec || !codec->vorbisOpen)
        return OV_EINVAL;
    int result = ov_pcm_seek(codec->vorbis, codec->linkStart + frame);
    if (result != 0)
        return vorbisErrorText("Error qlxVorbis_seek", result);
    return QLX_OK;
}

void qlxVorbis_close(KCodecVorbis* codec)
{
    if (!codec)
        return;
    if (codec->vorbisOpen)
        ov_clear(codec->vorbis); // closes the file through the callbacks
    else if (codec->file)
        fclose(codec->file);
    qlx_free(codec->vorbis);
    qlx_free(codec);
}

// ---------------------------------------------------------------- mono conversion

bool convertToMono(const char* source, const char* destination)
{
    if (!source || !destination)
        return false;
    if (sameFile(source, destination)) {
        fprintf(stderr, "*** ERROR convertToMono : \"%s\" would overwrite its source ***\n",
                destination);
        return false;
    }
    int major = formatFromPath(destination);
    if (!isSndFileFormat(major)) {
        fprintf(stderr, "*** ERROR convertToMono : cannot write \"%s\" ***\n", destination);
        return false;
    }
    KAudioFile* in = openKAudioFile(source, nullptr, nullptr);
    if (!in)
        return false;
    if (in->format->channels != 2) {
        fprintf(stderr, "*** ERROR convertToMono : \"%s\" has %d channels, not 2 ***\n", source,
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
        fprintf(stderr, "*** ERROR convertToMono : cannot write \"%s\" (%s) ***\n", destination,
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
            fprintf(stderr, "*** ERROR convertToMono : cannot write \"%s\" (%s) ***\n", destination,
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
        fprintf(stderr, "*** ERROR convertToMono : %lld of %lld frames of \"%s\" converted ***\n",
                static_cast<long long>(total), static_cast<long long>(in->frames), source);
        // A shorter copy would pass for the whole sound.
        remove(destination);
    }
    closeKAudioFile(&in);
    return complete;
}

// ---------------------------------------------------------------- texts

const char* mpegVersionName(int version, int layer)
{
    if (version < 0 || version > 2 || layer < 1 || layer > 3)
        return "";
    return s_mpegNames[version][layer - 1];
}

const char* vorbisErrorMessage(int code)
{
    for (const VorbisError& entry : s_vorbisErrors)
        if (entry.code == code)
            return entry.text;
    return "Unknown error.";
}

int vorbisErrorText(const char* context, int code)
{
    fprintf(stderr, "*** Error OggVorbis (%d) - %s : %s ***\n", code, context ? context : "",
            vorbisErrorMessage(code));
    return code;
}

// ---------------------------------------------------------------- paths

char* pathDirectory(const char* path)
{
    if (!path)
        return nullptr;
    const char* last = strrchr(path, QLX_PATH_SEPARATOR);
    return copyRange(path, last ? static_cast<size_t>(last - path + 1) : 0);
}

char* pathFileName(const char* path)
{
    if (!path)
        return nullptr;
    const char* last = strrchr(path, QLX_PATH_SEPARATOR);
    return qlx_strdup(last ? last + 1 : path);
}

char* pathJoin(const char* directory, const char* name)
{
    if (!directory || !name)
        return nullptr;
    size_t length = strlen(directory);
    // An empty directory means "here": a separator would make the path absolute.
    bool separator = length > 0 && directory[length - 1] != QLX_PATH_SEPARATOR;
    size_t total = length + (separator ? 1 : 0) + strlen(name) + 1;
    auto* joined = static_cast<char*>(qlx_malloc(total));
    if (!joined)
        return nullptr;
    if (separator)
        snprintf(joined, total, "%s%c%s", directory, QLX_PATH_SEPARATOR, name);
    else
        snprintf(joined, total, "%s%s", directory, name);
    return joined;
}

char* pathRelativeTo(const char* path, const char* directory)
{
    if (!path || !directory)
        return nullptr;
    size_t length = strlen(directory);
    if (strncmp(path, directory, length) != 0)
        return nullptr;
    const char* rest = path + length;
    // "/music" is no prefix of "/musicals/a.wav".
    if (length > 0 && directory[length - 1] != QLX_PATH_SEPARATOR) {
        if (*rest == QLX_PATH_SEPARATOR)
            ++rest;
        else if (*rest != '\0')
            return nullptr;
    }
    return qlx_strdup(rest);
}

char* pathWithoutExtension(const char* path)
{
    if (!path)
        return nullptr;
    const char* last = strrchr(path, QLX_PATH_SEPARATOR);
    const char* name = last ? last + 1 : path;
    const char* dot = strrchr(name, '.');
    if (!dot || dot == name)
        return qlx_strdup(path);
    return copyRange(path, static_cast<size_t>(dot - path));
}

char* unquoteInPlace(char* text)
{
    if (!text)
        return nullptr;
    size_t length = strlen(text);
    if (length >= 2 && text[0] == '"' && text[length - 1] == '"') {
        memmove(text, text + 1, length - 2);
        text[length - 2] = '\0';
    }
    return text;
}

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
    std::vector<int> scratch(static_cast<size_t>(count) * channels);
    for (size_t i = 0; i < scratch.size(); ++i) {
        double v = frames[i];
        v = std::isfinite(v) ? std::nearbyint(v * scale) : 0.0;
        v = std::clamp(v, -scale, top);
        scratch[i] = static_cast<int>(static_cast<int64_t>(v) * (int64_t{1} << shift));
    }
    return sf_writef_int(sound, scratch.data(), count);
}
