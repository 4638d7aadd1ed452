/*
 * Mixes a set of named track streams into interleaved stereo float. With no worker threads, each
 * block of at most maxBlock() frames is read and summed on the calling thread (mixBlock). With
 * workers, render() hands spans of several blocks to mixSpan(). mixSpan() reads tracks in groups
 * into the shared slot storage: readGroup() publishes a job under m_jobMutex and bumps
 * m_generation, and the caller and the workers claim tracks through m_jobNext. The tracks are then
 * summed in their stored order. finishBlock() applies the master gains and records the master
 * peaks, then advances m_frame, so each block is finished exactly once whichever path ran.
 */
#include "KMixRenderer.h"

#include "KEqualization.h"
#include "KTrackStream.h"

#include "BlockMixer.h"
#include "Equalizer.h"

#include <algorithm>

// compare_exchange_weak reloads seen when it fails, so the loop retries only while value is still
// above what another thread stored. A lower value leaves the peak untouched.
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
    // Each track keeps its own ramp, so a gain change on one track glides from that track's
    // previous gains and does not affect the others.
    qlisten::GainRamp ramp; // glides from the last block's gains
};

KMixRenderer::KMixRenderer(double outputRate)
    : m_rate(outputRate), m_masterRamp(std::make_unique<qlisten::GainRamp>())
{
    // Two floats per frame, so a block of up to maxBlock() frames from one track fits. mixBlock()
    // never asks for more than that.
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
// A count of 0 means none was set, and renderWorkers() then falls back to the core count.
std::atomic<int> g_renderWorkers{0};
} // namespace

int KMixRenderer::renderWorkers()
{
    const int set = g_renderWorkers.load();
    if (set > 0)
        return set;
    // hardware_concurrency() may return 0, so at least one worker is always reported.
    return std::max(1u, std::thread::hardware_concurrency());
}

void KMixRenderer::setRenderWorkers(int count)
{
    g_renderWorkers.store(std::max(0, count));
}

// m_stopping is set under the lock so that a worker cannot miss it between checking its wait
// predicate and sleeping. It is cleared only after every thread has joined, so that new workers
// can start.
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
    // Counts outside the range are clamped, so 0 or a negative count gives the single-thread path.
    // Threads created here wake only on a generation after the one they captured, so an old job is
    // never re-read.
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
    // A track's blocks lie next to each other: with m_jobBlocks = 42, track 2, block 5 is slot
    // index 2 × 42 + 5 = 89. This stays within SLOT_BLOCKS because mixSpan() keeps groupTracks ×
    // blocks ≤ 128.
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
            // The job fields are copied while the lock is held, because readGroup() rewrites them
            // for the next group. The generation check means a spurious wake-up never starts a
            // second read of the same job.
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
        // Only the last worker to finish wakes readGroup(). The caller's own readClaimed() is not
        // counted in m_jobFinished.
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
        // The claim counter is reset before the generation is bumped, both under the lock. A woken
        // worker therefore never claims against a stale counter.
        m_jobNext.store(0);
        m_jobFinished = 0;
        ++m_generation;
    }
    m_jobReady.notify_all();
    // The calling thread claims tracks like any worker. It then waits until every worker has
    // reported, so that the slots are complete before they are summed.
    readClaimed(first, count, frames);
    std::unique_lock lock(m_jobMutex);
    m_jobDone.wait(lock, [&] { return m_jobFinished == static_cast<int>(m_threads.size()); });
}

void KMixRenderer::readClaimed(size_t first, int count, int frames)
{
    // Each track index in the group is claimed by exactly one thread through fetch_add. A thread
    // stops once the counter passes count. All reads start at m_frame, which does not advance
    // until the group's blocks are finished.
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
    // A replaced track is removed first and the new one is appended, so it moves to the end of the
    // summing order.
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

// Returns 0 when there are no tracks.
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
        m_eq = qlisten::EqualizerStage::make(
            std::vector<double>(filter->curve->ampl, filter->curve->ampl + filter->bins));
    freeEqFilter(&filter);
}

int KMixRenderer::latency() const
{
    return m_eq ? m_eq->latency() : 0;
}

void KMixRenderer::seek(int64_t frame)
{
    // Negative frames clamp to 0.
    m_frame = std::max<int64_t>(0, frame);
    if (m_eq)
        m_eq->reset(); // what was gathered belongs to the old position
}

float KMixRenderer::takeMasterPeak(int channel)
{
    // channel & 1 maps any index to 0 (left) or 1 (right). The exchange reads the peak and resets
    // it in one step, so no peak raised between the read and the reset is lost.
    return m_peak[channel & 1].exchange(0.0f, std::memory_order_relaxed);
}

void KMixRenderer::render(float* out, int frames)
{
    while (frames > 0) {
        // Out advances by 2 × span floats each pass because the output is interleaved stereo.
        int span = std::min(frames, KTrackStream::maxBlock());
        if (m_threads.empty()) {
            mixBlock(out, span);
            if (m_eq)
                m_eq->process(out, span);
        } else {
            // As many blocks as the slots hold for a group of these tracks.
            const int groupTracks =
                static_cast<int>(std::clamp<size_t>(m_tracks.size(), 1, GROUP_TRACKS));
            // Fewer tracks leave room for more blocks per track. With 3 tracks, blocks is 128 / 3
            // = 42, so a span of up to 42 × maxBlock() frames is read per handover. With 40 tracks
            // the group size is capped at 32, giving 4 blocks.
            const int blocks = SLOT_BLOCKS / groupTracks;
            span = static_cast<int>(
                std::min<int64_t>(frames, static_cast<int64_t>(blocks) * KTrackStream::maxBlock()));
            mixSpan(out, span);
        }
        out += 2 * span;
        frames -= span;
    }
}

void KMixRenderer::addTrack(Track& track, const float* samples, float* out, int frames)
{
    KTrackControl& control = *track.control;
    const qlisten::Peaks peaks = track.ramp.add(samples, track.stream->channels(), out, frames,
                                                control.gainLeft.load(std::memory_order_relaxed),
                                                control.gainRight.load(std::memory_order_relaxed));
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
    // The group size is recomputed from the actual block count, so a short final span allows
    // larger groups. With 42 blocks the group size is 128 / 42 = 3, matching render().
    const int groupTracks = std::min(GROUP_TRACKS, SLOT_BLOCKS / blocks);
    std::fill(out, out + 2 * frames, 0.0f);
    m_jobBlocks = blocks;
    for (size_t first = 0; first < m_tracks.size(); first += groupTracks) {
        const int count =
            static_cast<int>(std::min<size_t>(groupTracks, m_tracks.size() - first));
        // Groups run one after another over the same span. Each group's slots are summed into out
        // before the next group overwrites them.
        readGroup(first, count, frames);
        for (int b = 0; b < blocks; ++b) {
            const int length = std::min(block, frames - b * block);
            for (int i = 0; i < count; ++i)
                addTrack(*m_tracks[first + i], slot(i, b), out + 2 * b * block, length);
        }
    }
    // Blocks are finished in order after every group is summed. Each finishBlock() advances
    // m_frame by its block, so the position ends span frames later, as it would after mixBlock()
    // calls.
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
    const qlisten::Peaks peaks =
        m_masterRamp->scale(out, frames, m_masterLeft.load(std::memory_order_relaxed),
                            m_masterRight.load(std::memory_order_relaxed));
    raisePeak(m_peak[0], peaks.left);
    raisePeak(m_peak[1], peaks.right);
    // Advancing here is what moves every stream read to the next block.
    m_frame += frames;
}
