// The Vorbis encoder of the export.
#include "internal/KVorbisEncoder.h"
#include "KErrors.h"

#include "KChannelMix.h"
#include "internal/KExportTrack.h"
#include "internal/KOggPages.h"

#include <sndfile.h>

namespace KExport
{

// The three header packets libvorbis builds from dsp and comment go into the Ogg stream as
// identification, comment and codebooks, in that order, and their pages are written before any
// audio; init must have set the encoder up first.
bool VorbisEncoder::writeHeaders(FILE* out, bool scrambled)
{
    ogg_packet header, headerComment, headerCode;
    vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &headerComment);
    ogg_stream_packetin(&stream, &headerCode);
    return writePages(&stream, out, true, scrambled, nullptr);
}

bool VorbisEncoder::drain(FILE* out, bool scrambled, bool* eos)
{
    // Hands out every block the analysis has ready, then every packet the bitrate manager
    // releases, writing each packet's pages at once; eos is set through writePages, and the first
    // failed write stops with false.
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
    // Channels below 1 in the settings keep the track's own count.
    const int channels = settings.channels >= 1 ? settings.channels : sourceChannels;
    VorbisEncoder encoder;
    // The serial given to init is the number the pages carry and the one a reader looks for.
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
        // An abort returns 0 at once, leaving the stream unfinished.
        if (aborted(progress))
            return 0;
        const float* samples = nullptr;
        const long got = frames.next(&samples);
        // A negative count from TrackFrames is a mixing failure; 0 is the end of the track.
        if (got < 0) {
            fail(progress, "Error during tracks mixing!");
            return 0;
        }
        if (got == 0) {
            // The last page's granule position is the track's exact length.
            vorbis_analysis_wrote(&encoder.dsp, 0);
        } else {
            float** planes = vorbis_analysis_buffer(&encoder.dsp, static_cast<int>(got));
            // The source's interleaved frames are spread over the encoder's per-channel buffers,
            // converting the channel count at unity gains.
            ok = convertChannelsPlanar(planes, channels, samples, sourceChannels, got, UNITY_GAINS);
            if (!ok) {
                kError("*** Error during compression of file \"%s\"\n", track->audioPath);
                break;
            }
            vorbis_analysis_wrote(&encoder.dsp, static_cast<int>(got));
        }
        // Drained after every block; the loop ends once the last page is written (eos) or a write
        // fails.
        ok = encoder.drain(out, scrambled, &eos);
        done += settings.block;
        // Progress covers the whole job, every track weighted as long as this one: index 1 of 4
        // with 100000 frames and 50176 done gives (100000 + 50176) / 400000, about 0.375.
        if (source.frames > 0 && count > 0)
            setProgressRatio(progress, (static_cast<double>(index) * source.frames +
                                        std::min<int64_t>(done, source.frames)) /
                                           (static_cast<double>(source.frames) * count));
    }
    if (ok && !eos)
        ok = writePages(&encoder.stream, out, true, scrambled, &eos);
    return ok ? 1 : 0;
}

} // namespace KExport

int compressToVorbis(const char* source, const char* destination, float quality,
                     KProgress* progress)
{
    SF_INFO info{};
    // Any file libsndfile can read is accepted; no channels counts as unreadable.
    SNDFILE* in = source ? sf_open(source, SFM_READ, &info) : nullptr;
    if (!in || info.channels < 1) {
        if (in)
            sf_close(in);
        KExport::fail(progress, "Cannot read in audio file");
        return QLX_EXPORT_CANNOT_OPEN;
    }
    FILE* out = destination ? fopen(destination, "wb") : nullptr;
    if (!out) {
        sf_close(in);
        KExport::fail(progress, "Cannot writing in file");
        return QLX_EXPORT_CANNOT_OPEN;
    }
    setProgressText(progress, "Vorbis compression...");
    setProgressTotal(progress, info.frames);
    setProgressDone(progress, 0);
    bool ok;
    {
        KExport::VorbisEncoder encoder;
        // Encoded at the source's own channels and rate, as serial 0 of a plain file.
        int result = encoder.init(info.channels, info.samplerate, quality, 0);
        if (result != 0) {
            vorbisErrorText("compressToVorbis()::vorbis_encode_init_vbr()", result);
            sf_close(in);
            fclose(out);
            remove(destination);
            KExport::fail(progress, "Error in Vorbis encoding initialization");
            return QLX_EXPORT_ENCODER_FAILED;
        }
        ok = encoder.writeHeaders(out, false);
        std::vector<float> buffer(1024 * static_cast<size_t>(info.channels));
        bool eos = false;
        int64_t done = 0;
        while (ok && !eos) {
            sf_count_t read = sf_readf_float(in, buffer.data(), 1024);
            // A read of 0 or less ends the stream, so a read error finishes the file rather than
            // failing it.
            if (read <= 0) {
                vorbis_analysis_wrote(&encoder.dsp, 0);
            } else {
                float** planes = vorbis_analysis_buffer(&encoder.dsp, static_cast<int>(read));
                // Deinterleaves: sample c of frame i sits at i * channels + c, so stereo L0 R0 L1
                // R1 becomes L0 L1 and R0 R1.
                for (sf_count_t i = 0; i < read; ++i)
                    for (int c = 0; c < info.channels; ++c)
                        planes[c][i] = buffer[i * info.channels + c];
                vorbis_analysis_wrote(&encoder.dsp, static_cast<int>(read));
            }
            ok = encoder.drain(out, false, &eos);
            done += 1024;
            // done advances by 1024 even on a short read, so it is reported only while below the
            // total.
            if (done < info.frames)
                setProgressDone(progress, done);
        }
    }
    sf_close(in);
    // A failing fclose also fails the job, and a failed job removes the partial destination.
    ok = fclose(out) == 0 && ok;
    if (!ok) {
        remove(destination);
        KExport::fail(progress, "Error during file writing!");
        return QLX_EXPORT_WRITE_FAILED;
    }
    setProgressState(progress, QLX_PROGRESS_FINISHED);
    return 1;
}
