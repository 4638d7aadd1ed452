// Writing interactive files and mix files: the container.
#include "KQuelmFile.h"

#include "KDescReadBack.h"
#include "KDescription.h"
#include "KEltWalk.h"
#include "KErrors.h"
#include "KFile.h"
#include "KMemory.h"
#include "KMix.h"
#include "KProgress.h"
#include "KReplaceFile.h"
#include "KScramble.h"
#include "KStreamFormat.h"
#include "KTrace.h"
#include "KXmlObject.h"
#include "Quelmlibexportdesc.h"
#include "internal/KExportTrack.h"
#include "internal/KExportWorkers.h"
#include "internal/KOggPages.h"
#include "internal/KSoundFileOutput.h"
#include "internal/KVorbisEncoder.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

using namespace KExport;

namespace
{

// Tracks with an audio path numbered in registry order; their old stream
// numbers are kept so that the document is left as it was.
struct TrackNumbering {
    // Track chunks with an audio path, in eltArray order; the index of each is its new stream
    // number.
    std::vector<KTrackChunk*> tracks;
    std::vector<int> oldStreams;

    // Puts back each saved number by position, including the numbers given when numberTracks
    // returned false.
    void restore()
    {
        for (size_t i = 0; i < tracks.size(); ++i)
            tracks[i]->stream = oldStreams[i];
    }
};

bool numberTracks(KFile* file, TrackNumbering& numbering)
{
    // In the order of the element numbers, as the description lists them.
    int tracks = 0;
    for (int i = 0; i < file->eltCount; ++i) {
        KTrackChunk* chunk = trackChunkOf(file->eltArray[i]);
        if (!chunk)
            continue;
        ++tracks;
        if (chunk->audioPath) {
            numbering.oldStreams.push_back(chunk->stream);
            chunk->stream = static_cast<int>(numbering.tracks.size());
            numbering.tracks.push_back(chunk);
        }
    }
    // False when some track chunk lacks an audio path: 3 tracks with one lacking it give 2
    // numbered against 3 counted, and those 2 stay recorded for restore.
    return static_cast<int>(numbering.tracks.size()) == tracks;
}

} // namespace

int resetTrackStreams(KFile* file)
{
    // Every track chunk gets stream -1; always returns 1.
    forEachElt(file, [](KElt* elt) {
        if (KTrackChunk* chunk = trackChunkOf(elt))
            chunk->stream = -1;
        return true;
    });
    return 1;
}

int MultiBitStreamVorbisEncodage2b(KTrackChunk** tracks, int count, FILE* out,
                                   const KEncodeSettings* settings, KProgress* progress)
{
    // Nothing is written when an argument is missing or the job was aborted before starting; 0 is
    // the failure result.
    if (!tracks || !out || !settings || count < 0 || aborted(progress))
        return 0;
    setProgressState(progress, QLX_PROGRESS_RUNNING);
    setProgressText(progress, "Compression...");
    // In parallel, each track is encoded into its own temporary stream with its own progress, as
    // position 0 of 1 rather than k of count, from a copy of the settings held by the lambda. The
    // serial path writes straight to out on the shared progress.
    if (workerCount(count) > 1) {
        const KEncodeSettings copy = *settings;
        ParallelTracks pool;
        pool.tracks = tracks;
        pool.write = [copy](KTrackChunk* track, int index, FILE* temp, KProgress* own) {
            return encodeTrack(track, index, 0, 1, temp, copy, own, false);
        };
        if (!pool.run(count, out, progress, [](int) {}))
            return 0;
    } else {
        for (int k = 0; k < count; ++k)
            if (!encodeTrack(tracks[k], k, k, count, out, *settings, progress, true))
                return 0;
    }
    setProgressRatio(progress, 1.0);
    setProgressText(progress, "Finalization...");
    return 1;
}

int writeTracksUncompressed(KTrackChunk** tracks, int count, FILE* out, const KStreamFormat* format,
                            KProgress* progress)
{
    if (!tracks || !out || !format || count < 0 || aborted(progress))
        return 0;
    setProgressState(progress, QLX_PROGRESS_RUNNING);
    setProgressText(progress, "Compression...");
    // The offset in out of each track's first byte, read before the track goes in.
    std::vector<int64_t> starts;
    if (workerCount(count) > 1) {
        const KStreamFormat target = *format;
        ParallelTracks pool;
        pool.tracks = tracks;
        pool.write = [target](KTrackChunk* track, int index, FILE* temp, KProgress* own) {
            return writeTrackUncompressed(track, index, temp, target, own, false);
        };
        if (!pool.run(count, out, progress, [&](int) { starts.push_back(ftello(out)); }))
            return 0;
    } else {
        for (int k = 0; k < count; ++k) {
            starts.push_back(ftello(out));
            if (!writeTrackUncompressed(tracks[k], k, out, *format, progress, true))
                return 0;
            if (count > 0)
                setProgressRatio(progress, static_cast<double>(k + 1) / count - 1e-9);
        }
    }
    setProgressText(progress, "Finalization...");
    // The trailer is every start, then the count, 8 bytes each, lowest byte first and scrambled
    // like the rest: two tracks add 24 bytes.
    starts.push_back(count);
    for (int64_t value : starts) {
        unsigned char bytes[8];
        for (int i = 0; i < 8; ++i)
            bytes[i] = static_cast<unsigned char>(static_cast<uint64_t>(value) >> (8 * i));
        if (scrambledWrite(out, bytes, sizeof bytes, nullptr) != sizeof bytes)
            return 0;
    }
    setProgressRatio(progress, 1.0);
    return 1;
}

