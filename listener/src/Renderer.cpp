#include "Renderer.h"

#include <algorithm>
#include <cmath>
#include <thread>

namespace qlisten
{

struct Renderer::Slot {
    std::unique_ptr<Stem> stem;
    std::atomic<float> left{0.0f}; // wanted gains, control side
    std::atomic<float> right{0.0f};
    std::atomic<bool> live{false}; // audio side: still sounding (gliding out)
    GainRamp ramp;                 // audio side
    bool wasSilent = true;         // audio side: the last block's gains were 0
};

namespace
{
// A gain change glides over 5 ms, whatever the block size.
constexpr double RAMP_SECONDS = 0.005;
} // namespace

Renderer::Renderer(double rate, std::vector<std::unique_ptr<Stem>> stems)
    : m_rate(rate), m_bins(masterEqBins(rate)), m_ramp(rampFrames(rate, RAMP_SECONDS)),
      m_eq(EqualizerStage::make(std::vector<double>(m_bins, 1.0)))
{
    for (auto& stem : stems) {
        auto slot = std::make_unique<Slot>();
        slot->stem = std::move(stem);
        m_stems.push_back(std::move(slot));
    }
    m_scratch.assign(2 * static_cast<size_t>(MAX_BLOCK), 0.0f);
    m_dropped.assign(2 * static_cast<size_t>(MAX_BLOCK), 0.0f);
    m_eqPending.assign(m_bins, 1.0);
    m_seek.store(0);
}

Renderer::~Renderer() = default;

const Stem& Renderer::stem(size_t i) const
{
    return *m_stems[i]->stem;
}

void Renderer::setStemGains(size_t i, float left, float right)
{
    m_stems[i]->left.store(left);
    m_stems[i]->right.store(right);
}

void Renderer::setMasterGains(float left, float right)
{
    m_masterLeft.store(left);
    m_masterRight.store(right);
}

void Renderer::setEqualizerGains(const std::vector<double>& gains)
{
    // Withdraw what waits, then wait until the audio side is not copying,
    // so that the buffer is ours while it is written.
    m_eqReady.store(false);
    while (m_eqBusy.load())
        std::this_thread::yield();
    m_eqPending.assign(gains.begin(), gains.end());
    m_eqPending.resize(m_bins, 1.0);
    m_eqReady.store(true);
}

void Renderer::seek(int64_t frame)
{
    m_seek.store(std::max<int64_t>(0, frame));
}

int64_t Renderer::position() const
{
    const int64_t pending = m_seek.load();
    return pending >= 0 ? pending : m_position.load();
}

// The first mixer frame of a start at output frame f: the equaliser works in
// hops counted from frame 0, and the output of a hop depends on the two hops
// before it only, so starting afresh at the hop that holds f gives the same
// samples as having played from the start.
static int64_t mixStartOf(int64_t frame, int hop)
{
    return frame - frame % hop;
}

void Renderer::startAt(int64_t frame)
{
    const int64_t start = mixStartOf(frame, m_bins);
    m_eq->reset();
    m_mixFrame.store(start);
    m_discard = frame + m_eq->latency() - start;
    m_position.store(frame);
    // A jump: gains start steady, as at the first block.
    for (auto& slot : m_stems)
        slot->ramp.reset();
    m_masterRamp.reset();
}

bool Renderer::decodeAhead()
{
    const int64_t pending = m_seek.load();
    const int64_t from = pending >= 0 ? mixStartOf(pending, m_bins) : m_mixFrame.load();
    bool ok = true;
    for (auto& slot : m_stems) {
        const bool wanted = slot->left.load() != 0.0f || slot->right.load() != 0.0f;
        if (wanted || slot->live.load())
            ok = slot->stem->fill(from) && ok;
    }
    return ok;
}

void Renderer::mixBlock(float* out, int frames)
{
    std::fill(out, out + 2 * frames, 0.0f);
    const int64_t at = m_mixFrame.load();
    for (auto& slot : m_stems) {
        const float left = slot->left.load(std::memory_order_relaxed);
        const float right = slot->right.load(std::memory_order_relaxed);
        const bool sounding = left != 0.0f || right != 0.0f;
        const bool wasSilent = slot->wasSilent;
        slot->wasSilent = !sounding;
        slot->live.store(sounding, std::memory_order_relaxed);
        if (!sounding && wasSilent) {
            // Not read: its place in time is the clock's. It starts steady
            // (or glides in) from silence when it sounds again.
            slot->ramp.add(nullptr, 1, out, 0, 0.0f, 0.0f, m_ramp);
            continue;
        }
        Stem& stem = *slot->stem;
        stem.read(at, m_scratch.data(), frames);
        slot->ramp.add(m_scratch.data(), stem.channels(), out, frames, left, right, m_ramp);
    }
    m_masterRamp.scale(out, frames, m_masterLeft.load(std::memory_order_relaxed),
                       m_masterRight.load(std::memory_order_relaxed), m_ramp);
    if (m_eqReady.load()) {
        m_eqBusy.store(true);
        if (m_eqReady.exchange(false))
            m_eq->setGains(m_eqPending);
        m_eqBusy.store(false);
    }
    m_eq->process(out, frames);
    m_mixFrame.store(at + frames);
}

int Renderer::render(float* out, int frames)
{
    const int64_t pending = m_seek.exchange(-1);
    if (pending >= 0)
        startAt(pending);
    const int64_t position = m_position.load();
    const int64_t left = m_length.load() - position;
    frames = static_cast<int>(std::clamp<int64_t>(std::min<int64_t>(frames, MAX_BLOCK), 0, left));
    if (frames <= 0)
        return 0;
    while (m_discard > 0) {
        const int dropped = static_cast<int>(std::min<int64_t>(m_discard, MAX_BLOCK));
        mixBlock(m_dropped.data(), dropped);
        m_discard -= dropped;
    }
    mixBlock(out, frames);
    m_position.store(position + frames);
    return frames;
}

} // namespace qlisten
