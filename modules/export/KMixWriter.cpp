// Writing a rendered mix to an audio file through libsndfile, libvorbisenc
// with libogg, or libmp3lame.
#include "KMixWriter.h"

#include "KAudioFile.h"
#include "KErrors.h"
#include "KMemory.h"
#include "KReplaceFile.h"
#include "KStreamFormat.h"

#include <fcntl.h>
#include <glib.h>
#include <lame/lame.h>
#include <sndfile.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vorbis/vorbisenc.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Frames converted per step; the scratch buffers hold one step.
constexpr long BLOCK_FRAMES = 4096;
constexpr int MAX_RATE = 768000;
constexpr int DEFAULT_MP3_KBPS = 192;
constexpr size_t WRITEBACK_BYTES = size_t{4} << 20;

enum MixCodec { MIX_CODEC_SNDFILE = 1, MIX_CODEC_VORBIS, MIX_CODEC_MPEG };

// What a format code asks for, once checked.
struct MixFormat {
    int codec;     // MixCodec
    int sfFormat;  // libsndfile format (libsndfile codec)
    bool clamp;    // samples are clamped to [-1, 1]
    float quality; // Vorbis quality, -0.1 ... 1.0
    int kbps;      // MPEG bit rate
    int mpegRate;  // MPEG output rate
};

// The Vorbis encoder and its Ogg stream.
struct VorbisState {
    vorbis_info info;
    vorbis_comment comment;
    vorbis_dsp_state dsp;
    vorbis_block block;
    ogg_stream_state stream;
    bool analysing; // dsp, block and stream are initialised (info and comment always are)
};

} // namespace

// A writer, from openMixWriter to closeMixWriter.
struct KMixWriter {
    int codec;               // MixCodec: which of sound, vorbis and lame is in use
    int channels;            // samples per frame handed over (1 or 2)
    int rate;                // rate of the frames handed over, in Hz
    bool clamp;              // samples are clamped to [-1, 1] before encoding
    char* path;              // owned destination path
    KReplaceFile part;       // path + ".part", where the data goes (fd -1 when not open)
    int error;               // first failure; QLX_OK while there is none
    int ioErrno;             // errno of the first failed file operation, 0 while none
    size_t unsent;           // bytes written since the disk last began to take them
    float* scratch;          // BLOCK_FRAMES x channels cleaned samples: interleaved for
                             // libsndfile, one plane per channel for LAME
    SNDFILE* sound;          // libsndfile encoder on fd through s_partIo, or null
    int sfFormat;            // libsndfile format code of sound
    VorbisState* vorbis;     // Vorbis encoder, or null
    lame_global_flags* lame; // MPEG encoder, or null
    unsigned char* mp3Out;   // LAME's output for one step
    int mp3OutSize;          // size of mp3Out in bytes
};

