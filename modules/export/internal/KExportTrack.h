#pragma once

// What every track writer of the export shares: the failure and abort of
// the job, a track's name, and its frames read at the export rate. Internal
// to the export.

#include "KAudioFile.h"
#include "KErrors.h"
#include "KElt.h"
#include "KFile.h"
#include "KProgress.h"
#include "KResampler.h"
#include "KStreamFormat.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace KExport
{

inline void fail(KProgress* progress, const char* text)
{
    setProgressText(progress, text);
    setProgressState(progress, QLX_PROGRESS_FAILED);
}

inline bool aborted(KProgress* progress)
{
    return progress && getProgressState(progress) == QLX_PROGRESS_ABORTED;
}

inline const char* trackName(const KTrackChunk* track)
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
        kError("Error MultiBitStreamVorbisEncodage2b::openKAudioFile() : cannot read file %s\n",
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

} // namespace KExport
