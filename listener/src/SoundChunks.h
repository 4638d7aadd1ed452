// The chunks of a WAV, AIFF or CAF file: a four-character type, a size,
// then the body. Walking them never reads past the bytes given, and stops
// where a size would lead outside them or backwards.
#pragma once

#include "ByteOrder.h"

#include <cstddef>
#include <cstdint>

namespace qlisten
{

struct SoundChunk {
    const uint8_t* type; // four bytes
    size_t body;         // offset of the body in the file
    uint64_t size;       // as declared: it may run past the end of the file
};

struct ChunkForm {
    bool bigEndian;
    int sizeBytes; // 4 (WAV, AIFF) or 8 (CAF)
    bool padded;   // bodies of odd size are followed by a pad byte (WAV, AIFF)
};

// Calls visit(chunk) for each chunk from `offset` on, until it returns
// false or no whole chunk header is left.
template <class Visit>
void walkSoundChunks(const uint8_t* bytes, size_t size, size_t offset, ChunkForm form, Visit visit)
{
    const size_t headerBytes = 4 + static_cast<size_t>(form.sizeBytes);
    while (offset <= size && size - offset >= headerBytes) {
        const uint8_t* header = bytes + offset;
        const uint64_t declared = form.sizeBytes == 8 ? readU64(header + 4, form.bigEndian)
                                                      : readU32(header + 4, form.bigEndian);
        const SoundChunk chunk{header, offset + headerBytes, declared};
        if (!visit(chunk))
            return;
        const size_t left = size - chunk.body;
        const uint64_t step = declared + (form.padded ? (declared & 1) : 0);
        if (declared > left || step > left)
            return;
        offset = chunk.body + static_cast<size_t>(step);
    }
}

} // namespace qlisten