namespace
{

// VeskToOgg5, with the read-back of the description written (readBack)
// before the file replaces the destination.
int writeContainer(KFile* file, const char* path, const KStreamFormat* format, const char* text,
                   KProgress* progress, bool readBack)
{
    if (!path)
        return QLX_EXPORT_CANNOT_CREATE;
    setProgressText(progress, "Initialization...");
    // An export of the tracks can be made again from the project: its commit
    // does not wait for the disk. A mix file alone is the author's own text.
    KReplaceFile partial;
    const int flags = file ? QLX_REPLACE_NO_WAIT : 0;
    // Writing goes to the replace file with the suffix ".part"; discardReplaceFile runs on every
    // failure path, this one included.
    FILE* out = openReplaceFile(&partial, path, ".part", flags) == QLX_OK
                    ? replaceFileStream(&partial)
                    : nullptr;
    if (!out) {
        discardReplaceFile(&partial);
        kError("ERROR VeskToOgg5 : cannot open %s file on writing.\n", path);
        fail(progress, "Cannot writing in file");
        return QLX_EXPORT_CANNOT_CREATE;
    }
    TrackNumbering numbering;
    // 1 is success; each later step runs only while result is 1, so the first failure's code is
    // kept.
    int result = 1;
    char* generated = nullptr;
    // Numbering comes before writeDescText, so the generated description is built with the new
    // stream numbers in place.
    if (file && !numberTracks(file, numbering)) {
        fail(progress, "Error during iniatialization");
        result = QLX_EXPORT_STREAM_FAILED;
    }
    // A caller's text is used as given; a generated one is owned here and freed through generated.
    if (result == 1 && !text) {
        text = generated = writeDescText(file);
        if (!text) {
            fail(progress, "Error during export Xml");
            result = QLX_EXPORT_NO_DESCRIPTION;
        } else {
            kTrace("%s", text);
        }
    }
    if (result == 1) {
        ogg_stream_state stream;
        // The serial number is the count of numbered tracks, just past their numbers 0 ... n-1,
        // and 0 for a mix file alone.
        ogg_stream_init(&stream, file ? static_cast<int>(numbering.tracks.size()) : 0);
        if (!writeDescriptionStream(&stream, text, strlen(text), out)) {
            fail(progress, "Error during Xml stream writing");
            result = QLX_EXPORT_STREAM_FAILED;
        }
        ogg_stream_clear(&stream);
    }
    if (result == 1 && file) {
        KStreamFormat target{};
        if (format)
            target = *format;
        target.extra = nullptr;
        int major = target.format & QLX_FMT_MAJOR_MASK;
        KTrackChunk** tracks = numbering.tracks.data();
        int count = static_cast<int>(numbering.tracks.size());
        if (major == QLX_FMT_WAV || major == QLX_FMT_AIFF || major == QLX_FMT_AU ||
            major == QLX_FMT_CAF) {
            result = writeTracksUncompressed(tracks, count, out, &target, progress);
        } else if (major == QLX_FMT_RAW) {
            // RAW tracks are stored as AU with the same subtype.
            target.format = QLX_FMT_AU | (target.format & QLX_FMT_SUBTYPE_MASK);
            result = writeTracksUncompressed(tracks, count, out, &target, progress);
        } else if (major == QLX_FMT_OGG) {
            KEncodeSettings settings{16, 1024, 1, 44100, 1.0f};
            // Bits and rate fall back to 16 and 44100 when the format leaves them at zero or
            // below.
            settings.bits = target.bits > 0 ? target.bits : 16;
            settings.channels = target.channels;
            settings.rate = target.rate > 0 ? static_cast<int>(target.rate) : 44100;
            // Subtype 0x105 gives (0x105 - 0x100) / 10 = 0.5, and 0xFF gives -0.1.
            settings.quality = ((target.format & QLX_FMT_SUBTYPE_MASK) - 0x100) / 10.0f;
            result = MultiBitStreamVorbisEncodage2b(tracks, count, out, &settings, progress);
        } else {
            const char* output = file->format ? formatLongName(file->format->format) : "";
            kError("*** Error : Format (%s - %s) not supported on export ! ***\n", output,
                   formatLongName(target.format));
            fail(progress, "Error : Export format not supported!");
            result = QLX_EXPORT_FORMAT_UNSUPPORTED;
        }
    }
    // Stream numbers go back on every path, before the flush, read-back or commit.
    if (file)
        numbering.restore();
    qlx_free(generated);
    // A write error still held in the buffer shows here, before the file is read back or
    // committed.
    bool flushed = fflush(out) == 0 && !ferror(out);
    // A file nothing could read never replaces the destination.
    char reason[256];
    // The read-back opens the ".part" file itself, so only a flushed and otherwise successful file
    // is checked.
    if (readBack && result >= 1 && flushed &&
        readBackDescription(partial.temporary, reason, sizeof reason) < 1) {
        kError("ERROR VeskToOgg5 : %s", reason);
        fail(progress, reason);
        result = QLX_EXPORT_STREAM_FAILED;
    }
    // The commit happens only after every step and the flush succeeded.
    if (result >= 1 && (!flushed || commitReplaceFile(&partial) != QLX_OK)) {
        fail(progress, "Cannot writing in file");
        result = QLX_EXPORT_CANNOT_CREATE;
    }
    if (result < 1) {
        // A step that already failed keeps its own text; a 0 from the track writers, or any
        // failure not yet reported, gets the generic one.
        if (getProgressState(progress) != QLX_PROGRESS_FAILED || result == 0)
            fail(progress, "Error : Export failed!");
        discardReplaceFile(&partial);
    }
    return result;
}

} // namespace

