#include "KTrackStream.h"

#include "KAudioFile.h"
#include "KStreamFormat.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{

constexpr int DECODE_FRAMES = 2048;
// A jump ahead further than this seeks instead of decoding through.
constexpr int64_t SEEK_AHEAD_FRAMES = 65536;

// Catmull-Rom through y0 … y3, between y1 (t = 0) and y2 (t = 1).
inline float cubic(float y0, float y1, float y2, float y3, float t)
{
    const float a = -0.5f * y0 + 1.5f * y1 - 1.5f * y2 + 0.5f * y3;
    const float b = y0 - 2.5f * y1 + 2.0f * y2 - 0.5f * y3;
    const float c = -0.5f * y0 + 0.5f * y2;
    return ((a * t + b) * t + c) * t + y1;
}

} // namespace

KTrackStream::KTrackStream(const std::string& path, int64_t startFrame, double outputRate)
    : m_startFrame(startFrame)
{
    KStreamFormat* format = newStreamFormat();
    int64_t frames = 0;
    if (format && outputRate > 0 && isRegularFilePath(path.c_str()))
        m_source = openKAudioFile(path.c_str(), format, &frames);
    if (m_source && (format->channels < 1 || format->rate <= 0 || frames <= 0))
        closeKAudioFile(&m_source);
    if (m_source) {
        m_sourceChannels = format->channels;
        m_channels = std::min(format->channels, 2);
        m_ratio = format->rate / outputRate;
        m_sourceFrames = frames;
        m_outputFrames = static_cast<int64_t>(std::ceil(frames / m_ratio));
        const int64_t capacity =
            static_cast<int64_t>(std::ceil(maxBlock() * m_ratio)) + DECODE_FRAMES + 8;
        m_buffer.assign(static_cast<size_t>(capacity * m_channels), 0.0f);
        m_scratch.assign(static_cast<size_t>(DECODE_FRAMES * m_sourceChannels), 0.0f);
    }
    freeStreamFormat(&format);
}

KTrackStream::~KTrackStream()
{
    closeKAudioFile(&m_source);
}

void KTrackStream::seekSource(int64_t sourceFrame)
{
    int done = -1;
    if (m_source->codec == QLX_FMT_OGG || m_source->codec == QLX_FMT_MPEG)
        done = seekKAudioFile(m_source, sourceFrame);
    else
        done = sf_seek(m_source->handle.sndFile, sourceFrame, SEEK_SET) == sourceFrame ? 1 : -1;
    // A source that cannot seek goes silent rather than play the wrong part.
    m_decoderFrame = done == 1 ? sourceFrame : m_sourceFrames;
    m_bufferBase = sourceFrame;
    m_bufferFrames = 0;
}

void KTrackStream::ensureSource(int64_t last)
{
    const int64_t capacity = static_cast<int64_t>(m_buffer.size()) / m_channels;
    while (m_bufferBase + m_bufferFrames <= last && m_bufferFrames < capacity) {
        float* out = m_buffer.data() + m_bufferFrames * m_channels;
        const int64_t room = std::min<int64_t>(capacity - m_bufferFrames, DECODE_FRAMES);
        long got = 0;
        if (m_decoderFrame < m_sourceFrames) {
            const long wanted =
                static_cast<long>(std::min<int64_t>(room, m_sourceFrames - m_decoderFrame));
            got = std::max(0L, readKAudioFileFloat(m_source, m_scratch.data(), wanted));
            if (got == 0)
                m_decoderFrame = m_sourceFrames; // a short file: silence from here
        }
        if (got == 0) {
            std::fill(out, out + room * m_channels, 0.0f);
            m_bufferFrames += room;
            continue;
        }
        if (m_channels == m_sourceChannels) {
            std::memcpy(out, m_scratch.data(), sizeof(float) * got * m_channels);
        } else {
            for (long i = 0; i < got; ++i)
                for (int c = 0; c < m_channels; ++c)
                    out[i * m_channels + c] = m_scratch[i * m_sourceChannels + c];
        }
        m_decoderFrame += got;
        m_bufferFrames += got;
    }
}

float KTrackStream::sourceSample(int64_t sourceFrame, int channel) const
{
    const int64_t index = sourceFrame - m_bufferBase;
    if (sourceFrame < 0 || index < 0 || index >= m_bufferFrames)
        return 0.0f;
    return m_buffer[static_cast<size_t>(index * m_channels + channel)];
}

void KTrackStream::read(int64_t frame, float* out, int count)
{
    std::fill(out, out + count * m_channels, 0.0f);
    count = std::min(count, maxBlock());
    m_nextFrame = frame + count;
    const int64_t from = std::max(frame, m_startFrame);
    const int64_t to = std::min(frame + count, endFrame());
    if (!m_source || from >= to)
        return;

    // Source frames needed: one before the first position to two after the last.
    const double firstPos = (from - m_startFrame) * m_ratio;
    const double lastPos = (to - 1 - m_startFrame) * m_ratio;
    const int64_t first = std::max<int64_t>(0, static_cast<int64_t>(firstPos) - 1);
    const int64_t last = static_cast<int64_t>(lastPos) + 2;
    if (first < m_bufferBase || first > m_bufferBase + m_bufferFrames + SEEK_AHEAD_FRAMES) {
        seekSource(first);
    } else if (first > m_bufferBase) {
        // Drop what lies behind; decode through a short gap.
        const int64_t drop = std::min(first - m_bufferBase, m_bufferFrames);
        std::memmove(m_buffer.data(), m_buffer.data() + drop * m_channels,
                     sizeof(float) * (m_bufferFrames - drop) * m_channels);
        m_bufferBase += drop;
        m_bufferFrames -= drop;
        while (m_bufferBase < first) {
            ensureSource(first);
            const int64_t skip = std::min(first - m_bufferBase, m_bufferFrames);
            std::memmove(m_buffer.data(), m_buffer.data() + skip * m_channels,
                         sizeof(float) * (m_bufferFrames - skip) * m_channels);
            m_bufferBase += skip;
            m_bufferFrames -= skip;
        }
    }
    ensureSource(last);

    float* target = out + (from - frame) * m_channels;
    const int64_t frames = to - from;
    if (m_ratio == 1.0) {
        const int64_t offset = from - m_startFrame - m_bufferBase;
        std::memcpy(target, m_buffer.data() + offset * m_channels,
                    sizeof(float) * frames * m_channels);
        return;
    }
    for (int64_t i = 0; i < frames; ++i) {
        const double position = (from + i - m_startFrame) * m_ratio;
        const int64_t whole = static_cast<int64_t>(position);
        const float t = static_cast<float>(position - whole);
        for (int c = 0; c < m_channels; ++c)
            target[i * m_channels + c] =
                cubic(sourceSample(whole - 1, c), sourceSample(whole, c),
                      sourceSample(whole + 1, c), sourceSample(whole + 2, c), t);
    }
}
