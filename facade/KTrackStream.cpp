#include "KTrackStream.h"

#include "KAudioFile.h"
#include "KResampler.h"
#include "KStreamFormat.h"

#include <sndfile.h>
#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <list>
#include <mutex>
#include <numeric>

namespace
{

constexpr int DECODE_FRAMES = 2048;
// A jump ahead further than this restarts instead of decoding through.
constexpr int64_t SEEK_AHEAD_FRAMES = 65536;
// Output frames a restart begins before the frame asked for, so that the
// resampler's filter is full again when that frame comes.
constexpr int64_t RESTART_LEAD = 4096;

} // namespace

// The streams holding an open file, the one read most recently first.
class KTrackStreamPool
{
public:
    static KTrackStreamPool& instance()
    {
        static KTrackStreamPool pool;
        return pool;
    }

    // Counts the stream's open file in, closing others' files (not being
    // read) beyond the budget.
    void enter(KTrackStream* stream)
    {
        std::lock_guard lock(m_mutex);
        if (stream->m_pooled) {
            m_open.splice(m_open.begin(), m_open, stream->m_poolEntry);
            return;
        }
        makeRoom(KTrackStream::openFileBudget() - 1);
        stream->m_pooled = true;
        m_open.push_front(stream);
        stream->m_poolEntry = m_open.begin();
    }

    void leave(KTrackStream* stream)
    {
        std::lock_guard lock(m_mutex);
        if (stream->m_pooled) {
            m_open.erase(stream->m_poolEntry);
            stream->m_pooled = false;
        }
    }

    std::mutex& mutex() { return m_mutex; }

private:
    void makeRoom(int keep)
    {
        for (auto it = m_open.end();
             static_cast<int>(m_open.size()) > keep && it != m_open.begin();) {
            --it;
            KTrackStream* victim = *it;
            if (victim->m_busy)
                continue;
            victim->closeSource();
            victim->m_pooled = false;
            it = m_open.erase(it);
        }
    }

    std::mutex m_mutex;
    std::list<KTrackStream*> m_open;
};

int KTrackStream::openFileBudget()
{
    rlimit limit{};
    rlim_t files = 1024;
    if (getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
        files = limit.rlim_cur;
    // Three quarters of the limit, and at least 64 files left for the rest
    // of the program (the output file, the libraries, the interface).
    const rlim_t others = std::max<rlim_t>(64, files / 4);
    return static_cast<int>(std::clamp<rlim_t>(files > others ? files - others : 0, 4, 1 << 20));
}

void KTrackStream::raiseOpenFileLimit()
{
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < limit.rlim_max) {
        limit.rlim_cur = limit.rlim_max;
        setrlimit(RLIMIT_NOFILE, &limit);
    }
}

void KTrackStream::closeSource()
{
    closeKAudioFile(&m_source);
}

bool KTrackStream::acquireSource()
{
    KTrackStreamPool& pool = KTrackStreamPool::instance();
    {
        std::lock_guard lock(pool.mutex());
        m_busy = true;
    }
    if (!m_source) {
        KStreamFormat* format = newStreamFormat();
        int64_t frames = 0;
        if (format)
            m_source = openKAudioFile(m_path.c_str(), format, &frames);
        freeStreamFormat(&format);
        if (m_source && m_decoderFrame < m_sourceFrames) {
            // Continue where the decoder was; the resampler kept its state.
            int done = -1;
            if (m_source->codec == QLX_FMT_OGG || m_source->codec == QLX_FMT_MPEG)
                done = seekKAudioFile(m_source, m_decoderFrame);
            else
                done = sf_seek(m_source->handle.sndFile, m_decoderFrame, SEEK_SET) == m_decoderFrame
                           ? 1
                           : -1;
            if (done != 1)
                m_decoderFrame = m_sourceFrames;
        }
    }
    pool.enter(this);
    return m_source != nullptr;
}

