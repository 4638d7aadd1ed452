/*
 * Ties a document's tracks to audio files. createTrackFromFile checks a path, makes the track and
 * then calls attachAudioFile. attachAudioFile reads the file's format and frame count, through
 * libsndfile or the engine's own decoders, and passes the count to setTrackSize. The song length
 * (lengthSeconds, lengthFrames) is the state they share: setTrackSize only ever raises it, so a
 * caller that may back out saves it first and restores it. Each format query reads the track's
 * KStreamFormat and falls back on the document's output format one field at a time, and the
 * bitrate and duration queries are built on those.
 */
#include "KTrackAudio.h"
#include "KXmlObject.h"
#include "KAudioFile.h"
#include "KErrors.h"
#include "KFile.h"
#include "KMemory.h"
#include "KStreamFormat.h"
#include "KTrace.h"

#include <sndfile.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>

namespace {

// Null when file or name is null; otherwise whatever trackChunkOf gives for the element that
// getElt finds by name.
KTrackChunk* findTrack(KFile* file, const char* name)
{
    return file && name ? trackChunkOf(getElt(file, name)) : nullptr;
}

const KStreamFormat* outputFormat(KFile* file)
{
    return file ? file->format : nullptr;
}

bool isIgnoreMarker(const char* path)
{
    // An exact comparison: the path must equal the marker as a whole, and a path that only
    // contains it is treated as an ordinary file.
    return strcmp(path, QLX_IGNORE_AUDIO) == 0;
}

// Whether the file's values meet the wanted ones where those are set.
bool matchesWanted(const KStreamFormat* wanted, int rate, int channels, int format)
{
    // A wanted value at or below 0 (or a code below 1) accepts anything. The rate is truncated
    // before comparing, so a wanted 44100.7 matches a file of 44100.
    if (wanted->rate > 0.0 && static_cast<int>(wanted->rate) != rate)
        return false;
    if (wanted->channels > 0 && wanted->channels != channels)
        return false;
    return wanted->format < 1 || wanted->format == format;
}

// Ogg Vorbis and MPEG files are checked through the engine's own readers:
// their format codes are the engine's, not libsndfile's.
int checkDecodedPath(const char* path, const KStreamFormat* wanted)
{
    // Given no format record and no frame counter, the source is opened only so its format can be
    // read, and it is closed before the result is returned.
    KAudioFile* source = openKAudioFile(path, nullptr, nullptr);
    if (!source) {
        kError("*** ERROR checkAudioPath : Can not open file \"%s\" ***\n", path);
        return 0;
    }
    const KStreamFormat* format = source->format;
    bool matches =
        matchesWanted(wanted, static_cast<int>(format->rate), format->channels, format->format);
    closeKAudioFile(&source);
    return matches ? 1 : 0;
}

// Opens a libsndfile file for its information; null (with the caller's
// line on stderr) when it is no regular file or libsndfile refuses it.
SNDFILE* openSndFileInfo(const char* path, SF_INFO* info, const char* caller)
{
    // libsndfile expects a zero format field when it opens a file for reading, except for raw
    // files. The regular-file test keeps directories away from sf_open.
    memset(info, 0, sizeof *info);
    SNDFILE* file = isRegularFilePath(path) ? sf_open(path, SFM_READ, info) : nullptr;
    if (!file)
        kError("*** ERROR %s : Can not open file \"%s\" ***\n", caller, path);
    return file;
}

// Replaces the chunk's audio path by the string (taken over).
void replaceAudioPath(KTrackChunk* chunk, char* path)
{
    // The identity check lets the chunk's own string be passed back without being freed and then
    // stored as a dangling pointer.
    if (chunk->audioPath != path)
        qlx_free(chunk->audioPath);
    chunk->audioPath = path;
}

// Reads an Ogg Vorbis or MPEG file, or one of an unknown extension (which
// fails), into the track: format and size. QLX_OK or -1.
int attachDecodedFile(KFile* file, KTrackChunk* chunk, const char* name, const char* path)
{
    // openKAudioFile fills this record, and it replaces the track's record only once the frame
    // count is known to fit, so every failure leaves chunk->format untouched.
    KStreamFormat* format = newStreamFormat();
    if (!format)
        return QLX_ERR_MEMORY;
    int64_t frames = 0;
    KAudioFile* source = openKAudioFile(path, format, &frames);
    if (!source) {
        freeStreamFormat(&format);
        return -1;
    }
    closeKAudioFile(&source);
    // Track sizes are unsigned int, so a negative count or one above UINT_MAX is refused rather
    // than truncated.
    if (frames < 0 || frames > static_cast<int64_t>(UINT_MAX)) {
        kError("*** ERROR attachAudioFile : \"%s\" is too long (%lld frames) ***\n", path,
               static_cast<long long>(frames));
        freeStreamFormat(&format);
        return -1;
    }
    // The old record is released only now; setTrackSize then reads the new rate through
    // getTrackRate.
    freeStreamFormat(&chunk->format);
    chunk->format = format;
    // Any setTrackSize code other than QLX_OK becomes -1 here.
    return setTrackSize(file, static_cast<unsigned int>(frames), name) == QLX_OK ? QLX_OK : -1;
}

} // namespace

