/*
 * Synthesises each stem of the demo loop sample by sample and writes it to a WAV file with
 * libsndfile. Each stem function allocates a zeroed buffer of Frames frames, interleaved when
 * stereo. It mixes timed voices into that buffer through addTone, where each voice lambda shapes
 * its tone with envelope, and then scales the result with normalise. Note positions come from the
 * four-bar Progression and are counted in beats, then turned into frames with Beat and frameAt.
 * The Noise generators start from fixed seeds, so repeated runs give identical samples as long as
 * the calls happen in the same order.
 */
#include "DemoStems.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {
constexpr double Pi = 3.14159265358979323846;
// At 80 beats per minute a beat lasts 0.75 s, so four bars of four beats fill exactly the 12 s of
// Seconds.
constexpr double Beat = 60.0 / 80.0; // seconds per beat
constexpr int BeatsPerBar = 4;
// 44100 × 12 = 529200 frames per channel; addTone drops anything that would land past this end.
constexpr int Frames = static_cast<int>(DemoStems::SampleRate * DemoStems::Seconds);

// The bar's chord: bass root and three pad notes (MIDI numbers).
struct Chord {
    int root;
    int notes[3];
};
// One chord per bar, indexed by the bar number 0 to 3 in every stem.
constexpr Chord Progression[4] = {
    {45, {57, 60, 64}}, // A minor
    {41, {53, 57, 60}}, // F major
    {48, {55, 60, 64}}, // C major
    {43, {55, 59, 62}}, // G major
};

struct Note {
    double beat;   // start, in beats from the loop's start
    double length; // in beats
    int pitch;     // MIDI number
};

// Equal temperament around MIDI 69 at 440 Hz: for example, pitch 45 gives 440 × 2^(−24/12) = 110
// Hz.
double frequency(int pitch)
{
    return 440.0 * std::pow(2.0, (pitch - 69) / 12.0);
}

// Truncates toward zero: 4.125 s is 181912.5 frames, which becomes frame 181912.
int frameAt(double seconds)
{
    return static_cast<int>(seconds * DemoStems::SampleRate);
}

// Repeatable white noise, so that every build writes the same files.
class Noise
{
public:
    explicit Noise(uint32_t seed) : m_state(seed) {}
    float next()
    {
        // Linear congruential step; uint32_t arithmetic wraps modulo 2^32, and the recurrence
        // relies on that wrap.
        m_state = m_state * 1664525u + 1013904223u;
        // The top 24 bits give 0 to 2^24 − 1; dividing by 2^23 maps that to [0, 2), and
        // subtracting 1 maps it to [−1, 1).
        return static_cast<float>(m_state >> 8) / static_cast<float>(1u << 23) - 1.0f;
    }

private:
    uint32_t m_state;
};

// Attack, then exponential decay; silent after `length` seconds with a
// short release so that notes never click.
double envelope(double t, double length, double attack, double decay)
{
    // Zero before the note starts and from `length` on.
    if (t < 0.0 || t >= length)
        return 0.0;
    // Linear rise over `attack` seconds; an attack of zero or less starts at full level.
    const double rise = attack > 0.0 ? std::min(1.0, t / attack) : 1.0;
    // Fades linearly over the last 20 ms: with length 0.3375 and t 0.33 the factor is 0.0075 /
    // 0.02 = 0.375.
    const double release = std::min(1.0, (length - t) / 0.02);
    return rise * std::exp(-t / decay) * release;
}

// `voice` is any callable that takes the seconds since the note's start; the auto parameter makes
// this a function template. Samples are added rather than stored, so overlapping notes mix.
void addTone(std::vector<float>& out, int channels, int channel, int start, double seconds,
             const auto& voice)
{
    const int count = frameAt(seconds);
    // Stops at the loop's end, so any note that would run past it is cut off.
    for (int i = 0; i < count && start + i < Frames; ++i) {
        const double t = static_cast<double>(i) / DemoStems::SampleRate;
        // Interleaved layout: frame f of channel c lives at index f × channels + c.
        out[static_cast<size_t>((start + i) * channels + channel)] += static_cast<float>(voice(t));
    }
}

// Scales the stem so that its loudest sample is `peak`.
void normalise(std::vector<float>& samples, float peak)
{
    float loudest = 0.0f;
    for (float s : samples)
        loudest = std::max(loudest, std::fabs(s));
    // A silent stem is left as it is, which avoids dividing by zero.
    if (loudest > 0.0f)
        for (float& s : samples)
            s *= peak / loudest;
}