int VeskToOgg5(KFile* file, const char* path, const KStreamFormat* format, const char* text,
               KProgress* progress)
{
    // The read-back runs only for exports of a document.
    return writeContainer(file, path, format, text, progress, file != nullptr);
}

int exportToQuelm(const char* path, KFile* file, const KStreamFormat* format, KProgress* progress)
{
    if (!file || !path) {
        fail(progress, "Error in Parameters");
        return QLX_EXPORT_BAD_ARGUMENTS;
    }
    // The walk repairs what it can; only a missing document stops here.
    checkElts(file);
    // A job cancelled before it started stays cancelled.
    if (!aborted(progress))
        setProgressState(progress, QLX_PROGRESS_RUNNING);
    // A null text makes writeContainer generate the description from file.
    int result = VeskToOgg5(file, path, format, nullptr, progress);
    if (result >= 1) {
        setProgressState(progress, QLX_PROGRESS_FINISHED);
        return result;
    }
    kError(" !!! ERROR - int exportToQuelm (KFile* file) : %d\n", result);
    setProgressState(progress, QLX_PROGRESS_FAILED);
    // Any failure code becomes QLX_EXPORT_WRITE_FAILED; the detailed code reaches only the log.
    return QLX_EXPORT_WRITE_FAILED;
}

int exportQuelmMixToFile(KFile* file, const char* path, const char* mixName, int mode)
{
    if (!file || !path || !mixName)
        return QLX_EXPORT_BAD_ARGUMENTS;
    checkElts(file);
    XmlObject* tree = nullptr;
    // Mode 2 appends the mix node to the description already stored in the container at path; any
    // other mode builds a new tree for the mix.
    if (mode == 2) {
        char* existing = extractXmlDescFromOgg(path);
        if (!existing)
            return QLX_EXPORT_NOTHING_TO_WRITE;
        tree = parseXmlObject(existing);
        qlx_free(existing);
        if (!tree)
            return QLX_EXPORT_WRITE_FAILED;
        // The last argument tells whether the named mix is the file's default mix.
        XmlObject* mix =
            buildQlmixNode(file, getNamedMix(file->mixes, mixName),
                           getNamedMix(file->mixes, mixName) == getDefaultMix(file->mixes));
        // When the node is null or the add fails, both nodes are freed here and nothing is
        // written.
        if (!mix || addXmlChild(tree, mix) != 1) {
            freeXmlObject(mix);
            freeXmlObject(tree);
            return QLX_EXPORT_NOTHING_TO_WRITE;
        }
    } else {
        tree = buildMixTree(file, mixName, "YVRA_MIX");
        if (!tree)
            return QLX_EXPORT_NOTHING_TO_WRITE;
    }
    char* text = serializeXmlObject(nullptr, tree);
    freeXmlObject(tree);
    if (!text)
        return QLX_EXPORT_WRITE_FAILED;
    kTrace("%s", text);
    // With no document and no format, only the description stream is written; it is read back and
    // committed without QLX_REPLACE_NO_WAIT.
    int result = writeContainer(nullptr, path, nullptr, text, nullptr, true);
    qlx_free(text);
    if (result < 1) {
        kError(" !!! ERROR - int exportQuelmMixToFile (KFile* file) :  error during codage (%d)\n",
               result);
        return QLX_EXPORT_WRITE_FAILED;
    }
    return result;
}
