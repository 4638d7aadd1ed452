// Writing interactive files and mix files.
#include "KQuelmFile.h"

#include "KAudioFile.h"
#include "KChannelMix.h"
#include "KDescReadBack.h"
#include "KDescription.h"
#include "KEltWalk.h"
#include "KFile.h"
#include "KLevel.h"
#include "KMemory.h"
#include "KMix.h"
#include "KProgress.h"
#include "KResampler.h"
#include "KScramble.h"
#include "KStreamFormat.h"
#include "KTrace.h"
#include "KXmlObject.h"
#include "Quelmlibexportdesc.h"

#include "KThread.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <sndfile.h>
#include <vorbis/vorbisenc.h>

namespace {

constexpr int UNCOMPRESSED_BLOCK = 2048;

void fail(KProgress* progress, const char* text)
{
    setProgressText(progress, text);
    setProgressState(progress, QLX_PROGRESS_FAILED);
}

// Writes every page the stream has ready (all of them with flush set), each
// page's header then body through the scrambling writer; eos is raised when
// the end-of-stream page went out. False when a write fell short.
bool writePages(ogg_stream_state* stream, FILE* out, bool flush, bool scrambled, bool* eos)
{
    ogg_page page;
    while (flush ? ogg_stream_flush(stream, &page) : ogg_stream_pageout(stream, &page)) {
        bool ok = scrambled ? scrambledWrite(out, page.header, page.header_len, nullptr) ==
                                      static_cast<size_t>(page.header_len) &&
                                  scrambledWrite(out, page.body, page.body_len, nullptr) ==
                                      static_cast<size_t>(page.body_len)
                            : fwrite(page.header, 1, page.header_len, out) ==
                                      static_cast<size_t>(page.header_len) &&
                                  fwrite(page.body, 1, page.body_len, out) ==
                                      static_cast<size_t>(page.body_len);
        if (!ok)
            return false;
        if (eos && ogg_page_eos(&page))
            *eos = true;
    }
    return true;
}

// The description as the single packet of its own stream.
bool writeDescriptionStream(ogg_stream_state* stream, const char* text, size_t length, FILE* out)
{
    ogg_packet packet{};
    packet.packet = reinterpret_cast<unsigned char*>(const_cast<char*>(text));
    packet.bytes = static_cast<long>(length);
    packet.b_o_s = 1;
    packet.e_o_s = 1;
    packet.granulepos = 0;
    packet.packetno = 0;
    if (ogg_stream_packetin(stream, &packet) != 0)
        return false;
    bool eos = false;
    return writePages(stream, out, false, true, &eos) && writePages(stream, out, true, true, &eos);
}

// Tracks with an audio path numbered in registry order; their old stream
// numbers are kept so that the document is left as it was.
struct TrackNumbering {
    std::vector<KTrackChunk*> tracks;
    std::vector<int> oldStreams;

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
    return static_cast<int>(numbering.tracks.size()) == tracks;
}

const char* trackName(const KTrackChunk* track)
{
    return track->elt && track->elt->name ? track->elt->name : "";
}

// A track's audio opened for export, with its format; closes itself.
struct TrackSource {
    KStreamFormat* format = nullptr;
    KAudioFile* audio = nullptr;
    int64_t frames = 0;

    ~TrackSource()
    {
        closeKAudioFile(&audio);
        freeStreamFormat(&format);
    }
    // False, with the message and the failed progress, when it cannot be read.
    bool open(KTrackChunk* track, int index, KProgress* progress)
    {
        format = newStreamFormat();
        audio = format ? openKAudioFile(track->audioPath, format, &frames) : nullptr;
        if (audio)
            return true;
        const char* path = track->audioPath ? track->audioPath : "";
        fprintf(stderr,
                "Error MultiBitStreamVorbisEncodage2b::openKAudioFile() : cannot read file %s\n",
                track->audioPath ? path : "(null)");
        char text[512];
        snprintf(text, sizeof text, "Cannot read in audio file \"%s\" (%d)", path, index);
        fail(progress, text);
        return false;
    }
};

// A track's frames at the export rate, block after block: the source read
// as it is when the rates agree, otherwise through one resampling stream
// for the whole track (so the track keeps its exact length and has no seam
// between blocks).
class TrackFrames
{
public:
    TrackFrames(TrackSource& source, double rate, long block)
        : m_source(source), m_block(block),
          m_buffer(static_cast<size_t>(block) * std::max(1, source.format->channels))
    {
        if (resamplingNeeded(source.format->rate, rate))
            m_resampler = newResampler(source.format->rate, rate, source.format->channels, block);
        m_failed = resamplingNeeded(source.format->rate, rate) && !m_resampler;
    }
    ~TrackFrames() { freeResampler(&m_resampler); }
    TrackFrames(const TrackFrames&) = delete;
    TrackFrames& operator=(const TrackFrames&) = delete;