void KTrackStream::releaseSource()
{
    std::lock_guard lock(KTrackStreamPool::instance().mutex());
    m_busy = false;
}

KTrackStream::KTrackStream(const std::string& path, int64_t startFrame, double outputRate)
    : m_path(path), m_outputRate(outputRate), m_startFrame(startFrame)
{
    KStreamFormat* format = newStreamFormat();
    int64_t frames = 0;
    if (format && outputRate > 0 && isRegularFilePath(path.c_str()))
        m_source = openKAudioFile(path.c_str(), format, &frames);
    // A source without frames stays open: it sounds as silence.
    if (m_source && (format->channels < 1 || format->rate <= 0 || frames < 0))
        closeKAudioFile(&m_source);
    if (m_source) {
        m_sourceChannels = format->channels;
        m_channels = std::min(format->channels, 2);
        m_sourceRate = format->rate;
        m_sourceFrames = frames;
        m_outputFrames = frames;
        long spare = DECODE_FRAMES;
        if (resamplingNeeded(m_sourceRate, outputRate)) {
            m_resampler = newResampler(m_sourceRate, outputRate, m_channels, DECODE_FRAMES);
            if (!m_resampler)
                closeKAudioFile(&m_source);
            m_outputFrames = resampledLength(frames, m_sourceRate, outputRate);
            // One block's output, and the converter's tail at the end.
            spare = static_cast<long>(std::ceil(DECODE_FRAMES * outputRate / m_sourceRate)) + 65536;
        }
        // A stream that copies its source as it is decodes straight into
        // the caller's block and keeps no buffer of its own.
        if (!isDirect()) {
            m_buffer.reserve(static_cast<size_t>(maxBlock() + spare) * m_channels);
            m_scratch.assign(static_cast<size_t>(DECODE_FRAMES * m_sourceChannels), 0.0f);
            if (m_channels != m_sourceChannels)
                m_reduced.assign(static_cast<size_t>(DECODE_FRAMES * m_channels), 0.0f);
        }
    }
    freeStreamFormat(&format);
    m_valid = m_source != nullptr;
    if (m_valid) {
        acquireSource();
        releaseSource();
    }
}

KTrackStream::~KTrackStream()
{
    KTrackStreamPool::instance().leave(this);
    freeResampler(&m_resampler);
    closeKAudioFile(&m_source);
}

void KTrackStream::restart(int64_t frame)
{
    int64_t outputStart = frame;
    int64_t sourceStart = frame;
    if (m_resampler) {
        // Start on an output frame that falls exactly on a source frame, so
        // that the samples are those a reading from the start gives.
        outputStart = std::max<int64_t>(0, frame - RESTART_LEAD);
        const auto from = static_cast<int64_t>(std::llround(m_sourceRate));
        const auto to = static_cast<int64_t>(std::llround(m_outputRate));
        if (from == m_sourceRate && to == m_outputRate) {
            const int64_t common = std::gcd(from, to);
            const int64_t period = to / common;
            outputStart = outputStart / period * period;
            sourceStart = outputStart / period * (from / common);
        } else {
            sourceStart = std::llround(outputStart * m_sourceRate / m_outputRate);
        }
        resetResampler(m_resampler);
    }
    int done = -1;
    if (m_source->codec == QLX_FMT_OGG || m_source->codec == QLX_FMT_MPEG)
        done = seekKAudioFile(m_source, sourceStart);
    else
        done = sf_seek(m_source->handle.sndFile, sourceStart, SEEK_SET) == sourceStart ? 1 : -1;
    // A source that cannot seek goes silent rather than play the wrong part.
    m_decoderFrame = done == 1 ? sourceStart : m_sourceFrames;
    m_ended = false;
    m_base = outputStart;
    m_frames = 0;
}

