/*
 * Reads the header of a RIFF or RIFX WAV file into a PcmLayout by walking its chunks from byte 12,
 * taking only the first format chunk and the first data chunk. The format chunk gives channels,
 * rate and sample coding, with an extensible header's sub-format tag used in place of its own tag.
 * The callback returns false once both chunks are seen or a header fault is found. Sizes are not
 * yet checked against the file; checkPcmLayout does that.
 */
#include "WavReader.h"

#include "SoundChunks.h"

#include <algorithm>
#include <cstring>

namespace qlisten
{

namespace
{

constexpr uint16_t WAVE_PCM = 0x0001;
constexpr uint16_t WAVE_FLOAT = 0x0003;
constexpr uint16_t WAVE_ALAW = 0x0006;
constexpr uint16_t WAVE_ULAW = 0x0007;
constexpr uint16_t WAVE_EXTENSIBLE = 0xFFFE;

// The extensible header's sub-format is a GUID whose first two bytes are
// the plain format tag and whose other fourteen are always these.
constexpr uint8_t GUID_TAIL[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                   0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

// PCM widths are rounded up to whole bytes. For example, bits 20 gives (20 + 7) / 8 - 1 = 2, which
// is Signed24, and any width from 1 to 8 is Unsigned8. Floats take only 32 or 64 bits, and A-law
// and u-law only 8.
bool codingOf(uint16_t tag, int bits, SampleCoding& coding, std::string& error)
{
    if (tag == WAVE_PCM && bits >= 1 && bits <= 32) {
        static constexpr SampleCoding byWidth[] = {SampleCoding::Unsigned8, SampleCoding::Signed16,
                                                   SampleCoding::Signed24, SampleCoding::Signed32};
        coding = byWidth[(bits + 7) / 8 - 1];
        return true;
    }
    if (tag == WAVE_FLOAT && (bits == 32 || bits == 64)) {
        coding = bits == 32 ? SampleCoding::Float32 : SampleCoding::Float64;
        return true;
    }
    if ((tag == WAVE_ALAW || tag == WAVE_ULAW) && bits == 8) {
        coding = tag == WAVE_ALAW ? SampleCoding::ALaw : SampleCoding::ULaw;
        return true;
    }
    error = "the WAV file's samples (format " + std::to_string(tag) + ", " + std::to_string(bits) +
            " bits) cannot be played";
    return false;
}

} // namespace

bool readWavLayout(const uint8_t* bytes, size_t size, PcmLayout& layout, std::string& error)
{
    // The "RIFX" tag makes every field below read big-endian; any other tag reads little-endian.
    const bool bigEndian = isTag(bytes, "RIFX");
    bool haveFormat = false;
    bool headerOk = true;
    bool haveData = false;
    walkSoundChunks(bytes, size, 12, {bigEndian, 4, false}, [&](const SoundChunk& chunk) {
        if (isTag(chunk.type, "fmt ") && !haveFormat) {
            haveFormat = true;
            // Both the declared size and the bytes left in the file must cover 16 bytes, so a size
            // that claims more than the file holds cannot send the reads past its end.
            if (chunk.size < 16 || size - chunk.body < 16) {
                error = "the WAV file's format chunk is too short";
                return headerOk = false;
            }
            const uint8_t* f = bytes + chunk.body;
            uint16_t tag = readU16(f, bigEndian);
            layout.channels = readU16(f + 2, bigEndian);
            layout.rate = readU32(f + 4, bigEndian);
            const unsigned blockAlign = readU16(f + 12, bigEndian);
            const int bits = readU16(f + 14, bigEndian);
            // The extensible form needs 40 bytes, and its sub-format tag at offset 24 replaces the
            // outer tag.
            if (tag == WAVE_EXTENSIBLE) {
                if (chunk.size < 40 || size - chunk.body < 40 ||
                    std::memcmp(f + 26, GUID_TAIL, sizeof GUID_TAIL) != 0) {
                    error = "the WAV file's extensible format chunk is damaged";
                    return headerOk = false;
                }
                tag = readU16(f + 24, bigEndian);
            }
            if (!codingOf(tag, bits, layout.coding, error))
                return headerOk = false;
            // (A channel count out of range is told by checkPcmLayout.)
            if (layout.channels >= 1 && layout.channels <= MAX_TRACK_CHANNELS &&
                blockAlign !=
                    static_cast<unsigned>(layout.channels * bytesPerSample(layout.coding))) {
                error = "the WAV file's frame size (" + std::to_string(blockAlign) +
                        " bytes) does not match its channels and sample size";
                return headerOk = false;
            }
        } else if (isTag(chunk.type, "data") && !haveData) {
            haveData = true;
            layout.dataOffset = chunk.body;
            // A declared data size beyond the end of the file is clipped to the bytes actually
            // there.
            layout.dataSize =
                static_cast<size_t>(std::min<uint64_t>(chunk.size, size - chunk.body));
        }
        return !(haveFormat && haveData);
    });
    // The error text was already set inside the callback.
    if (!headerOk)
        return false;
    if (!haveFormat || !haveData) {
        error = haveFormat ? "the WAV file has no data chunk" : "the WAV file has no format chunk";
        return false;
    }
    layout.bigEndian = bigEndian;
    return true;
}

} // namespace qlisten