namespace {

// ---------------------------------------------------------------- failures

// The file the messages name: the ".part" file while it is there.
const char* partName(const KMixWriter* writer)
{
    return writer->part.temporary ? writer->part.temporary : writer->path;
}

// Keeps the first failure of the writer (later ones follow from it) and
// prints the line. Returns the writer's failure code.
int fail(KMixWriter* writer, int code, const char* operation, const char* what)
{
    kError("Error %s : %s \"%s\"%s%s", operation, what, partName(writer),
           writer->ioErrno ? " - " : "", writer->ioErrno ? strerror(writer->ioErrno) : "");
    if (writer->error == QLX_OK)
        writer->error = code;
    return writer->error;
}

void noteIoFailure(KMixWriter* writer, int number)
{
    if (!writer->ioErrno)
        writer->ioErrno = number ? number : EIO;
}

// ---------------------------------------------------------------- the ".part" file

// Every byte at the current position (or at offset when it is not negative),
// retrying after interruptions. A refused or empty write is noted.
bool writeAll(KMixWriter* writer, const void* data, size_t size, off_t offset = -1)
{
    const char* bytes = static_cast<const char*>(data);
    while (size > 0) {
        ssize_t done = offset < 0 ? write(writer->part.fd, bytes, size)
                                  : pwrite(writer->part.fd, bytes, size, offset);
        if (done < 0 && errno == EINTR)
            continue;
        if (done <= 0) {
            noteIoFailure(writer, done < 0 ? errno : ENOSPC);
            return false;
        }
        bytes += done;
        size -= static_cast<size_t>(done);
        if (offset >= 0)
            offset += done;
        writer->unsent += static_cast<size_t>(done);
    }
    // A long render goes to the disk as it is made, so that the sync of the
    // commit has little left to wait for.
    if (writer->unsent >= WRITEBACK_BYTES) {
        startWriteback(writer->part.fd);
        writer->unsent = 0;
    }
    return true;
}

// libsndfile writes through these, so that a failed write of its header at
// close is seen as well as those of the samples.
sf_count_t partLength(void* data)
{
    auto* writer = static_cast<KMixWriter*>(data);
    struct stat info;
    if (fstat(writer->part.fd, &info) != 0) {
        noteIoFailure(writer, errno);
        return -1;
    }
    return info.st_size;
}

sf_count_t partSeek(sf_count_t offset, int whence, void* data)
{
    auto* writer = static_cast<KMixWriter*>(data);
    off_t position = lseek(writer->part.fd, static_cast<off_t>(offset), whence);
    if (position < 0)
        noteIoFailure(writer, errno);
    return position;
}

sf_count_t partRead(void* buffer, sf_count_t count, void* data)
{
    auto* writer = static_cast<KMixWriter*>(data);
    sf_count_t total = 0;
    while (total < count) {
        ssize_t done = read(writer->part.fd, static_cast<char*>(buffer) + total,
                            static_cast<size_t>(count - total));
        if (done < 0 && errno == EINTR)
            continue;
        if (done <= 0)
            break;
        total += done;
    }
    return total;
}

sf_count_t partWrite(const void* buffer, sf_count_t count, void* data)
{
    return writeAll(static_cast<KMixWriter*>(data), buffer, static_cast<size_t>(count)) ? count : 0;
}

sf_count_t partTell(void* data)
{
    return lseek(static_cast<KMixWriter*>(data)->part.fd, 0, SEEK_CUR);
}

SF_VIRTUAL_IO s_partIo = {partLength, partSeek, partRead, partWrite, partTell};

// ---------------------------------------------------------------- formats

bool isMpegRate(int rate)
{
    for (int version = 0; version < 3; ++version)
        for (int i = 0; i < 3; ++i)
            if (lame_get_samplerate(version, i) == rate)
                return true;
    return false;
}

// The MPEG rate the encoder writes for frames at rate.
int mpegRateFor(int rate)
{
    if (isMpegRate(rate))
        return rate;
    int best = 8000;
    for (int version = 0; version < 3; ++version)
        for (int i = 0; i < 3; ++i) {
            int candidate = lame_get_samplerate(version, i);
            if (candidate <= rate && candidate > best)
                best = candidate;
        }
    return best;
}

// True when the MPEG version of the rate has the bit rate.
bool hasMpegBitrate(int mpegRate, int kbps)
{
    for (int version = 0; version < 3; ++version)
        for (int i = 0; i < 3; ++i)
            if (lame_get_samplerate(version, i) == mpegRate) {
                for (int k = 1; k < 16; ++k)
                    if (lame_get_bitrate(version, k) == kbps)
                        return true;
                return false;
            }
    return false;
}

// Checks the format code against the rate and channel count. QLX_OK with
// format filled in, QLX_ERR_FORMAT or QLX_ERR_MIX_OPTIONS.
int readFormatCode(int code, int rate, int channels, MixFormat* format)
{
    const int major = code & QLX_FMT_MAJOR_MASK;
    const int subtype = code & QLX_FMT_SUBTYPE_MASK;
    const int known = QLX_FMT_MAJOR_MASK | QLX_FMT_SUBTYPE_MASK | QLX_FMT_ENDIAN_MASK;
    *format = MixFormat{};
    if (code & ~known)
        return QLX_ERR_FORMAT;
    switch (major) {
    case QLX_FMT_WAV:
    case QLX_FMT_AIFF:
    case QLX_FMT_AU:
    case QLX_FMT_RAW:
    case QLX_FMT_FLAC:
    case QLX_FMT_CAF: {
        format->codec = MIX_CODEC_SNDFILE;
        format->sfFormat = (code & ~QLX_FMT_SUBTYPE_MASK) | (subtype ? subtype : SF_FORMAT_PCM_16);
        const int sfSubtype = format->sfFormat & SF_FORMAT_SUBMASK;
        format->clamp = sfSubtype != SF_FORMAT_FLOAT && sfSubtype != SF_FORMAT_DOUBLE;
        SF_INFO info{};
        info.samplerate = rate;
        info.channels = channels;
        info.format = format->sfFormat;
        if (!sf_format_check(&info) &&
            (sfSubtype == SF_FORMAT_PCM_S8 || sfSubtype == SF_FORMAT_PCM_U8)) {
            // Eight bits are signed in some containers and unsigned in
            // others (WAV): the one the container holds.
            info.format ^= SF_FORMAT_PCM_S8 ^ SF_FORMAT_PCM_U8;
            format->sfFormat = info.format;
        }
        return sf_format_check(&info) ? QLX_OK : int{QLX_ERR_MIX_OPTIONS};
    }
    case QLX_FMT_OGG:
        if (code & QLX_FMT_ENDIAN_MASK || subtype < 0xFF || subtype > 0x10A)
            return QLX_ERR_FORMAT;
        format->codec = MIX_CODEC_VORBIS;
        format->clamp = true;
        format->quality = (subtype - 0x100) / 10.0f;
        return QLX_OK;
    case QLX_FMT_MPEG:
        if (code & QLX_FMT_ENDIAN_MASK)
            return QLX_ERR_FORMAT;
        format->codec = MIX_CODEC_MPEG;
        format->clamp = true;
        format->kbps = subtype ? subtype : DEFAULT_MP3_KBPS;
        format->mpegRate = mpegRateFor(rate);
        return hasMpegBitrate(format->mpegRate, format->kbps) ? QLX_OK : int{QLX_ERR_MIX_OPTIONS};
    default:
        return QLX_ERR_FORMAT;
    }
}

// ---------------------------------------------------------------- encoders

// Sets up the Vorbis encoder (no file needed yet). QLX_OK,
// QLX_ERR_MIX_OPTIONS when libvorbisenc has no mode for the settings,
// QLX_ERR_MEMORY.
int startVorbis(KMixWriter* writer, float quality)
{
    auto* vorbis = static_cast<VorbisState*>(qlx_malloc(sizeof(VorbisState)));
    if (!vorbis)
        return QLX_ERR_MEMORY;
    writer->vorbis = vorbis;
    vorbis_info_init(&vorbis->info);
    vorbis_comment_init(&vorbis->comment);
    int result = vorbis_encode_init_vbr(&vorbis->info, writer->channels, writer->rate, quality);
    if (result != 0) {
        fprintf(
            stderr,
            "Error openMixWriter : no Vorbis mode for %d Hz, %d channel(s), quality %.1f (%d)\n",
            writer->rate, writer->channels, quality, result);
        return QLX_ERR_MIX_OPTIONS;
    }
    vorbis_analysis_init(&vorbis->dsp, &vorbis->info);
    vorbis_block_init(&vorbis->dsp, &vorbis->block);
    // A random serial keeps the stream apart from others if files are chained.
    ogg_stream_init(&vorbis->stream, static_cast<int>(g_random_int() & 0x7FFFFFFF));
    vorbis->analysing = true;
    return QLX_OK;
}

void freeVorbis(VorbisState** vorbis)
{
    if (!*vorbis)
        return;
    if ((*vorbis)->analysing) {
        ogg_stream_clear(&(*vorbis)->stream);
        vorbis_block_clear(&(*vorbis)->block);
        vorbis_dsp_clear(&(*vorbis)->dsp);
    }
    vorbis_comment_clear(&(*vorbis)->comment);
    vorbis_info_clear(&(*vorbis)->info);
    qlx_free(*vorbis);
    *vorbis = nullptr;
}

// Writes the pages the stream has ready; every page, full or not, when
// flushing. False when the file took less.
bool writeOggPages(KMixWriter* writer, bool flush)
{
    ogg_page page;
    ogg_stream_state* stream = &writer->vorbis->stream;
    while (flush ? ogg_stream_flush(stream, &page) : ogg_stream_pageout(stream, &page))
        if (!writeAll(writer, page.header, static_cast<size_t>(page.header_len)) ||
            !writeAll(writer, page.body, static_cast<size_t>(page.body_len)))
            return false;
    return true;
}

// Encodes what the encoder was handed and writes the full pages. QLX_OK or
// the writer's failure.
int drainVorbis(KMixWriter* writer, const char* operation)
{
    VorbisState* vorbis = writer->vorbis;
    while (vorbis_analysis_blockout(&vorbis->dsp, &vorbis->block) == 1) {
        if (vorbis_analysis(&vorbis->block, nullptr) != 0 ||
            vorbis_bitrate_addblock(&vorbis->block) != 0)
            return fail(writer, QLX_ERR_MIX_ENCODER, operation, "Vorbis encoding failed for");
        ogg_packet packet;
        while (vorbis_bitrate_flushpacket(&vorbis->dsp, &packet) == 1) {
            if (ogg_stream_packetin(&vorbis->stream, &packet) != 0)
                return fail(writer, QLX_ERR_MIX_ENCODER, operation, "Ogg paging failed for");
            if (!writeOggPages(writer, false))
                return fail(writer, QLX_ERR_MIX_WRITE, operation, "cannot write");
        }
    }
    return QLX_OK;
}

int writeVorbisHeaders(KMixWriter* writer)
{
    VorbisState* vorbis = writer->vorbis;
    ogg_packet identification, comment, codebooks;
    if (vorbis_analysis_headerout(&vorbis->dsp, &vorbis->comment, &identification, &comment,
                                  &codebooks) != 0 ||
        ogg_stream_packetin(&vorbis->stream, &identification) != 0 ||
        ogg_stream_packetin(&vorbis->stream, &comment) != 0 ||
        ogg_stream_packetin(&vorbis->stream, &codebooks) != 0)
        return fail(writer, QLX_ERR_MIX_ENCODER, "openMixWriter",
                    "cannot make the Vorbis headers of");
    // The headers end their pages, as players expect.
    if (!writeOggPages(writer, true))
        return fail(writer, QLX_ERR_MIX_WRITE, "openMixWriter", "cannot write");
    return QLX_OK;
}

// Sets up LAME (no file needed yet). QLX_OK, QLX_ERR_MIX_OPTIONS when it
// refuses the settings, QLX_ERR_MEMORY.
int startMpeg(KMixWriter* writer, const MixFormat& format)
{
    writer->lame = lame_init();
    writer->mp3OutSize = static_cast<int>(BLOCK_FRAMES * 5 / 4 + 7200);
    writer->mp3Out =
        static_cast<unsigned char*>(qlx_malloc(static_cast<size_t>(writer->mp3OutSize)));
    if (!writer->lame || !writer->mp3Out)
        return QLX_ERR_MEMORY;
    lame_global_flags* lame = writer->lame;
    lame_set_in_samplerate(lame, writer->rate);
    lame_set_out_samplerate(lame, format.mpegRate);
    lame_set_num_channels(lame, writer->channels);
    lame_set_mode(lame, writer->channels == 1 ? MONO : JOINT_STEREO);
    lame_set_VBR(lame, vbr_off);
    lame_set_brate(lame, format.kbps);
    // The information frame tells decoders the encoder delay and padding.
    lame_set_bWriteVbrTag(lame, 1);
    lame_set_write_id3tag_automatic(lame, 0);
    if (lame_init_params(lame) < 0 || lame_get_brate(lame) != format.kbps ||
        lame_get_out_samplerate(lame) != format.mpegRate) {
        kError("Error openMixWriter : LAME refuses %d kbit/s at %d Hz from %d Hz, %d channel(s)\n",
               format.kbps, format.mpegRate, writer->rate, writer->channels);
        return QLX_ERR_MIX_OPTIONS;
    }
    return QLX_OK;
}

// Opens libsndfile on the ".part" file; it writes the header at once.
int startSndFile(KMixWriter* writer, int sfFormat)
{
    SF_INFO info{};
    info.samplerate = writer->rate;
    info.channels = writer->channels;
    info.format = sfFormat;
    writer->sound = sf_open_virtual(&s_partIo, SFM_WRITE, &info, writer);
    writer->sfFormat = sfFormat;
    if (!writer->sound) {
        kError("Error openMixWriter : libsndfile refuses \"%s\" - %s", partName(writer),
               sf_strerror(nullptr));
        return fail(writer, writer->ioErrno ? QLX_ERR_MIX_WRITE : QLX_ERR_MIX_ENCODER,
                    "openMixWriter", "cannot start");
    }
    if (writer->clamp)
        sf_command(writer->sound, SFC_SET_CLIPPING, nullptr, SF_TRUE);
    return QLX_OK;
}

// Creates the ".part" file, replacing a leftover one (never writing through
// a link of that name).
int createPartFile(KMixWriter* writer)
{
    // A render can be made again from the project: its commit does not wait
    // for the disk.
    const int result = openReplaceFile(&writer->part, writer->path, ".part", QLX_REPLACE_NO_WAIT);
    if (result == QLX_OK)
        return QLX_OK;
    writer->ioErrno = writer->part.ioErrno;
    if (result == QLX_ERR_MEMORY)
        return fail(writer, QLX_ERR_MEMORY, "openMixWriter", "cannot create");
    return fail(writer, QLX_ERR_MIX_CREATE, "openMixWriter", "cannot create");
}

// Releases the encoders without finishing them, removes the ".part" file
// and frees the writer. QLX_OK, or QLX_ERR_MIX_REMOVE when the file stays.
int discardWriter(KMixWriter* writer)
{
    int result = QLX_OK;
    if (writer->sound)
        sf_close(writer->sound);
    if (writer->lame)
        lame_close(writer->lame);
    freeVorbis(&writer->vorbis);
    if (writer->part.temporary) {
        const std::string part = writer->part.temporary;
        if (discardReplaceFile(&writer->part) != QLX_OK) {
            kError("Error closeMixWriter : cannot remove \"%s\" - %s", part.c_str(),
                   strerror(writer->part.ioErrno));
            result = QLX_ERR_MIX_REMOVE;
        }
    }
    qlx_free(writer->mp3Out);
    qlx_free(writer->scratch);
    qlx_free(writer->path);
    qlx_free(writer);
    return result;
}

// ---------------------------------------------------------------- samples

float cleanSample(float value, bool clamp)
{
    if (!std::isfinite(value))
        return 0.0f;
    if (clamp)
        return value > 1.0f ? 1.0f : value < -1.0f ? -1.0f : value;
    return value;
}

// Copies frames into the scratch buffer, cleaned: interleaved as given, or
// one plane of BLOCK_FRAMES samples per channel.
void fillScratch(KMixWriter* writer, const float* frames, long count, bool planar)
{
    const int channels = writer->channels;
    for (long i = 0; i < count; ++i)
        for (int c = 0; c < channels; ++c) {
            float value = cleanSample(frames[i * channels + c], writer->clamp);
            if (planar)
                writer->scratch[c * BLOCK_FRAMES + i] = value;
            else
                writer->scratch[i * channels + c] = value;
        }
}

int writeBlock(KMixWriter* writer, const float* frames, long count)
{
    switch (writer->codec) {
    case MIX_CODEC_SNDFILE:
        fillScratch(writer, frames, count, false);
        if (writeFramesClipped(writer->sound, writer->sfFormat, writer->scratch, count,
                               writer->channels) != count) {
            noteIoFailure(writer, writer->ioErrno);
            return fail(writer, QLX_ERR_MIX_WRITE, "writeMixFrames", "cannot write");
        }
        return QLX_OK;
    case MIX_CODEC_VORBIS: {
        float** planes = vorbis_analysis_buffer(&writer->vorbis->dsp, static_cast<int>(count));
        if (!planes)
            return fail(writer, QLX_ERR_MIX_ENCODER, "writeMixFrames",
                        "Vorbis refuses the samples of");
        for (long i = 0; i < count; ++i)
            for (int c = 0; c < writer->channels; ++c)
                planes[c][i] = cleanSample(frames[i * writer->channels + c], true);
        vorbis_analysis_wrote(&writer->vorbis->dsp, static_cast<int>(count));
        return drainVorbis(writer, "writeMixFrames");
    }
    default: {
        fillScratch(writer, frames, count, true);
        const float* left = writer->scratch;
        const float* right = writer->channels == 2 ? writer->scratch + BLOCK_FRAMES : left;
        int bytes = lame_encode_buffer_ieee_float(
            writer->lame, left, right, static_cast<int>(count), writer->mp3Out, writer->mp3OutSize);
        if (bytes < 0)
            return fail(writer, QLX_ERR_MIX_ENCODER, "writeMixFrames", "MPEG encoding failed for");
        if (!writeAll(writer, writer->mp3Out, static_cast<size_t>(bytes)))
            return fail(writer, QLX_ERR_MIX_WRITE, "writeMixFrames", "cannot write");
        return QLX_OK;
    }
    }
}

// Flushes and closes the encoder, leaving the file with everything in it.
int finishEncoder(KMixWriter* writer)
{
    if (writer->codec == MIX_CODEC_SNDFILE) {
        // libsndfile completes the header here, through the file callbacks.
        int closed = sf_close(writer->sound);
        writer->sound = nullptr;
        if (closed != 0 || writer->ioErrno)
            return fail(writer, QLX_ERR_MIX_WRITE, "closeMixWriter", "cannot finish");
        return QLX_OK;
    }
    if (writer->codec == MIX_CODEC_VORBIS) {
        // The end of stream gives the last page the exact length.
        vorbis_analysis_wrote(&writer->vorbis->dsp, 0);
        int result = drainVorbis(writer, "closeMixWriter");
        if (result == QLX_OK && !writeOggPages(writer, true))
            result = fail(writer, QLX_ERR_MIX_WRITE, "closeMixWriter", "cannot write");
        return result;
    }
    int bytes = lame_encode_flush(writer->lame, writer->mp3Out, writer->mp3OutSize);
    if (bytes < 0)
        return fail(writer, QLX_ERR_MIX_ENCODER, "closeMixWriter", "MPEG encoding failed for");
    if (!writeAll(writer, writer->mp3Out, static_cast<size_t>(bytes)))
        return fail(writer, QLX_ERR_MIX_WRITE, "closeMixWriter", "cannot write");
    // LAME left the first frame empty for this one; nothing comes before it.
    size_t tag = lame_get_lametag_frame(writer->lame, writer->mp3Out,
                                        static_cast<size_t>(writer->mp3OutSize));
    if (tag == 0 || tag > static_cast<size_t>(writer->mp3OutSize))
        return fail(writer, QLX_ERR_MIX_ENCODER, "closeMixWriter", "no LAME information frame for");
    if (!writeAll(writer, writer->mp3Out, tag, 0))
        return fail(writer, QLX_ERR_MIX_WRITE, "closeMixWriter", "cannot write");
    return QLX_OK;
}

} // namespace

