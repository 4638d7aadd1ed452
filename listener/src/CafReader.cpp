/*
 * Reads a CAF header into a PcmLayout by walking the chunks that follow the 8-byte file header.
 * The first "desc" chunk gives the rate, channel count and coding, and the first "data" chunk
 * gives where the samples lie. The walk stops as soon as both have been seen. A failure inside the
 * walk sets error, clears headerOk and stops the walk; after it, a chunk that never appeared is
 * named in the error.
 */
#include "CafReader.h"

#include "SoundChunks.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace qlisten
{

namespace
{

constexpr size_t CAF_FILE_HEADER = 8; // "caff", version, flags
constexpr size_t CAF_DESCRIPTION_SIZE = 32;
constexpr uint32_t CAF_FLOAT = 1u << 0;
constexpr uint32_t CAF_LITTLE_ENDIAN = 1u << 1;

// The coding of a stream description; false for the ones not played.
bool codingOf(const uint8_t* format, uint32_t flags, uint32_t bits, PcmLayout& layout)
{
    // Without the little-endian flag the samples are big-endian. A-law and u-law are accepted only
    // at 8 bits, whatever the flags say.
    layout.bigEndian = (flags & CAF_LITTLE_ENDIAN) == 0;
    if (isTag(format, "ulaw") || isTag(format, "alaw")) {
        layout.coding = isTag(format, "ulaw") ? SampleCoding::ULaw : SampleCoding::ALaw;
        return bits == 8;
    }
    if (!isTag(format, "lpcm"))
        return false;
    if (flags & CAF_FLOAT) {
        // The coding is set before the width is checked, so on a false return layout.coding may
        // already hold a float coding.
        layout.coding = bits == 64 ? SampleCoding::Float64 : SampleCoding::Float32;
        return bits == 32 || bits == 64;
    }
    switch (bits) {
    case 8:
        layout.coding = SampleCoding::Signed8;
        return true;
    case 16:
        layout.coding = SampleCoding::Signed16;
        return true;
    case 24:
        layout.coding = SampleCoding::Signed24;
        return true;
    case 32:
        layout.coding = SampleCoding::Signed32;
        return true;
    default:
        return false;
    }
}

} // namespace

bool readCafLayout(const uint8_t* bytes, size_t size, PcmLayout& layout, std::string& error)
{
    // Only version 1 is read; any other version is refused before any chunk is looked at.
    if (readU16(bytes + 4, true) != 1) {
        error =
            "the CAF file's version " + std::to_string(readU16(bytes + 4, true)) + " is not known";
        return false;
    }
    bool haveDescription = false;
    bool headerOk = true;
    bool haveData = false;
    // The callback's return value controls the walk, and returning false ends it. Each failure
    // below also writes false into headerOk, because the walk's own result is not used.
    walkSoundChunks(bytes, size, CAF_FILE_HEADER, {true, 8, false}, [&](const SoundChunk& chunk) {
        if (isTag(chunk.type, "desc") && !haveDescription) {
            haveDescription = true;
            // Both the chunk's stated size and the bytes left in the file must cover the 32-byte
            // description. A later "desc" chunk is ignored.
            if (chunk.size < CAF_DESCRIPTION_SIZE || size - chunk.body < CAF_DESCRIPTION_SIZE) {
                error = "the CAF file's description chunk is too short";
                return headerOk = false;
            }
            const uint8_t* d = bytes + chunk.body;
            const double rate = readF64(d, true);
            const uint32_t flags = readU32(d + 12, true);
            const uint32_t packetBytes = readU32(d + 16, true);
            const uint32_t packetFrames = readU32(d + 20, true);
            const uint32_t channels = readU32(d + 24, true);
            const uint32_t bits = readU32(d + 28, true);
            // A rate inside the track limits is rounded to the nearest whole number, so 44099.6
            // becomes 44100. A rate outside the limits is kept as read, to be judged later.
            layout.rate =
                rate >= MIN_TRACK_RATE && rate <= MAX_TRACK_RATE ? std::nearbyint(rate) : rate;
            layout.channels = static_cast<int>(std::min<uint32_t>(channels, INT_MAX));
            if (!codingOf(d + 8, flags, bits, layout)) {
                error = "the CAF file's samples (\"" +
                        std::string(reinterpret_cast<const char*>(d + 8), 4) + "\", " +
                        std::to_string(bits) + " bits) cannot be played";
                return headerOk = false;
            }
            // Each packet must be exactly one frame of channels x bytesPerSample bytes. When the
            // channel count is above MAX_TRACK_CHANNELS, this check is skipped here.
            if (channels <= static_cast<uint32_t>(MAX_TRACK_CHANNELS) &&
                (packetFrames != 1 ||
                 packetBytes != channels * static_cast<uint32_t>(bytesPerSample(layout.coding)))) {
                error = "the CAF file's packets do not match its channels and sample size";
                return headerOk = false;
            }
        } else if (isTag(chunk.type, "data") && !haveData) {
            haveData = true;
            // The body begins with a 4-byte edit count; a size of all ones
            // means the samples run to the end of the file.
            if (size - chunk.body < 4 || chunk.size < 4) {
                error = "the CAF file's data chunk is damaged";
                return headerOk = false;
            }
            // The offset skips the edit count. The size is clamped to what the file holds, so a
            // size of all ones, in a 1000-byte file whose body starts at 100, gives an offset of
            // 104 and a size of 896.
            layout.dataOffset = chunk.body + 4;
            layout.dataSize =
                static_cast<size_t>(std::min<uint64_t>(chunk.size - 4, size - layout.dataOffset));
        }
        // Keep walking until both chunks have been found.
        return !(haveDescription && haveData);
    });
    if (!headerOk)
        return false;
    if (!haveDescription || !haveData) {
        error = haveDescription ? "the CAF file has no data chunk"
                                : "the CAF file has no description chunk";
        return false;
    }
    return true;
}

} // namespace qlisten
