#include "KEqualization.h"

#include "KErrors.h"
#include "KMemory.h"
#include "KThread.h"
#include "KTrace.h"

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

bool removeAt(KEqualization* eq, int index)
{
    if (index < 0 || index >= eq->count)
        return false;
    int after = eq->count - index - 1;
    memmove(eq->freq + index, eq->freq + index + 1, sizeof(double) * after);
    memmove(eq->ampl + index, eq->ampl + index + 1, sizeof(double) * after);
    return resizePoints(eq, eq->count - 1);
}

// Catmull-Rom interpolation between the points around freq (count >= 2).
double interpolate(KEqualization* eq, double freq)
{
    if (freq < 0.0)
        freq = 0.0;
    const int n = eq->count;
    int i = 0;
    while (i < n && eq->freq[i] < freq)
        ++i;
    if (i < n && eq->freq[i] == freq)
        return eq->ampl[i];
    auto clampIndex = [n](int k) { return k < 0 ? 0 : (k > n - 1 ? n - 1 : k); };
    const double a0 = eq->ampl[clampIndex(i - 2)];
    const double a1 = eq->ampl[clampIndex(i - 1)];
    const double a2 = eq->ampl[clampIndex(i)];
    const double a3 = eq->ampl[clampIndex(i + 1)];
    double t;
    if (freq <= eq->freq[0]) {
        t = freqToScale(freq) / freqToScale(eq->freq[0]);
    } else if (freq >= eq->freq[n - 1]) {
        t = freqToScale(eq->freq[n - 1]) / freqToScale(freq);
    } else {
        const int k = i - 1;
        const double s0 = freqToScale(eq->freq[k]);
        t = (freqToScale(freq) - s0) / (freqToScale(eq->freq[k + 1]) - s0);
    }
    const double t2 = t * t, t3 = t2 * t;
    return 0.5 * ((-t + 2 * t2 - t3) * a0 + (2 - 5 * t2 + 3 * t3) * a1 +
                  (4 * t2 + t - 3 * t3) * a2 + (-t2 + t3) * a3);
}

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

double evalEq(KEqualization* eq, double freq)
{
    if (!eq)
        return 1.0;
    EQ_SCOPE(eq);
    if (eq->count == 0)
        return 1.0;
    if (eq->count == 1)
        return eq->ampl[0];
    double value = interpolate(eq, freq);
    return value < 0.0 || std::isnan(value) ? 0.0 : value;
}

KEqualization* sampleEq(KEqualization* eq, double f0, double f1, int count)
{
    if (!eq || f0 < 0.0 || f1 < 0.0 || f1 < f0 || count < 1)
        return nullptr;
    KEqualization* sampled = newEqualization();
    if (!sampled || !resizePoints(sampled, count)) {
        freeEqualization(&sampled);
        return nullptr;
    }
    for (int j = 0; j < count; ++j) {
        double f = j < count - 1 ? f0 + j * (f1 - f0) / (count - 1) : f1;
        sampled->freq[j] = f;
        sampled->ampl[j] = evalEq(eq, f);
    }
    return sampled;
}

double freqToScale(double freq)
{
    return freq <= 500.0 ? freq / 100.0 : 4.0 * std::log2(freq / 1000.0) + 9.0;
}

double scaleToFreq(double scale)
{
    return scale <= 5.0 ? 100.0 * scale : 1000.0 * std::exp2((scale - 9.0) / 4.0);
}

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
    filter->binWidth = static_cast<int>(rate / 2.0 / bins);
    KEqualization* copy = dupEqualization(curve);
    filter->curve = copy ? sampleEq(copy, 0.0, std::trunc(rate / 2.0 - filter->binWidth), bins) : nullptr;
    freeEqualization(&copy);
    filter->spectrumBytes = static_cast<int>(sizeof(KComplex)) * filter->blockSize;
    filter->realBytes = static_cast<int>(sizeof(double)) * filter->blockSize;
    filter->spectrum = static_cast<KComplex*>(qlx_malloc(filter->spectrumBytes));
    filter->real = static_cast<double*>(qlx_malloc(filter->realBytes));
    filter->window = static_cast<double*>(qlx_malloc(filter->realBytes));
    if (!filter->curve || !filter->spectrum || !filter->real || !filter->window) {
        freeEqFilter(&filter);
        return nullptr;
    }
    kTrace("AMPL\n");
    for (int k = 0; k < bins; ++k) {
        double& a = filter->curve->ampl[k];
        if (!(a >= 0.0))
            a = 0.0;
        kTrace("%f\n", a);
    }
    kTrace("===\n");
    for (int i = 0; i < filter->blockSize; ++i)
        filter->window[i] = i < bins / 2 ? 1.0 : 0.0;
    return filter;
}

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

int fftInPlace(KComplex* data, int size)
{
    if (!data || size < 4 || !isPowerOfTwo(size))
        return QLX_ERR_PARAM;
    // Bit-reversal reordering.
    for (int i = 1, j = 0; i < size; ++i) {
        int bit = size >> 1;
        for (; j & bit; bit >>= 1)
            j ^= bit;
        j |= bit;
        if (i < j) {
            KComplex swap = data[i];
            data[i] = data[j];
            data[j] = swap;
        }
    }
    // Stages of size 2 and 4 need no twiddle factors but -i.
    for (int i = 0; i < size; i += 2) {
        KComplex a = data[i], b = data[i + 1];
        data[i] = {a.re + b.re, a.im + b.im};
        data[i + 1] = {a.re - b.re, a.im - b.im};
    }
    for (int i = 0; i < size; i += 4) {
        KComplex a = data[i], b = data[i + 1], c = data[i + 2], d = data[i + 3];
        // d times -i
        KComplex dr = {d.im, -d.re};
        data[i] = {a.re + c.re, a.im + c.im};
        data[i + 2] = {a.re - c.re, a.im - c.im};
        data[i + 1] = {b.re + dr.re, b.im + dr.im};
        data[i + 3] = {b.re - dr.re, b.im - dr.im};
    }
    for (int span = 8; span <= size; span <<= 1) {
        const int half = span >> 1;
        const double angle = M_PI / half;
        const KComplex rotation = {std::cos(angle), -std::sin(angle)};
        KComplex w = {1.0, 0.0};
        for (int k = 0; k < half; ++k) {
            for (int i = k; i < size; i += span) {
                KComplex b = data[i + half];
                KComplex t = {w.re * b.re - w.im * b.im, w.re * b.im + w.im * b.re};
                data[i + half] = {data[i].re - t.re, data[i].im - t.im};
                data[i].re += t.re;
                data[i].im += t.im;
            }
            w = {w.re * rotation.re - w.im * rotation.im, w.re * rotation.im + w.im * rotation.re};
        }
    }
    return QLX_OK;
}
