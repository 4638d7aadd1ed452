#include "Resampler.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <numeric>

namespace qlisten
{

namespace
{

// The filter, in frames of the lower rate: passband to 0.913 of Nyquist,
// stopband from Nyquist on, so the cutoff (half amplitude) halfway; the
// Kaiser window's shape and the half-length that give about 105 dB of
// stopband attenuation over that transition band.
constexpr double PASSBAND_END = 0.913;
constexpr double CUTOFF = (PASSBAND_END + 1.0) / 2.0;
constexpr double KAISER_BETA = 10.6;
constexpr int HALF_LENGTH = 78;

// Coefficients tabulated at most when each phase of the rate ratio gets a
// row of its own; otherwise rows at this many phases (fewer for a filter
// stretched very long, which is all the smoother), blended linearly in
// between, which costs nothing measurable in accuracy.
constexpr size_t TABLE_LIMIT = size_t{1} << 19;
constexpr int INTERPOLATED_ROWS = 1024;

// Input frames fed at most between two produce() calls, besides the
// filter's reach.
constexpr int FEED_ROOM = 2048;

double besselI0(double x)
{
    double sum = 1.0;
    double term = 1.0;
    const double quarter = x * x / 4.0;
    for (int k = 1; k < 64 && term > sum * 1e-17; ++k) {
        term *= quarter / (static_cast<double>(k) * k);
        sum += term;
    }
    return sum;
}

// Rates counted in whole hertz, small enough that an output frame's
// position j * from / to is computed exactly in 64 bits for any track.
bool isWholeRate(double rate)
{
    return rate == std::floor(rate) && rate <= 16777216.0;
}

} // namespace

int64_t Resampler::outputLength(int64_t frames, double from, double to)
{
    if (frames <= 0 || !(from > 0.0) || !(to > 0.0))
        return 0;
    return std::llround(static_cast<double>(frames) * to / from);
}

bool Resampler::needed(double from, double to)
{
    return from > 0.0 && to > 0.0 && std::fabs(from - to) > 0.5;
}

Resampler::Resampler(double from, double to, int channels)
    : m_channels(std::max(channels, 1)), m_ratio(from / to)
{
    // Downsampling stretches the filter over more input frames.
    const double stretch = std::max(1.0, m_ratio);
    // Even, so that the taps come in fours.
    m_half = 2 * static_cast<int>(std::ceil(HALF_LENGTH * stretch / 2.0));
    m_taps = 2 * m_half;
    m_rational = isWholeRate(from) && isWholeRate(to);
    if (m_rational) {
        const auto whole = [](double rate) { return static_cast<int64_t>(rate); };
        const int64_t common = std::gcd(whole(from), whole(to));
        m_step = whole(from) / common;
        m_period = whole(to) / common;
    }
    const auto limitRows = static_cast<int64_t>(TABLE_LIMIT / static_cast<size_t>(m_taps));
    m_exactRows = m_rational && m_period <= limitRows;
    m_rows = m_exactRows ? static_cast<int>(m_period)
                         : static_cast<int>(std::clamp<int64_t>(limitRows, 8, INTERPOLATED_ROWS));

    // Row r holds the filter for phase r / m_rows: tap d weighs input frame
    // k - m_half + 1 + d for an output at input position k + phase.
    const double cutoff = 0.5 * CUTOFF / stretch; // in cycles per input frame
    const double i0Beta = besselI0(KAISER_BETA);
    m_table.assign(static_cast<size_t>(m_rows + 1) * static_cast<size_t>(m_taps), 0.0f);
    std::vector<double> row(static_cast<size_t>(m_taps));
    for (int r = 0; r <= m_rows; ++r) {
        const double phase = static_cast<double>(r) / m_rows;
        double sum = 0.0;
        for (int d = 0; d < m_taps; ++d) {
            const double t = d - m_half + 1 - phase;
            const double edge = t / m_half;
            double value = 0.0;
            if (std::fabs(edge) < 1.0) {
                const double x = 2.0 * cutoff * t;
                const double sinc =
                    x == 0.0 ? 1.0 : std::sin(std::numbers::pi * x) / (std::numbers::pi * x);
                value = 2.0 * cutoff * sinc * besselI0(KAISER_BETA * std::sqrt(1.0 - edge * edge)) /
                        i0Beta;
            }
            row[static_cast<size_t>(d)] = value;
            sum += value;
        }
        // Each phase passes a constant exactly.
        float* out = m_table.data() + static_cast<size_t>(r) * m_taps;
        for (int d = 0; d < m_taps; ++d)
            out[d] = static_cast<float>(row[static_cast<size_t>(d)] / sum);
    }

    m_capacity = m_taps + FEED_ROOM;
    m_history.assign(static_cast<size_t>(m_capacity) * m_channels, 0.0f);
    m_blended.assign(static_cast<size_t>(m_channels), 0.0f);
    restart(0);
}

Resampler::Position Resampler::positionOf(int64_t j) const
{
    if (m_rational) {
        // j * from / to exactly: whole input frames and a phase in
        // 1/m_period.
        const int64_t scaled = j * m_step;
        const int64_t k = scaled / m_period;
        const int64_t phase = scaled % m_period;
        if (m_exactRows)
            return {k, static_cast<int>(phase), 0.0f};
        const int64_t fine = phase * m_rows;
        return {k, static_cast<int>(fine / m_period),
                static_cast<float>(static_cast<double>(fine % m_period) / m_period)};
    }
    const double x = static_cast<double>(j) * m_ratio;
    const double k = std::floor(x);
    const double fine = (x - k) * m_rows;
    const double row = std::min(std::floor(fine), static_cast<double>(m_rows - 1));
    return {static_cast<int64_t>(k), static_cast<int>(row), static_cast<float>(fine - row)};
}

int64_t Resampler::restart(int64_t frame)
{
    m_next = std::max<int64_t>(frame, 0);
    const int64_t first = positionOf(m_next).k - m_half + 1;
    m_base = first;
    m_first = 0;
    m_count = 0;
    // Frames before the track's first are silence, held here rather than fed.
    if (first < 0) {
        const int silent = static_cast<int>(-first);
        for (int c = 0; c < m_channels; ++c)
            std::fill_n(m_history.data() + static_cast<size_t>(c) * m_capacity, silent, 0.0f);
        m_count = silent;
    }
    return std::max<int64_t>(first, 0);
}

int Resampler::room() const
{
    return m_capacity - m_count;
}

void Resampler::feed(const float* interleaved, int frames)
{
    frames = std::clamp(frames, 0, room());
    if (m_first + m_count + frames > m_capacity) {
        for (int c = 0; c < m_channels; ++c) {
            float* channel = m_history.data() + static_cast<size_t>(c) * m_capacity;
            std::memmove(channel, channel + m_first, sizeof(float) * static_cast<size_t>(m_count));
        }
        m_first = 0;
    }
    for (int c = 0; c < m_channels; ++c) {
        float* to = m_history.data() + static_cast<size_t>(c) * m_capacity + m_first + m_count;
        if (!interleaved) {
            std::fill_n(to, frames, 0.0f);
            continue;
        }
        const float* from = interleaved + c;
        for (int i = 0; i < frames; ++i)
            to[i] = from[static_cast<size_t>(i) * m_channels];
    }
    m_count += frames;
}

namespace
{

// The filter over `Channels` channels at once (the coefficients read once
// for all): four partial sums a channel taken in a fixed order, so that
// the result does not depend on how the compiler schedules them.
template <int Channels>
void filterFrame(const float* h, const float* history, size_t stride, int taps, float* out)
{
    float sums[Channels][4] = {};
    for (int d = 0; d < taps; d += 4)
        for (int c = 0; c < Channels; ++c) {
            const float* x = history + c * stride + static_cast<size_t>(d);
            sums[c][0] += h[d] * x[0];
            sums[c][1] += h[d + 1] * x[1];
            sums[c][2] += h[d + 2] * x[2];
            sums[c][3] += h[d + 3] * x[3];
        }
    for (int c = 0; c < Channels; ++c)
        out[c] = (sums[c][0] + sums[c][1]) + (sums[c][2] + sums[c][3]);
}

} // namespace

void Resampler::convolve(size_t offset, int row, float* out) const
{
    const float* h = m_table.data() + static_cast<size_t>(row) * m_taps;
    const float* history = m_history.data() + offset;
    const auto stride = static_cast<size_t>(m_capacity);
    if (m_channels == 2) {
        filterFrame<2>(h, history, stride, m_taps, out);
        return;
    }
    for (int c = 0; c < m_channels; ++c)
        filterFrame<1>(h, history + c * stride, stride, m_taps, out + c);
}

int Resampler::produce(float* out, int frames)
{
    int made = 0;
    while (made < frames) {
        const Position at = positionOf(m_next);
        const int64_t first = at.k - m_half + 1;
        if (first + m_taps > m_base + m_count)
            break;
        const auto offset = static_cast<size_t>(m_first + (first - m_base));
        float* frame = out + static_cast<size_t>(made) * m_channels;
        convolve(offset, at.row0, frame);
        if (at.blend != 0.0f) {
            // Between two tabulated phases: the two results blended.
            convolve(offset, at.row0 + 1, m_blended.data());
            for (int c = 0; c < m_channels; ++c)
                frame[c] += at.blend * (m_blended[static_cast<size_t>(c)] - frame[c]);
        }
        ++made;
        ++m_next;
    }
    dropBefore(positionOf(m_next).k - m_half + 1);
    return made;
}

void Resampler::dropBefore(int64_t input)
{
    const int64_t drop = std::clamp<int64_t>(input - m_base, 0, m_count);
    m_base += drop;
    m_first += static_cast<int>(drop);
    m_count -= static_cast<int>(drop);
    if (m_count == 0)
        m_first = 0;
}

} // namespace qlisten
