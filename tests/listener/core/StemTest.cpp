#include "AudioFixtures.h"
#include "DecoderFixtures.h"
#include "Stem.h"
#include "VorbisDecoder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <random>
#include <thread>

using namespace decoderfixture;
using qlisten::Resampler;
using qlisten::Stem;
using qlisten::StemDecoder;

namespace
{

// A track held in memory, frame i of channel c being a value of its own,
// that can be made to fail from a frame on.
class MemoryDecoder final : public StemDecoder
{
public:
    MemoryDecoder(int64_t frames, int channels, double rate, int64_t failFrom = -1)
        : m_frames(frames), m_channels(channels), m_rate(rate), m_failFrom(failFrom)
    {
    }
    static float sample(int64_t frame, int channel)
    {
        return static_cast<float>(
            std::sin(0.01 * static_cast<double>(frame) * (channel + 1)) * 0.5 + 0.001 * channel);
    }
    int channels() const override { return m_channels; }
    double rate() const override { return m_rate; }
    int64_t frames() const override { return m_frames; }
    bool seek(int64_t frame) override
    {
        if (frame < 0 || frame > m_frames)
            return false;
        m_position = frame;
        return true;
    }
    int read(float* out, int frames) override
    {
        if (m_failFrom >= 0 && m_position + frames > m_failFrom)
            return -1;
        const int count = static_cast<int>(std::min<int64_t>(frames, m_frames - m_position));
        for (int i = 0; i < count; ++i)
            for (int c = 0; c < m_channels; ++c)
                out[i * m_channels + c] = sample(m_position + i, c);
        m_position += count;
        return count;
    }

private:
    int64_t m_frames;
    int m_channels;
    double m_rate;
    int64_t m_failFrom;
    int64_t m_position = 0;
};

// Timeline frames [from, from + count) of a stem, filled and read at once
// (its window taking them all).
std::vector<float> readAtOnce(Stem& stem, int64_t from, int count)
{
    std::vector<float> out(static_cast<size_t>(count) * stem.channels());
    EXPECT_TRUE(stem.fill(from));
    EXPECT_EQ(stem.read(from, out.data(), count), 0);
    return out;
}

bool sameFrames(const float* a, const std::vector<float>& reference, int64_t from, int count,
                int channels)
{
    return std::memcmp(a, reference.data() + from * channels,
                       sizeof(float) * static_cast<size_t>(count) * channels) == 0;
}

// The tracks the stem tests play: the rates agree, or are converted.
struct TrackCase {
    const char* what;
    double rate;
    double outputRate;
    int channels;
};
const TrackCase TRACKS[] = {
    {"same rate, stereo", 44100, 44100, 2},
    {"same rate within half a hertz, mono", 44100, 44100.4, 1},
    {"upsampled, three channels", 44100, 48000, 3},
    {"downsampled, stereo", 48000, 44100, 2},
};

} // namespace

TEST(Stem, ATrackLiesOnTheTimelineWithItsDescribedLength)
{
    struct Case {
        int64_t decoded, described;
        double rate, outputRate;
        int64_t expectedEnd;
    } const cases[] = {
        {5000, 5000, 44100, 44100, 1000 + 5000},
        {5000, 3000, 44100, 44100, 1000 + 3000}, // the description is shorter (Vorbis padding)
        {5000, 8000, 44100, 44100, 1000 + 5000}, // the stream is shorter
        {5000, 5000, 44100, 44100.3, 1000 + 5000},
        {5000, 5000, 44100, 48000, 1000 + Resampler::outputLength(5000, 44100, 48000)},
        {5000, 4999, 48000, 22050, 1000 + Resampler::outputLength(4999, 48000, 22050)},
    };
    for (const Case& c : cases) {
        Stem stem(std::make_unique<MemoryDecoder>(c.decoded, 3, c.rate), 1000, c.described,
                  c.outputRate, 1 << 16);
        EXPECT_EQ(stem.channels(), 2);
        EXPECT_EQ(stem.endFrame(), c.expectedEnd) << c.decoded << " " << c.described;
        // Silence before and after the track, its frames between.
        const std::vector<float> all = readAtOnce(stem, 0, static_cast<int>(stem.endFrame() + 500));
        EXPECT_EQ(std::count(all.begin(), all.begin() + 2000, 0.0f), 2000);
        EXPECT_EQ(std::count(all.end() - 1000, all.end(), 0.0f), 1000);
        EXPECT_NE(all[2 * 1001], 0.0f);
    }
}