    // Points *frames at the next frames (the source's channels, interleaved)
    // and gives their count; 0 once the track has ended, -1 on failure.
    long next(const float** frames)
    {
        if (m_failed)
            return -1;
        while (!m_ended) {
            long read = readKAudioFileFloat(m_source.audio, m_buffer.data(), m_block);
            m_ended = read <= 0;
            *frames = m_buffer.data();
            if (!m_resampler) {
                if (read > 0)
                    return read;
                continue;
            }
            long made = resamplerProcess(m_resampler, read > 0 ? m_buffer.data() : nullptr,
                                         std::max(0L, read), frames);
            if (made != 0)
                return made;
        }
        return 0;
    }

private:
    TrackSource& m_source;
    long m_block;
    std::vector<float> m_buffer;
    KResampler* m_resampler = nullptr;
    bool m_ended = false;
    bool m_failed = false;
};

// The exported audio carries no pan: the description keeps each element's
// pan and the player applies it once. A stereo source written to one
// channel is the sum of its two channels.
constexpr double UNITY_GAINS[2] = {1.0, 1.0};

// A Vorbis encoder on an Ogg stream, from set-up to clearing.
struct VorbisEncoder {
    vorbis_info info;
    vorbis_comment comment;
    vorbis_dsp_state dsp;
    vorbis_block block;
    ogg_stream_state stream;
    bool ready = false;

    // libvorbis's code of a failed set-up, 0 when ready.
    int init(int channels, int rate, float quality, int serial)
    {
        vorbis_info_init(&info);
        int result = vorbis_encode_init_vbr(&info, channels, rate, quality);
        if (result != 0) {
            vorbis_info_clear(&info);
            return result;
        }
        vorbis_comment_init(&comment);
        vorbis_analysis_init(&dsp, &info);
        vorbis_block_init(&dsp, &block);
        ogg_stream_init(&stream, serial);
        ready = true;
        return 0;
    }
    ~VorbisEncoder()
    {
        if (!ready)
            return;
        ogg_stream_clear(&stream);
        vorbis_block_clear(&block);
        vorbis_dsp_clear(&dsp);
        vorbis_comment_clear(&comment);
        vorbis_info_clear(&info);
    }
    // The three header packets, flushed on their own pages.
    bool writeHeaders(FILE* out, bool scrambled)
    {
        ogg_packet header, headerComment, headerCode;
        vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
        ogg_stream_packetin(&stream, &header);
        ogg_stream_packetin(&stream, &headerComment);
        ogg_stream_packetin(&stream, &headerCode);
        return writePages(&stream, out, true, scrambled, nullptr);
    }
    // Encodes what was handed over and writes the pages that are full.
    bool drain(FILE* out, bool scrambled, bool* eos)
    {
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                if (!writePages(&stream, out, false, scrambled, eos))
                    return false;
            }
        }
        return true;
    }
};

bool aborted(KProgress* progress)
{
    return progress && getProgressState(progress) == QLX_PROGRESS_ABORTED;
}

