/*
 * Decodes uncompressed sound files held whole in memory. openPcmDecoder recognises WAV, AIFF/AIFC,
 * AU or CAF by the tags at the start and lets that format's header reader fill a PcmLayout.
 * checkPcmLayout then validates the layout and trims it to whole frames inside the file, and a
 * PcmDecoder is built on it. The decoder keeps a raw pointer into the caller's buffer, which must
 * outlive it, and a frame position that seek sets and read advances. Each read converts the
 * requested frames straight from the buffer to interleaved floats. The µ-law and A-law tables are
 * computed at compile time.
 */
#include "PcmDecoder.h"

#include "AiffReader.h"
#include "AuReader.h"
#include "ByteOrder.h"
#include "CafReader.h"
#include "WavReader.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace qlisten
{

namespace
{

// libsndfile's scale factors, as floats: an n-bit integer sample s reads
// as s / 2^(n - 1); 24-bit samples are widened to 32 bits first, exactly.
constexpr float SCALE_8 = 1.0f / 128.0f;
// A 16-bit -32768 reads as exactly -1.0, and 32767 as just under 1.0.
constexpr float SCALE_16 = 1.0f / 32768.0f;
// Also used for 24-bit samples, because readS24 puts their 24 bits at the top of a 32-bit word.
// For example, 0x400000 becomes 0x40000000 and reads 0.5.
constexpr float SCALE_32 = 1.0f / 2147483648.0f;

// G.711 expansion to 16-bit values, as every telephony decoder does it.
constexpr int16_t expandULaw(uint8_t code)
{
    const int u = ~code & 0xFF;
    int t = ((u & 0x0F) << 3) + 0x84;
    t <<= (u & 0x70) >> 4;
    return static_cast<int16_t>((u & 0x80) ? 0x84 - t : t - 0x84);
}

constexpr int16_t expandALaw(uint8_t code)
{
    const int a = code ^ 0x55;
    int t = (a & 0x0F) << 4;
    const int segment = (a & 0x70) >> 4;
    if (segment == 0)
        t += 8;
    else
        t = (t + 0x108) << (segment - 1);
    return static_cast<int16_t>((a & 0x80) ? t : -t);
}

template <int16_t (*expand)(uint8_t)> constexpr std::array<float, 256> makeLawTable()
{
    // Each of the 256 codes is expanded once and scaled like a 16-bit sample, so decoding a
    // companded sample costs one table lookup.
    std::array<float, 256> table{};
    for (int code = 0; code < 256; ++code)
        table[static_cast<size_t>(code)] =
            static_cast<float>(expand(static_cast<uint8_t>(code))) * SCALE_16;
    return table;
}

constexpr std::array<float, 256> ULAW_TABLE = makeLawTable<expandULaw>();
constexpr std::array<float, 256> ALAW_TABLE = makeLawTable<expandALaw>();

int32_t readS24(const uint8_t* p, bool bigEndian)
{
    // The three bytes fill the top 24 bits and the low byte stays zero, so the int32 cast alone
    // carries the sign. Little-endian bytes 00 00 80 give 0x80000000, which reads -1.0.
    const uint32_t value =
        bigEndian ? static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 |
                        static_cast<uint32_t>(p[2]) << 8
                  : static_cast<uint32_t>(p[2]) << 24 | static_cast<uint32_t>(p[1]) << 16 |
                        static_cast<uint32_t>(p[0]) << 8;
    return static_cast<int32_t>(value);
}

// Converts `count` samples of the coding from `in` to floats.
void convertSamples(const uint8_t* in, size_t count, SampleCoding coding, bool bigEndian,
                    float* out)
{
    switch (coding) {
    case SampleCoding::Signed8:
        for (size_t i = 0; i < count; ++i)
            out[i] = static_cast<float>(static_cast<int8_t>(in[i])) * SCALE_8;
        break;
    case SampleCoding::Unsigned8:
        // Unsigned 8-bit samples centre on 128: byte 0 reads -1.0, 128 reads 0.0 and 255 reads
        // 127/128.
        for (size_t i = 0; i < count; ++i)
            out[i] = static_cast<float>(static_cast<int>(in[i]) - 128) * SCALE_8;
        break;
    case SampleCoding::Signed16:
        for (size_t i = 0; i < count; ++i)
            out[i] =
                static_cast<float>(static_cast<int16_t>(readU16(in + 2 * i, bigEndian))) * SCALE_16;
        break;
    case SampleCoding::Signed24:
        for (size_t i = 0; i < count; ++i)
            out[i] = static_cast<float>(readS24(in + 3 * i, bigEndian)) * SCALE_32;
        break;
    case SampleCoding::Signed32:
        for (size_t i = 0; i < count; ++i)
            out[i] =
                static_cast<float>(static_cast<int32_t>(readU32(in + 4 * i, bigEndian))) * SCALE_32;
        break;
    case SampleCoding::Float32:
        for (size_t i = 0; i < count; ++i)
            out[i] = floatFromBits(readU32(in + 4 * i, bigEndian));
        break;
    case SampleCoding::Float64:
        for (size_t i = 0; i < count; ++i)
            out[i] = static_cast<float>(readF64(in + 8 * i, bigEndian));
        break;
    case SampleCoding::ULaw:
        for (size_t i = 0; i < count; ++i)
            out[i] = ULAW_TABLE[in[i]];
        break;
    case SampleCoding::ALaw:
        for (size_t i = 0; i < count; ++i)
            out[i] = ALAW_TABLE[in[i]];
        break;
    }
}

} // namespace

int bytesPerSample(SampleCoding coding)
{
    switch (coding) {
    case SampleCoding::Signed8:
    case SampleCoding::Unsigned8:
    case SampleCoding::ULaw:
    case SampleCoding::ALaw:
        return 1;
    case SampleCoding::Signed16:
        return 2;
    case SampleCoding::Signed24:
        return 3;
    case SampleCoding::Signed32:
    case SampleCoding::Float32:
        return 4;
    case SampleCoding::Float64:
        return 8;
    }
    return 1;
}

bool checkPcmLayout(PcmLayout& layout, size_t fileSize, std::string& error)
{
    if (layout.channels < 1 || layout.channels > MAX_TRACK_CHANNELS) {
        error = "the sound file has " + std::to_string(layout.channels) + " channels (1 to " +
                std::to_string(MAX_TRACK_CHANNELS) + " can be played)";
        return false;
    }
    // The range test is negated so that a NaN rate is refused as well.
    if (!(layout.rate >= MIN_TRACK_RATE && layout.rate <= MAX_TRACK_RATE)) {
        error = "the sound file's sample rate (" + std::to_string(layout.rate) +
                " Hz) is outside 1000 to 768000 Hz";
        return false;
    }
    // Checked here so that the subtraction below cannot wrap around.
    if (layout.dataOffset > fileSize) {
        error = "the sound file's samples start past its end";
        return false;
    }
    const size_t frameBytes =
        static_cast<size_t>(layout.channels) * static_cast<size_t>(bytesPerSample(layout.coding));
    // Suppose stereo 16-bit samples, so a frame is 4 bytes. The header announces 1000 bytes, but
    // 998 lie after the offset: 998 - 998 % 4 = 996 bytes, which is 249 frames.
    const size_t available = std::min(layout.dataSize, fileSize - layout.dataOffset);
    layout.dataSize = available - available % frameBytes;
    return true;
}

PcmDecoder::PcmDecoder(const uint8_t* bytes, const PcmLayout& layout)
    : m_data(bytes + layout.dataOffset), m_layout(layout),
      m_frameBytes(static_cast<size_t>(layout.channels) *
                   static_cast<size_t>(bytesPerSample(layout.coding))),
      m_frames(static_cast<int64_t>(layout.dataSize / m_frameBytes))
{
}

bool PcmDecoder::seek(int64_t frame)
{
    // Seeking to exactly m_frames is allowed; the next read then returns 0.
    if (frame < 0 || frame > m_frames)
        return false;
    m_position = frame;
    return true;
}

int PcmDecoder::read(float* interleaved, int frames)
{
    if (frames <= 0)
        return 0;
    // The count is clipped to the frames left, so a read near the end returns fewer frames than
    // asked. `interleaved` must hold frames × channels floats.
    const int count = static_cast<int>(std::min<int64_t>(frames, m_frames - m_position));
    convertSamples(m_data + static_cast<size_t>(m_position) * m_frameBytes,
                   static_cast<size_t>(count) * static_cast<size_t>(m_layout.channels),
                   m_layout.coding, m_layout.bigEndian, interleaved);
    m_position += count;
    return count;
}

std::unique_ptr<StemDecoder> openPcmDecoder(const uint8_t* bytes, size_t size, std::string& error)
{
    PcmLayout layout;
    bool known = true;
    bool read = false;
    // Each tag test first checks that the buffer is long enough for the bytes it reads. AU is
    // accepted with its tag in either byte order.
    if (size >= 12 && (isTag(bytes, "RIFF") || isTag(bytes, "RIFX")) && isTag(bytes + 8, "WAVE"))
        read = readWavLayout(bytes, size, layout, error);
    else if (size >= 12 && isTag(bytes, "FORM") &&
             (isTag(bytes + 8, "AIFF") || isTag(bytes + 8, "AIFC")))
        read = readAiffLayout(bytes, size, layout, error);
    else if (size >= 4 && (isTag(bytes, ".snd") || isTag(bytes, "dns.")))
        read = readAuLayout(bytes, size, layout, error);
    else if (size >= 8 && isTag(bytes, "caff"))
        read = readCafLayout(bytes, size, layout, error);
    else
        known = false;
    // Only an unrecognised file gets this message; a recognised file that fails keeps the message
    // its header reader or checkPcmLayout wrote.
    if (!known) {
        error = "the track is not a WAV, AIFF, AU or CAF sound file";
        return nullptr;
    }
    if (!read || !checkPcmLayout(layout, size, error))
        return nullptr;
    return std::make_unique<PcmDecoder>(bytes, layout);
}

} // namespace qlisten
