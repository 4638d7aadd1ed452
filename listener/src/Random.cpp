/*
 * A small 64-bit-state generator that yields 32-bit outputs, plus an unbiased bounded draw and a
 * 53-bit unit double. Seeding sets the increment, steps once, adds the seed and steps again.
 */
#include "Random.h"

namespace qlisten
{

namespace
{

constexpr uint64_t MULTIPLIER = 6364136223846793005ULL;
constexpr uint64_t SEED_SEQUENCE = 721347520444481703ULL;

} // namespace

Rng Rng::withSequence(uint64_t initState, uint64_t initSequence)
{
    Rng rng;
    // Shifting and or-ing with 1 makes the increment odd for any sequence.
    rng.m_increment = (initSequence << 1) | 1U;
    rng.next();
    rng.m_state += initState;
    rng.next();
    return rng;
}

Rng::Rng(uint32_t seed) : Rng(withSequence(seed, SEED_SEQUENCE)) {}

uint32_t Rng::next()
{
    const uint64_t old = m_state;
    m_state = old * MULTIPLIER + m_increment;
    const auto shifted = static_cast<uint32_t>(((old >> 18) ^ old) >> 27);
    const auto rotation = static_cast<uint32_t>(old >> 59);
    return (shifted >> rotation) | (shifted << ((32U - rotation) & 31U));
}

uint32_t Rng::bounded(uint32_t n)
{
    if (n == 0)
        return 0;
    uint64_t m = static_cast<uint64_t>(next()) * n;
    auto low = static_cast<uint32_t>(m);
    if (low < n) {
        // (2^32 - n) mod n is the count of low values to reject. For n = 3 it is 1, so only a low
        // word of 0 draws again.
        const uint32_t threshold = (0U - n) % n;
        while (low < threshold) {
            m = static_cast<uint64_t>(next()) * n;
            low = static_cast<uint32_t>(m);
        }
    }
    return static_cast<uint32_t>(m >> 32);
}

double Rng::unit()
{
    const uint64_t a = next();
    const uint64_t b = next();
    return static_cast<double>(((a << 32) | b) >> 11) * 0x1.0p-53;
}

} // namespace qlisten