int createTrackFromFile(KFile* file, const char* name, int date, const double* position,
                        const char* path, int size, const KStreamFormat* wanted)
{
    // A null path counts as a format error rather than a parameter error, and it is tested before
    // file and name.
    if (!path)
        return QLX_ERR_FORMAT;
    if (!file || !name)
        return QLX_ERR_PARAM;
    if (!isDescSafeText(path))
        return QLX_ERR_TEXT;
    // The marker skips the file check, so a track can exist without a readable file.
    bool ignored = isIgnoreMarker(path);
    if (!ignored && checkAudioPath(path, wanted) != 1)
        return QLX_ERR_FORMAT;
    KTrackChunk* chunk =
        newTrackChunk(date, position, size >= 0 ? static_cast<unsigned int>(size) : 0);
    if (!chunk)
        return QLX_ERR_MEMORY;
    // When creation fails, the document did not take the chunk, so it is freed here.
    int result = createTrack(file, chunk, name);
    if (result != QLX_OK) {
        freeTrackChunk(chunk);
        return result;
    }
    // A failed creation leaves the document as it found it, song length included.
    double lengthSeconds = file->lengthSeconds;
    int lengthFrames = file->lengthFrames;
    // The given size is recorded first. When the path is the marker, this is the track's final
    // size, and it may lengthen the song.
    if (size >= 0)
        result = setTrackSize(file, static_cast<unsigned int>(size), name);
    // Example: if the caller gives a 10-minute size for a 3-minute file, the song would stay at 10
    // minutes after attachAudioFile resets the size to the file's 3 minutes.
    if (result == QLX_OK && !ignored) {
        // The file's own length replaces the size given, so the song must
        // not keep a length that only the size given made.
        file->lengthSeconds = lengthSeconds;
        file->lengthFrames = lengthFrames;
    }
    if (result == QLX_OK)
        result = attachAudioFile(file, name, path);
    if (result != QLX_OK) {
        // The track was made here: no group holds it and no mix names it,
        // and the mixes of a description being read still hold names, not
        // tracks, so they are left alone.
        if (deleteNewTrack(file, name) != QLX_OK)
            kError("Warning createTrackFromFile (%s) : the track could not be removed\n", name);
        // The length is also restored after the track is removed, so a length made by the given
        // size or by the file does not outlast the track.
        file->lengthSeconds = lengthSeconds;
        file->lengthFrames = lengthFrames;
        return result;
    }
    kTrace("createTrackFromFile : %s <- %s\n", name, path);
    return QLX_OK;
}