// One Vorbis stream for one track, its pages scrambled (in place in the
// container) or plain (into a worker's temporary file).
int encodeTrack(KTrackChunk* track, int serial, int index, int count, FILE* out,
                const KEncodeSettings& settings, KProgress* progress, bool scrambled)
{
    char text[512];
    snprintf(text, sizeof text, "Initialization of track \"%s\"...", trackName(track));
    setProgressText(progress, text);
    TrackSource source;
    if (!source.open(track, index, progress))
        return 0;
    const int sourceChannels = source.format->channels;
    const int channels = settings.channels >= 1 ? settings.channels : sourceChannels;
    VorbisEncoder encoder;
    int result = encoder.init(channels, settings.rate, settings.quality, serial);
    if (result != 0) {
        fail(progress, "Error in Vorbis encoding initialization");
        vorbisErrorText("MultiBitStreamVorbisEncodage2b()::vorbis_encode_init_vbr()", result);
        return 0;
    }
    bool ok = encoder.writeHeaders(out, scrambled);
    TrackFrames frames(source, settings.rate, settings.block);
    snprintf(text, sizeof text, "Compression of track \"%s\"...", trackName(track));
    setProgressText(progress, text);
    bool eos = false;
    int64_t done = 0;
    while (ok && !eos) {
        if (aborted(progress))
            return 0;
        const float* samples = nullptr;
        const long got = frames.next(&samples);
        if (got < 0) {
            fail(progress, "Error during tracks mixing!");
            return 0;
        }
        if (got == 0) {
            // The last page's granule position is the track's exact length.
            vorbis_analysis_wrote(&encoder.dsp, 0);
        } else {
            float** planes = vorbis_analysis_buffer(&encoder.dsp, static_cast<int>(got));
            ok = convertChannelsPlanar(planes, channels, samples, sourceChannels, got, UNITY_GAINS);
            if (!ok) {
                fprintf(stderr, "*** Error during compression of file \"%s\"\n", track->audioPath);
                break;
            }
            vorbis_analysis_wrote(&encoder.dsp, static_cast<int>(got));
        }
        ok = encoder.drain(out, scrambled, &eos);
        done += settings.block;
        if (source.frames > 0 && count > 0)
            setProgressRatio(progress, (static_cast<double>(index) * source.frames +
                                        std::min<int64_t>(done, source.frames)) /
                                           (static_cast<double>(source.frames) * count));
    }
    if (ok && !eos)
        ok = writePages(&encoder.stream, out, true, scrambled, &eos);
    return ok ? 1 : 0;
}

// libsndfile's view of one embedded sound file: positions relative to its
// start offset, every byte through the scrambling writer and reader.
struct EmbeddedOutput {
    FILE* file;
    int64_t start;
    bool scrambled; // false for a worker's temporary file
};

sf_count_t embeddedLength(void* data)
{
    auto* e = static_cast<EmbeddedOutput*>(data);
    off_t here = ftello(e->file);
    fseeko(e->file, 0, SEEK_END);
    off_t end = ftello(e->file);
    fseeko(e->file, here, SEEK_SET);
    return end - e->start;
}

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
    info.samplerate =
        format.rate > 0 ? static_cast<int>(format.rate) : static_cast<int>(sourceRate);
    info.channels = format.channels >= 1 ? format.channels : sourceChannels;
    EmbeddedOutput embedded{out, ftello(out), scrambled};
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
        if (aborted(progress)) {
            ok = false;
            break;
        }
        const float* samples = nullptr;
        const long got = frames.next(&samples);
        if (got == 0)
            break;
        mixed.assign(static_cast<size_t>(std::max(got, 0L)) * info.channels, 0.0f);
        if (got < 0 || !convertChannelsInterleaved(mixed.data(), info.channels, samples,
                                                   sourceChannels, got, UNITY_GAINS)) {
            ok = false;
            fail(progress, "Error during tracks mixing!");
            break;
        }
        done += UNCOMPRESSED_BLOCK;
        // Overs are clipped to full scale, never wrapped round.
        if (writeFramesClipped(sound, info.format, mixed.data(), got, info.channels) != got) {
            ok = false;
            fail(progress, "Error during file writing!");
            break;
        }
        if (!scrambled && source.frames > 0)
            setProgressRatio(progress, std::min(0.999, static_cast<double>(done) / source.frames));
    }
    if (sf_close(sound) != 0)
        ok = false;
    // The next track starts where this sound file ends.
    fseeko(out, 0, SEEK_END);
    return ok ? 1 : 0;
}

// The file beside the destination that the export writes first.
std::string partialPath(const char* path)
{
    return std::string(path) + ".part";
}

std::atomic<int> s_exportWorkers{0};

int workerCount(int tracks)
{
    int wanted = s_exportWorkers.load();
    if (wanted <= 0)
        wanted = std::max(1, SDL_GetCPUCount());
    return std::min(wanted, tracks);
}

// Tracks written on worker threads, each into a temporary file of its own
// (plain bytes, on disk, so that memory stays small whatever the lengths),
// then copied into the container in track order through the scrambling
// writer: the container is byte for byte what writing the tracks one after
// another in place gives, since scrambling depends only on the offset.
struct ParallelTracks {
    using Writer = std::function<int(KTrackChunk*, int index, FILE* temp, KProgress* own)>;

