// Reading interactive files and mix files back: the description, and the
// tracks of both layouts.
#include "KQuelmFile.h"

#include "KAudioFile.h"
#include "KDescription.h"
#include "KErrors.h"
#include "KFile.h"
#include "KMemory.h"
#include "KScramble.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include <sndfile.h>

namespace {

// A description larger than this is no description.
constexpr long MAX_DESCRIPTION = 64L * 1024 * 1024;
// Bytes handed to libogg per read while the description is sought; the total fed is capped by
// MAX_DESCRIPTION, so a file whose first packet is not whole within that many bytes yields null.
constexpr size_t READ_STEP = 4096;

// The first packet of the first logical stream of a container: the pages
// are restored and fed to libogg until the packet is whole, however many
// pages it spans.
char* readFirstPacket(FILE* in)
{
    ogg_sync_state sync;
    ogg_sync_init(&sync);
    ogg_stream_state stream;
    bool streamReady = false;
    char* text = nullptr;
    long fed = 0;
    ogg_page page;
    ogg_packet packet;
    while (!text && fed < MAX_DESCRIPTION) {
        // A result of 1 is a whole page; any other result means libogg needs more bytes (or
        // skipped some to find a page), so control drops to the read below.
        int pageResult = ogg_sync_pageout(&sync, &page);
        if (pageResult == 1) {
            // The first page seen fixes the serial to follow; in the container that is the
            // description stream, whatever its number.
            if (!streamReady) {
                ogg_stream_init(&stream, ogg_page_serialno(&page));
                streamReady = true;
            }
            // Pages of other serials are passed over, so they cannot mix into the packet being
            // gathered.
            if (ogg_page_serialno(&page) != stream.serialno)
                continue;
            ogg_stream_pagein(&stream, &page);
            // packetout gives 0 until the pages fed so far complete the packet, so a description
            // spanning several pages is gathered whole before it is copied.
            if (ogg_stream_packetout(&stream, &packet) == 1) {
                // One byte more for the terminating zero; the text is the caller's, to be freed
                // with qlx_free. A failed allocation still ends the search, with null.
                text = static_cast<char*>(qlx_malloc(static_cast<size_t>(packet.bytes) + 1));
                if (text) {
                    memcpy(text, packet.packet, static_cast<size_t>(packet.bytes));
                    text[packet.bytes] = '\0';
                }
                break;
            }
            continue;
        }
        char* buffer = ogg_sync_buffer(&sync, READ_STEP);
        // restoredRead unscrambles by file offset, so reading in order from offset 0 undoes the
        // writer's scrambling byte for byte; a failed ogg_sync_buffer counts as end of input.
        size_t read = buffer ? restoredRead(in, buffer, READ_STEP) : 0;
        if (read == 0)
            break;
        ogg_sync_wrote(&sync, static_cast<long>(read));
        fed += static_cast<long>(read);
    }
    // The stream state exists only once a page has arrived, so it is cleared only then.
    if (streamReady)
        ogg_stream_clear(&stream);
    ogg_sync_clear(&sync);
    return text;
}

// --- The Vorbis layout: one track's stream seen as a plain Ogg file ------

// A window on the byte range of one logical stream; positions relative to
// its first byte, bytes restored as they are read.
struct StreamWindow {
    FILE* file;
    int64_t start;
    int64_t end;
};

// Read callback for libvorbisfile: returns whole items, clamped so nothing past the stream's last
// page is read, and 0 when the file sits before the window. Example: size 1, count 4096 with 100
// bytes left gives 100.
size_t windowRead(void* buffer, size_t size, size_t count, void* source)
{
    auto* w = static_cast<StreamWindow*>(source);
    int64_t here = ftello(w->file);
    if (here < w->start || size == 0)
        return 0;
    int64_t left = w->end - here;
    size_t wanted = size * count;
    if (left <= 0)
        return 0;
    if (static_cast<int64_t>(wanted) > left)
        wanted = static_cast<size_t>(left);
    return restoredRead(w->file, buffer, wanted) / size;
}

// Offsets are relative to the window: SEEK_SET counts from start, SEEK_END from end, and a target
// outside start to end is refused with -1 without moving the file.
int windowSeek(void* source, ogg_int64_t offset, int whence)
{
    auto* w = static_cast<StreamWindow*>(source);
    int64_t target = whence == SEEK_SET ? w->start + offset
                     : whence == SEEK_CUR ? ftello(w->file) + offset
                                          : w->end + offset;
    if (target < w->start || target > w->end)
        return -1;
    return fseeko(w->file, target, SEEK_SET);
}

// Closes the container file as well as freeing the window, so whoever registers these callbacks
// hands both over.
int windowClose(void* source)
{
    auto* w = static_cast<StreamWindow*>(source);
    int result = fclose(w->file);
    qlx_free(w);
    return result;
}

// Position relative to the window's first byte, which libvorbisfile takes as offset 0.
long windowTell(void* source)
{
    auto* w = static_cast<StreamWindow*>(source);
    return static_cast<long>(ftello(w->file) - w->start);
}

const ov_callbacks s_windowCallbacks = {windowRead, windowSeek, windowClose, windowTell};

// The byte range of the pages of one serial number; false when absent.
bool findStream(FILE* in, int serial, int64_t* start, int64_t* end)
{
    // Walks page by page from offset 0: each 27-byte header gives the segment count at byte 26,
    // and the lacing values sum to the body length. Example: lacing 255, 255 and 10 give a body of
    // 520 and the next page at offset + 27 + 3 + 520.
    unsigned char header[27];
    int64_t offset = 0;
    bool found = false;
    for (;;) {
        // Running out of bytes ends the walk normally, keeping any range already found.
        if (fseeko(in, offset, SEEK_SET) != 0 || restoredRead(in, header, sizeof header) != sizeof header)
            break;
        // Anything but a page header ends the walk with false, even after pages of the serial were
        // found.
        if (memcmp(header, "OggS", 4) != 0)
            return false;
        int segments = header[26];
        unsigned char lacing[255];
        if (restoredRead(in, lacing, static_cast<size_t>(segments)) != static_cast<size_t>(segments))
            return false;
        int64_t body = 0;
        for (int i = 0; i < segments; ++i)
            body += lacing[i];
        // The serial number is header bytes 14 to 17, little-endian.
        int pageSerial = static_cast<int>(header[14] | header[15] << 8 | header[16] << 16 |
                                          static_cast<uint32_t>(header[17]) << 24);
        int64_t next = offset + 27 + segments + body;
        // The range runs from the first page of the serial to the end of its first unbroken run of
        // pages; a page of another serial after that ends the walk, each stream being written in
        // one piece.
        if (pageSerial == serial) {
            if (!found)
                *start = offset;
            found = true;
            *end = next;
        } else if (found) {
            break;
        }
        offset = next;
    }
    return found;
}

// --- The uncompressed layout ------------------------------------------------

struct EmbeddedView {
    FILE* file;
    int64_t start;
    int64_t end;
};

// The embedded sound file's size as libsndfile sees it: the bytes from its start to the next
// track's start, or to the index for the last track.
sf_count_t viewLength(void* data)
{
    auto* v = static_cast<EmbeddedView*>(data);
    return v->end - v->start;
}

sf_count_t viewSeek(sf_count_t offset, int whence, void* data)
{
    auto* v = static_cast<EmbeddedView*>(data);
    int64_t target = whence == SEEK_SET ? v->start + offset
                     : whence == SEEK_CUR ? ftello(v->file) + offset
                                          : v->end + offset;
    // Targets outside the embedded file are refused; on success the position is given relative to
    // its start.
    if (target < v->start || target > v->end || fseeko(v->file, target, SEEK_SET) != 0)
        return -1;
    return target - v->start;
}

sf_count_t viewRead(void* buffer, sf_count_t count, void* data)
{
    auto* v = static_cast<EmbeddedView*>(data);
    // Reads stop at end, so libsndfile never reads into the next track or the index.
    int64_t left = v->end - ftello(v->file);
    if (left <= 0)
        return 0;
    if (count > left)
        count = left;
    return static_cast<sf_count_t>(restoredRead(v->file, buffer, static_cast<size_t>(count)));
}

// The view is read-only: every write reports 0 bytes.
sf_count_t viewWrite(const void*, sf_count_t, void*)
{
    return 0;
}

sf_count_t viewTell(void* data)
{
    auto* v = static_cast<EmbeddedView*>(data);
    return ftello(v->file) - v->start;
}

SF_VIRTUAL_IO s_viewIo = {viewLength, viewSeek, viewRead, viewWrite, viewTell};

// Builds the 64-bit little-endian value at offset from its last byte down, so bytes 10 00 00 00 00
// 00 00 00 give 16.
bool readIndexValue(FILE* in, int64_t offset, int64_t* value)
{
    unsigned char bytes[8];
    if (fseeko(in, offset, SEEK_SET) != 0 || restoredRead(in, bytes, 8) != 8)
        return false;
    uint64_t v = 0;
    for (int i = 7; i >= 0; --i)
        v = v << 8 | bytes[i];
    *value = static_cast<int64_t>(v);
    return true;
}

} // namespace

