#include "Scramble.h"

#include <algorithm>

namespace qlisten
{

namespace
{

// Adds the shifts (sign > 0) or takes them away. Between two wraps of the
// phase the shift grows by one a byte; each run is a plain loop the
// compiler can vectorise, on the desktop and in the browser alike.
void shift(uint8_t* data, size_t size, uint64_t offset, bool add)
{
    uint32_t phase = static_cast<uint32_t>(offset % SCRAMBLE_MODULUS);
    size_t done = 0;
    while (done < size) {
        const size_t run = std::min<size_t>(size - done, SCRAMBLE_MODULUS - phase);
        uint8_t* bytes = data + done;
        const auto first = static_cast<uint8_t>((phase + SCRAMBLE_ADDEND) & 0xFF);
        if (add)
            for (size_t k = 0; k < run; ++k)
                bytes[k] = static_cast<uint8_t>(bytes[k] + static_cast<uint8_t>(first + k));
        else
            for (size_t k = 0; k < run; ++k)
                bytes[k] = static_cast<uint8_t>(bytes[k] - static_cast<uint8_t>(first + k));
        done += run;
        phase = 0;
    }
}

} // namespace

void restoreBytes(uint8_t* data, size_t size, uint64_t offset)
{
    shift(data, size, offset, false);
}

void scrambleBytes(uint8_t* data, size_t size, uint64_t offset)
{
    shift(data, size, offset, true);
}

} // namespace qlisten