    struct Job {
        KTrackChunk* track = nullptr;
        FILE* temp = nullptr;
        KProgress* progress = nullptr; // the job's own: its ratio and its failure text
        std::atomic<int> state{0};     // 0 waiting, 1 written, -1 failed
    };

    KTrackChunk** tracks;
    Writer write;
    std::vector<std::unique_ptr<Job>> jobs;
    std::atomic<int> next{0};
    std::atomic<bool> stop{false};

    static int work(void* data)
    {
        auto* pool = static_cast<ParallelTracks*>(data);
        for (;;) {
            const int k = pool->next.fetch_add(1);
            if (k >= static_cast<int>(pool->jobs.size()) || pool->stop)
                return 0;
            Job& job = *pool->jobs[k];
            job.temp = tmpfile();
            bool ok = job.temp && pool->write(job.track, k, job.temp, job.progress) == 1 &&
                      fflush(job.temp) == 0 && !ferror(job.temp);
            if (!job.temp)
                setProgressText(job.progress, "Cannot writing in file");
            job.state = ok ? 1 : -1;
        }
    }

    // Copies a finished job's bytes to the container.
    static bool copy(FILE* from, FILE* out)
    {
        if (fseeko(from, 0, SEEK_SET) != 0)
            return false;
        std::vector<unsigned char> buffer(1 << 16);
        size_t read;
        while ((read = fread(buffer.data(), 1, buffer.size(), from)) > 0)
            if (scrambledWrite(out, buffer.data(), read, nullptr) != read)
                return false;
        return !ferror(from);
    }

    // Runs the jobs; beforeCopy(k) is called just before track k is copied.
    // 1, or 0 with the failure in progress (the first failing track's text).
    int run(int count, FILE* out, KProgress* progress, const std::function<void(int)>& beforeCopy)
    {
        for (int k = 0; k < count; ++k) {
            jobs.push_back(std::make_unique<Job>());
            jobs.back()->track = tracks[k];
            jobs.back()->progress = newProgress();
        }
        std::vector<KThread*> threads;
        const int workers = workerCount(count);
        for (int w = 0; w < workers; ++w) {
            KThread* thread = newKThread(&ParallelTracks::work, this, "QuelmExport");
            if (thread && KThread_start(thread))
                threads.push_back(thread);
            else
                _KThread_destroy(thread);
        }
        if (threads.empty())
            work(this); // no thread to be had: this one does it all
        int result = 1;
        for (int k = 0; k < count && result == 1; ++k) {
            Job& job = *jobs[k];
            char text[512];
            snprintf(text, sizeof text, "Compression of track \"%s\"...", trackName(job.track));
            setProgressText(progress, text);
            while (job.state == 0) {
                if (aborted(progress)) {
                    stop = true;
                    for (auto& other : jobs)
                        setProgressState(other->progress, QLX_PROGRESS_ABORTED);
                }
                double sum = 0.0;
                for (auto& other : jobs)
                    sum +=
                        other->state == 1 ? 1.0 : std::max(0.0, getProgressRatio(other->progress));
                setProgressRatio(progress, std::min(sum / count, 1.0 - 1e-9));
                SDL_Delay(10);
            }
            if (job.state != 1) {
                char* failure = getProgressText(job.progress);
                if (!aborted(progress))
                    fail(progress, failure ? failure : "Error : Export failed!");
                qlx_free(failure);
                result = 0;
                break;
            }
            if (aborted(progress)) {
                result = 0;
                break;
            }
            beforeCopy(k);
            if (!copy(job.temp, out)) {
                fail(progress, "Cannot writing in file");
                result = 0;
            }
            fclose(job.temp);
            job.temp = nullptr;
        }
        if (result != 1) {
            stop = true;
            for (auto& job : jobs)
                setProgressState(job->progress, QLX_PROGRESS_ABORTED);
        }
        for (KThread* thread : threads) {
            KTHREAD_WAIT(thread, nullptr);
            _KThread_destroy(thread);
        }
        for (auto& job : jobs) {
            if (job->temp)
                fclose(job->temp);
            freeProgress(&job->progress);
        }
        return result;
    }
};

} // namespace

void setExportWorkers(int count)
{
    s_exportWorkers = std::max(0, count);
}

int getExportWorkers()
{
    return s_exportWorkers.load();
}