DemoStem bass()
{
    DemoStem stem{"Bass", "bass.wav", 1, std::vector<float>(Frames)};
    for (int bar = 0; bar < 4; ++bar) {
        const double f = frequency(Progression[bar].root);
        // Eighth notes, the bar's last two an octave up.
        for (int e = 0; e < 8; ++e) {
            // Eighths 6 and 7, on beats 3 and 3.5 of the bar, double the root's frequency.
            const double fe = e >= 6 ? 2.0 * f : f;
            // 90% of an eighth, 0.375 × 0.9 = 0.3375 s, which leaves a gap before the next note.
            const double length = Beat / 2.0 * 0.9;
            addTone(stem.samples, 1, 0, frameAt((bar * BeatsPerBar + e * 0.5) * Beat), length,
                    [fe, length](double t) {
                        const double body = std::sin(2 * Pi * fe * t) + 0.5 * std::sin(4 * Pi * fe * t);
                        // tanh saturates the fundamental-plus-octave sum and keeps it within [−1,
                        // 1] before the envelope is applied.
                        return std::tanh(1.5 * body) * envelope(t, length, 0.004, 0.35);
                    });
        }
    }
    normalise(stem.samples, 0.7f);
    return stem;
}

DemoStem pad()
{
    // Stereo: twice Frames floats, with left and right interleaved.
    DemoStem stem{"Pad", "pad.wav", 2, std::vector<float>(Frames * 2)};
    // Each chord lasts a whole bar, 4 × 0.75 = 3 s, and ends where the next chord begins.
    const double length = BeatsPerBar * Beat;
    for (int bar = 0; bar < 4; ++bar) {
        const int start = frameAt(bar * length);
        for (int channel = 0; channel < 2; ++channel) {
            // The two sides are detuned apart: a wide, slowly beating chord.
            const double detune = channel == 0 ? 0.997 : 1.003;
            for (int pitch : Progression[bar].notes) {
                const double f = frequency(pitch) * detune;
                // The three chord pitches are summed into the same channel from the same start
                // frame.
                addTone(stem.samples, 2, channel, start, length, [f, length](double t) {
                    double v = 0.0;
                    // Five harmonics whose amplitude falls as 1/h², so the fifth harmonic is at
                    // 1/25.
                    for (int h = 1; h <= 5; ++h)
                        v += std::sin(2 * Pi * f * h * t) / (h * h);
                    // A 0.6 s attack and an 8 s decay make a slow swell that barely fades within
                    // its 3 s.
                    return v * envelope(t, length, 0.6, 8.0);
                });
            }
        }
    }
    normalise(stem.samples, 0.5f);
    return stem;
}

DemoStem drums()
{
    DemoStem stem{"Drums", "drums.wav", 2, std::vector<float>(Frames * 2)};
    // One generator feeds the snare and the hi-hat on both channels, so the two channels get
    // different noise and the output depends on the order of these calls.
    Noise noise(7);
    for (int bar = 0; bar < 4; ++bar) {
        for (int e = 0; e < 8; ++e) {
            const double beat = bar * BeatsPerBar + e * 0.5;
            const int start = frameAt(beat * Beat);
            // Per bar, kicks fall on beats 0, 2 and 2.5 and snares on beats 1 and 3, since the
            // beat is the eighth index ÷ 2.
            const bool kick = e == 0 || e == 4 || e == 5;
            const bool snare = e == 2 || e == 6;
            for (int channel = 0; channel < 2; ++channel) {
                if (kick)
                    addTone(stem.samples, 2, channel, start, 0.4, [](double t) {
                        // A falling sine, 150 Hz down to 45 Hz.
                        const double phase = 2 * Pi * (45.0 * t + 105.0 * 0.04 * (1 - std::exp(-t / 0.04)));
                        // The phase above integrates 45 + 105·e^(−t/0.04) Hz, which starts at 150
                        // Hz and settles toward 45 Hz; the kick then decays with a 0.12 s time
                        // constant.
                        return 0.9 * std::sin(phase) * envelope(t, 0.4, 0.001, 0.12);
                    });
                if (snare)
                    addTone(stem.samples, 2, channel, start, 0.25, [&noise](double t) {
                        // Half-level noise over a 185 Hz sine, under a 60 ms decay.
                        return (0.5 * noise.next() + 0.3 * std::sin(2 * Pi * 185.0 * t)) *
                               envelope(t, 0.25, 0.001, 0.06);
                    });
                // The hi-hat sits a little to the right.
                const double side = channel == 0 ? 0.6 : 1.0;
                // Reset for each hit and each channel, so every chain of differences starts from
                // zero.
                float previous = 0.0f;
                // Captures side, previous and noise by reference; addTone calls the lambda before
                // returning, so these locals outlive every call.
                addTone(stem.samples, 2, channel, start, 0.08, [&](double t) {
                    const float n = noise.next();
                    // The difference of successive noise samples weakens the low frequencies and
                    // leaves a brighter hiss.
                    const double bright = n - previous;
                    previous = n;
                    return side * 0.18 * bright * envelope(t, 0.08, 0.001, 0.02);
                });
            }
        }
    }
    // normalise scales both channels by one factor, so the hi-hat keeps its left/right ratio.
    normalise(stem.samples, 0.8f);
    return stem;
}

