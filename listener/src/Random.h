// The generator behind every seeded draw. A seed is part of the file
// format's meaning (the same seed draws the same version on every machine,
// compiler and in the browser), so the generator and the ways numbers are
// taken from it are fixed here, exactly, and never left to a library's
// distribution:
//
// - the generator is PCG32 (PCG-XSH-RR, 64-bit state, 32-bit output) with
//   the multiplier 6364136223846793005 and the increment
//   1442695040888963407, that is the reference pcg32_srandom_r(seed,
//   721347520444481703): state = 0; one step; state += seed; one step.
//   A step outputs from the old state o: x = (uint32)(((o >> 18) ^ o) >> 27),
//   r = o >> 59, output = rotate x right by r;
// - bounded(n) is Lemire's multiply-and-reject: m = x * n in 64 bits, with
//   x = next(); while the low 32 bits of m are below (2^32 - n) mod n, draw
//   again; the answer is m >> 32. bounded(0) answers 0 and draws nothing;
// - unit() takes two draws a then b and answers
//   ((a << 32 | b) >> 11) / 2^53, in [0, 1) with 53 bits.
#pragma once

#include <cstdint>

namespace qlisten
{

class Rng
{
public:
    explicit Rng(uint32_t seed);
    // The reference seeding with any sequence: what the seed constructor
    // does with initseq 721347520444481703.
    static Rng withSequence(uint64_t initState, uint64_t initSequence);

    uint32_t next();
    // Uniform in [0, n).
    uint32_t bounded(uint32_t n);
    // Uniform in [0, 1).
    double unit();

private:
    Rng() = default;

    uint64_t m_state = 0;
    uint64_t m_increment = 0;
};

} // namespace qlisten
