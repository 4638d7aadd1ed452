#include "KMixRenderer.h"

#include "KEqualization.h"
#include "KTrackStream.h"

#include <algorithm>
#include <cmath>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

void raisePeak(std::atomic<float>& peak, float value)
{
    float seen = peak.load(std::memory_order_relaxed);
    while (value > seen && !peak.compare_exchange_weak(seen, value, std::memory_order_relaxed)) {
    }
}

struct KMixRenderer::Track {
    std::string name;
    std::unique_ptr<KTrackStream> stream;
    std::shared_ptr<KTrackControl> control;
    float left = -1.0f; // gains of the last block; -1 before the first
    float right = -1.0f;
};

// The master equaliser, run as overlap-add: every hop of N input frames is
// filtered as a block of 2N, half zero padding, with the engine filter's
// sampled curve (a smooth curve's response is far shorter than the N frames
// of room either side, so nothing wraps around). The curve's
// gains are real, so both channels go through one transform: left as the
// real part, right as the imaginary part, each bin pair k and 2N - k scaled
// by the gain of bin k (bins 0 and N unchanged), which gives each channel
// exactly what filtering it alone gives. The filter is zero-phase, so each
// block's response reaches N frames back as well as forward; the output is
// therefore delayed by N, plus the hop being gathered.
class KMixRenderer::EqStage
{
public:
    explicit EqStage(KEqFilter* filter)
        : m_filter(filter), m_bins(filter->bins), m_hop(filter->bins)
    {
        m_gains.assign(filter->curve->ampl, filter->curve->ampl + m_bins);
        m_spectrum.assign(2 * m_bins, KComplex{0.0, 0.0});
        reset();
    }
    ~EqStage() { freeEqFilter(&m_filter); }

    int latency() const { return m_bins + m_hop; }

    // Forgets what was gathered and what is pending.
    void reset()
    {
        m_filled = 0;
        m_input.assign(2 * m_hop, 0.0f);
        m_output.assign(2 * m_hop, 0.0f);
        m_sum.assign(2 * m_bins, KComplex{0.0, 0.0});
    }

    // Filters interleaved stereo frames in place.
    void process(float* frames, int count)
    {
        for (int i = 0; i < 2 * count; i += 2) {
            m_input[2 * m_filled] = frames[i];
            m_input[2 * m_filled + 1] = frames[i + 1];
            frames[i] = m_output[2 * m_filled];
            frames[i + 1] = m_output[2 * m_filled + 1];
            if (++m_filled == m_hop) {
                hop();
                m_filled = 0;
            }
        }
    }

private:
    void hop()
    {
        const int size = 2 * m_bins;
        for (int i = 0; i < m_hop; ++i)
            m_spectrum[i] = KComplex{m_input[2 * i], m_input[2 * i + 1]};
        std::fill(m_spectrum.begin() + m_hop, m_spectrum.end(), KComplex{0.0, 0.0});
        fftInPlace(m_spectrum.data(), size);
        for (int k = 1; k < m_bins; ++k) {
            const double gain = m_gains[k];
            m_spectrum[k].re *= gain;
            m_spectrum[k].im *= gain;
            m_spectrum[size - k].re *= gain;
            m_spectrum[size - k].im *= gain;
        }
        // Inverse transform: the forward one on the conjugate.
        for (KComplex& bin : m_spectrum)
            bin.im = -bin.im;
        fftInPlace(m_spectrum.data(), size);
        const double scale = 1.0 / size;
        // m_sum[j] takes bin j + N, wrapping around.
        const auto gather = [&](int from, int to, int shift) {
            for (int j = from; j < to; ++j) {
                const KComplex& value = m_spectrum[j + shift];
                m_sum[j].re += value.re * scale;
                m_sum[j].im -= value.im * scale;
            }
        };
        gather(0, size - m_bins, m_bins);
        gather(size - m_bins, size, m_bins - size);
        for (int j = 0; j < m_hop; ++j) {
            m_output[2 * j] = static_cast<float>(m_sum[j].re);
            m_output[2 * j + 1] = static_cast<float>(m_sum[j].im);
        }
        std::copy(m_sum.begin() + m_hop, m_sum.end(), m_sum.begin());
        std::fill(m_sum.end() - m_hop, m_sum.end(), KComplex{0.0, 0.0});
    }