KMixWriter* openMixWriter(const char* path, int formatCode, double rate, int channels, int* error)
{
    int result = QLX_OK;
    KMixWriter* writer = nullptr;
    MixFormat format;
    const int wholeRate = std::isfinite(rate) && rate >= 1.0 && rate <= MAX_RATE
                              ? static_cast<int>(std::lround(rate))
                              : 0;
    if (!path || !*path || (channels != 1 && channels != 2) || wholeRate < 1) {
        kError("Error openMixWriter : bad parameters (\"%s\", %g Hz, %d channel(s))\n",
               path ? path : "(null)", rate, channels);
        result = QLX_ERR_PARAM;
    }
    if (result == QLX_OK) {
        result = readFormatCode(formatCode, wholeRate, channels, &format);
        if (result != QLX_OK)
            kError("Error openMixWriter : format 0x%X cannot be written (%d Hz, %d channel(s))\n",
                   static_cast<unsigned>(formatCode), wholeRate, channels);
    }
    if (result == QLX_OK) {
        writer = static_cast<KMixWriter*>(qlx_malloc(sizeof(KMixWriter)));
        if (writer) {
            writer->part.fd = -1;
            writer->error = QLX_OK;
            writer->codec = format.codec;
            writer->channels = channels;
            writer->rate = wholeRate;
            writer->clamp = format.clamp;
            writer->path = qlx_strdup(path);
            writer->scratch =
                static_cast<float*>(qlx_malloc(sizeof(float) * BLOCK_FRAMES * channels));
        }
        if (!writer || !writer->path || !writer->scratch)
            result = QLX_ERR_MEMORY;
    }
    if (result == QLX_OK && format.codec == MIX_CODEC_VORBIS)
        result = startVorbis(writer, format.quality);
    if (result == QLX_OK && format.codec == MIX_CODEC_MPEG)
        result = startMpeg(writer, format);
    if (result == QLX_OK)
        result = createPartFile(writer);
    if (result == QLX_OK && format.codec == MIX_CODEC_SNDFILE)
        result = startSndFile(writer, format.sfFormat);
    if (result == QLX_OK && format.codec == MIX_CODEC_VORBIS)
        result = writeVorbisHeaders(writer);

    if (error)
        *error = result;
    if (result == QLX_OK)
        return writer;
    if (writer)
        discardWriter(writer);
    return nullptr;
}