// Where the rates agree, a stem is the decoder's frames as they are, less
// the channels after the second.
TEST(Stem, SameRateStemsAreTheDecodedFrames)
{
    Stem stem(std::make_unique<MemoryDecoder>(3000, 3, 48000), 250, 3000, 48000, 1 << 14);
    const std::vector<float> all = readAtOnce(stem, 0, 3250);
    for (int64_t i = 0; i < 3000; ++i)
        for (int c = 0; c < 2; ++c)
            ASSERT_EQ(all[static_cast<size_t>(250 + i) * 2 + c], MemoryDecoder::sample(i, c));
}

// Read in blocks of any size with a fill before each, a stem gives the
// samples a single read gives; jumps forwards and back, and frames never
// read, land on the same samples too.
TEST(Stem, BlocksJumpsAndSkipsGiveTheSameSamplesAsOneRead)
{
    for (const TrackCase& t : TRACKS) {
        SCOPED_TRACE(t.what);
        const auto decoder = [&] {
            return std::make_unique<MemoryDecoder>(60000, t.channels, t.rate);
        };
        Stem whole(decoder(), 700, 59000, t.outputRate, 1 << 17);
        const int total = static_cast<int>(whole.endFrame() + 300);
        const std::vector<float> reference = readAtOnce(whole, 0, total);

        Stem stem(decoder(), 700, 59000, t.outputRate, 8192);
        const int channels = stem.channels();
        std::mt19937 random(5);
        std::vector<float> block(4096 * 2);
        int64_t frame = 0;
        for (int step = 0; step < 400 && frame < total; ++step) {
            const int count = std::min<int>(1 + static_cast<int>(random() % 4096),
                                            static_cast<int>(total - frame));
            ASSERT_TRUE(stem.fill(frame));
            ASSERT_EQ(stem.read(frame, block.data(), count), 0) << frame;
            ASSERT_TRUE(sameFrames(block.data(), reference, frame, count, channels)) << frame;
            frame += count;
            // Now and then a jump: a little or far, forwards or back, or a
            // stretch left unread (the stem not sounding).
            switch (random() % 12) {
            case 0:
                frame = std::max<int64_t>(0, frame - 1 - random() % 1500);
                break;
            case 1:
                frame = std::max<int64_t>(0, frame - 10000 - random() % 20000);
                break;
            case 2:
                frame += 1 + random() % 3000;
                break;
            case 3:
                frame += 20000 + random() % 20000;
                break;
            default:
                break;
            }
            frame = std::min<int64_t>(frame, total - 1);
        }
    }
}

// A real Vorbis track, converted to another rate: restarts seek the
// decoder to frames anywhere in its blocks.
TEST(Stem, VorbisStemsJumpToTheSameSamples)
{
    TempFolder folder;
    Tone tone;
    tone.rate = 44100;
    tone.frames = 44100 * 2;
    tone.noise = 0.3;
    const Bytes bytes = fileBytes(writeVorbisTone(folder.path(), "v.ogg", tone, 0.3f));
    std::string error;
    const auto open = [&] { return qlisten::openVorbisDecoder(bytes.data(), bytes.size(), error); };
    Stem whole(open(), 0, tone.frames, 48000, 1 << 17);
    const std::vector<float> reference = readAtOnce(whole, 0, static_cast<int>(whole.endFrame()));
    Stem stem(open(), 0, tone.frames, 48000, 8192);
    std::vector<float> block(2 * 1000);
    for (int64_t frame : {int64_t{0}, int64_t{50001}, int64_t{1234}, int64_t{1235}, int64_t{77777},
                          int64_t{77000}, whole.endFrame() - 1000}) {
        ASSERT_TRUE(stem.fill(frame));
        ASSERT_EQ(stem.read(frame, block.data(), 1000), 0);
        EXPECT_TRUE(sameFrames(block.data(), reference, frame, 1000, 2)) << frame;
    }
}

