/*
 * Keeps equalisation curves as two parallel arrays, frequencies and amplitudes, guarded by a mutex
 * that belongs to each record. Every public accessor and edit takes that lock first. Insertions
 * keep the frequencies in increasing order, and an equal frequency overwrites the existing point
 * instead of adding one. Evaluation and sampling are handed to the qlisten curve functions. A
 * filter samples a curve once into per-bin gains, then runs each block through a forward FFT,
 * scales it by those gains, and inverts it by applying the forward FFT to the conjugate.
 */
#include "KEqualization.h"

#include "KErrors.h"
#include "KMemory.h"
#include "KThread.h"
#include "KTrace.h"

#include "EqCurve.h"

#include <cmath>
#include <cstring>

// Locks are traced with this module's name.
#define EQ_LOCK(eq) KMutex_lock((eq)->lock, "core/kobjects/KEqualization", __LINE__)
#define EQ_UNLOCK(eq) KMutex_unlock((eq)->lock, "core/kobjects/KEqualization", __LINE__)

namespace {

constexpr int DEFAULT_INTERPOL = 2;

// Holds a record's lock for a scope.
class EqLock
{
public:
    // Keeps the line where the lock was taken, so the trace reports the same line for the lock and
    // for its release.
    explicit EqLock(KEqualization* eq, int line) : m_eq(eq), m_line(line)
    {
        KMutex_lock(m_eq->lock, "core/kobjects/KEqualization", m_line);
    }
    ~EqLock() { KMutex_unlock(m_eq->lock, "core/kobjects/KEqualization", m_line); }
    EqLock(const EqLock&) = delete;
    EqLock& operator=(const EqLock&) = delete;

private:
    KEqualization* m_eq;
    int m_line;
};

// The lock is held until the enclosing scope ends, so every return inside a locked function
// releases it.
#define EQ_SCOPE(eq) EqLock eqLock_((eq), __LINE__)

// Resizes both point arrays to n points; false on memory failure (the
// record is unchanged then).
bool resizePoints(KEqualization* eq, int n)
{
    if (n == 0) {
        qlx_free(eq->freq);
        qlx_free(eq->ampl);
        eq->freq = eq->ampl = nullptr;
        eq->count = 0;
        return true;
    }
    auto* freq = static_cast<double*>(qlx_malloc(sizeof(double) * n));
    auto* ampl = static_cast<double*>(qlx_malloc(sizeof(double) * n));
    if (!freq || !ampl) {
        qlx_free(freq);
        qlx_free(ampl);
        return false;
    }
    int kept = n < eq->count ? n : eq->count;
    if (kept > 0) {
        memcpy(freq, eq->freq, sizeof(double) * kept);
        memcpy(ampl, eq->ampl, sizeof(double) * kept);
    }
    qlx_free(eq->freq);
    qlx_free(eq->ampl);
    eq->freq = freq;
    eq->ampl = ampl;
    eq->count = n;
    return true;
}

// Shifts the points after index one place left, then shrinks the arrays by one. For example, with
// 4 points and index 1, two points move from slots 2 and 3 into slots 1 and 2.
bool removeAt(KEqualization* eq, int index)
{
    if (index < 0 || index >= eq->count)
        return false;
    int after = eq->count - index - 1;
    memmove(eq->freq + index, eq->freq + index + 1, sizeof(double) * after);
    memmove(eq->ampl + index, eq->ampl + index + 1, sizeof(double) * after);
    return resizePoints(eq, eq->count - 1);
}

// n & (n - 1) clears the lowest set bit, so the result is zero only for a single bit. For example,
// 8 & 7 is 0, but 12 & 11 is 8.
bool isPowerOfTwo(int n)
{
    return n > 0 && (n & (n - 1)) == 0;
}

} // namespace

KEqualization* newEqualization()
{
    auto* eq = static_cast<KEqualization*>(qlx_malloc(sizeof(KEqualization)));
    if (!eq)
        return nullptr;
    eq->lock = newKMutex();
    if (!eq->lock) {
        qlx_free(eq);
        return nullptr;
    }
    eq->interpol = DEFAULT_INTERPOL;
    return eq;
}

// Null arrays are accepted only when n is 0, which gives an empty curve. The points are copied, so
// the caller keeps its own arrays.
KEqualization* newEqualizationFrom(const double* freq, const double* ampl, int n)
{
    if (n < 0 || (n > 0 && (!freq || !ampl)))
        return nullptr;
    KEqualization* eq = newEqualization();
    if (!eq)
        return nullptr;
    if (!resizePoints(eq, n)) {
        freeEqualization(&eq);
        return nullptr;
    }
    if (n > 0) {
        memcpy(eq->freq, freq, sizeof(double) * n);
        memcpy(eq->ampl, ampl, sizeof(double) * n);
    }
    return eq;
}

// The source stays locked while its points and interpolation setting are copied.
KEqualization* dupEqualization(KEqualization* source)
{
    if (!source)
        return nullptr;
    EQ_SCOPE(source);
    KEqualization* copy = newEqualizationFrom(source->freq, source->ampl, source->count);
    if (copy)
        copy->interpol = source->interpol;
    return copy;
}

