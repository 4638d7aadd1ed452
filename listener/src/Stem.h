// One track on the song's timeline at the output rate, decoded ahead of
// the render in a bounded window.
//
// The track begins at startFrame (timeline, output frames) and lasts the
// length the description gives it, converted to the output rate as the
// authoring program converts it (Resampler::outputLength, or the frames as
// they are when the rates agree within half a hertz); a decoder that gives
// fewer frames leaves silence after them. Timeline frame f always sounds
// the same samples, however the track was reached: by playing through, by
// a seek, or after frames that were never read.
//
// Two sides share a stem. The producer (a decode thread) calls fill(),
// which decodes and may allocate nothing but the decoder's own; the
// consumer (the render) calls read(), which never allocates, locks or
// waits. They may run at the same time on two threads (one of each), or
// one after the other on one thread: either way a frame read is the
// frame's own sample, or silence counted as not decoded yet when the
// reading came before the decoding.
#pragma once

#include "Resampler.h"
#include "StemDecoder.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

namespace qlisten
{

class Stem
{
public:
    // sourceFrames: the track's length as the description gives it, in the
    // decoder's frames (at decoder->rate(), the rate the file was exported
    // at: a description giving the length at the track's own rate is
    // converted as the program converts it, round(size * rate / own rate)).
    // windowFrames: output frames decoded ahead of the render at most. A
    // stem without a decoder, or with a track or output rate outside
    // MIN_TRACK_RATE to MAX_TRACK_RATE, is silent and fill() gives false.
    Stem(std::unique_ptr<StemDecoder> decoder, int64_t startFrame, int64_t sourceFrames,
         double outputRate, int windowFrames);
    Stem(const Stem&) = delete;
    Stem& operator=(const Stem&) = delete;

    // 1 or 2: a track of more channels gives its first two.
    int channels() const { return m_channels; }
    int64_t startFrame() const { return m_start; }
    // The first timeline frame after the track.
    int64_t endFrame() const { return m_end; }

    // Producer side. Makes the window hold the timeline frames from `frame`
    // on, as many as fit. The window goes on from where it is when `frame`
    // lies in it or where it continues; otherwise decoding starts again at
    // `frame` (a seek, or frames skipped). The frames a quarter window
    // behind the last frame read stay in the window, so that a `frame`
    // read from the render's position a little late is still in it.
    // False once the track cannot be decoded: it is then silent.
    bool fill(int64_t frame);

    // Consumer side. Writes `count` frames of the timeline from `frame` on,
    // interleaved in channels(), into out: silence outside the track and
    // for frames not decoded yet, whose count is returned (0 normally; a
    // track that failed is silent and counts none). Frees the window's
    // frames before `frame` (less the quarter window kept).
    int read(int64_t frame, float* out, int count);

private:
    struct Block {
        int64_t start = 0; // timeline frame
        int count = 0;
        uint32_t run = 0; // the run of decoding it belongs to
    };

    // Producer.
    bool continues(int64_t target) const;
    void restart(int64_t target);
    bool decodeBlock();
    bool decodeDirect(float* out, int count);
    bool decodeResampled(float* out, int count);
    // Reads up to `frames` source frames, reduced to channels(), and points
    // `data` at them; gives the count, 0 past the source's end, < 0 on error.
    int readSource(int frames, const float*& data);
    bool hasRoom() const;
    // Gives back the blocks ending before `frame` less the kept margin, and
    // those of earlier runs, when the consumer is not reading; `all` gives
    // back every block.
    void reclaim(int64_t frame, bool all);

    // Consumer: frames in [from, to) that lie in the track.
    int64_t trackFramesIn(int64_t from, int64_t to) const;

    std::unique_ptr<StemDecoder> m_decoder;
    std::unique_ptr<Resampler> m_resampler; // null when the rates agree
    int m_channels = 1;
    int m_sourceChannels = 1;
    int64_t m_start = 0;
    int64_t m_end = 0;
    int64_t m_sourceFrames = 0;

    // Blocks of decoded frames: a ring of m_slots blocks of m_blockFrames
    // frames each. The producer fills the slots after m_written, the
    // consumer reads those from m_taken to m_written.
    int m_blockFrames = 0;
    int m_slots = 0;
    int64_t m_margin = 0; // frames kept behind the last frame read
    std::vector<Block> m_blocks;
    std::vector<float> m_samples;
    std::atomic<uint64_t> m_written{0};
    std::atomic<uint64_t> m_taken{0};
    // The current run of decoding: blocks of earlier runs are dropped.
    std::atomic<uint32_t> m_run{0};
    // Who may move m_taken: the consumer while reading, the producer while
    // reclaiming; each gives way to the other rather than wait.
    std::atomic<bool> m_reading{false};
    std::atomic<bool> m_reclaiming{false};
    std::atomic<bool> m_failed{false};

    // Producer state.
    uint32_t m_producerRun = 0;
    int64_t m_next = -1;      // timeline frame the next block starts at; -1 before the first
    int64_t m_sourceNext = 0; // source frame the decoder gives next
    bool m_sourceEnded = false;
    std::vector<float> m_scratch; // decoded frames in the source's channels
    std::vector<float> m_reduced; // the same in channels()
};

} // namespace qlisten