int getAudioSndFileInfo(KFile* file, KTrackChunk* chunk, const char* path)
{
    // Every failure gives 0 rather than an error code; attachAudioFile maps that to -1.
    if (!chunk || !path)
        return 0;
    SF_INFO info;
    SNDFILE* sound = openSndFileInfo(path, &info, "getAudioSndFileInfo");
    if (!sound)
        return 0;
    // The frame count is checked against UINT_MAX because it is later narrowed to the unsigned
    // track size. A negative count is refused too.
    bool usable = sf_format_check(&info) && info.channels > 0 && info.samplerate > 0 &&
                  info.frames >= 0 && info.frames <= static_cast<sf_count_t>(UINT_MAX);
    sf_close(sound);
    if (!usable) {
        kError("*** ERROR getAudioSndFileInfo : unusable format in \"%s\" ***\n", path);
        return 0;
    }
    // A chunk without a format record gets a new one. If that allocation fails, nothing has been
    // changed.
    if (!chunk->format && !(chunk->format = newStreamFormat()))
        return 0;
    KStreamFormat* format = chunk->format;
    format->rate = static_cast<double>(info.samplerate);
    format->channels = info.channels;
    format->format = info.format;
    format->bits = bitsOfFormat(info.format);
    // MPEG parameters of a file the track had before would describe nothing.
    qlx_free(format->extra);
    format->extra = nullptr;
    // A chunk not linked to an element passes a null name. setTrackSize then returns
    // QLX_ERR_PARAM, which gives 0 after the format fields have already been written.
    const char* name = chunk->elt ? chunk->elt->name : nullptr;
    return setTrackSize(file, static_cast<unsigned int>(info.frames), name) == QLX_OK ? 1 : 0;
}

int attachAudioFile(KFile* file, const char* name, const char* path)
{
    if (!file || !name || !path)
        return QLX_ERR_PARAM;
    if (!isDescSafeText(path))
        return QLX_ERR_TEXT;
    // A missing or non-track element gives -1 here, not a not-found code.
    KTrackChunk* chunk = findTrack(file, name);
    if (!chunk)
        return -1;
    // The copy is made before the file is read, so a memory failure is found before the track
    // changes; if the read fails, the copy is dropped.
    char* copy = qlx_strdup(path);
    if (!copy)
        return QLX_ERR_MEMORY;
    int result = QLX_OK;
    if (!isIgnoreMarker(path)) {
        // libsndfile kinds are read directly. Every other kind, an unknown one included, goes to
        // the engine's decoders, where an unreadable file fails.
        if (isSndFileFormat(audioFormatOfFile(path)))
            result = getAudioSndFileInfo(file, chunk, path) == 1 ? QLX_OK : -1;
        else
            result = attachDecodedFile(file, chunk, name, path);
    }
    if (result != QLX_OK) {
        qlx_free(copy);
        return result;
    }
    // Only reached on success, so the old path survives every failure.
    replaceAudioPath(chunk, copy);
    return QLX_OK;
}

int setTrackSize(KFile* file, unsigned int frames, const char* name)
{
    if (!file || !name)
        return QLX_ERR_PARAM;
    KTrackChunk* chunk = findTrack(file, name);
    if (!chunk)
        return QLX_ERR_NOT_FOUND;
    // The size is stored even when no rate is known; the song length is then left as it was.
    chunk->size = frames;
    double rate = getTrackRate(file, chunk);
    if (rate <= 0.0)
        return QLX_OK;
    // Example: 96000 frames at a track rate of 48000 last 2 s. With an output rate of 44100, the
    // song becomes 88200 output frames if 2 s is longer than its current length.
    double duration = frames / rate;
    // This only lengthens the song: a shorter track never shrinks it.
    if (duration > file->lengthSeconds) {
        const KStreamFormat* output = outputFormat(file);
        // Without an output rate the track rate stands in, so outputFrames equals frames.
        double outputRate = output && output->rate > 0.0 ? output->rate : rate;
        double outputFrames = frames * outputRate / rate;
        file->lengthSeconds = duration;
        // Clamped so the conversion from double to int cannot overflow.
        file->lengthFrames = outputFrames >= INT_MAX ? INT_MAX : static_cast<int>(outputFrames);
    }
    return QLX_OK;
}

