// Sample-rate conversion of one track, by a band-limited interpolation
// filter: a Kaiser-windowed sinc whose passband ends at 0.913 of the lower
// rate's Nyquist frequency and whose stopband begins at it, attenuating by
// about 105 dB (the converter the authoring program uses is built to the
// same passband).
//
// Every output frame is a fixed function of the input frames around its
// position, input frames before the track's first being silence: output
// frame j lies at input position j * from / to and is computed from the
// input frames within the filter's half-length of it. So the output does
// not depend on how the input was fed, and a conversion can start again at
// any output frame and give exactly what a conversion from the start gives
// there. The caller feeds silence after the track's last frame and stops
// at outputLength(): the length contract the authoring program's tracks
// follow.
//
// Used by one thread at a time; feeding and producing never allocate.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace qlisten
{

class Resampler
{
public:
    // Frames that n frames at rate `from` last at rate `to`, as the
    // authoring program's tracks do: round(n * to / from).
    static int64_t outputLength(int64_t frames, double from, double to);
    // Whether a track at rate `from` is converted to be played at `to`:
    // rates within half a hertz are the same rate, and their frames are
    // played as they are.
    static bool needed(double from, double to);

    // Rates in hertz, both positive; 1 or more channels. The filter spans
    // about 156 * max(1, from / to) input frames, and its tables and
    // history grow with it: the rates a stem plays (MIN_TRACK_RATE to
    // MAX_TRACK_RATE) keep them within a few megabytes.
    Resampler(double from, double to, int channels);

    int channels() const { return m_channels; }

    // Starts over so that the next frame produce() gives is output frame
    // `frame` (from the track's first, at 0). Gives the input frame to
    // feed from.
    int64_t restart(int64_t frame);
    // Input frames feed() takes now (> 0 after produce() has given all it
    // can).
    int room() const;
    // Feeds up to room() frames that continue the input, interleaved in
    // channels(); null feeds silence.
    void feed(const float* interleaved, int frames);
    // Writes up to `frames` output frames, interleaved, as far as the input
    // fed reaches; gives their count.
    int produce(float* out, int frames);

private:
    // Where output frame j lies: input frame k and the table rows blended
    // there (row1 weighs `blend`, row0 the rest).
    struct Position {
        int64_t k;
        int row0;
        float blend;
    };
    Position positionOf(int64_t j) const;
    // The filter of table row `row` over the input frames from `offset` of
    // the history, one result a channel into out.
    void convolve(size_t offset, int row, float* out) const;
    void dropBefore(int64_t input);

    int m_channels;
    int m_half;                 // the filter reaches m_half input frames on either side
    int m_taps;                 // 2 * m_half
    int m_rows;                 // phases tabulated
    bool m_exactRows;           // one row per phase of the rational rate ratio
    bool m_rational;            // both rates are whole numbers of hertz
    int64_t m_step = 0;         // rational: input advance per output frame, in 1/m_period
    int64_t m_period = 0;       // rational: phases in the ratio
    double m_ratio = 0.0;       // from / to
    std::vector<float> m_table; // (m_rows + 1) rows of m_taps coefficients

    // Input frames [m_base, m_base + m_count), channel c's at
    // m_history[c * m_capacity + m_first ...].
    std::vector<float> m_history;
    std::vector<float> m_blended; // one frame, the second row's results
    int m_capacity = 0;
    int m_first = 0;
    int m_count = 0;
    int64_t m_base = 0;
    int64_t m_next = 0; // output frame produce() gives next
};

} // namespace qlisten