void KTrackStream::append(const float* frames, long count)
{
    if (count <= 0)
        return;
    // The buffer's size is its high-water mark: growing it is the only time
    // its floats are cleared, and the floats after m_frames are free room.
    const size_t needed = static_cast<size_t>(m_frames + count) * m_channels;
    if (m_buffer.size() < needed)
        m_buffer.resize(needed);
    std::memcpy(m_buffer.data() + m_frames * m_channels, frames,
                sizeof(float) * static_cast<size_t>(count) * m_channels);
    m_frames += count;
}

void KTrackStream::dropBefore(int64_t frame)
{
    const int64_t drop = std::clamp<int64_t>(frame - m_base, 0, m_frames);
    if (drop == 0)
        return;
    if (drop < m_frames)
        std::memmove(m_buffer.data(), m_buffer.data() + drop * m_channels,
                     sizeof(float) * static_cast<size_t>(m_frames - drop) * m_channels);
    m_base += drop;
    m_frames -= drop;
}

bool KTrackStream::pull()
{
    if (m_ended)
        return false;
    long got = 0;
    if (m_decoderFrame < m_sourceFrames) {
        const long wanted =
            static_cast<long>(std::min<int64_t>(DECODE_FRAMES, m_sourceFrames - m_decoderFrame));
        got = std::max(0L, readKAudioFileFloat(m_source, m_scratch.data(), wanted));
        m_decoderFrame = got > 0 ? m_decoderFrame + got : m_sourceFrames;
    }
    const float* block = m_scratch.data();
    if (got > 0 && m_channels != m_sourceChannels) {
        for (long i = 0; i < got; ++i)
            for (int c = 0; c < m_channels; ++c)
                m_reduced[i * m_channels + c] = m_scratch[i * m_sourceChannels + c];
        block = m_reduced.data();
    }
    if (!m_resampler) {
        append(block, got);
        m_ended = got == 0;
        return got > 0;
    }
    const float* out = nullptr;
    const long made = resamplerProcess(m_resampler, got > 0 ? block : nullptr, got, &out);
    append(out, made);
    m_ended = got == 0 || made < 0;
    return !m_ended;
}

void KTrackStream::read(int64_t frame, float* out, int count)
{
    count = std::min(count, maxBlock());
    const int64_t from = std::max(frame, m_startFrame);
    const int64_t to = std::min(frame + count, endFrame());
    int64_t given = 0; // frames written from `from` on
    if (m_valid && from < to) {
        if (acquireSource())
            given = fill(out + (from - frame) * m_channels, from, to);
        releaseSource();
    }
    // Silence before the track, after it, and where the source gave nothing.
    const int64_t head = given > 0 ? from - frame : 0;
    std::fill(out, out + head * m_channels, 0.0f);
    std::fill(out + (head + given) * m_channels, out + count * m_channels, 0.0f);
}

int64_t KTrackStream::fill(float* out, int64_t from, int64_t to)
{
    const int64_t first = from - m_startFrame;
    const int64_t last = to - m_startFrame; // exclusive
    if (isDirect()) {
        // Output frames are source frames: seeking lands exactly, so any
        // jump restarts, and the decoder writes into out.
        if (first != m_base)
            restart(first);
        m_base = last;
        const long wanted =
            static_cast<long>(std::min<int64_t>(last - first, m_sourceFrames - m_decoderFrame));
        if (wanted <= 0)
            return 0;
        const long got = std::max(0L, readKAudioFileFloat(m_source, out, wanted));
        // A short read is the end of what the source gives.
        m_decoderFrame = got == wanted ? m_decoderFrame + got : m_sourceFrames;
        return got;
    }
    if (first < m_base || first > m_base + m_frames + SEEK_AHEAD_FRAMES)
        restart(first);
    for (;;) {
        dropBefore(first);
        if (m_base + m_frames >= last || !pull())
            break;
    }
    dropBefore(first);
    const int64_t ready = std::clamp<int64_t>(m_base + m_frames - first, 0, last - first);
    if (m_base != first || ready <= 0)
        return 0;
    std::memcpy(out, m_buffer.data(), sizeof(float) * static_cast<size_t>(ready) * m_channels);
    return ready;
}