int resetTrackStreams(KFile* file)
{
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
    if (!tracks || !out || !settings || count < 0 || aborted(progress))
        return 0;
    setProgressState(progress, QLX_PROGRESS_RUNNING);
    setProgressText(progress, "Compression...");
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

namespace {

// VeskToOgg5, with the read-back of the description written (readBack)
// before the file replaces the destination.
int writeContainer(KFile* file, const char* path, const KStreamFormat* format, const char* text,
                   KProgress* progress, bool readBack)
{
    if (!path)
        return -1;
    setProgressText(progress, "Initialization...");
    const std::string partial = partialPath(path);
    FILE* out = fopen(partial.c_str(), "wb+");
    if (!out) {
        fprintf(stderr, "ERROR VeskToOgg5 : cannot open %s file on writing.\n", path);
        fail(progress, "Cannot writing in file");
        return -1;
    }
    TrackNumbering numbering;
    int result = 1;
    char* generated = nullptr;
    if (file && !numberTracks(file, numbering)) {
        fail(progress, "Error during iniatialization");
        result = -2;
    }
    if (result == 1 && !text) {
        text = generated = writeDescText(file);
        if (!text) {
            fail(progress, "Error during export Xml");
            result = -444;
        } else {
            kTrace("%s", text);
        }
    }
    if (result == 1) {
        ogg_stream_state stream;
        ogg_stream_init(&stream, file ? static_cast<int>(numbering.tracks.size()) : 0);
        if (!writeDescriptionStream(&stream, text, strlen(text), out)) {
            fail(progress, "Error during Xml stream writing");
            result = -2;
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
            target.format = QLX_FMT_AU | (target.format & QLX_FMT_SUBTYPE_MASK);
            result = writeTracksUncompressed(tracks, count, out, &target, progress);
        } else if (major == QLX_FMT_OGG) {
            KEncodeSettings settings{16, 1024, 1, 44100, 1.0f};
            settings.bits = target.bits > 0 ? target.bits : 16;
            settings.channels = target.channels;
            settings.rate = target.rate > 0 ? static_cast<int>(target.rate) : 44100;
            settings.quality = ((target.format & QLX_FMT_SUBTYPE_MASK) - 0x100) / 10.0f;
            result = MultiBitStreamVorbisEncodage2b(tracks, count, out, &settings, progress);
        } else {
            const char* output = file->format ? formatLongName(file->format->format) : "";
            fprintf(stderr, "*** Error : Format (%s - %s) not supported on export ! ***\n", output,
                    formatLongName(target.format));
            fail(progress, "Error : Export format not supported!");
            result = -99;
        }
    }
    if (file)
        numbering.restore();
    qlx_free(generated);
    bool closed = fclose(out) == 0;
    // A file nothing could read never replaces the destination.
    char reason[256];
    if (readBack && result >= 1 && closed &&
        readBackDescription(partial.c_str(), reason, sizeof reason) < 1) {
        fprintf(stderr, "ERROR VeskToOgg5 : %s\n", reason);
        fail(progress, reason);
        result = -2;
    }
    if (result >= 1 && (!closed || rename(partial.c_str(), path) != 0)) {
        fail(progress, "Cannot writing in file");
        result = -1;
    }
    if (result < 1) {
        if (getProgressState(progress) != QLX_PROGRESS_FAILED || result == 0)
            fail(progress, "Error : Export failed!");
        remove(partial.c_str());
    }
    return result;
}

} // namespace

int VeskToOgg5(KFile* file, const char* path, const KStreamFormat* format, const char* text,
               KProgress* progress)
{
    return writeContainer(file, path, format, text, progress, file != nullptr);
}

int exportToQuelm(const char* path, KFile* file, const KStreamFormat* format, KProgress* progress)
{
    if (!file || !path) {
        fail(progress, "Error in Parameters");
        return -1;
    }
    // The walk repairs what it can; only a missing document stops here.
    checkElts(file);
    // A job cancelled before it started stays cancelled.
    if (!aborted(progress))
        setProgressState(progress, QLX_PROGRESS_RUNNING);
    int result = VeskToOgg5(file, path, format, nullptr, progress);
    if (result >= 1) {
        setProgressState(progress, QLX_PROGRESS_FINISHED);
        return result;
    }
    fprintf(stderr, " !!! ERROR - int exportToQuelm (KFile* file) : %d\n", result);
    setProgressState(progress, QLX_PROGRESS_FAILED);
    return -3;
}

int exportQuelmMixToFile(KFile* file, const char* path, const char* mixName, int mode)
{
    if (!file || !path || !mixName)
        return -1;
    checkElts(file);
    XmlObject* tree = nullptr;
    if (mode == 2) {
        char* existing = extractXmlDescFromOgg(path);
        if (!existing)
            return -2;
        tree = parseXmlObject(existing);
        qlx_free(existing);
        if (!tree)
            return -3;
        XmlObject* mix =
            buildQlmixNode(file, getNamedMix(file->mixes, mixName),
                           getNamedMix(file->mixes, mixName) == getDefaultMix(file->mixes));
        if (!mix || addXmlChild(tree, mix) != 1) {
            freeXmlObject(mix);
            freeXmlObject(tree);
            return -2;
        }
    } else {
        tree = buildMixTree(file, mixName, "YVRA_MIX");
        if (!tree)
            return -2;
    }
    char* text = serializeXmlObject(nullptr, tree);
    freeXmlObject(tree);
    if (!text)
        return -3;
    kTrace("%s", text);
    int result = writeContainer(nullptr, path, nullptr, text, nullptr, true);
    qlx_free(text);
    if (result < 1) {
        fprintf(stderr,
                " !!! ERROR - int exportQuelmMixToFile (KFile* file) :  error during codage (%d)\n",
                result);
        return -3;
    }
    return result;
}

int InsertDescFile(ogg_stream_state* stream, const char* path, FILE* out)
{
    gchar* text = nullptr;
    gsize length = 0;
    FILE* in = path ? fopen(path, "rb") : nullptr;
    if (!in) {
        fprintf(stderr, "ERROR InsertDescFile : cannot open file %s\n", path ? path : "(null)");
        return -1;
    }
    fclose(in);
    if (!g_file_get_contents(path, &text, &length, nullptr)) {
        fprintf(stderr, "ERROR InsertDescFile : cannot read on file %s\n", path);
        return -2;
    }
    bool ok = stream && out && writeDescriptionStream(stream, text, length, out);
    g_free(text);
    return ok ? 1 : -2;
}

int compressToVorbis(const char* source, const char* destination, float quality,
                     KProgress* progress)
{
    SF_INFO info{};
    SNDFILE* in = source ? sf_open(source, SFM_READ, &info) : nullptr;
    if (!in || info.channels < 1) {
        if (in)
            sf_close(in);
        fail(progress, "Cannot read in audio file");
        return -1;
    }
    FILE* out = destination ? fopen(destination, "wb") : nullptr;
    if (!out) {
        sf_close(in);
        fail(progress, "Cannot writing in file");
        return -1;
    }
    setProgressText(progress, "Vorbis compression...");
    setProgressTotal(progress, info.frames);
    setProgressDone(progress, 0);
    bool ok;
    {
        VorbisEncoder encoder;
        int result = encoder.init(info.channels, info.samplerate, quality, 0);
        if (result != 0) {
            vorbisErrorText("compressToVorbis()::vorbis_encode_init_vbr()", result);
            sf_close(in);
            fclose(out);
            remove(destination);
            fail(progress, "Error in Vorbis encoding initialization");
            return -2;
        }
        ok = encoder.writeHeaders(out, false);
        std::vector<float> buffer(1024 * static_cast<size_t>(info.channels));
        bool eos = false;
        int64_t done = 0;
        while (ok && !eos) {
            sf_count_t read = sf_readf_float(in, buffer.data(), 1024);
            if (read <= 0) {
                vorbis_analysis_wrote(&encoder.dsp, 0);
            } else {
                float** planes = vorbis_analysis_buffer(&encoder.dsp, static_cast<int>(read));
                for (sf_count_t i = 0; i < read; ++i)
                    for (int c = 0; c < info.channels; ++c)
                        planes[c][i] = buffer[i * info.channels + c];
                vorbis_analysis_wrote(&encoder.dsp, static_cast<int>(read));
            }
            ok = encoder.drain(out, false, &eos);
            done += 1024;
            if (done < info.frames)
                setProgressDone(progress, done);
        }
    }
    sf_close(in);
    ok = fclose(out) == 0 && ok;
    if (!ok) {
        remove(destination);
        fail(progress, "Error during file writing!");
        return -3;
    }
    setProgressState(progress, QLX_PROGRESS_FINISHED);
    return 1;
}