TEST(Stem, FramesNotDecodedYetAreSilentAndCounted)
{
    Stem stem(std::make_unique<MemoryDecoder>(100000, 1, 44100), 100, 100000, 44100, 8192);
    std::vector<float> block(1000, 1.0f);
    EXPECT_EQ(stem.read(0, block.data(), 1000), 900);
    EXPECT_EQ(std::count(block.begin(), block.end(), 0.0f), 1000);
    EXPECT_EQ(stem.read(200000, block.data(), 1000), 0); // past the track
    ASSERT_TRUE(stem.fill(0));
    EXPECT_EQ(stem.read(0, block.data(), 1000), 0);
    // Beyond the window: not decoded yet.
    EXPECT_EQ(stem.read(50000, block.data(), 1000), 1000);
}

// A decoding error silences the stem for good; frames are not counted as
// missing then, since none will come.
TEST(Stem, ATrackThatCannotBeDecodedGoesSilent)
{
    Stem stem(std::make_unique<MemoryDecoder>(100000, 2, 44100, 20000), 0, 100000, 44100, 8192);
    std::vector<float> block(2 * 1000);
    int64_t frame = 0;
    while (stem.fill(frame) && frame < 100000) {
        EXPECT_EQ(stem.read(frame, block.data(), 1000), 0);
        frame += 1000;
    }
    EXPECT_LT(frame, 20000);
    EXPECT_FALSE(stem.fill(frame));
    EXPECT_EQ(stem.read(frame + 5000, block.data(), 1000), 0);
    EXPECT_EQ(std::count(block.begin(), block.end(), 0.0f), 2000);

    Stem none(nullptr, 0, 1000, 44100, 8192);
    EXPECT_FALSE(none.fill(0));
    EXPECT_EQ(none.endFrame(), 0);
    // An output rate no sound device has would stretch the filter without
    // bound.
    Stem slow(std::make_unique<MemoryDecoder>(1000, 2, 44100), 0, 1000, 1.0, 8192);
    EXPECT_FALSE(slow.fill(0));
}

// A decode thread filling while an audio thread reads, with jumps: every
// frame read is the one-thread sample, or silence counted as not decoded.
TEST(Stem, TwoThreadsGiveWhatOneThreadGives)
{
    for (const TrackCase& t : {TRACKS[0], TRACKS[2]}) {
        SCOPED_TRACE(t.what);
        const auto decoder = [&] {
            return std::make_unique<MemoryDecoder>(200000, t.channels, t.rate);
        };
        Stem whole(decoder(), 300, 200000, t.outputRate, 1 << 18);
        const int total = static_cast<int>(whole.endFrame());
        const std::vector<float> reference = readAtOnce(whole, 0, total);
        Stem stem(decoder(), 300, 200000, t.outputRate, 8192);
        const int channels = stem.channels();

        std::atomic<int64_t> position{0};
        std::atomic<bool> done{false};
        std::thread producer([&] {
            while (!done.load())
                if (!stem.fill(position.load()))
                    break;
        });
        std::mt19937 random(11);
        std::vector<float> block(512 * 2);
        int64_t frame = 0;
        int64_t complete = 0;
        for (int step = 0; step < 3000; ++step) {
            const int count = 1 + static_cast<int>(random() % 512);
            const int missing = stem.read(frame, block.data(), count);
            int64_t silent = 0;
            for (int i = 0; i < count && frame + i < total; ++i) {
                const float* got = block.data() + i * channels;
                const float* expected = reference.data() + (frame + i) * channels;
                if (std::memcmp(got, expected, sizeof(float) * channels) == 0)
                    continue;
                ++silent;
                ASSERT_TRUE(std::all_of(got, got + channels, [](float s) { return s == 0.0f; }))
                    << "frame " << frame + i;
            }
            ASSERT_LE(silent, missing);
            if (missing == 0) {
                ++complete;
                frame += count;
            } else {
                std::this_thread::yield(); // an underrun: the same block again
            }
            if (random() % 200 == 0)
                frame = random() % static_cast<uint64_t>(total - 1000);
            if (frame + 512 >= total)
                frame = 0;
            position.store(frame);
        }
        done.store(true);
        producer.join();
        EXPECT_GT(complete, 0);
    }
}