// view lives in the same allocation as sound, so the pointer given to sf_open_virtual stays valid
// until closeEmbeddedTrack frees both.
struct KEmbeddedTrack {
    EmbeddedView view;
    SNDFILE* sound;
    SF_INFO info;
};

char* extractXmlDescFromOgg(const char* path)
{
    // Only regular files are opened; a null path is logged and gives null.
    FILE* in = path && isRegularFilePath(path) ? fopen(path, "rb") : nullptr;
    if (!in) {
        kError("Error - extractXmlDescFromOgg::fopen() : cannot open vesk file '%s' !\n",
               path ? path : "(null)");
        return nullptr;
    }
    char* text = readFirstPacket(in);
    fclose(in);
    return text;
}

KFile* readDescFromQuelmFile(const char* path)
{
    char* text = extractXmlDescFromOgg(path);
    if (!text)
        return nullptr;
    // A new document for path, filled from the text; a parse result below 1 frees it and gives
    // null. The text is freed either way.
    KFile* file = newKFile(path, getEngineVersion());
    int result = file ? readDescText(file, text) : -1;
    qlx_free(text);
    if (result < 1) {
        freeKFile(file);
        return nullptr;
    }
    setLoadStatus(0);
    return file;
}

int readMixFile(KFile* file, const char* path)
{
    if (!file || !path)
        return QLX_ERR_PARAM;
    char* text = extractXmlDescFromOgg(path);
    // Both failures of extractXmlDescFromOgg, no file and no description, give QLX_QUELM_NO_DESC.
    if (!text)
        return QLX_QUELM_NO_DESC;
    int result = readMixText(file, text);
    qlx_free(text);
    return result;
}

