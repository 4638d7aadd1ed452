// The listener's mixer: every stem of the piece on one clock, each with its
// stereo gains, summed, through the master equaliser, at the master gains.
//
// Three sides, each used by one thread:
// - control (versions, choices, seeking): the set* calls and seek();
// - decoding: decodeAhead(), which fills each stem's window;
// - audio: render(), which never allocates, locks, waits or decodes.
// Gains and seeks queue and apply at the next block edge; a gain that
// changes glides over a short ramp. On one thread (offline rendering, the
// browser's audio worklet) the sides simply take turns.
//
// The equaliser stage is always there (flat when the version has none), so
// that its delay is the same for every version and a change of equaliser
// needs no restart; the delay is made up for: frame f of the output is the
// mix at frame f, as the program's render gives it.
#pragma once

#include "BlockMixer.h"
#include "Equalizer.h"
#include "Stem.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

namespace qlisten
{

class Renderer
{
public:
    // Largest block render() takes.
    static constexpr int MAX_BLOCK = 4096;

    Renderer(double rate, std::vector<std::unique_ptr<Stem>> stems);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    double rate() const { return m_rate; }
    size_t stemCount() const { return m_stems.size(); }
    const Stem& stem(size_t i) const;

    // --- Control side.
    // Gains of stem i (0 and 0: silent, and not decoded while it stays so).
    void setStemGains(size_t i, float left, float right);
    void setMasterGains(float left, float right);
    // The equaliser's gain per bin (bins() values; fewer are flat); all
    // 1.0 is flat.
    void setEqualizerGains(const std::vector<double>& gains);
    int bins() const { return m_bins; }
    // Length of the output in frames: render() gives nothing past it.
    void setLength(int64_t frames) { m_length.store(frames); }
    int64_t length() const { return m_length.load(); }
    void seek(int64_t frame);
    // The output frame the next render() starts at.
    int64_t position() const;

    // --- Decoding side. False when a stem failed to decode (it then stays
    // silent).
    bool decodeAhead();

    // --- Audio side: frames (<= MAX_BLOCK) of interleaved stereo; gives
    // the number rendered (0 at the end of the output).
    int render(float* out, int frames);

private:
    struct Slot;
    // Mixes the next `frames` frames of the mixer clock into out, through
    // the equaliser.
    void mixBlock(float* out, int frames);
    void startAt(int64_t frame);

    double m_rate;
    int m_bins;
    std::vector<std::unique_ptr<Slot>> m_stems;

    std::atomic<float> m_masterLeft{1.0f};
    std::atomic<float> m_masterRight{1.0f};
    GainRamp m_masterRamp; // audio side
    int m_ramp;            // frames of a gain glide

    std::unique_ptr<EqualizerStage> m_eq;
    // Equaliser gains handed from the control side to the audio side: the
    // control side withdraws m_eqReady, waits while m_eqBusy, writes
    // m_eqPending and sets m_eqReady; the audio side copies it under
    // m_eqBusy at a block edge.
    std::vector<double> m_eqPending;
    std::atomic<bool> m_eqReady{false};
    std::atomic<bool> m_eqBusy{false};

    std::atomic<int64_t> m_length{0};
    std::atomic<int64_t> m_seek{0};       // pending output frame, -1 none
    std::atomic<int64_t> m_position{0};   // output frame of the next render
    std::atomic<int64_t> m_mixFrame{0};   // mixer clock: the next frame mixed
    int64_t m_discard = 0;                // equaliser frames still to drop
    std::vector<float> m_scratch;         // one stem's block
    std::vector<float> m_dropped;         // frames mixed and dropped
};

} // namespace qlisten
