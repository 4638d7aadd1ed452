/*
 * Reads an AIFF or AIFC header held in memory into a PcmLayout: channel count, rate, sample
 * coding, byte order and where the sample bytes lie. Chunks are walked from offset 12 and only the
 * first COMM and first SSND are used. The walk stops once both are found, or at the first error,
 * which sets the message. For AIFC, the compression type picks the coding and byte order; plain
 * AIFF is always big-endian integer.
 */
#include "AiffReader.h"

#include "SoundChunks.h"

#include <algorithm>
#include <cmath>

namespace qlisten
{

namespace
{

// The sample rate, an 80-bit IEEE extended float; its integer part, as
// libsndfile takes it. Negative and unreadable values give 0.
double extendedRate(const uint8_t* p)
{
    // The sign bit marks a negative rate.
    if (p[0] & 0x80)
        return 0.0;
    const int exponent = (p[0] & 0x7F) << 8 | p[1];
    const uint64_t mantissa = readU64(p + 2, true);
    // Exponents more than 40 above the bias give HUGE_VAL here instead of a computed value.
    if (exponent > 16383 + 40)
        return HUGE_VAL;
    // 44100 Hz is stored with exponent 16383+15 and mantissa 44100 shifted left 48.
    // ldexp(44100·2^48, 15−63) gives 44100.
    return std::floor(std::ldexp(static_cast<double>(mantissa), exponent - 16383 - 63));
}

SampleCoding integerCoding(int bits)
{
    static constexpr SampleCoding byWidth[] = {SampleCoding::Signed8, SampleCoding::Signed16,
                                               SampleCoding::Signed24, SampleCoding::Signed32};
    // Rounds the bit width up to whole bytes, e.g. 12 bits gives (12+7)/8−1 = 1, which is
    // Signed16. Callers keep bits in 1..32, so the index stays in 0..3.
    return byWidth[(bits + 7) / 8 - 1];
}

// The coding of an AIFC compression type; false for the ones not played.
bool compressedCoding(const uint8_t* type, int bits, PcmLayout& layout)
{
    layout.bigEndian = true;
    // Integer types are checked for width before integerCoding indexes its table.
    const bool integer = isTag(type, "NONE") || isTag(type, "twos") || isTag(type, "sowt");
    if (integer && (bits < 1 || bits > 32))
        return false;
    if (isTag(type, "NONE") || isTag(type, "twos")) {
        layout.coding = integerCoding(bits);
    } else if (isTag(type, "sowt")) {
        layout.coding = integerCoding(bits);
        layout.bigEndian = false;
    } else if (isTag(type, "in24") || isTag(type, "42ni") || isTag(type, "42n1")) {
        layout.coding = SampleCoding::Signed24;
        // The byte-reversed tags are little-endian; only in24 stays big-endian.
        layout.bigEndian = isTag(type, "in24");
    } else if (isTag(type, "in32") || isTag(type, "23ni") || isTag(type, "23n1")) {
        layout.coding = SampleCoding::Signed32;
        layout.bigEndian = isTag(type, "in32");
    } else if (isTag(type, "fl32") || isTag(type, "FL32")) {
        layout.coding = SampleCoding::Float32;
    } else if (isTag(type, "fl64") || isTag(type, "FL64")) {
        layout.coding = SampleCoding::Float64;
    } else if (isTag(type, "ulaw") || isTag(type, "ULAW")) {
        layout.coding = SampleCoding::ULaw;
    } else if (isTag(type, "alaw") || isTag(type, "ALAW")) {
        layout.coding = SampleCoding::ALaw;
    } else if (isTag(type, "raw ")) {
        // "raw " is read as unsigned 8-bit whatever the bit count says.
        layout.coding = SampleCoding::Unsigned8;
    } else {
        return false;
    }
    return true;
}

} // namespace

bool readAiffLayout(const uint8_t* bytes, size_t size, PcmLayout& layout, std::string& error)
{
    // The form type sits at bytes 8..11; AIFC adds the 4-byte compression type at offset 18 of the
    // common chunk.
    const bool compressed = isTag(bytes + 8, "AIFC");
    bool haveCommon = false;
    bool headerOk = true;
    bool haveData = false;
    walkSoundChunks(bytes, size, 12, {true, 4, true}, [&](const SoundChunk& chunk) {
        if (isTag(chunk.type, "COMM") && !haveCommon) {
            haveCommon = true;
            const size_t needed = compressed ? 22 : 18;
            // Both the declared chunk size and the bytes left in the buffer must cover the fields,
            // so a truncated file fails instead of being read past its end.
            if (chunk.size < needed || size - chunk.body < needed) {
                error = "the AIFF file's common chunk is too short";
                // Returning false ends the walk; headerOk tells this error apart from the normal
                // stop once both chunks are found.
                return headerOk = false;
            }
            const uint8_t* c = bytes + chunk.body;
            // Channels are at offset 0, bits at 6 and the rate at 8; the frame count at 2 is not
            // read.
            layout.channels = static_cast<int16_t>(readU16(c, true));
            const int bits = static_cast<int16_t>(readU16(c + 6, true));
            layout.rate = extendedRate(c + 8);
            if (compressed && !compressedCoding(c + 18, bits, layout)) {
                error = "the AIFC file's compression \"" +
                        std::string(reinterpret_cast<const char*>(c + 18), 4) +
                        "\" cannot be played";
                return headerOk = false;
            }
            if (!compressed && (bits < 1 || bits > 32)) {
                error =
                    "the AIFF file's samples of " + std::to_string(bits) + " bits cannot be played";
                return headerOk = false;
            }
            if (!compressed) {
                layout.bigEndian = true;
                layout.coding = integerCoding(bits);
            }
        } else if (isTag(chunk.type, "SSND") && !haveData) {
            haveData = true;
            // The body begins with the offset of the first sample past the
            // chunk's own 8 bytes of offset and block size.
            const uint64_t skip = size - chunk.body >= 8 ? readU32(bytes + chunk.body, true) : 0;
            const uint64_t start = chunk.body + 8 + skip;
            // For example, a size of 1000 with an offset of 0 gives start = body + 8 and a
            // dataSize of 992; a chunk smaller than its offset fields plus the skip fails.
            if (chunk.size < 8 + skip || start > size) {
                error = "the AIFF file's sound data chunk is damaged";
                return headerOk = false;
            }
            layout.dataOffset = static_cast<size_t>(start);
            // The data size is capped at the buffer's size.
            layout.dataSize = static_cast<size_t>(std::min<uint64_t>(chunk.size - 8 - skip, size));
        }
        // Keep walking until both chunks have been seen.
        return !(haveCommon && haveData);
    });
    if (!headerOk)
        return false;
    if (!haveCommon || !haveData) {
        error = haveCommon ? "the AIFF file has no sound data chunk"
                           : "the AIFF file has no common chunk";
        return false;
    }
    return true;
}

} // namespace qlisten