int writeMixFrames(KMixWriter* writer, const float* frames, long count)
{
    if (!writer || count < 0 || (count > 0 && !frames))
        return QLX_ERR_PARAM;
    if (writer->error != QLX_OK)
        return writer->error;
    for (long done = 0; done < count; done += BLOCK_FRAMES) {
        const long step = count - done < BLOCK_FRAMES ? count - done : BLOCK_FRAMES;
        int result = writeBlock(writer, frames + done * writer->channels, step);
        if (result != QLX_OK)
            return result;
    }
    return QLX_OK;
}

int closeMixWriter(KMixWriter** writer, int commit)
{
    if (!writer || !*writer)
        return QLX_ERR_PARAM;
    KMixWriter* w = *writer;
    *writer = nullptr;
    if (!commit || w->error != QLX_OK) {
        int failure = w->error;
        int removed = discardWriter(w);
        return failure != QLX_OK ? failure : removed;
    }
    int result = finishEncoder(w);
    if (result == QLX_OK) {
        const int committed = commitReplaceFile(&w->part);
        if (committed != QLX_OK) {
            noteIoFailure(w, w->part.ioErrno);
            result = committed == QLX_ERR_FILE_RENAME
                         ? fail(w, QLX_ERR_MIX_RENAME, "closeMixWriter", "cannot move into place")
                         : fail(w, QLX_ERR_MIX_WRITE, "closeMixWriter", "cannot sync");
        }
    }
    int removed = discardWriter(w);
    return result != QLX_OK ? result : removed;
}

const char* mixWriterErrorText(int code)
{
    switch (code) {
    case QLX_OK:
        return "Mix written";
    case QLX_ERR_PARAM:
        return "Bad path, rate or channel count";
    case QLX_ERR_MEMORY:
        return "Out of memory";
    case QLX_ERR_FORMAT:
        return "Unknown audio format code";
    case QLX_ERR_MIX_OPTIONS:
        return "The format does not accept these options";
    case QLX_ERR_MIX_CREATE:
        return "Cannot create the file in this folder";
    case QLX_ERR_MIX_WRITE:
        return "Cannot write the file (disk full?)";
    case QLX_ERR_MIX_RENAME:
        return "Cannot put the finished file in place";
    case QLX_ERR_MIX_ENCODER:
        return "The encoder failed";
    case QLX_ERR_MIX_REMOVE:
        return "Cannot remove the unfinished file";
    default:
        return getErrorText(code);
    }
}
