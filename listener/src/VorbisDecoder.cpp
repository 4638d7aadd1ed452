#include "VorbisDecoder.h"

#include "VorbisStreamCheck.h"

#define STB_VORBIS_HEADER_ONLY
#define STB_VORBIS_NO_STDIO
#define STB_VORBIS_NO_PUSHDATA_API
#include <stb_vorbis.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <string>

namespace qlisten
{

namespace
{

// Arenas tried in turn for stb_vorbis's tables and scratch: streams of the
// usual encoders need well under the first; a stream that asks for more
// than the last is refused.
constexpr size_t ARENA_SIZES[] = {512u * 1024, 4u * 1024 * 1024, 16u * 1024 * 1024};
// Beyond what stb_vorbis counts it needs, for the rounding of its blocks.
constexpr size_t ARENA_SLACK = 1024;

std::string stbErrorText(int code)
{
    switch (code) {
    case VORBIS_outofmem:
        return "its decoder would need more than 16 MB";
    case VORBIS_feature_not_supported:
        return "it uses floor type 0, which is not played";
    case VORBIS_too_many_channels:
        return "it has too many channels";
    case VORBIS_unexpected_eof:
        return "it is truncated";
    case VORBIS_invalid_setup:
        return "its setup header is damaged";
    case VORBIS_invalid_stream:
        return "its audio data is damaged";
    case VORBIS_invalid_first_page:
    case VORBIS_bad_packet_type:
        return "it does not begin with Vorbis headers";
    case VORBIS_ogg_skeleton_not_supported:
        return "it is an Ogg Skeleton stream";
    case VORBIS_seek_without_length:
    case VORBIS_seek_invalid:
    case VORBIS_seek_failed:
    case VORBIS_cant_find_last_page:
        return "its pages cannot be searched";
    default:
        return "it is damaged (error " + std::to_string(code) + ")";
    }
}

struct Arena {
    std::unique_ptr<uint64_t[]> memory;
    stb_vorbis* vorbis = nullptr;
};

// stb_vorbis opened on the stream with `arenaSize` bytes for all it
// allocates; null vorbis with stb_vorbis's error in `code` when it fails.
Arena openInArena(const uint8_t* bytes, size_t size, size_t arenaSize, int& code)
{
    Arena arena;
    const size_t words = (arenaSize + sizeof(uint64_t) - 1) / sizeof(uint64_t);
    arena.memory = std::make_unique<uint64_t[]>(words);
    stb_vorbis_alloc alloc{reinterpret_cast<char*>(arena.memory.get()),
                           static_cast<int>(words * sizeof(uint64_t))};
    arena.vorbis = stb_vorbis_open_memory(bytes, static_cast<int>(size), &code, &alloc);
    return arena;
}

class VorbisDecoder final : public StemDecoder
{
public:
    VorbisDecoder(stb_vorbis* vorbis, std::unique_ptr<uint64_t[]> arena, int64_t frames)
        : m_vorbis(vorbis), m_arena(std::move(arena)), m_frames(frames)
    {
        const stb_vorbis_info info = stb_vorbis_get_info(vorbis);
        m_channels = info.channels;
        m_rate = info.sample_rate;
    }
    ~VorbisDecoder() override { stb_vorbis_close(m_vorbis); }
    VorbisDecoder(const VorbisDecoder&) = delete;
    VorbisDecoder& operator=(const VorbisDecoder&) = delete;

    int channels() const override { return m_channels; }
    double rate() const override { return m_rate; }
    int64_t frames() const override { return m_frames; }

    bool seek(int64_t frame) override
    {
        if (frame < 0 || frame > m_frames)
            return false;
        m_pending = 0;
        m_ended = false;
        m_failed = false;
        m_position = frame;
        if (frame == m_frames) {
            m_ended = true;
            return true;
        }
        // stb_vorbis puts the decoder before the frame holding the sample,
        // with the previous frame's overlap in place; what comes before the
        // sample in that frame is skipped here.
        const bool placed =
            frame == 0 ? stb_vorbis_seek_start(m_vorbis) != 0
                       : stb_vorbis_seek_frame(m_vorbis, static_cast<unsigned>(frame)) != 0;
        if (!placed)
            return fail();
        int64_t at = frame == 0 ? 0 : stb_vorbis_get_sample_offset(m_vorbis);
        if (at < 0 || at > frame)
            return fail();
        while (at <= frame) {
            // A stream that ends before the frame reads as ended there.
            if (!decodeFrame())
                return !m_failed;
            if (at + m_pending > frame) {
                m_offset += static_cast<int>(frame - at);
                m_pending -= static_cast<int>(frame - at);
                break;
            }
            at += m_pending;
            m_pending = 0;
        }
        return true;
    }