char* getMixFileKey(const char* path)
{
    char* text = extractXmlDescFromOgg(path);
    // The key is taken from the description text before the text is freed; no text gives a null
    // key.
    char* key = text ? getMixTextKey(text) : nullptr;
    qlx_free(text);
    return key;
}

KCodecVorbis* qlxVorbis_load(const char* path, int link, int channels, int bytesPerSample,
                             double rate)
{
    // Track k of the container is the stream of serial k, so a negative link names no track.
    if (link < 0)
        return nullptr;
    KCodecVorbis* codec = KCodecVorbis_initialize(path, link, channels, bytesPerSample, rate);
    if (!codec)
        return nullptr;
    int64_t start = 0, end = 0;
    auto* window = static_cast<StreamWindow*>(qlx_malloc(sizeof(StreamWindow)));
    // The track's pages are located by scanning the file handle that KCodecVorbis_initialize left
    // in codec.
    if (!window || !findStream(codec->file, link, &start, &end)) {
        kError("*** Error qlxVorbis_load : no track %d in \"%s\" ***\n", link, path);
        qlx_free(window);
        qlxVorbis_close(codec);
        return nullptr;
    }
    *window = {codec->file, start, end};
    // The file is put at the stream's first byte before libvorbisfile starts reading through the
    // window.
    fseeko(codec->file, start, SEEK_SET);
    // Seen through its window the track is a plain one-stream Ogg file,
    // whose only link is 0.
    codec->link = 0;
    if (!qlxVorbis_startLink(codec, window, s_windowCallbacks)) {
        // The window is freed here only when codec->vorbisOpen is not set; otherwise it is left to
        // qlxVorbis_close.
        if (!codec->vorbisOpen)
            qlx_free(window);
        qlxVorbis_close(codec);
        return nullptr;
    }
    codec->file = nullptr; // the window owns it now
    return codec;
}

