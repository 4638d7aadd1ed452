#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct KAudioFile;

// One track's audio on the song timeline, at the output rate: the decoded
// source (any reader of the engine), converted to the output rate by
// 4-point cubic interpolation, with silence before the track's start and
// after its end. Reading is sequential; a read at another frame seeks.
//
// A stream is used by one thread at a time. After construction the reads
// never allocate.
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

    bool isOpen() const { return m_source != nullptr; }
    int channels() const { return m_channels; }
    // First frame after the track on the timeline, in output frames.
    int64_t endFrame() const { return m_startFrame + m_outputFrames; }

    // Writes `count` frames of the timeline from `frame` on, interleaved in
    // channels(), into out. Frames outside the track, and all frames of a
    // stream that failed to open, are silent. count <= maxBlock().
    void read(int64_t frame, float* out, int count);
    static constexpr int maxBlock() { return 4096; }

private:
    // Makes the source buffer hold source frames up to `last` (inclusive),
    // decoding more when needed; frames past the source's end are silent.
    void ensureSource(int64_t last);
    void seekSource(int64_t sourceFrame);
    float sourceSample(int64_t sourceFrame, int channel) const;

    KAudioFile* m_source = nullptr;
    int m_channels = 1;       // channels given out
    int m_sourceChannels = 1; // channels of the source
    double m_ratio = 1.0;     // source frames per output frame
    int64_t m_startFrame = 0;
    int64_t m_outputFrames = 0;
    int64_t m_sourceFrames = 0;

    // Source frames [m_bufferBase, m_bufferBase + m_bufferFrames) decoded,
    // m_channels samples each.
    std::vector<float> m_buffer;
    int64_t m_bufferBase = 0;
    int64_t m_bufferFrames = 0;
    int64_t m_decoderFrame = 0; // next source frame the decoder gives
    std::vector<float> m_scratch; // one decoded block in the source's channels

    int64_t m_nextFrame = -1; // timeline frame a sequential read continues at
    double m_position = 0.0;  // source position of m_nextFrame (frames)
};