    int read(float* interleaved, int frames) override
    {
        if (m_failed)
            return -1;
        int done = 0;
        while (done < frames && m_position < m_frames) {
            if (m_pending == 0 && (m_ended || !decodeFrame()))
                break;
            const int count = static_cast<int>(
                std::min<int64_t>({m_pending, frames - done, m_frames - m_position}));
            float* out = interleaved + static_cast<size_t>(done) * m_channels;
            for (int c = 0; c < m_channels; ++c) {
                const float* in = m_outputs[c] + m_offset;
                for (int i = 0; i < count; ++i)
                    out[static_cast<size_t>(i) * m_channels + c] = in[i];
            }
            m_offset += count;
            m_pending -= count;
            m_position += count;
            done += count;
        }
        return done > 0 || !m_failed ? done : -1;
    }

private:
    // Decodes the next frame into m_outputs; false at the end of the
    // stream (m_ended) or when it cannot be decoded (m_failed).
    bool decodeFrame()
    {
        int channels = 0;
        float** outputs = nullptr;
        const int length = stb_vorbis_get_frame_float(m_vorbis, &channels, &outputs);
        if (length <= 0 || channels != m_channels || !outputs) {
            const int code = stb_vorbis_get_error(m_vorbis);
            m_failed = length < 0 || (code != VORBIS__no_error && code != VORBIS_unexpected_eof &&
                                      code != VORBIS_missing_capture_pattern);
            m_ended = true;
            m_pending = 0;
            return false;
        }
        m_outputs = outputs;
        m_offset = 0;
        m_pending = length;
        return true;
    }

    bool fail()
    {
        m_failed = true;
        m_ended = true;
        return false;
    }

    stb_vorbis* m_vorbis;
    std::unique_ptr<uint64_t[]> m_arena; // stb_vorbis's memory
    int m_channels = 0;
    double m_rate = 0.0;
    int64_t m_frames;
    int64_t m_position = 0; // next frame read gives
    float** m_outputs = nullptr;
    int m_offset = 0;  // first frame of the decoded frame not given yet
    int m_pending = 0; // frames of the decoded frame not given yet
    bool m_ended = false;
    bool m_failed = false;
};

} // namespace

std::unique_ptr<StemDecoder> openVorbisDecoder(const uint8_t* bytes, size_t size,
                                               std::string& error)
{
    if (size > static_cast<size_t>(INT_MAX)) {
        error = "the Vorbis track is larger than 2 GB";
        return nullptr;
    }
    int64_t lastGranule = 0;
    if (!checkVorbisStream(bytes, size, lastGranule, error))
        return nullptr;
    // stb_vorbis counts frames in 32 bits.
    if (lastGranule >= static_cast<int64_t>(UINT_MAX)) {
        error = "the Vorbis track is longer than 2^32 frames";
        return nullptr;
    }
    int code = VORBIS__no_error;
    for (size_t arenaSize : ARENA_SIZES) {
        Arena arena = openInArena(bytes, size, arenaSize, code);
        if (arena.vorbis) {
            const stb_vorbis_info info = stb_vorbis_get_info(arena.vorbis);
            if (info.channels < 1 || info.channels > MAX_TRACK_CHANNELS ||
                !(info.sample_rate >= MIN_TRACK_RATE && info.sample_rate <= MAX_TRACK_RATE)) {
                stb_vorbis_close(arena.vorbis);
                error = "the Vorbis track has " + std::to_string(info.channels) + " channels at " +
                        std::to_string(info.sample_rate) + " Hz, which cannot be played";
                return nullptr;
            }
            // Opened again in an arena of the size it turned out to need.
            const size_t needed =
                info.setup_memory_required +
                std::max(info.temp_memory_required, info.setup_temp_memory_required) + ARENA_SLACK;
            if (needed < arenaSize) {
                Arena fitted = openInArena(bytes, size, needed, code);
                if (fitted.vorbis) {
                    stb_vorbis_close(arena.vorbis);
                    arena = std::move(fitted);
                }
            }
            return std::make_unique<VorbisDecoder>(arena.vorbis, std::move(arena.memory),
                                                   lastGranule);
        }
        if (code != VORBIS_outofmem)
            break;
    }
    error = "the Vorbis track cannot be decoded: " + stbErrorText(code);
    return nullptr;
}

} // namespace qlisten
