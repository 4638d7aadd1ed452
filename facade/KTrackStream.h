#pragma once

#include <cstdint>
#include <list>
#include <string>
#include <vector>

struct KAudioFile;
struct KResampler;

// One track's audio on the song timeline, at the output rate: the decoded
// source (any reader of the engine), converted to the output rate by the
// engine's resampler (the one the interactive-file export uses, so both
// give the same samples), with silence before the track's start and after
// its end. A track of n source frames lasts exactly resampledLength(n)
// output frames. Reading is sequential; a read elsewhere restarts the
// source and the resampler a little before the frame asked for.
//
// A stream is used by one thread at a time. Sequential reads never
// allocate; a restart may.
//
// Streams share a bounded number of open files: when more streams than
// that are reading, the one read least recently closes its file and opens
// it again, at the frame it had reached, when its turn comes. The number
// of tracks a mix may hold is therefore not set by the open-file limit.
class KTrackStream
{
public:
    // Opens the audio file. startFrame is where the track begins on the
    // timeline, in output frames. The stream gives 1 or 2 channels (a source
    // with more keeps its first two).
    KTrackStream(const std::string& path, int64_t startFrame, double outputRate);
    ~KTrackStream();
    KTrackStream(const KTrackStream&) = delete;
    KTrackStream& operator=(const KTrackStream&) = delete;

    // Whether the file was read as audio (its handle may be lent to another
    // stream meanwhile).
    bool isOpen() const { return m_valid; }
    // Most files the streams of the process hold open at once (from the
    // open-file limit, with room left for everything else).
    static int openFileBudget();
    // Raises the process's soft open-file limit to its hard one, so that
    // large mixes keep every file open instead of taking turns. Programs
    // call it once at start.
    static void raiseOpenFileLimit();
    int channels() const { return m_channels; }
    // First frame after the track on the timeline, in output frames.
    int64_t endFrame() const { return m_startFrame + m_outputFrames; }

    // Writes `count` frames of the timeline from `frame` on, interleaved in
    // channels(), into out. Frames outside the track, and all frames of a
    // stream that failed to open, are silent. count <= maxBlock().
    void read(int64_t frame, float* out, int count);
    static constexpr int maxBlock() { return 4096; }

private:
    friend class KTrackStreamPool;
    // Opens the file again when it was lent, at the decoder's frame. False
    // when it cannot be opened (the track then goes silent).
    bool acquireSource();
    void releaseSource();
    void closeSource(); // under the pool's lock
    // Writes the timeline frames [from, to) of the track into out; gives
    // how many it wrote (fewer when the source ended early).
    int64_t fill(float* out, int64_t from, int64_t to);

    // Starts again so that the output frames from `frame` on (track-relative)
    // come next.
    void restart(int64_t frame);
    // Decodes one more block of the source into the output buffer; false
    // once the track has ended.
    bool pull();
    // No conversion: the decoder's frames are the output frames.
    bool isDirect() const { return !m_resampler && m_channels == m_sourceChannels; }
    void append(const float* frames, long count);
    void dropBefore(int64_t frame);

    std::string m_path;
    bool m_valid = false;
    bool m_busy = false;                            // reading now: its file is not lent
    bool m_pooled = false;                          // counted among the open files
    std::list<KTrackStream*>::iterator m_poolEntry; // its place in the pool, when pooled
    KAudioFile* m_source = nullptr;
    KResampler* m_resampler = nullptr; // null when the rates agree
    int m_channels = 1;                // channels given out
    int m_sourceChannels = 1;          // channels of the source
    double m_sourceRate = 0.0;
    double m_outputRate = 0.0;
    int64_t m_startFrame = 0;
    int64_t m_outputFrames = 0;
    int64_t m_sourceFrames = 0;

    int64_t m_decoderFrame = 0;   // next source frame the decoder gives
    bool m_ended = false;         // every output frame of the track is in or past the buffer
    std::vector<float> m_scratch; // one decoded block in the source's channels
    std::vector<float> m_reduced; // the same block in m_channels

    // Output frames [m_base, m_base + m_frames) (track-relative), m_channels
    // each, at the start of m_buffer (whose size is only its high-water mark).
    std::vector<float> m_buffer;
    int64_t m_base = 0;
    int64_t m_frames = 0;
};