// Returns source on success and null when the destination cannot be resized; in that case the
// destination is left as it was. Passing the same record twice returns at once, before any lock is
// taken.
KEqualization* copyEqualization(KEqualization* destination, KEqualization* source)
{
    if (!destination || !source)
        return nullptr;
    if (destination == source)
        return source;
    EQ_LOCK(destination);
    EQ_LOCK(source);
    bool done = destination->count == source->count || resizePoints(destination, source->count);
    if (done) {
        destination->interpol = source->interpol;
        if (source->count > 0) {
            memcpy(destination->freq, source->freq, sizeof(double) * source->count);
            memcpy(destination->ampl, source->ampl, sizeof(double) * source->count);
        }
    }
    EQ_UNLOCK(destination);
    EQ_UNLOCK(source);
    return done ? source : nullptr;
}

// Sets the caller's pointer to null once the record and its lock are freed.
void freeEqualization(KEqualization** eq)
{
    if (!eq || !*eq)
        return;
    qlx_free((*eq)->freq);
    qlx_free((*eq)->ampl);
    freeKMutex((*eq)->lock);
    qlx_free(*eq);
    *eq = nullptr;
}

int getEqCount(KEqualization* eq)
{
    if (!eq)
        return 0;
    EQ_SCOPE(eq);
    return eq->count;
}

// Returns -1.0 for a null record or an index outside 0..count-1.
double getEqFreq(KEqualization* eq, int index)
{
    if (!eq)
        return -1.0;
    EQ_SCOPE(eq);
    return index >= 0 && index < eq->count ? eq->freq[index] : -1.0;
}

double getEqAmpl(KEqualization* eq, int index)
{
    if (!eq)
        return -1.0;
    EQ_SCOPE(eq);
    return index >= 0 && index < eq->count ? eq->ampl[index] : -1.0;
}

// Scans to the first frequency that is not below the new one. Negative or NaN frequencies are
// rejected with 0. For example, with {100, 400, 1000}: inserting 400 replaces that point's
// amplitude, while inserting 250 stops at i = 1, shifts two points and gives {100, 250, 400,
// 1000}.
int insertEqPoint(KEqualization* eq, double freq, double ampl)
{
    if (!eq || freq < 0.0 || std::isnan(freq))
        return 0;
    EQ_SCOPE(eq);
    int i = 0;
    while (i < eq->count && eq->freq[i] < freq)
        ++i;
    if (i < eq->count && eq->freq[i] == freq) {
        eq->ampl[i] = ampl;
        return 1;
    }
    if (!resizePoints(eq, eq->count + 1))
        return 0;
    int after = eq->count - 1 - i;
    memmove(eq->freq + i + 1, eq->freq + i, sizeof(double) * after);
    memmove(eq->ampl + i + 1, eq->ampl + i, sizeof(double) * after);
    eq->freq[i] = freq;
    eq->ampl[i] = ampl;
    return 1;
}

// An index outside the points makes this an insertion. A point is changed in place only when its
// new frequency stays between its neighbours and equals neither of them. Otherwise it is removed
// and inserted again. For example, moving index 1 of {100, 400, 1000} to 2000 gives {100, 1000,
// 2000}.
int setEqPoint(KEqualization* eq, double freq, double ampl, int index)
{
    if (!eq || freq < 0.0 || std::isnan(freq))
        return 0;
    EQ_SCOPE(eq);
    if (index < 0 || index >= eq->count)
        return insertEqPoint(eq, freq, ampl);
    bool aboveLower = index == 0 || eq->freq[index - 1] <= freq;
    bool belowUpper = index == eq->count - 1 || freq <= eq->freq[index + 1];
    if (aboveLower && belowUpper) {
        // A point equal to a neighbour's frequency would break the strict
        // order: it merges into that neighbour instead.
        bool equalsNeighbour = (index > 0 && eq->freq[index - 1] == freq) ||
                               (index < eq->count - 1 && eq->freq[index + 1] == freq);
        if (!equalsNeighbour) {
            eq->freq[index] = freq;
            eq->ampl[index] = ampl;
            return 1;
        }
    }
    return removeAt(eq, index) && insertEqPoint(eq, freq, ampl) ? 1 : 0;
}

// Matches frequencies exactly. Because frequencies are kept unique, at most one point is removed.
int removeEqPointFreq(KEqualization* eq, double freq)
{
    if (!eq)
        return 0;
    EQ_SCOPE(eq);
    for (int i = 0; i < eq->count; ++i)
        if (eq->freq[i] == freq)
            return removeAt(eq, i) ? 1 : 0;
    return 0;
}

int removeEqPointAt(KEqualization* eq, int index)
{
    if (!eq)
        return 0;
    EQ_SCOPE(eq);
    return removeAt(eq, index) ? 1 : 0;
}

// Returns 1.0 when there is no record.
double evalEq(KEqualization* eq, double freq)
{
    if (!eq)
        return 1.0;
    EQ_SCOPE(eq);
    return qlisten::evalCurve(eq->freq, eq->ampl, eq->count, freq);
}

