// Uncompressed tracks of the export, through libsndfile's virtual output.
#include "internal/KSoundFileOutput.h"

#include "KChannelMix.h"
#include "KScramble.h"
#include "internal/KExportTrack.h"

#include <sndfile.h>

namespace KExport
{

namespace
{

// Large enough that reading and writing cost few calls per second of audio.
constexpr int UNCOMPRESSED_BLOCK = 16384;

// libsndfile's view of one embedded sound file: positions relative to its
// start offset, every byte through the scrambling writer and reader.
struct EmbeddedOutput {
    FILE* file;
    // File offset where this sound file begins; every position given to libsndfile is relative to
    // it.
    int64_t start;
    bool scrambled; // false for a worker's temporary file
};

// Size from start to the current end of file, found by seeking to the end and back so the position
// is kept.
sf_count_t embeddedLength(void* data)
{
    auto* e = static_cast<EmbeddedOutput*>(data);
    off_t here = ftello(e->file);
    fseeko(e->file, 0, SEEK_END);
    off_t end = ftello(e->file);
    fseeko(e->file, here, SEEK_SET);
    return end - e->start;
}

// SEEK_END counts from the file's end; targets before start are refused, and the result is the new
// position relative to start.
sf_count_t embeddedSeek(sf_count_t offset, int whence, void* data)
{
    auto* e = static_cast<EmbeddedOutput*>(data);
    off_t target = offset;
    if (whence == SEEK_SET)
        target = e->start + offset;
    else if (whence == SEEK_CUR)
        target = ftello(e->file) + offset;
    else
        target = e->start + embeddedLength(data) + offset;
    if (target < e->start || fseeko(e->file, target, SEEK_SET) != 0)
        return -1;
    return ftello(e->file) - e->start;
}

sf_count_t embeddedRead(void* buffer, sf_count_t count, void* data)
{
    auto* e = static_cast<EmbeddedOutput*>(data);
    const auto size = static_cast<size_t>(count);
    // Scrambling is keyed by the absolute offset in file, so bytes read back are restored with the
    // same offsets that scrambled them.
    return static_cast<sf_count_t>(e->scrambled ? restoredRead(e->file, buffer, size)
                                                : fread(buffer, 1, size, e->file));
}

sf_count_t embeddedWrite(const void* buffer, sf_count_t count, void* data)
{
    auto* e = static_cast<EmbeddedOutput*>(data);
    const auto size = static_cast<size_t>(count);
    return static_cast<sf_count_t>(e->scrambled ? scrambledWrite(e->file, buffer, size, nullptr)
                                                : fwrite(buffer, 1, size, e->file));
}

sf_count_t embeddedTell(void* data)
{
    auto* e = static_cast<EmbeddedOutput*>(data);
    return ftello(e->file) - e->start;
}

SF_VIRTUAL_IO s_embeddedIo = {embeddedLength, embeddedSeek, embeddedRead, embeddedWrite,
                              embeddedTell};

} // namespace

int writeTrackUncompressed(KTrackChunk* track, int index, FILE* out, const KStreamFormat& format,
                           KProgress* progress, bool scrambled)
{
    char text[512];
    TrackSource source;
    if (!source.open(track, index, progress))
        return 0;
    const int sourceChannels = source.format->channels;
    const double sourceRate = source.format->rate;
    SF_INFO info{};
    info.format = format.format;
    // A rate or channel count not set in format (0 or below) is taken from the source track.
    info.samplerate =
        format.rate > 0 ? static_cast<int>(format.rate) : static_cast<int>(sourceRate);
    info.channels = format.channels >= 1 ? format.channels : sourceChannels;
    EmbeddedOutput embedded{out, ftello(out), scrambled};
    // sf_format_check turns down combinations libsndfile cannot write before anything is opened;
    // the file is opened for reading and writing through the view, which is why the view can read
    // as well as write.
    SNDFILE* sound = sf_format_check(&info)
                         ? sf_open_virtual(&s_embeddedIo, SFM_RDWR, &info, &embedded)
                         : nullptr;
    if (!sound) {
        fail(progress, "Error during file writing!");
        return 0;
    }
    snprintf(text, sizeof text, "Compression of track \"%s\"...", trackName(track));
    setProgressText(progress, text);
    TrackFrames frames(source, info.samplerate, UNCOMPRESSED_BLOCK);
    std::vector<float> mixed;
    bool ok = true;
    int64_t done = 0;
    for (;;) {
        // An abort ends the loop at the next block; the sound file is still closed and 0 returned.
        if (aborted(progress)) {
            ok = false;
            break;
        }
        const float* samples = nullptr;
        const long got = frames.next(&samples);
        if (got == 0)
            break;
        // The same channels at unity gains are the source's samples as they are.
        const bool asTheyAre = got > 0 && sourceChannels == info.channels;
        if (!asTheyAre) {
            // A negative count leaves the buffer empty and fails as a mixing error, as does a
            // failed channel conversion.
            mixed.assign(static_cast<size_t>(std::max(got, 0L)) * info.channels, 0.0f);
            if (got < 0 || !convertChannelsInterleaved(mixed.data(), info.channels, samples,
                                                       sourceChannels, got, UNITY_GAINS)) {
                ok = false;
                fail(progress, "Error during tracks mixing!");
                break;
            }
        }
        // done grows by a whole block even for a short last one, which the 0.999 cap absorbs.
        // Example: 40000 source frames after three blocks give 49152, shown as 0.999.
        done += UNCOMPRESSED_BLOCK;
        // Overs are clipped to full scale, never wrapped round.
        const float* out = asTheyAre ? samples : mixed.data();
        if (writeFramesClipped(sound, info.format, out, got, info.channels) != got) {
            ok = false;
            fail(progress, "Error during file writing!");
            break;
        }
        // The ratio is set only when writing plain.
        if (!scrambled && source.frames > 0)
            setProgressRatio(progress, std::min(0.999, static_cast<double>(done) / source.frames));
    }
    // A failing sf_close also fails the track.
    if (sf_close(sound) != 0)
        ok = false;
    // The next track starts where this sound file ends.
    fseeko(out, 0, SEEK_END);
    return ok ? 1 : 0;
}

} // namespace KExport