    KEqFilter* m_filter; // owned; its sampled curve gives the bin gains
    int m_bins;
    int m_hop;
    int m_filled = 0;
    std::vector<double> m_gains;
    std::vector<float> m_input;  // the hop being gathered, interleaved
    std::vector<float> m_output; // the hop being given out, interleaved
    std::vector<KComplex> m_sum; // overlap-add of both channels (left real, right imaginary)
    std::vector<KComplex> m_spectrum;
};

KMixRenderer::KMixRenderer(double outputRate) : m_rate(outputRate)
{
    m_trackBuffer.assign(2 * KTrackStream::maxBlock(), 0.0f);
    m_peak[0] = 0.0f;
    m_peak[1] = 0.0f;
}

KMixRenderer::~KMixRenderer()
{
    stopWorkers();
}

namespace
{
// Tracks read together by the workers before they are summed.
constexpr int GROUP_TRACKS = 32;
// Blocks of maxBlock() frames the workers' slots hold in all: a group of
// few tracks reads several blocks of each before the workers meet again, so
// that short mixes do not pay a handover for every block.
constexpr int SLOT_BLOCKS = 4 * GROUP_TRACKS;
std::atomic<int> g_renderWorkers{0};
} // namespace

int KMixRenderer::renderWorkers()
{
    const int set = g_renderWorkers.load();
    if (set > 0)
        return set;
    return std::max(1u, std::thread::hardware_concurrency());
}

void KMixRenderer::setRenderWorkers(int count)
{
    g_renderWorkers.store(std::max(0, count));
}

void KMixRenderer::stopWorkers()
{
    {
        std::lock_guard lock(m_jobMutex);
        m_stopping = true;
    }
    m_jobReady.notify_all();
    for (std::thread& thread : m_threads)
        thread.join();
    m_threads.clear();
    m_stopping = false;
}

void KMixRenderer::setWorkers(int count)
{
    stopWorkers();
    count = std::clamp(count, 1, 64);
    if (count == 1) {
        m_slots.reset();
        return;
    }
    // Left uninitialised: every block is read before it is summed.
    m_slots = allocateLargeBlock(static_cast<size_t>(SLOT_BLOCKS) * 2 * KTrackStream::maxBlock());
    // The calling thread reads too.
    for (int i = 1; i < count; ++i)
        m_threads.emplace_back([this, seen = m_generation] { workerLoop(seen); });
}

float* KMixRenderer::slot(int i, int block)
{
    const size_t index = static_cast<size_t>(i) * m_jobBlocks + block;
    return m_slots.get() + 2 * index * KTrackStream::maxBlock();
}

void KMixRenderer::workerLoop(uint64_t seen)
{
    for (;;) {
        size_t first = 0;
        int count = 0;
        int frames = 0;
        {
            std::unique_lock lock(m_jobMutex);
            m_jobReady.wait(lock, [&] { return m_stopping || m_generation != seen; });
            if (m_stopping)
                return;
            seen = m_generation;
            first = m_jobFirst;
            count = m_jobCount;
            frames = m_jobFrames;
        }
        readClaimed(first, count, frames);
        // Every worker reports, so that none still claims when the next
        // group begins.
        std::lock_guard lock(m_jobMutex);
        if (++m_jobFinished == static_cast<int>(m_threads.size()))
            m_jobDone.notify_all();
    }
}

void KMixRenderer::readGroup(size_t first, int count, int frames)
{
    {
        std::lock_guard lock(m_jobMutex);
        m_jobFirst = first;
        m_jobCount = count;
        m_jobFrames = frames;
        m_jobNext.store(0);
        m_jobFinished = 0;
        ++m_generation;
    }
    m_jobReady.notify_all();
    readClaimed(first, count, frames);
    std::unique_lock lock(m_jobMutex);
    m_jobDone.wait(lock, [&] { return m_jobFinished == static_cast<int>(m_threads.size()); });
}

void KMixRenderer::readClaimed(size_t first, int count, int frames)
{
    for (int i; (i = m_jobNext.fetch_add(1)) < count;) {
        KTrackStream& stream = *m_tracks[first + i]->stream;
        for (int block = 0, done = 0; done < frames; ++block, done += KTrackStream::maxBlock())
            stream.read(m_frame + done, slot(i, block),
                        std::min(KTrackStream::maxBlock(), frames - done));
    }
}

