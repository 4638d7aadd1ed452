/*
 * Scrambles and restores bytes by their offset in the file, following the rule and constants of
 * KScramble.h. scrambleBytes and restoreBytes share one shifting routine that adds or subtracts
 * the shifts; scrambledWrite and restoredRead take the offset from ftello, so the file must
 * already be positioned where the bytes belong. The writer scrambles a copy 64 KiB at a time,
 * leaving the caller's data as it was, and can report what it wrote through a KScrambleCount.
 */
#include "KScramble.h"

#include <algorithm>
#include <vector>

#include <emmintrin.h>

namespace
{
constexpr size_t CHUNK = 64 * 1024;

// Adds (sign > 0) or takes away the bytes' shifts. Between two wraps of the
// phase the shift grows by one a byte, so the bytes go sixteen at a time.
void shift(unsigned char* data, size_t len, int64_t offset, int sign)
{
    uint32_t phase = static_cast<uint32_t>(offset % QLX_SCRAMBLE_MODULUS);
    const __m128i ramp = _mm_setr_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
    const __m128i sixteen = _mm_set1_epi8(16);
    size_t i = 0;
    while (i < len) {
        // A run ends where the phase wraps to 0, after which the shift restarts at A. Example:
        // offset 0 gives shifts 173, 174, ..., 255, then 0 at byte 83, all mod 256.
        const size_t run = std::min<size_t>(len - i, QLX_SCRAMBLE_MODULUS - phase);
        unsigned char* bytes = data + i;
        const auto first = static_cast<unsigned char>((phase + QLX_SCRAMBLE_ADDEND) & 0xFF);
        __m128i delta = _mm_add_epi8(_mm_set1_epi8(static_cast<char>(first)), ramp);
        size_t k = 0;
        // Sixteen bytes per step with wrapping 8-bit adds, the same sums the byte loop below makes
        // one at a time.
        for (; k + 16 <= run; k += 16) {
            __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + k));
            v = sign > 0 ? _mm_add_epi8(v, delta) : _mm_sub_epi8(v, delta);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(bytes + k), v);
            delta = _mm_add_epi8(delta, sixteen);
        }
        for (; k < run; ++k) {
            const auto d = static_cast<unsigned char>(first + k);
            bytes[k] = static_cast<unsigned char>(sign > 0 ? bytes[k] + d : bytes[k] - d);
        }
        i += run;
        phase = 0;
    }
}
} // namespace

void scrambleBytes(unsigned char* data, size_t len, int64_t offset)
{
    shift(data, len, offset, 1);
}

void restoreBytes(unsigned char* data, size_t len, int64_t offset)
{
    shift(data, len, offset, -1);
}

size_t scrambledWrite(FILE* file, const void* data, size_t len, KScrambleCount* count)
{
    if (!file || (!data && len))
        return 0;
    int64_t offset = ftello(file);
    if (offset < 0)
        return 0;
    const auto* in = static_cast<const unsigned char*>(data);
    std::vector<unsigned char> copy(len < CHUNK ? len : CHUNK);
    size_t written = 0;
    while (written < len) {
        size_t part = len - written < CHUNK ? len - written : CHUNK;
        std::copy(in + written, in + written + part, copy.begin());
        scrambleBytes(copy.data(), part, offset + static_cast<int64_t>(written));
        size_t done = fwrite(copy.data(), 1, part, file);
        written += done;
        if (done != part)
            break;
    }
    // One write is counted per call, however many chunks it took; bytes count only what fwrite
    // accepted.
    if (count) {
        count->bytes += static_cast<int64_t>(written);
        count->writes++;
    }
    return written;
}

size_t restoredRead(FILE* file, void* data, size_t len)
{
    if (!file || !data)
        return 0;
    int64_t offset = ftello(file);
    if (offset < 0)
        return 0;
    size_t read = fread(data, 1, len, file);
    // Only the bytes actually read are restored, keyed by the offset where reading began.
    restoreBytes(static_cast<unsigned char*>(data), read, offset);
    return read;
}
