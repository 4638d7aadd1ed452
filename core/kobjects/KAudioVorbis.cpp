/*
 * Reads plain Ogg Vorbis files through libvorbisfile, limited to one link. KCodecVorbis_initialize
 * opens the file, and qlxVorbis_startLink hands it to the decoder through stdio callbacks, checks
 * the link and records its channels, rate and first sample. qlxVorbis_open chains the two, and
 * openVorbisSource adds the length. Reads stop as soon as the decoder reports a different link,
 * and seeks are made relative to linkStart. qlxVorbis_close uses vorbisOpen to decide whether the
 * decoder or the context closes the file.
 */
#include "KAudioFile.h"
#include "internal/KAudioDecoders.h"
#include "KErrors.h"
#include "KMemory.h"
#include "KStreamFormat.h"

#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include <sys/stat.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <climits>
#include <cstring>

namespace
{

// The callbacks read the file as it is. libvorbisfile clears errno before a
// read and takes a short read with errno set as a read error.
size_t vorbisReadFile(void* buffer, size_t size, size_t count, void* source)
{
    auto* file = static_cast<FILE*>(source);
    size_t done = fread(buffer, size, count, file);
    // A failed read that left errno at 0 gets EIO, so that libvorbisfile takes it as an error
    // rather than the end of the data.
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
    // Narrowed to long, the return type that ov_callbacks gives its tell function.
    return static_cast<long>(ftello(static_cast<FILE*>(source)));
}

const ov_callbacks s_plainFileCallbacks = {vorbisReadFile, vorbisSeekFile, vorbisCloseFile,
                                           vorbisTellFile};

} // namespace

namespace KAudio
{

bool openVorbisSource(KAudioFile* source, const char* path)
{
    KCodecVorbis* codec = qlxVorbis_open(path);
    if (!codec)
        return false;
    source->handle.vorbis = codec;
    // Counts the frames of the chosen link only, not of the whole file.
    ogg_int64_t frames = ov_pcm_total(codec->vorbis, codec->link);
    if (frames < 0) {
        // A negative length is a libvorbisfile error code and is reported as such.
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

} // namespace KAudio

// ---------------------------------------------------------------- Ogg Vorbis contexts

bool qlxVorbis_startLink(KCodecVorbis* codec, void* source, const ov_callbacks& callbacks)
{
    codec->vorbis = static_cast<OggVorbis_File*>(qlx_malloc(sizeof(OggVorbis_File)));
    if (!codec->vorbis)
        return false;
    // No bytes are read ahead of the call, so the initial-buffer arguments are null and 0.
    int result = ov_open_callbacks(source, codec->vorbis, nullptr, 0, callbacks);
    if (result < 0) {
        // A failed open leaves the file to the caller (qlxVorbis_close).
        vorbisErrorText("Error qlxVorbis_load : Cannot open Quelm File", result);
        return false;
    }
    // Set right after a successful open, so that every later failure lets qlxVorbis_close clear
    // the decoder, which in turn closes the file.
    codec->vorbisOpen = true;
    // An unset link (-1) means the first one.
    if (codec->link < 0)
        codec->link = 0;
    // Without seeking there is no per-link offset table for the raw seek below. A link beyond the
    // stream count is refused as OV_EINVAL.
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
    // offsets[link] is the byte position where the link begins, so a raw seek there puts the
    // decoder at its first sample.
    result = ov_raw_seek(codec->vorbis, codec->vorbis->offsets[codec->link]);
    if (result < 0) {
        vorbisErrorText("Error qlxVorbis_load : Cannot open Quelm File", result);
        return false;
    }
    // The link's first sample within the whole file; seeks add frame numbers to it. If link 1
    // starts at 441000, frame 10 becomes sample 441010.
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
    // A path that opens but is not a regular file, such as a directory, is closed and treated as
    // one that cannot be opened.
    if (codec->file && (fstat(fileno(codec->file), &info) != 0 || !S_ISREG(info.st_mode))) {
        fclose(codec->file);
        codec->file = nullptr;
    }
    if (!codec->file) {
        kError("!!! ERROR - KCodecVorbis_initialize : Cannot open Quelm file \"%s\" !!!\n", path);
        qlx_free(codec);
        return nullptr;
    }
    return codec;
}

KCodecVorbis* qlxVorbis_open(const char* path)
{
    // The -1 values mean "unknown"; qlxVorbis_startLink fills them and chooses link 0.
    KCodecVorbis* codec = KCodecVorbis_initialize(path, -1, -1, -1, -1.0);
    if (!codec)
        return nullptr;
    // qlxVorbis_close releases whatever qlxVorbis_startLink left: the decoder once it has opened,
    // otherwise the file.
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
    // Whole frames only. With two channels of 2 bytes a frame is 4 bytes, so a size of 4099 gives
    // 4096 wanted.
    long wanted = size - size % frame;
    // Callers read the buffer as shorts.
    int bigEndian = std::endian::native == std::endian::big ? 1 : 0;
    long done = 0;
    bool ended = false;
    while (done < wanted) {
        int link = -1;
        // Each call is capped at INT_MAX / 2 because ov_read takes an int length.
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
        // ov_read reports which link the decoded data came from. A different link, or 0 bytes,
        // means this link has ended.
        if (got == 0 || link != codec->link) {
            // What was just decoded belongs to the next link: it is dropped.
            ended = true;
            break;
        }
        done += got;
    }
    // The tail is zeroed only at the end of the link or after a full read, not after a decoder
    // error. In the 4099-byte example the last 3 bytes are zeroed.
    if (ended || done == wanted)
        memset(buffer + done, 0, static_cast<size_t>(size - done));
    return done;
}

long qlxVorbis_readFloat(KCodecVorbis* codec, float* frames, long count)
{
    if (!codec || !codec->vorbisOpen || !frames || count < 0)
        return -1;
    long done = 0;
    while (done < count) {
        int link = -1;
        float** planes = nullptr;
        const int step = static_cast<int>(std::min(count - done, static_cast<long>(INT_MAX / 2)));
        // planes holds one array per channel, owned by the decoder and valid only until its next
        // call.
        const long got = ov_read_float(codec->vorbis, &planes, step, &link);
        if (got == OV_HOLE) {
            // A lost page: the decoder has resynchronised, decoding goes on.
            vorbisErrorText("qlxVorbis_readFloat::ov_read_float", static_cast<int>(got));
            continue;
        }
        if (got < 0) {
            vorbisErrorText("qlxVorbis_readFloat::ov_read_float", static_cast<int>(got));
            break;
        }
        if (got == 0 || link != codec->link)
            break; // the link ended; what came belongs to the next one
        // Interleaves the data: sample c of frame i goes to index (done + i) × channels + c.
        for (long i = 0; i < got; ++i)
            for (int c = 0; c < codec->channels; ++c)
                frames[(done + i) * codec->channels + c] = planes[c][i];
        done += got;
    }
    return done;
}

int qlxVorbis_seek(KCodecVorbis* codec, int64_t frame)
{
    if (!codec || !codec->vorbisOpen)
        return OV_EINVAL;
    // ov_pcm_seek counts samples across the whole file, which is why linkStart is added.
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
