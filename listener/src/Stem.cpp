/*
 * Decodes one track ahead of the render into a ring of fixed-size blocks and hands their frames to
 * the render on request. fill() continues or restarts a run of decoding, and decodeBlock() fills
 * the next free slot through decodeDirect() or decodeResampled(), which both draw frames through
 * readSource(); advancing m_written publishes the slot. read() copies the parts of published
 * blocks that overlap its request and moves m_taken past spent blocks. Either side may move
 * m_taken, guarded by the m_reading and m_reclaiming pair, and m_run marks the blocks of an
 * abandoned run as stale.
 */
#include "Stem.h"

#include <algorithm>
#include <cstring>

namespace qlisten
{

namespace
{

// Source frames decoded at a time.
constexpr int DECODE_FRAMES = 1024;
// The smallest window: a render's largest block and then some.
constexpr int MIN_WINDOW = 8192;

} // namespace

// A failed stem gets zero frames, so m_end equals m_start and everything read is silence. Sizing
// example with windowFrames 4000: the window becomes 8192, blocks are 1024 frames, the margin is
// 2048 and slots = 8 + 2 + 2 = 12. The ring then holds the window, the kept margin and two more
// blocks.
Stem::Stem(std::unique_ptr<StemDecoder> decoder, int64_t startFrame, int64_t sourceFrames,
           double outputRate, int windowFrames)
    : m_decoder(std::move(decoder)), m_start(startFrame)
{
    const double rate = m_decoder ? m_decoder->rate() : 0.0;
    m_sourceChannels = m_decoder ? std::max(m_decoder->channels(), 1) : 1;
    m_channels = std::min(m_sourceChannels, 2);
    int64_t frames = std::max<int64_t>(sourceFrames, 0);
    if (m_decoder && m_decoder->frames() >= 0)
        frames = std::min(frames, m_decoder->frames());
    const auto playable = [](double r) { return r >= MIN_TRACK_RATE && r <= MAX_TRACK_RATE; };
    const bool failed = !m_decoder || !playable(rate) || !playable(outputRate);
    if (failed) {
        frames = 0;
        m_failed.store(true);
    }
    m_sourceFrames = frames;
    int64_t length = frames;
    if (!failed && Resampler::needed(rate, outputRate)) {
        m_resampler = std::make_unique<Resampler>(rate, outputRate, m_channels);
        length = Resampler::outputLength(frames, rate, outputRate);
    }
    m_end = m_start + length;

    const int window = std::max(windowFrames, MIN_WINDOW);
    m_blockFrames = std::clamp(window / 8, 256, 4096);
    m_margin = window / 4;
    m_slots = (window + m_blockFrames - 1) / m_blockFrames +
              static_cast<int>((m_margin + m_blockFrames - 1) / m_blockFrames) + 2;
    m_blocks.resize(static_cast<size_t>(m_slots));
    m_samples.assign(static_cast<size_t>(m_slots) * m_blockFrames * m_channels, 0.0f);
    // readSource never asks for more than DECODE_FRAMES frames, so these buffers keep their size
    // after construction.
    m_scratch.assign(static_cast<size_t>(DECODE_FRAMES) * m_sourceChannels, 0.0f);
    if (m_sourceChannels != m_channels)
        m_reduced.assign(static_cast<size_t>(DECODE_FRAMES) * m_channels, 0.0f);
}

// --- Producer ----------------------------------------------------------------

bool Stem::fill(int64_t frame)
{
    if (m_failed.load(std::memory_order_acquire))
        return false;
    const int64_t target = std::clamp(frame, m_start, m_end);
    if (target >= m_end)
        return true;
    // A new run starts on the first call (m_next is -1), on a jump forward past m_next, or on a
    // frame behind the earliest frame this run still holds.
    if (!continues(target))
        restart(target);
    while (!m_failed.load(std::memory_order_relaxed) && m_next < m_end) {
        // When the ring is full, blocks behind the kept margin are given back first. If none can
        // be, or the consumer is reading at that instant, filling stops until the next call.
        if (!hasRoom()) {
            reclaim(target, false);
            if (!hasRoom())
                break;
        }
        if (!decodeBlock())
            m_failed.store(true, std::memory_order_release);
    }
    return !m_failed.load(std::memory_order_relaxed);
}

bool Stem::continues(int64_t target) const
{
    if (m_next < 0 || target > m_next)
        return false;
    // The first frame the window still holds of this run (the consumer may
    // be freeing blocks meanwhile: it only ever holds fewer).
    int64_t first = m_next;
    const uint64_t written = m_written.load(std::memory_order_relaxed);
    // Scanning from m_taken, the first block of the current run holds the earliest frame this run
    // still keeps. When no such block is held, only target == m_next continues.
    for (uint64_t i = m_taken.load(std::memory_order_acquire); i < written; ++i) {
        const Block& block = m_blocks[i % static_cast<uint64_t>(m_slots)];
        if (block.run == m_producerRun) {
            first = block.start;
            break;
        }
    }
    return target >= first;
}

void Stem::restart(int64_t target)
{
    // The new run is published before reclaiming, so a concurrent read() treats every old block as
    // stale even when reclaim cannot give them back now.
    ++m_producerRun;
    m_run.store(m_producerRun, std::memory_order_release);
    reclaim(target, true);
    m_next = target;
    m_sourceEnded = false;
    // With a resampler, the source frame to decode from is the one restart() returns for output
    // frame target - m_start. Without one, output and source frames are the same.
    m_sourceNext = m_resampler ? m_resampler->restart(target - m_start) : target - m_start;
    if (m_sourceNext >= m_sourceFrames)
        m_sourceEnded = true;
    else if (!m_decoder->seek(m_sourceNext))
        m_failed.store(true, std::memory_order_release);
}

bool Stem::hasRoom() const
{
    return m_written.load(std::memory_order_relaxed) - m_taken.load(std::memory_order_acquire) <
           static_cast<uint64_t>(m_slots);
}

void Stem::reclaim(int64_t frame, bool all)
{
    const uint64_t written = m_written.load(std::memory_order_relaxed);
    // Example: frame 10000 with margin 2048 keeps the blocks that end after 7952, so a block
    // [6144, 7168) is spent.
    const int64_t keepFrom = frame - m_margin;
    const auto spent = [&](const Block& block) {
        return all || block.run != m_producerRun || block.start + block.count <= keepFrom;
    };
    // Nothing to give back: leave the consumer undisturbed.
    const uint64_t taken = m_taken.load(std::memory_order_acquire);
    // Looking at the oldest block first avoids raising m_reclaiming when nothing would be freed,
    // since that flag makes a concurrent read() return silence.
    if (taken == written || !spent(m_blocks[taken % static_cast<uint64_t>(m_slots)]))
        return;
    // Each side raises its own flag and then checks the other's, both sequentially consistent. So
    // at least one side sees the other, and they never move m_taken together. When both see each
    // other, both back off.
    m_reclaiming.store(true, std::memory_order_seq_cst);
    if (!m_reading.load(std::memory_order_seq_cst)) {
        uint64_t next = m_taken.load(std::memory_order_relaxed);
        while (next < written && spent(m_blocks[next % static_cast<uint64_t>(m_slots)]))
            ++next;
        m_taken.store(next, std::memory_order_release);
    }
    m_reclaiming.store(false, std::memory_order_release);
}

bool Stem::decodeBlock()
{
    const uint64_t index = m_written.load(std::memory_order_relaxed);
    const size_t slot = static_cast<size_t>(index % static_cast<uint64_t>(m_slots));
    // The track's last block is shorter: with 1024-frame blocks and 300 frames left before m_end,
    // count is 300.
    const int count = static_cast<int>(std::min<int64_t>(m_blockFrames, m_end - m_next));
    float* out = m_samples.data() + slot * static_cast<size_t>(m_blockFrames) * m_channels;
    if (!(m_resampler ? decodeResampled(out, count) : decodeDirect(out, count)))
        return false;
    m_blocks[slot] = {m_next, count, m_producerRun};
    m_next += count;
    m_written.store(index + 1, std::memory_order_release);
    return true;
}

int Stem::readSource(int frames, const float*& data)
{
    if (m_sourceEnded)
        return 0;
    // This never asks for more than the scratch buffer holds or past the described length. At that
    // length wanted is 0, so got is 0 and the source counts as ended.
    const int wanted =
        static_cast<int>(std::min<int64_t>({frames, DECODE_FRAMES, m_sourceFrames - m_sourceNext}));
    const int got = wanted > 0 ? m_decoder->read(m_scratch.data(), wanted) : 0;
    if (got < 0)
        return -1;
    // A decoder that gives nothing more ends the track's sound there.
    if (got == 0) {
        m_sourceEnded = true;
        return 0;
    }
    m_sourceNext += got;
    data = m_scratch.data();
    if (m_sourceChannels != m_channels) {
        // Only the first m_channels channels of each frame are kept. With 6 source channels and 2
        // output channels, frame i takes scratch[6i] and scratch[6i + 1].
        for (int i = 0; i < got; ++i)
            for (int c = 0; c < m_channels; ++c)
                m_reduced[static_cast<size_t>(i) * m_channels + c] =
                    m_scratch[static_cast<size_t>(i) * m_sourceChannels + c];
        data = m_reduced.data();
    }
    return got;
}

bool Stem::decodeDirect(float* out, int count)
{
    int done = 0;
    while (done < count) {
        const float* data = nullptr;
        const int got = readSource(count - done, data);
        if (got < 0)
            return false;
        if (got == 0) {
            std::fill_n(out + static_cast<size_t>(done) * m_channels,
                        static_cast<size_t>(count - done) * m_channels, 0.0f);
            break;
        }
        std::memcpy(out + static_cast<size_t>(done) * m_channels, data,
                    sizeof(float) * static_cast<size_t>(got) * m_channels);
        done += got;
    }
    return true;
}

bool Stem::decodeResampled(float* out, int count)
{
    int done = m_resampler->produce(out, count);
    while (done < count) {
        const int room = std::min(m_resampler->room(), DECODE_FRAMES);
        const float* data = nullptr;
        const int got = readSource(room, data);
        if (got < 0)
            return false;
        // After the source's last frame the filter runs on silence.
        m_resampler->feed(got > 0 ? data : nullptr, got > 0 ? got : room);
        done += m_resampler->produce(out + static_cast<size_t>(done) * m_channels, count - done);
    }
    return true;
}

// --- Consumer ----------------------------------------------------------------

int64_t Stem::trackFramesIn(int64_t from, int64_t to) const
{
    // Example: a track at [100, 200) and a request for [150, 250) give 50. A request wholly
    // outside the track gives 0.
    return std::max<int64_t>(0, std::min(to, m_end) - std::max(from, m_start));
}

int Stem::read(int64_t frame, float* out, int count)
{
    if (count <= 0)
        return 0;
    std::fill_n(out, static_cast<size_t>(count) * m_channels, 0.0f);
    if (m_failed.load(std::memory_order_acquire))
        return 0;
    const int64_t wanted = trackFramesIn(frame, frame + count);
    m_reading.store(true, std::memory_order_seq_cst);
    if (m_reclaiming.load(std::memory_order_seq_cst)) {
        // The producer is giving blocks back this instant: this block goes
        // without rather than wait for it.
        m_reading.store(false, std::memory_order_release);
        return static_cast<int>(wanted);
    }
    // Blocks are published before the run they belong to can be seen
    // ended: a block of an earlier run than `run` is stale.
    const uint64_t written = m_written.load(std::memory_order_acquire);
    const uint32_t run = m_run.load(std::memory_order_acquire);
    uint64_t taken = m_taken.load(std::memory_order_acquire);
    const int64_t keepFrom = frame - m_margin;
    const uint64_t slots = static_cast<uint64_t>(m_slots);
    const uint64_t first = taken;
    // Blocks of another run, or ending before frame - m_margin, are dropped here, which frees
    // slots without waiting for the producer's reclaim. The scan stops at the first kept block.
    while (taken < written) {
        const Block& block = m_blocks[taken % slots];
        if (block.run == run && block.start + block.count > keepFrom)
            break;
        ++taken;
    }
    if (taken != first)
        m_taken.store(taken, std::memory_order_release);
    int64_t covered = 0;
    for (uint64_t i = taken; i < written; ++i) {
        const Block& block = m_blocks[i % slots];
        if (block.start >= frame + count)
            break;
        // Example: frame 1000, count 512, block [0, 1024): 24 frames from the block's frame 1000
        // go to out[0]. The next block, [1024, 2048), gives 488 more, covering all 512.
        const int64_t from = std::max(frame, block.start);
        const int64_t to = std::min(frame + count, block.start + block.count);
        if (from >= to)
            continue;
        const float* samples =
            m_samples.data() + static_cast<size_t>(i % slots) * m_blockFrames * m_channels;
        std::memcpy(out + (from - frame) * m_channels, samples + (from - block.start) * m_channels,
                    sizeof(float) * static_cast<size_t>(to - from) * m_channels);
        covered += to - from;
    }
    m_reading.store(false, std::memory_order_release);
    // Blocks hold only frames inside the track, so the difference is the number of track frames
    // not decoded yet.
    return static_cast<int>(wanted - covered);
}

} // namespace qlisten
