#include "KScramble.h"

#include <vector>

namespace {
constexpr size_t CHUNK = 64 * 1024;

void shift(unsigned char* data, size_t len, int64_t offset, int sign)
{
    uint32_t phase = static_cast<uint32_t>(offset % QLX_SCRAMBLE_MODULUS);
    for (size_t i = 0; i < len; ++i) {
        int delta = static_cast<int>((phase + QLX_SCRAMBLE_ADDEND) & 0xFF);
        data[i] = static_cast<unsigned char>(data[i] + sign * delta);
        if (++phase == QLX_SCRAMBLE_MODULUS)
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
    restoreBytes(static_cast<unsigned char*>(data), read, offset);
    return read;
}
