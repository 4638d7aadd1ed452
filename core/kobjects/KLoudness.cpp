#include "KLoudness.h"

#include "KAudioFile.h"
#include "KErrors.h"
#include "KStreamFormat.h"

#include <ebur128.h>

#include <algorithm>
#include <new>
#include <vector>

struct KLoudnessMeter {
    ebur128_state* state; // owned
    int channels;
    int kind;
};

namespace
{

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
    const int mode = kind == QLX_LOUDNESS_LIVE
                         ? EBUR128_MODE_S | EBUR128_MODE_TRUE_PEAK
                         : EBUR128_MODE_I | EBUR128_MODE_LRA | EBUR128_MODE_TRUE_PEAK;
    ebur128_state* state = ebur128_init(static_cast<unsigned>(channels),
                                        static_cast<unsigned long>(std::lround(rate)), mode);
    if (!state)
        return nullptr;
    auto* meter = new (std::nothrow) KLoudnessMeter{state, channels, kind};
    if (!meter)
        ebur128_destroy(&state);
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
}

int addLoudnessFrames(KLoudnessMeter* meter, const float* frames, long count)
{
    if (!meter || (!frames && count > 0) || count < 0)
        return QLX_ERR_PARAM;
    if (count == 0)
        return QLX_OK;
    return ebur128_add_frames_float(meter->state, frames, static_cast<size_t>(count)) ==
                   EBUR128_SUCCESS
               ? QLX_OK
               : QLX_ERR_MEMORY;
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
    double range = 0.0;
    if (ebur128_loudness_global(meter->state, &integrated) != EBUR128_SUCCESS)
        integrated = QLX_LOUDNESS_SILENT;
    if (ebur128_loudness_range(meter->state, &range) != EBUR128_SUCCESS || !std::isfinite(range))
        range = 0.0;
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
