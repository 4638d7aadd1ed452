// The fast Fourier transform the equalisers use.
#pragma once

namespace qlisten
{

struct Complex {
    double re;
    double im;
};

// Forward radix-2 FFT in place (decimation in time: bit-reversal reordering,
// the first two stages done directly, then the stages of 8, 16, ... points,
// each twiddle factor advanced from the last by the rotation of the stage).
// The inverse is this transform on the conjugate, conjugated and divided by
// the size. size must be a power of two, at least 4: false, with data
// untouched, otherwise.
bool forwardFft(Complex* data, int size);

} // namespace qlisten