void KMixRenderer::addTrack(const std::string& name, std::unique_ptr<KTrackStream> stream,
                            std::shared_ptr<KTrackControl> control)
{
    if (m_names.count(name) != 0)
        removeTrack(name);
    auto track = std::make_unique<Track>();
    track->name = name;
    track->stream = std::move(stream);
    track->control = std::move(control);
    m_tracks.push_back(std::move(track));
    m_names.insert(name);
}

void KMixRenderer::removeTrack(const std::string& name)
{
    if (m_names.erase(name) == 0)
        return;
    m_tracks.erase(std::remove_if(m_tracks.begin(), m_tracks.end(),
                                  [&](const auto& track) { return track->name == name; }),
                   m_tracks.end());
}

bool KMixRenderer::hasTrack(const std::string& name) const
{
    return m_names.count(name) != 0;
}

std::vector<std::string> KMixRenderer::trackNames() const
{
    std::vector<std::string> names;
    for (const auto& track : m_tracks)
        names.push_back(track->name);
    return names;
}

int64_t KMixRenderer::length() const
{
    int64_t end = 0;
    for (const auto& track : m_tracks)
        end = std::max(end, track->stream->endFrame());
    return end;
}

void KMixRenderer::setMasterGains(double left, double right)
{
    m_masterLeft.store(static_cast<float>(left), std::memory_order_relaxed);
    m_masterRight.store(static_cast<float>(right), std::memory_order_relaxed);
}

void KMixRenderer::setEqFilter(KEqFilter* filter)
{
    m_eq.reset();
    if (filter)
        m_eq = std::make_unique<EqStage>(filter);
}

int KMixRenderer::latency() const
{
    return m_eq ? m_eq->latency() : 0;
}

void KMixRenderer::seek(int64_t frame)
{
    m_frame = std::max<int64_t>(0, frame);
    if (m_eq)
        m_eq->reset(); // what was gathered belongs to the old position
}

float KMixRenderer::takeMasterPeak(int channel)
{
    return m_peak[channel & 1].exchange(0.0f, std::memory_order_relaxed);
}

void KMixRenderer::render(float* out, int frames)
{
    while (frames > 0) {
        int span = std::min(frames, KTrackStream::maxBlock());
        if (m_threads.empty()) {
            mixBlock(out, span);
            if (m_eq)
                m_eq->process(out, span);
        } else {
            // As many blocks as the slots hold for a group of these tracks.
            const int groupTracks =
                static_cast<int>(std::clamp<size_t>(m_tracks.size(), 1, GROUP_TRACKS));
            const int blocks = SLOT_BLOCKS / groupTracks;
            span = static_cast<int>(
                std::min<int64_t>(frames, static_cast<int64_t>(blocks) * KTrackStream::maxBlock()));
            mixSpan(out, span);
        }
        out += 2 * span;
        frames -= span;
    }
}

