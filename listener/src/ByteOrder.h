// Integers and floats read from bytes in a stated byte order, whatever the
// machine's: the sound-file readers take every header field through these.
// The caller has checked that the bytes are there.
#pragma once

#include <cstdint>
#include <cstring>

namespace qlisten
{

inline uint16_t readU16(const uint8_t* p, bool bigEndian)
{
    return bigEndian ? static_cast<uint16_t>(p[0] << 8 | p[1])
                     : static_cast<uint16_t>(p[1] << 8 | p[0]);
}

inline uint32_t readU32(const uint8_t* p, bool bigEndian)
{
    return bigEndian ? static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 |
                           static_cast<uint32_t>(p[2]) << 8 | p[3]
                     : static_cast<uint32_t>(p[3]) << 24 | static_cast<uint32_t>(p[2]) << 16 |
                           static_cast<uint32_t>(p[1]) << 8 | p[0];
}

inline uint64_t readU64(const uint8_t* p, bool bigEndian)
{
    const uint64_t first = readU32(p, bigEndian);
    const uint64_t second = readU32(p + 4, bigEndian);
    return bigEndian ? first << 32 | second : second << 32 | first;
}

// The float whose bits these are (memcpy rather than std::bit_cast, which
// not every standard library the core is built with offers).
inline float floatFromBits(uint32_t bits)
{
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

inline double doubleFromBits(uint64_t bits)
{
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

inline double readF64(const uint8_t* p, bool bigEndian)
{
    return doubleFromBits(readU64(p, bigEndian));
}

// A four-character code as it is written, for comparison with a literal.
inline bool isTag(const uint8_t* p, const char (&tag)[5])
{
    return std::memcmp(p, tag, 4) == 0;
}

} // namespace qlisten
