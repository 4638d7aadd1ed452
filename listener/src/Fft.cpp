/*
 * Computes an in-place radix-2 forward DFT, X[k] = sum of x[n] e^(-2 pi i k n / size), with no
 * scaling. Callers get the inverse by conjugating before and after and dividing by the size.
 */
#include "Fft.h"

#include <cmath>

namespace qlisten
{

namespace
{
constexpr double PI = 3.14159265358979323846;
} // namespace

bool forwardFft(Complex* data, int size)
{
    if (!data || size < 4 || (size & (size - 1)) != 0)
        return false;
    // Bit-reversal reordering.
    for (int i = 1, j = 0; i < size; ++i) {
        // j is kept as i bit-reversed: adding one to the reversed number clears its top set bits
        // and sets the first clear one. For size 8 this swaps 1 with 4 and 3 with 6, and the i < j
        // test keeps each pair from being swapped back.
        int bit = size >> 1;
        for (; j & bit; bit >>= 1)
            j ^= bit;
        j |= bit;
        if (i < j) {
            const Complex swap = data[i];
            data[i] = data[j];
            data[j] = swap;
        }
    }
    // Stages of size 2 and 4 need no twiddle factors but -i.
    for (int i = 0; i < size; i += 2) {
        const Complex a = data[i], b = data[i + 1];
        data[i] = {a.re + b.re, a.im + b.im};
        data[i + 1] = {a.re - b.re, a.im - b.im};
    }
    // The 4-point stage pairs point 0 with 2 and point 1 with 3, the latter rotated by its twiddle
    // -i.
    for (int i = 0; i < size; i += 4) {
        const Complex a = data[i], b = data[i + 1], c = data[i + 2], d = data[i + 3];
        const Complex dr = {d.im, -d.re}; // d times -i
        data[i] = {a.re + c.re, a.im + c.im};
        data[i + 2] = {a.re - c.re, a.im - c.im};
        data[i + 1] = {b.re + dr.re, b.im + dr.im};
        data[i + 3] = {b.re - dr.re, b.im - dr.im};
    }
    for (int span = 8; span <= size; span <<= 1) {
        const int half = span >> 1;
        const double angle = PI / half;
        // Each stage's twiddles are powers of e^(-2 pi i / span), built by repeated
        // multiplication, so only one cos and one sin are computed per stage. The k loop sits
        // outside the i loop so that each w serves every block of the stage.
        const Complex rotation = {std::cos(angle), -std::sin(angle)};
        Complex w = {1.0, 0.0};
        for (int k = 0; k < half; ++k) {
            for (int i = k; i < size; i += span) {
                const Complex b = data[i + half];
                const Complex t = {w.re * b.re - w.im * b.im, w.re * b.im + w.im * b.re};
                data[i + half] = {data[i].re - t.re, data[i].im - t.im};
                data[i].re += t.re;
                data[i].im += t.im;
            }
            w = {w.re * rotation.re - w.im * rotation.im, w.re * rotation.im + w.im * rotation.re};
        }
    }
    return true;
}

} // namespace qlisten
