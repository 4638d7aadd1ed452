// What the fuzz targets share: the engine's allocation balance, a scratch
// file of their own, and the container's scrambling on the way to disk.
#pragma once

#include "KMemory.h"
#include "KScramble.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

namespace fuzz {

// Blocks the engine holds (allocations minus releases).
inline long engineBalance()
{
    KMemoryCounters c = getMemoryCounters();
    return c.allocations - c.releases;
}

// Stops the run when the engine holds more blocks than at `before`: a
// reader left something behind.
inline void expectBalance(long before)
{
    if (engineBalance() != before) {
        fprintf(stderr, "fuzz: the engine holds %ld more blocks than before\n",
                engineBalance() - before);
        abort();
    }
}

// A file name of this process in the temporary folder.
inline std::string scratchPath(const char* suffix)
{
    const char* dir = getenv("TMPDIR");
    return std::string(dir && *dir ? dir : "/tmp") + "/quelm-fuzz-" + std::to_string(getpid()) +
           suffix;
}

// Writes the bytes to path as they are; false when the file cannot be written.
inline bool writeFile(const std::string& path, const uint8_t* data, size_t size)
{
    FILE* out = fopen(path.c_str(), "wb");
    if (!out)
        return false;
    // An empty input may come without bytes to point at.
    const bool whole = size == 0 || fwrite(data, 1, size, out) == size;
    return fclose(out) == 0 && whole;
}

// Writes the plain bytes of a container to path scrambled, as the readers
// find them on disk (the corpus holds plain containers, so that mutations
// land on the structure rather than on the scrambling).
inline bool writeScrambled(const std::string& path, const uint8_t* data, size_t size)
{
    std::vector<unsigned char> bytes(data, data + size);
    scrambleBytes(bytes.data(), bytes.size(), 0);
    return writeFile(path, bytes.data(), bytes.size());
}

// The input, a plain container, written scrambled to this process's
// scratch container; its path, or null when it cannot be written.
inline const char* containerFile(const uint8_t* data, size_t size)
{
    static const std::string path = scratchPath(".quelm");
    return writeScrambled(path, data, size) ? path.c_str() : nullptr;
}

} // namespace fuzz