namespace
{

// The sums below are written once for 1 and 2 source channels, four
// samples at a time with SSE2 (part of every x86-64 processor) and one at a
// time elsewhere and for the last few. Each output sample goes through the
// same multiplications and additions either way, so the result does not
// depend on the path taken. Peaks are maxima of magnitudes, which are exact.

struct Peaks {
    float left = 0.0f;
    float right = 0.0f;
};

// out += source x steady gains; gives the source's peaks.
template <int CHANNELS>
Peaks addSteady(const float* __restrict samples, float* __restrict out, int frames, float left,
                float right)
{
    Peaks peaks;
    int i = 0;
#ifdef __SSE2__
    const __m128 signless = _mm_castsi128_ps(_mm_set1_epi32(0x7fffffff));
    const __m128 gains = _mm_setr_ps(left, right, left, right);
    __m128 peak = _mm_setzero_ps();
    for (; i + 4 <= frames; i += 4) {
        __m128 first;
        __m128 second;
        if constexpr (CHANNELS == 1) {
            const __m128 mono = _mm_loadu_ps(samples + i);
            peak = _mm_max_ps(_mm_and_ps(mono, signless), peak);
            first = _mm_unpacklo_ps(mono, mono);
            second = _mm_unpackhi_ps(mono, mono);
        } else {
            first = _mm_loadu_ps(samples + 2 * i);
            second = _mm_loadu_ps(samples + 2 * i + 4);
            peak = _mm_max_ps(_mm_and_ps(first, signless), peak);
            peak = _mm_max_ps(_mm_and_ps(second, signless), peak);
        }
        _mm_storeu_ps(out + 2 * i, _mm_add_ps(_mm_loadu_ps(out + 2 * i), _mm_mul_ps(first, gains)));
        _mm_storeu_ps(out + 2 * i + 4,
                      _mm_add_ps(_mm_loadu_ps(out + 2 * i + 4), _mm_mul_ps(second, gains)));
    }
    alignas(16) float lanes[4];
    _mm_store_ps(lanes, peak);
    if constexpr (CHANNELS == 1) {
        peaks.left = std::max(std::max(lanes[0], lanes[1]), std::max(lanes[2], lanes[3]));
        peaks.right = peaks.left;
    } else {
        peaks.left = std::max(lanes[0], lanes[2]);
        peaks.right = std::max(lanes[1], lanes[3]);
    }
#endif
    for (; i < frames; ++i) {
        const float sourceLeft = samples[i * CHANNELS];
        const float sourceRight = samples[i * CHANNELS + CHANNELS - 1];
        out[2 * i] += sourceLeft * left;
        out[2 * i + 1] += sourceRight * right;
        peaks.left = std::max(peaks.left, std::fabs(sourceLeft));
        peaks.right = std::max(peaks.right, std::fabs(sourceRight));
    }
    return peaks;
}

// out += source x gains gliding from `from` by `delta` a frame; gives the
// peaks of what was added.
template <int CHANNELS>
Peaks addGliding(const float* __restrict samples, float* __restrict out, int frames, float fromLeft,
                 float fromRight, float deltaLeft, float deltaRight)
{
    Peaks peaks;
    int i = 0;
#ifdef __SSE2__
    const __m128 signless = _mm_castsi128_ps(_mm_set1_epi32(0x7fffffff));
    const __m128 from = _mm_setr_ps(fromLeft, fromRight, fromLeft, fromRight);
    const __m128 delta = _mm_setr_ps(deltaLeft, deltaRight, deltaLeft, deltaRight);
    __m128 peak = _mm_setzero_ps();
    for (; i + 4 <= frames; i += 4) {
        // Frame numbers i + 1 .. i + 4, each twice.
        const __m128 stepsFirst = _mm_cvtepi32_ps(_mm_setr_epi32(i + 1, i + 1, i + 2, i + 2));
        const __m128 stepsSecond = _mm_cvtepi32_ps(_mm_setr_epi32(i + 3, i + 3, i + 4, i + 4));
        __m128 first;
        __m128 second;
        if constexpr (CHANNELS == 1) {
            const __m128 mono = _mm_loadu_ps(samples + i);
            first = _mm_unpacklo_ps(mono, mono);
            second = _mm_unpackhi_ps(mono, mono);
        } else {
            first = _mm_loadu_ps(samples + 2 * i);
            second = _mm_loadu_ps(samples + 2 * i + 4);
        }
        first = _mm_mul_ps(first, _mm_add_ps(from, _mm_mul_ps(delta, stepsFirst)));
        second = _mm_mul_ps(second, _mm_add_ps(from, _mm_mul_ps(delta, stepsSecond)));
        peak = _mm_max_ps(_mm_and_ps(first, signless), peak);
        peak = _mm_max_ps(_mm_and_ps(second, signless), peak);
        _mm_storeu_ps(out + 2 * i, _mm_add_ps(_mm_loadu_ps(out + 2 * i), first));
        _mm_storeu_ps(out + 2 * i + 4, _mm_add_ps(_mm_loadu_ps(out + 2 * i + 4), second));
    }
    alignas(16) float lanes[4];
    _mm_store_ps(lanes, peak);
    peaks.left = std::max(lanes[0], lanes[2]);
    peaks.right = std::max(lanes[1], lanes[3]);
#endif
    for (; i < frames; ++i) {
        const float valueLeft =
            samples[i * CHANNELS] * (fromLeft + deltaLeft * static_cast<float>(i + 1));
        const float valueRight = samples[i * CHANNELS + CHANNELS - 1] *
                                 (fromRight + deltaRight * static_cast<float>(i + 1));
        out[2 * i] += valueLeft;
        out[2 * i + 1] += valueRight;
        peaks.left = std::max(peaks.left, std::fabs(valueLeft));
        peaks.right = std::max(peaks.right, std::fabs(valueRight));
    }
    return peaks;
}

} // namespace