KEmbeddedTrack* openEmbeddedTrack(const char* path, int track)
{
    FILE* in = path && track >= 0 && isRegularFilePath(path) ? fopen(path, "rb") : nullptr;
    if (!in)
        return nullptr;
    int64_t size = 0, count = 0, start = 0, end = 0;
    // The last 8 bytes hold the track count n, with the n start offsets just before it; a count
    // too large for the file is rejected before it is used. Example: 10000 bytes with n = 3 put
    // the index at 9968.
    bool ok = fseeko(in, 0, SEEK_END) == 0 && (size = ftello(in)) >= 8 &&
              readIndexValue(in, size - 8, &count) && track < count && count > 0 &&
              count <= (size - 8) / 8;
    int64_t indexStart = ok ? size - 8 - 8 * count : 0;
    ok = ok && readIndexValue(in, indexStart + 8 * track, &start);
    // A track ends where the next one starts and the last one at the index: in that example track
    // 2 ends at 9968.
    if (ok && track + 1 < count)
        ok = readIndexValue(in, indexStart + 8 * (track + 1), &end);
    else
        end = indexStart;
    // Empty or inverted ranges, and ranges reaching into the index, are rejected.
    ok = ok && start >= 0 && start < end && end <= indexStart;
    auto* embedded = ok ? static_cast<KEmbeddedTrack*>(qlx_malloc(sizeof(KEmbeddedTrack))) : nullptr;
    if (!embedded) {
        fclose(in);
        return nullptr;
    }
    embedded->view = {in, start, end};
    // libsndfile starts at the embedded file's first byte, reading through s_viewIo.
    fseeko(in, start, SEEK_SET);
    embedded->sound = sf_open_virtual(&s_viewIo, SFM_READ, &embedded->info, &embedded->view);
    // A file libsndfile cannot parse, or one without channels, gives null, with the sound file,
    // container and context released.
    if (!embedded->sound || embedded->info.channels < 1) {
        if (embedded->sound)
            sf_close(embedded->sound);
        fclose(in);
        qlx_free(embedded);
        return nullptr;
    }
    return embedded;
}

void closeEmbeddedTrack(KEmbeddedTrack** track)
{
    if (!track || !*track)
        return;
    // Closes the sound file, then the container, and nulls the caller's pointer so a second call
    // does nothing.
    sf_close((*track)->sound);
    fclose((*track)->view.file);
    qlx_free(*track);
    *track = nullptr;
}

long readEmbeddedTrackFloat(KEmbeddedTrack* track, float* buffer, long frames)
{
    if (!track || !buffer || frames < 0)
        return -1;
    // libsndfile converts whatever sample format the track has to float; frames, not samples, are
    // counted.
    return static_cast<long>(sf_readf_float(track->sound, buffer, frames));
}

long readEmbeddedTrackShort(KEmbeddedTrack* track, short* buffer, long size)
{
    if (!track || !buffer || size < 0)
        return -1;
    const int channels = track->info.channels;
    // size is in bytes and any part below a whole frame is ignored. Example: stereo with size 1002
    // gives frameBytes 4, 250 frames and at most 1000 bytes back.
    const long frameBytes = static_cast<long>(sizeof(short)) * channels;
    // Read as floats and scaled here: libsndfile reads float data as shorts
    // without scaling, which would silence float tracks.
    std::vector<float> scratch(static_cast<size_t>(size / frameBytes) * channels);
    sf_count_t frames = sf_readf_float(track->sound, scratch.data(), size / frameBytes);
    for (sf_count_t i = 0; i < frames * channels; ++i) {
        // Scaled by 32768 and clamped to the short range: 1.0 gives 32768, stored as 32767, and
        // -1.0 gives -32768.
        float v = scratch[static_cast<size_t>(i)] * 32768.0f;
        buffer[i] = static_cast<short>(v > 32767.0f ? 32767.0f : (v < -32768.0f ? -32768.0f : v));
    }
    return static_cast<long>(frames) * frameBytes;
}

int seekEmbeddedTrack(KEmbeddedTrack* track, int64_t frame)
{
    if (!track)
        return -1;
    // Only landing on exactly the frame asked for counts as success.
    return sf_seek(track->sound, frame, SEEK_SET) == frame ? 1 : -1;
}

int embeddedTrackChannels(const KEmbeddedTrack* track)
{
    return track ? track->info.channels : 0;
}

double embeddedTrackRate(const KEmbeddedTrack* track)
{
    return track ? track->info.samplerate : 0.0;
}

int64_t embeddedTrackFrames(const KEmbeddedTrack* track)
{
    return track ? track->info.frames : 0;
}