// The sampled record is allocated before the source is locked. It holds count points taken between
// f0 and f1, and the caller owns it.
KEqualization* sampleEq(KEqualization* eq, double f0, double f1, int count)
{
    if (!eq || f0 < 0.0 || f1 < 0.0 || f1 < f0 || count < 1)
        return nullptr;
    KEqualization* sampled = newEqualization();
    if (!sampled || !resizePoints(sampled, count)) {
        freeEqualization(&sampled);
        return nullptr;
    }
    EQ_SCOPE(eq);
    qlisten::sampleCurve(eq->freq, eq->ampl, eq->count, f0, f1, count, sampled->freq,
                         sampled->ampl);
    return sampled;
}

double freqToScale(double freq)
{
    return qlisten::freqToScale(freq);
}

double scaleToFreq(double scale)
{
    return qlisten::scaleToFreq(scale);
}

// bins must be a power of two of at least 2; the block holds twice as many samples. For example,
// bins 512 gives blocks of 1024 samples. The !(rate > 0.0) test also rejects NaN. If the curve
// cannot be made, curve is set to null and the check after the buffer allocations frees the whole
// filter.
KEqFilter* newEqFilter(KEqualization* curve, int bins, double rate)
{
    if (!curve || bins < 2 || !isPowerOfTwo(bins) || !(rate > 0.0))
        return nullptr;
    auto* filter = static_cast<KEqFilter*>(qlx_malloc(sizeof(KEqFilter)));
    if (!filter)
        return nullptr;
    filter->bins = bins;
    filter->blockSize = 2 * bins;
    filter->rate = rate;
    filter->binWidth = qlisten::binWidth(bins, rate);
    filter->curve = newEqualization();
    if (filter->curve && resizePoints(filter->curve, bins)) {
        EQ_SCOPE(curve);
        qlisten::sampleBins(curve->freq, curve->ampl, curve->count, bins, rate, filter->curve->freq,
                            filter->curve->ampl);
    } else {
        freeEqualization(&filter->curve);
    }
    filter->spectrumBytes = static_cast<int>(sizeof(KComplex)) * filter->blockSize;
    filter->realBytes = static_cast<int>(sizeof(double)) * filter->blockSize;
    filter->spectrum = static_cast<KComplex*>(qlx_malloc(filter->spectrumBytes));
    filter->real = static_cast<double*>(qlx_malloc(filter->realBytes));
    filter->window = static_cast<double*>(qlx_malloc(filter->realBytes));
    if (!filter->curve || !filter->spectrum || !filter->real || !filter->window) {
        freeEqFilter(&filter);
        return nullptr;
    }
    // Traces the per-bin gains sampled from the curve.
    kTrace("AMPL\n");
    for (int k = 0; k < bins; ++k)
        kTrace("%f\n", filter->curve->ampl[k]);
    kTrace("===\n");
    // Only the first bins/2 samples get weight 1. For example, with bins 512, samples 0 to 255
    // pass and 256 to 1023 become 0.
    for (int i = 0; i < filter->blockSize; ++i)
        filter->window[i] = i < bins / 2 ? 1.0 : 0.0;
    return filter;
}

// block must hold blockSize samples and is overwritten with the result. Bins 1 to n-1 are scaled
// by the gains and copied as conjugates into the mirrored bins, which keeps the spectrum that of a
// real signal. For example, with size 8 and n 4, bins 1 to 3 set bins 7 to 5. Bins 0 and n are not
// scaled.
int applyEqFilter(double* block, KEqFilter* filter)
{
    if (!block || !filter)
        return QLX_ERR_PARAM;
    const int n = filter->bins;
    const int size = filter->blockSize;
    KComplex* spectrum = filter->spectrum;
    for (int i = 0; i < size; ++i) {
        filter->real[i] = block[i] * filter->window[i];
        spectrum[i] = {filter->real[i], 0.0};
    }
    fftInPlace(spectrum, size);
    const double* gains = filter->curve->ampl;
    for (int k = 1; k < n; ++k) {
        spectrum[k].re *= gains[k];
        spectrum[k].im *= gains[k];
        spectrum[size - k] = {spectrum[k].re, -spectrum[k].im};
    }
    // Inverse transform through the forward one on the conjugate.
    for (int i = 0; i < size; ++i)
        spectrum[i].im = -spectrum[i].im;
    fftInPlace(spectrum, size);
    // Conjugating the output again would only flip the imaginary parts, so the real part divided
    // by size is the inverse transform.
    for (int i = 0; i < size; ++i)
        block[i] = spectrum[i].re / size;
    return QLX_OK;
}

void freeEqFilter(KEqFilter** filter)
{
    if (!filter || !*filter)
        return;
    qlx_free((*filter)->spectrum);
    qlx_free((*filter)->real);
    qlx_free((*filter)->window);
    freeEqualization(&(*filter)->curve);
    qlx_free(*filter);
    *filter = nullptr;
}

// Turns the boolean result of qlisten::forwardFft into QLX_OK or QLX_ERR_PARAM.
int fftInPlace(KComplex* data, int size)
{
    return qlisten::forwardFft(data, size) ? QLX_OK : QLX_ERR_PARAM;
}