void KMixRenderer::addTrack(Track& track, const float* samples, float* out, int frames)
{
    const float step = 1.0f / static_cast<float>(frames);
    KTrackControl& control = *track.control;
    const float left = control.gainLeft.load(std::memory_order_relaxed);
    const float right = control.gainRight.load(std::memory_order_relaxed);
    if (track.left < 0.0f) {
        track.left = left;
        track.right = right;
    }
    const float fromLeft = track.left;
    const float fromRight = track.right;
    track.left = left;
    track.right = right;
    if (left == 0.0f && right == 0.0f && fromLeft == 0.0f && fromRight == 0.0f)
        return;
    const float deltaLeft = (left - fromLeft) * step;
    const float deltaRight = (right - fromRight) * step;
    const bool mono = track.stream->channels() == 1;
    Peaks peaks;
    if (deltaLeft == 0.0f && deltaRight == 0.0f) {
        // Steady gains: the source's peak times the gain.
        peaks = mono ? addSteady<1>(samples, out, frames, left, right)
                     : addSteady<2>(samples, out, frames, left, right);
        peaks.left *= std::fabs(left);
        peaks.right *= std::fabs(right);
    } else {
        peaks =
            mono ? addGliding<1>(samples, out, frames, fromLeft, fromRight, deltaLeft, deltaRight)
                 : addGliding<2>(samples, out, frames, fromLeft, fromRight, deltaLeft, deltaRight);
    }
    raisePeak(control.peakLeft, peaks.left);
    raisePeak(control.peakRight, peaks.right);
}

void KMixRenderer::mixBlock(float* out, int frames)
{
    std::fill(out, out + 2 * frames, 0.0f);
    for (const auto& track : m_tracks) {
        // The stream is read even when silent, so that it keeps its place.
        track->stream->read(m_frame, m_trackBuffer.data(), frames);
        addTrack(*track, m_trackBuffer.data(), out, frames);
    }
    finishBlock(out, frames);
}

void KMixRenderer::mixSpan(float* out, int frames)
{
    // Each track is added block by block, in the tracks' order, and each
    // block is finished as mixBlock() finishes it: the sums are those of a
    // render on the calling thread alone.
    const int block = KTrackStream::maxBlock();
    const int blocks = (frames + block - 1) / block;
    const int groupTracks = std::min(GROUP_TRACKS, SLOT_BLOCKS / blocks);
    std::fill(out, out + 2 * frames, 0.0f);
    m_jobBlocks = blocks;
    for (size_t first = 0; first < m_tracks.size(); first += groupTracks) {
        const int count =
            static_cast<int>(std::min<size_t>(groupTracks, m_tracks.size() - first));
        readGroup(first, count, frames);
        for (int b = 0; b < blocks; ++b) {
            const int length = std::min(block, frames - b * block);
            for (int i = 0; i < count; ++i)
                addTrack(*m_tracks[first + i], slot(i, b), out + 2 * b * block, length);
        }
    }
    for (int b = 0; b < blocks; ++b) {
        float* part = out + 2 * b * block;
        const int length = std::min(block, frames - b * block);
        finishBlock(part, length);
        if (m_eq)
            m_eq->process(part, length);
    }
}

void KMixRenderer::finishBlock(float* out, int frames)
{
    const float step = 1.0f / static_cast<float>(frames);
    const float masterLeft = m_masterLeft.load(std::memory_order_relaxed);
    const float masterRight = m_masterRight.load(std::memory_order_relaxed);
    if (m_lastMasterLeft < 0.0f) {
        m_lastMasterLeft = masterLeft;
        m_lastMasterRight = masterRight;
    }
    const float fromLeft = m_lastMasterLeft;
    const float fromRight = m_lastMasterRight;
    const float deltaLeft = (masterLeft - fromLeft) * step;
    const float deltaRight = (masterRight - fromRight) * step;
    m_lastMasterLeft = masterLeft;
    m_lastMasterRight = masterRight;
    float peakLeft = 0.0f;
    float peakRight = 0.0f;
    for (int i = 0; i < frames; ++i) {
        out[2 * i] *= fromLeft + deltaLeft * static_cast<float>(i + 1);
        out[2 * i + 1] *= fromRight + deltaRight * static_cast<float>(i + 1);
        peakLeft = std::max(peakLeft, std::fabs(out[2 * i]));
        peakRight = std::max(peakRight, std::fabs(out[2 * i + 1]));
    }
    raisePeak(m_peak[0], peakLeft);
    raisePeak(m_peak[1], peakRight);
    m_frame += frames;
}