int checkAudioPath(const char* path, const KStreamFormat* wanted)
{
    if (!path)
        return 0;
    // A code of 0 means the kind of file was not recognised.
    int code = audioFormatOfFile(path);
    if (!code)
        return 0;
    // Without a wanted format, the file is never opened.
    if (!wanted)
        return 1;
    if (!isSndFileFormat(code))
        return checkDecodedPath(path, wanted);
    SF_INFO info;
    SNDFILE* sound = openSndFileInfo(path, &info, "checkAudioPath");
    if (!sound)
        return 0;
    // sf_format_check rejects format combinations that libsndfile cannot handle before the wanted
    // values are compared.
    bool usable = sf_format_check(&info) &&
                  matchesWanted(wanted, info.samplerate, info.channels, info.format);
    sf_close(sound);
    return usable ? 1 : 0;
}

int setTrackAudioPath(KFile* file, const char* name, char* path)
{
    // Unlike attachAudioFile, this neither opens nor checks the file, and the track's format and
    // size stay as they were; only the text is checked.
    if (!file || !name || !path)
        return -1;
    KTrackChunk* chunk = findTrack(file, name);
    if (!chunk)
        return -2;
    // The text check comes after the lookup, so a missing track reports -2 even for an unsafe
    // path. On any failure the caller keeps the string.
    if (!isDescSafeText(path))
        return QLX_ERR_TEXT;
    replaceAudioPath(chunk, path);
    return QLX_OK;
}

int setTrackFormat(KFile* file, const char* name, const KStreamFormat* format)
{
    KTrackChunk* chunk = findTrack(file, name);
    if (!chunk || !format)
        return 0;
    // The copy is made before the old record is freed, so a failed copy leaves the old record in
    // place.
    KStreamFormat* copy = copyStreamFormat(format);
    if (!copy)
        return 0;
    freeStreamFormat(&chunk->format);
    chunk->format = copy;
    return QLX_OK;
}

int getTrackFormatCode(KFile* file, const KTrackChunk* chunk)
{
    // Each field falls back on its own, so a track may carry its own rate while taking its bits
    // from the output format.
    if (chunk && chunk->format && chunk->format->format != 0)
        return chunk->format->format;
    const KStreamFormat* output = outputFormat(file);
    return output ? output->format : 0;
}

int getTrackBits(KFile* file, const KTrackChunk* chunk)
{
    // 0 bits counts as set here, whereas a format code of 0 falls back.
    if (chunk && chunk->format && chunk->format->bits >= 0)
        return chunk->format->bits;
    const KStreamFormat* output = outputFormat(file);
    return output ? output->bits : -1;
}

double getTrackRate(KFile* file, const KTrackChunk* chunk)
{
    // The rate must be above 0 to count, so 0.0 falls back to the output rate.
    if (chunk && chunk->format && chunk->format->rate > 0.0)
        return chunk->format->rate;
    const KStreamFormat* output = outputFormat(file);
    return output ? output->rate : -1.0;
}

int getTrackChannels(KFile* file, const KTrackChunk* chunk)
{
    if (chunk && chunk->format && chunk->format->channels >= 0)
        return chunk->format->channels;
    const KStreamFormat* output = outputFormat(file);
    return output ? output->channels : -1;
}

int getTrackBitrate(KFile* file, const char* name)
{
    KTrackChunk* chunk = findTrack(file, name);
    if (!chunk)
        return 0;
    // Only the major part of the code chooses the branch; the other bits are masked off.
    int major = getTrackFormatCode(file, chunk) & QLX_FMT_MAJOR_MASK;
    if (major == QLX_FMT_OGG)
        return 0;
    // For MPEG, the document's parameters are used only when the track has none, whatever the
    // track's own rate or bits.
    if (major == QLX_FMT_MPEG) {
        if (chunk->format && chunk->format->extra)
            return chunk->format->extra->bitrate;
        const KStreamFormat* output = outputFormat(file);
        return output && output->extra ? output->extra->bitrate : 0;
    }
    double rate = getTrackRate(file, chunk);
    int bits = getTrackBits(file, chunk);
    int channels = getTrackChannels(file, chunk);
    if (rate <= 0.0 || bits <= 0 || channels <= 0)
        return 0;
    // Example: 44100 Hz, 16 bits and 2 channels give 1411200 / 1024 = 1378.125, returned as 1378.
    return static_cast<int>(rate * bits * channels / 1024.0);
}