DemoStem shaker()
{
    DemoStem stem{"Shaker", "shaker.wav", 1, std::vector<float>(Frames)};
    Noise noise(11);
    // 64 sixteenth notes: four bars × four beats × four per beat, each 0.1875 s after the previous
    // one.
    for (int s = 0; s < 4 * BeatsPerBar * 4; ++s) {
        // The third sixteenth of each beat (s % 4 == 2) plays at full level; the others play at
        // 0.45.
        const double accent = s % 4 == 2 ? 1.0 : 0.45;
        float previous = 0.0f;
        addTone(stem.samples, 1, 0, frameAt(s * Beat / 4.0), 0.1, [&](double t) {
            const float n = noise.next();
            const double bright = n - previous;
            previous = n;
            return accent * bright * envelope(t, 0.1, 0.012, 0.03);
        });
    }
    normalise(stem.samples, 0.5f);
    return stem;
}

// A soft lead voice with a slow vibrato.
void playLead(std::vector<float>& out, const std::vector<Note>& notes, double brightness)
{
    for (const Note& n : notes) {
        const double f = frequency(n.pitch);
        // 95% of the written length, converted from beats to seconds, so that repeated notes stay
        // separate.
        const double length = n.length * Beat * 0.95;
        addTone(out, 1, 0, frameAt(n.beat * Beat), length, [f, length, brightness](double t) {
            // A 0.4% pitch wobble at 5.5 Hz, faded in over the first 0.3 s of the note.
            const double vibrato = 1.0 + 0.004 * std::sin(2 * Pi * 5.5 * t) * std::min(1.0, t / 0.3);
            const double phase = 2 * Pi * f * vibrato * t;
            // `brightness` scales the second and third harmonics, at 1/3 and 1/5: 0.6 for lead A
            // and 0.25 for lead B.
            const double v = std::sin(phase) + brightness * std::sin(2 * phase) / 3 +
                             brightness * std::sin(3 * phase) / 5;
            return v * envelope(t, length, 0.02, 1.5);
        });
    }
}

DemoStem leadA()
{
    DemoStem stem{"Lead A", "lead_a.wav", 1, std::vector<float>(Frames)};
    // Start beats and lengths are in beats; each commented group covers one four-beat bar of the
    // chords.
    const std::vector<Note> melody = {
        {0, 1, 76},    {1, 0.5, 72}, {1.5, 0.5, 74}, {2, 1, 76},  {3, 1, 69},   // Am
        {4, 1, 72},    {5, 0.5, 69}, {5.5, 0.5, 72}, {6, 1.5, 77}, {7.5, 0.5, 76}, // F
        {8, 1, 67},    {9, 1, 72},   {10, 1, 76},   {11, 1, 79},                 // C
        {12, 1.5, 74}, {13.5, 0.5, 71}, {14, 1.5, 67},                           // G
    };
    playLead(stem.samples, melody, 0.6);
    normalise(stem.samples, 0.55f);
    return stem;
}

DemoStem leadB()
{
    DemoStem stem{"Lead B", "lead_b.wav", 1, std::vector<float>(Frames)};
    // The other variant: the chords broken into eighth notes, an octave up.
    std::vector<Note> arpeggio;
    for (int bar = 0; bar < 4; ++bar) {
        const Chord& c = Progression[bar];
        // Walks the chord up and down, notes 0, 1, 2, 1 twice per bar.
        const int order[8] = {0, 1, 2, 1, 0, 1, 2, 1};
        // Everything sounds an octave up, and the third eighth a further octave: in bar 0, note 64
        // becomes 64 + 12 + 12 = 88.
        for (int e = 0; e < 8; ++e)
            arpeggio.push_back({bar * BeatsPerBar + e * 0.5, 0.5, c.notes[order[e]] + 12 + (e == 2 ? 12 : 0)});
    }
    playLead(stem.samples, arpeggio, 0.25);
    normalise(stem.samples, 0.45f);
    return stem;
}
} // namespace

std::vector<DemoStem> DemoStems::make()
{
    // Each stem is synthesised in turn, and callers receive them in this order.
    return {bass(), pad(), drums(), shaker(), leadA(), leadB()};
}

std::string DemoStems::write(const DemoStem& stem, const std::string& folder)
{
    // The folder is joined with a slash; it is neither checked nor created here.
    const std::string path = folder + "/" + stem.file;
    SF_INFO info{};
    info.samplerate = SampleRate;
    info.channels = stem.channels;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    // A path that cannot be opened yields the empty string, and so does any later failure.
    if (!file)
        return {};
    // The sample count divided by the channel count gives 529200 frames for both mono and stereo
    // stems.
    const sf_count_t frames = static_cast<sf_count_t>(stem.samples.size()) / stem.channels;
    const bool written = sf_writef_float(file, stem.samples.data(), frames) == frames;
    // The file is closed even after a short write; success needs both a full write and a clean
    // close.
    return sf_close(file) == 0 && written ? path : std::string();
}
