/*
 * Converts interleaved float audio between two rates with libsoxr, one stream per track.
 * newResampler builds the converter and reserves output room. Each resamplerProcess call clears
 * the shared output buffer, runs the converter through drive, and counts the frames fed and given,
 * so the end call can trim or pad the total to resampledLength of all that was fed. resetResampler
 * clears the converter and the counts for a seek.
 */
#include "KResampler.h"
#include "KErrors.h"

#include "KMemory.h"

#include <soxr.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <new>
#include <vector>

// out is reused by every call, so a pointer handed out by resamplerProcess lasts only until the
// next call.
struct KResampler {
    soxr_t soxr = nullptr;
    double from = 0.0;
    double to = 0.0;
    int channels = 0;
    int64_t fed = 0;   // input frames fed since the start
    int64_t given = 0; // output frames given since the start
    bool ended = false;
    std::vector<float> out;
};

namespace
{

soxr_t makeSoxr(double from, double to, int channels)
{
    const soxr_io_spec_t io = soxr_io_spec(SOXR_FLOAT32_I, SOXR_FLOAT32_I);
    const soxr_quality_spec_t quality = soxr_quality_spec(SOXR_HQ, 0);
    // One thread: the exports already run a track per core, and the result
    // must not depend on how the work is split.
    const soxr_runtime_spec_t runtime = soxr_runtime_spec(1);
    soxr_error_t error = nullptr;
    soxr_t soxr =
        soxr_create(from, to, static_cast<unsigned>(channels), &error, &io, &quality, &runtime);
    if (error) {
        kError("Error newResampler : %s (%g Hz -> %g Hz)\n", error, from, to);
        soxr_delete(soxr);
        return nullptr;
    }
    return soxr;
}

// Appends what the converter gives for the input (null: the end) to the
// output buffer; false on failure.
bool drive(KResampler* r, const float* in, size_t frames)
{
    const size_t channels = static_cast<size_t>(r->channels);
    for (;;) {
        // Grows when fewer than 1024 frames of room remain, by at least 4096 frames or by doubling
        // the current size.
        if (r->out.capacity() - r->out.size() < 1024 * channels)
            r->out.reserve(r->out.size() + std::max<size_t>(4096 * channels, r->out.size()));
        const size_t have = r->out.size();
        const size_t room = (r->out.capacity() - have) / channels;
        // Sized to the full room so the converter writes straight into the vector's storage, then
        // cut back to what it made.
        r->out.resize(have + room * channels);
        size_t used = 0;
        size_t made = 0;
        soxr_error_t error =
            soxr_process(r->soxr, in, in ? frames : 0, &used, r->out.data() + have, room, &made);
        r->out.resize(have + made * channels);
        if (error) {
            kError("Error resamplerProcess : %s\n", error);
            return false;
        }
        if (in) {
            in += used * channels;
            frames -= used;
            // Input used up and room left over means the converter holds nothing more to give yet;
            // a full room loops to drain it.
            if (frames == 0 && made < room)
                return true;
        } else if (made == 0) {
            return true;
        }
    }
}

} // namespace

int64_t resampledLength(int64_t frames, double from, double to)
{
    if (frames <= 0 || !(from > 0.0) || !(to > 0.0))
        return 0;
    // For example, 1000 frames from 48000 to 44100 Hz is 918.75, which rounds to 919.
    return std::llround(static_cast<double>(frames) * to / from);
}

KResampler* newResampler(double from, double to, int channels, long maxBlock)
{
    if (!(from > 0.0) || !(to > 0.0) || channels < 1 || maxBlock < 1)
        return nullptr;
    auto* r = new (std::nothrow) KResampler;
    if (!r)
        return nullptr;
    r->from = from;
    r->to = to;
    r->channels = channels;
    r->soxr = makeSoxr(from, to, channels);
    if (!r->soxr) {
        delete r;
        return nullptr;
    }
    // For example, a maxBlock of 1024 from 44100 to 48000 Hz gives ceil(1114.6) + 4096 = 5211
    // frames.
    const auto room = static_cast<size_t>(std::ceil(maxBlock * to / from)) + 4096;
    r->out.reserve(room * static_cast<size_t>(channels));
    return r;
}

void freeResampler(KResampler** resampler)
{
    if (!resampler || !*resampler)
        return;
    soxr_delete((*resampler)->soxr);
    delete *resampler;
    *resampler = nullptr;
}

int resetResampler(KResampler* r)
{
    if (!r)
        return 0;
    if (soxr_clear(r->soxr) != nullptr) {
        soxr_delete(r->soxr);
        // When the rebuild fails, soxr stays null: this returns 0 and later process calls return
        // -1.
        r->soxr = makeSoxr(r->from, r->to, r->channels);
    }
    r->fed = 0;
    r->given = 0;
    r->ended = false;
    r->out.clear();
    return r->soxr ? 1 : 0;
}

long resamplerProcess(KResampler* r, const float* in, long frames, const float** out)
{
    if (!r || !r->soxr || !out || frames < 0)
        return -1;
    r->out.clear();
    *out = r->out.data();
    if (r->ended)
        return 0;
    const bool end = !in || frames == 0;
    if (!drive(r, end ? nullptr : in, end ? 0 : static_cast<size_t>(frames)))
        return -1;
    int64_t made = static_cast<int64_t>(r->out.size()) / r->channels;
    if (end) {
        const int64_t total = resampledLength(r->fed, r->from, r->to);
        r->ended = true;
        // The converter's own count may differ by a frame from the exact one.
        r->out.resize(static_cast<size_t>(std::max<int64_t>(0, total - r->given)) * r->channels,
                      0.0f);
        // For example, 919 due with 915 already given: a 5-frame flush is cut to 4, and a 2-frame
        // flush is padded with 2 silent frames.
        made = total - r->given > 0 ? total - r->given : 0;
    } else {
        r->fed += frames;
    }
    r->given += made;
    *out = r->out.data();
    return static_cast<long>(made);
}

bool resamplingNeeded(double from, double to)
{
    return from > 0.0 && to > 0.0 && std::fabs(from - to) > 0.5;
}
