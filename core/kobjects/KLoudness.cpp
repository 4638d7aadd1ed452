#include "KLoudness.h"

#include "KAudioFile.h"
#include "KErrors.h"
#include "KStreamFormat.h"

#include <ebur128.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <new>
#include <vector>

// Loudness range after EBU Tech 3342: the short-term loudness (3 s windows)
// taken every 100 ms, gated at -70 LUFS and at 20 LU below their mean, and
// the spread between the 10th and the 95th percentile of what is left. The
// meter keeps the energy of the last thirty 100 ms pieces itself: libebur128
// gives the energy of the latest piece, and its own range, which takes a
// window every second only, can read several LU off on a programme of a few
// seconds.
struct KLoudnessMeter {
    ebur128_state* state; // owned
    int channels;
    int kind;
    // QLX_LOUDNESS_FULL only:
    long pieceFrames = 0;  // frames in 100 ms (libebur128's own rounding); 0: no range
    long pieceFilled = 0;  // frames fed into the current piece
    std::array<double, 30> pieces{}; // energies of the last 30 pieces, a ring
    long piecesSeen = 0;
    std::vector<double> shortTerm; // short-term loudness every 100 ms (LUFS)
};

namespace
{

constexpr int PiecesPerWindow = 30; // 3 s of 100 ms

void clearRangeHistory(KLoudnessMeter* meter)
{
    meter->pieceFilled = 0;
    meter->pieces.fill(0.0);
    meter->piecesSeen = 0;
    meter->shortTerm.clear();
}

// The piece just completed joins the ring; once 3 s are in, the window's
// loudness joins the history. False without memory.
bool closePiece(KLoudnessMeter* meter)
{
    double loudness = QLX_LOUDNESS_SILENT;
    if (ebur128_loudness_window(meter->state, 100, &loudness) != EBUR128_SUCCESS)
        loudness = QLX_LOUDNESS_SILENT;
    // Back to the mean square libebur128 took the loudness from.
    const double energy = std::isfinite(loudness) ? std::pow(10.0, (loudness + 0.691) / 10.0) : 0.0;
    meter->pieces[static_cast<size_t>(meter->piecesSeen % PiecesPerWindow)] = energy;
    meter->pieceFilled = 0;
    if (++meter->piecesSeen < PiecesPerWindow)
        return true;
    double sum = 0.0;
    for (double piece : meter->pieces)
        sum += piece;
    const double window = sum > 0.0 ? -0.691 + 10.0 * std::log10(sum / PiecesPerWindow)
                                    : QLX_LOUDNESS_SILENT;
    try {
        meter->shortTerm.push_back(window);
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

// Tech 3342's range of the short-term history; 0 when fewer than two
// windows pass the gates.
double rangeOf(const std::vector<double>& shortTerm)
{
    std::vector<double> kept;
    double power = 0.0;
    for (double value : shortTerm)
        if (value > -70.0) {
            kept.push_back(value);
            power += std::pow(10.0, value / 10.0);
        }
    if (kept.empty())
        return 0.0;
    const double gate = 10.0 * std::log10(power / static_cast<double>(kept.size())) - 20.0;
    kept.erase(std::remove_if(kept.begin(), kept.end(), [gate](double v) { return v < gate; }),
               kept.end());
    if (kept.size() < 2)
        return 0.0;
    std::sort(kept.begin(), kept.end());
    const double last = static_cast<double>(kept.size() - 1);
    return kept[static_cast<size_t>(std::lround(last * 0.95))] -
           kept[static_cast<size_t>(std::lround(last * 0.10))];
}

double silentWhenInfinite(double value)
{
    return std::isfinite(value) ? value : QLX_LOUDNESS_SILENT;
}

double decibels(double linear)
{
    return linear > 0.0 ? 20.0 * std::log10(linear) : QLX_LOUDNESS_SILENT;
}

} // namespace

KLoudnessMeter* newLoudnessMeter(int channels, double rate, int kind)
{
    if ((channels != 1 && channels != 2) || !(rate >= 1.0 && rate <= 768000.0) ||
        (kind != QLX_LOUDNESS_LIVE && kind != QLX_LOUDNESS_FULL))
        return nullptr;
    // The range is the meter's own (above): libebur128 measures the rest.
    const int mode = kind == QLX_LOUDNESS_LIVE ? EBUR128_MODE_S | EBUR128_MODE_TRUE_PEAK
                                               : EBUR128_MODE_I | EBUR128_MODE_TRUE_PEAK;
    const unsigned long samplerate = static_cast<unsigned long>(std::lround(rate));
    ebur128_state* state = ebur128_init(static_cast<unsigned>(channels), samplerate, mode);
    if (!state)
        return nullptr;
    auto* meter = new (std::nothrow) KLoudnessMeter{state, channels, kind};
    if (!meter) {
        ebur128_destroy(&state);
        return nullptr;
    }
    if (kind == QLX_LOUDNESS_FULL)
        meter->pieceFrames = static_cast<long>(samplerate * 100 / 1000);
    return meter;
}

void freeLoudnessMeter(KLoudnessMeter** meter)
{
    if (!meter || !*meter)
        return;
    ebur128_destroy(&(*meter)->state);
    delete *meter;
    *meter = nullptr;
}

void resetLoudnessMeter(KLoudnessMeter* meter)
{
    if (!meter)
        return;
    // A fresh state of the same shape; on lack of memory the old one stays.
    ebur128_state* fresh = ebur128_init(meter->state->channels, meter->state->samplerate,
                                        static_cast<int>(meter->state->mode));
    if (!fresh)
        return;
    ebur128_destroy(&meter->state);
    meter->state = fresh;
    clearRangeHistory(meter);
}

int addLoudnessFrames(KLoudnessMeter* meter, const float* frames, long count)
{
    if (!meter || (!frames && count > 0) || count < 0)
        return QLX_ERR_PARAM;
    if (meter->pieceFrames <= 0)
        return count == 0 || ebur128_add_frames_float(meter->state, frames,
                                                      static_cast<size_t>(count)) == EBUR128_SUCCESS
                   ? QLX_OK
                   : QLX_ERR_MEMORY;
    // Fed up to each 100 ms boundary, where the range takes its piece.
    while (count > 0) {
        const long taken = std::min(count, meter->pieceFrames - meter->pieceFilled);
        if (ebur128_add_frames_float(meter->state, frames, static_cast<size_t>(taken)) !=
            EBUR128_SUCCESS)
            return QLX_ERR_MEMORY;
        frames += taken * meter->channels;
        count -= taken;
        meter->pieceFilled += taken;
        if (meter->pieceFilled == meter->pieceFrames && !closePiece(meter))
            return QLX_ERR_MEMORY;
    }
    return QLX_OK;
}

double loudnessMomentary(KLoudnessMeter* meter)
{
    double value = QLX_LOUDNESS_SILENT;
    if (meter && ebur128_loudness_momentary(meter->state, &value) != EBUR128_SUCCESS)
        return QLX_LOUDNESS_SILENT;
    return silentWhenInfinite(value);
}

double loudnessShortTerm(KLoudnessMeter* meter)
{
    double value = QLX_LOUDNESS_SILENT;
    if (meter && ebur128_loudness_shortterm(meter->state, &value) != EBUR128_SUCCESS)
        return QLX_LOUDNESS_SILENT;
    return silentWhenInfinite(value);
}

double loudnessTruePeak(KLoudnessMeter* meter)
{
    if (!meter)
        return QLX_LOUDNESS_SILENT;
    double highest = 0.0;
    for (int c = 0; c < meter->channels; ++c) {
        double peak = 0.0;
        if (ebur128_true_peak(meter->state, static_cast<unsigned>(c), &peak) == EBUR128_SUCCESS)
            highest = std::max(highest, peak);
    }
    return decibels(highest);
}

int loudnessFigures(KLoudnessMeter* meter, KLoudnessFigures* figures)
{
    if (!meter || !figures || meter->kind != QLX_LOUDNESS_FULL)
        return QLX_ERR_PARAM;
    double integrated = QLX_LOUDNESS_SILENT;
    if (ebur128_loudness_global(meter->state, &integrated) != EBUR128_SUCCESS)
        integrated = QLX_LOUDNESS_SILENT;
    double range = 0.0;
    try {
        range = rangeOf(meter->shortTerm);
    } catch (const std::bad_alloc&) {
        return QLX_ERR_MEMORY;
    }
    figures->integratedLufs = silentWhenInfinite(integrated);
    figures->loudnessRangeLu = range;
    figures->truePeakDbtp = loudnessTruePeak(meter);
    return QLX_OK;
}

int measureAudioFileLoudness(const char* path, KLoudnessFigures* figures)
{
    if (!path || !figures)
        return QLX_ERR_PARAM;
    KStreamFormat* format = newStreamFormat();
    if (!format)
        return QLX_ERR_MEMORY;
    KAudioFile* source = openKAudioFile(path, format, nullptr);
    const int sourceChannels = format->channels;
    const int channels = std::min(sourceChannels, 2);
    KLoudnessMeter* meter = source && sourceChannels >= 1
                                ? newLoudnessMeter(channels, format->rate, QLX_LOUDNESS_FULL)
                                : nullptr;
    int code = meter ? QLX_OK : QLX_ERR_FORMAT;

    const long block = 4096;
    std::vector<float> samples;
    std::vector<float> kept;
    if (code == QLX_OK) {
        samples.resize(static_cast<size_t>(block) * sourceChannels);
        kept.resize(static_cast<size_t>(block) * channels);
    }
    while (code == QLX_OK) {
        const long got = readKAudioFileFloat(source, samples.data(), block);
        if (got <= 0) {
            if (got < 0)
                code = QLX_ERR_FORMAT;
            break;
        }
        const float* fed = samples.data();
        if (sourceChannels != channels) {
            for (long i = 0; i < got; ++i)
                for (int c = 0; c < channels; ++c)
                    kept[i * channels + c] = samples[i * sourceChannels + c];
            fed = kept.data();
        }
        code = addLoudnessFrames(meter, fed, got);
    }
    if (code == QLX_OK)
        code = loudnessFigures(meter, figures);

    freeLoudnessMeter(&meter);
    closeKAudioFile(&source);
    freeStreamFormat(&format);
    return code;
}

double loudnessNormalizationGain(const KLoudnessFigures* figures, double targetLufs,
                                 double ceilingDbtp)
{
    if (!figures || !std::isfinite(figures->integratedLufs))
        return 0.0;
    double gain = targetLufs - figures->integratedLufs;
    if (std::isfinite(figures->truePeakDbtp))
        gain = std::min(gain, ceilingDbtp - figures->truePeakDbtp);
    return gain;
}