double getTrackDuration(KFile* file, const char* name)
{
    KTrackChunk* chunk = findTrack(file, name);
    if (!chunk)
        return 0.0;
    double rate = getTrackRate(file, chunk);
    // Example: a size of 132300 frames at 44100 Hz gives 3.0 s.
    return rate > 0.0 ? chunk->size / rate : 0.0;
}

double* getTrackRates(KFile* file, int* count)
{
    if (count)
        *count = 0;
    // countTracks sizes the array. The found < tracks test keeps the walk over eltArray within
    // that size.
    int tracks = countTracks(file);
    if (tracks <= 0)
        return nullptr;
    auto* rates = static_cast<double*>(qlx_malloc(sizeof(double) * static_cast<size_t>(tracks)));
    if (!rates)
        return nullptr;
    int found = 0;
    for (int i = 0; i < file->eltCount; ++i)
        if (KTrackChunk* chunk = trackChunkOf(file->eltArray[i]))
            if (found < tracks)
                rates[found++] = getTrackRate(file, chunk);
    // Sorting first lets std::unique drop every duplicate, not only adjacent ones: 48000, 44100,
    // 48000 become 44100, 48000 with a count of 2. The array keeps its full allocated size.
    std::sort(rates, rates + found);
    found = static_cast<int>(std::unique(rates, rates + found) - rates);
    if (count)
        *count = found;
    return rates;
}

const char* getTrackAudioPath(KFile* file, const char* name)
{
    KTrackChunk* chunk = findTrack(file, name);
    return chunk ? chunk->audioPath : nullptr;
}

KStreamFormat* getTrackFormat(KFile* file, const char* name)
{
    KTrackChunk* chunk = findTrack(file, name);
    return chunk ? chunk->format : nullptr;
}

unsigned int getTrackSize(KFile* file, const char* name)
{
    KTrackChunk* chunk = findTrack(file, name);
    return chunk ? chunk->size : 0;
}

int64_t getTrackEnd(KFile* file, const char* name)
{
    KTrackChunk* chunk = findTrack(file, name);
    // The date is widened to 64 bits before the size is added, so a large date plus a size up to
    // UINT_MAX cannot overflow int.
    return chunk ? static_cast<int64_t>(chunk->date) + chunk->size : 0;
}

char** getAudioPaths(KFile* file, int* count)
{
    if (count)
        *count = 0;
    int tracks = countTracks(file);
    if (tracks <= 0)
        return nullptr;
    auto* paths = static_cast<char**>(qlx_malloc(sizeof(char*) * static_cast<size_t>(tracks)));
    if (!paths)
        return nullptr;
    int found = 0;
    GHashTableIter it;
    gpointer key, value;
    // Walks the element hash table, so the order is the table's, not the eltArray order that
    // getTrackRates uses. The strings are borrowed from the tracks.
    g_hash_table_iter_init(&it, file->elts);
    while (g_hash_table_iter_next(&it, &key, &value) && found < tracks)
        if (KTrackChunk* chunk = trackChunkOf(static_cast<KElt*>(value)))
            paths[found++] = chunk->audioPath;
    if (count)
        *count = found;
    return paths;
}

int hasTrackAudioPaths(KFile* file)
{
    if (!file || !file->elts)
        return 0;
    GHashTableIter it;
    gpointer key, value;
    g_hash_table_iter_init(&it, file->elts);
    // Stops at the first track that has any path, the marker included.
    while (g_hash_table_iter_next(&it, &key, &value)) {
        KTrackChunk* chunk = trackChunkOf(static_cast<KElt*>(value));
        if (chunk && chunk->audioPath)
            return 1;
    }
    return 0;
}
