// Peak overviews: their values on signals of known peaks, in every reader,
// and their cache files (reuse, rebuild when the source changes, damage).
#include "AudioFixtures.h"
#include "KAudioFile.h"
#include "KErrors.h"
#include "KMemory.h"
#include "KPeaks.h"
#include "KStreamFormat.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <fcntl.h>
#include <sys/stat.h>
#include <vector>

namespace
{

// One unit of the 16-bit peak values. Values read back are scaled by it, and the checks allow one
// unit of error.
constexpr double STEP = 1.0 / 32767.0;

// Writes float frames (interleaved) as a 32-bit float WAV file.
std::string writeFloatWav(const std::string& path, const std::vector<float>& samples, int channels,
                          int rate = 44100)
{
    // Returns "" when the file cannot be opened, and every caller asserts on that. The frame count
    // is samples divided by channels: 6 interleaved samples in 2 channels make 3 frames.
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = channels;
    info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!file)
        return "";
    sf_writef_float(file, samples.data(), static_cast<sf_count_t>(samples.size()) / channels);
    sf_close(file);
    return path;
}

// Frees the overview on every exit from a scope, including an ASSERT that returns early.
struct PeaksHolder {
    KPeaks* peaks = nullptr;
    ~PeaksHolder() { freePeaks(&peaks); }
};

std::vector<int16_t> levelValues(const KPeaks* peaks, int level)
{
    const KPeakLevel& l = peaks->level[level];
    // Copies 2 * buckets values, a low and a high for each bucket in turn: low at 2b, high at 2b +
    // 1.
    return std::vector<int16_t>(l.minMax, l.minMax + 2 * l.buckets);
}

} // namespace

TEST(PeaksTest, BucketsHoldTheLowestAndHighestSampleOfEveryChannel)
{
    TempFolder folder;
    // Silence of 3000.5 buckets, a spike of 0.9 on the right channel at
    // frame 1000 (bucket 3) and a dip of -0.7 on the left at frame 600000
    // (bucket 2343), which level 1 places in bucket 292.
    const long frames = 3000L * QLX_PEAKS_BASE + QLX_PEAKS_BASE / 2;
    std::vector<float> samples(static_cast<size_t>(frames) * 2, 0.0f);
    // Interleaved layout: index 2 * frame + channel, with channel 0 on the left and channel 1 on
    // the right.
    samples[2 * 1000 + 1] = 0.9f;
    samples[2 * 600000] = -0.7f;
    const std::string path = writeFloatWav(folder.file("spikes.wav"), samples, 2);
    ASSERT_FALSE(path.empty());

    PeaksHolder held;
    // The null third argument means no cancel flag; the cancel test passes an atomic<bool> in that
    // place.
    ASSERT_EQ(computePeaks(path.c_str(), &held.peaks, nullptr), QLX_PEAKS_OK);
    const KPeaks* peaks = held.peaks;
    EXPECT_EQ(peaks->frames, frames);
    EXPECT_EQ(peaks->channels, 2);
    EXPECT_DOUBLE_EQ(peaks->rate, 44100.0);
    ASSERT_GE(peaks->levels, 3);
    EXPECT_EQ(peaks->level[0].buckets, 3001); // the last one partial
    EXPECT_LE(peaks->level[peaks->levels - 1].buckets, QLX_PEAKS_COARSEST);

    for (int level = 0; level < peaks->levels; ++level) {
        const KPeakLevel& l = peaks->level[level];
        // Integer division gives the bucket that holds each event at this level. Bucket sizes grow
        // with the level, so the indices shrink.
        const int64_t spike = 1000 / l.framesPerBucket, dip = 600000 / l.framesPerBucket;
        for (int64_t b = 0; b < l.buckets; ++b) {
            // Scaled back to floats so they can be compared with the written samples.
            const double low = l.minMax[2 * b] * STEP, high = l.minMax[2 * b + 1] * STEP;
            ASSERT_NEAR(low, b == dip ? -0.7 : 0.0, STEP) << "level " << level << " bucket " << b;
            ASSERT_NEAR(high, b == spike ? 0.9 : 0.0, STEP) << "level " << level << " bucket " << b;
            // Rounded outwards: never less than the samples.
            if (b == spike) {
                ASSERT_GE(high, 0.9f);
            }
            if (b == dip) {
                ASSERT_LE(low, -0.7f);
            }
        }
    }

    float low, high;
    // Over the whole file, the span must equal the two extremes that were written.
    peaksSpan(peaks, 0, frames, &low, &high);
    EXPECT_NEAR(low, -0.7, STEP);
    EXPECT_NEAR(high, 0.9, STEP);
    // Exact zeros: this range covers neither frame 1000 nor frame 600000, so the span must not
    // reach into the buckets that hold them.
    peaksSpan(peaks, 20000, 500000, &low, &high); // between the two
    EXPECT_EQ(low, 0.0f);
    EXPECT_EQ(high, 0.0f);
    // This range lies wholly past the last frame, and only the high value is checked there.
    peaksSpan(peaks, frames, frames + 100, &low, &high);
    EXPECT_EQ(high, 0.0f);
}

TEST(PeaksTest, EveryReaderGivesTheEnvelopeOfItsDecodedSamples)
{
    TempFolder folder;
    Tone tone;
    tone.frames = 44100;
    tone.amplitude = 0.5; // left 0.5, right 0.25
    const std::vector<std::string> paths = {
        writeSndFileTone(folder.path(), "tone.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, tone),
        writeSndFileTone(folder.path(), "tone.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, tone),
        writeVorbisTone(folder.path(), "tone.ogg", tone),
        writeMp3Tone(folder.path(), "tone.mp3", tone, 128),
    };
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        ASSERT_FALSE(path.empty());
        KStreamFormat* format = newStreamFormat();
        int64_t frames = 0;
        KAudioFile* audio = openKAudioFile(path.c_str(), format, &frames);
        ASSERT_NE(audio, nullptr);
        // The same decoder, read to the end: the overview's envelope.
        std::vector<float> block(4096 * 2);
        // Both bounds start at zero, so the envelope always includes zero, as the silent buckets
        // do.
        float low = 0, high = 0;
        int64_t decoded = 0;
        for (long got; (got = readKAudioFileFloat(audio, block.data(), 4096)) > 0;) {
            for (long i = 0; i < got * 2; ++i) {
                low = std::min(low, block[i]);
                high = std::max(high, block[i]);
            }
            decoded += got;
        }
        closeKAudioFile(&audio);
        freeStreamFormat(&format);

        PeaksHolder held;
        ASSERT_EQ(computePeaks(path.c_str(), &held.peaks, nullptr), QLX_PEAKS_OK);
        // Compared with the frames the decoder actually produced, because the overview is built
        // from decoded samples.
        EXPECT_EQ(held.peaks->frames, decoded);
        float peakLow, peakHigh;
        peaksSpan(held.peaks, 0, held.peaks->frames, &peakLow, &peakHigh);
        EXPECT_NEAR(peakLow, low, STEP);
        EXPECT_NEAR(peakHigh, high, STEP);
        // The wide tolerance leaves room for the lossy codecs, whose decoded peak can stray from
        // the written 0.5.
        EXPECT_NEAR(peakHigh, 0.5, 0.06);
    }
}

TEST(PeaksTest, ASourceThatIsNotAudioHasNoOverviewAndACancelStopsTheWork)
{
    TempFolder folder;
    // Random bytes under a .wav name: the extension alone must not make the file readable.
    const std::string text = writeBytes(folder.path(), "notes.wav", noiseBytes(5000));
    KPeaks* peaks = nullptr;
    EXPECT_EQ(computePeaks(text.c_str(), &peaks, nullptr), QLX_PEAKS_UNREADABLE);
    // A source that does not exist gives the same result and leaves peaks null, with no cache file
    // involved.
    EXPECT_EQ(loadPeaks(folder.file("cache").c_str(), folder.file("gone.wav").c_str(), &peaks,
                        nullptr, nullptr),
              QLX_PEAKS_UNREADABLE);
    EXPECT_EQ(peaks, nullptr);

    Tone tone;
    const std::string wav =
        writeSndFileTone(folder.path(), "tone.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, tone);
    // Set before the call, so the work stops before any overview is handed out.
    const std::atomic<bool> cancelled{true};
    EXPECT_EQ(computePeaks(wav.c_str(), &peaks, &cancelled), QLX_PEAKS_CANCELLED);
    EXPECT_EQ(peaks, nullptr);
}

class PeaksCacheTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        tone.frames = 30000;
        source =
            writeSndFileTone(folder.path(), "tone.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, tone);
        ASSERT_FALSE(source.empty());
        // Two folders deep and not made here; the first loadPeaks call must create both.
        cacheFolder = folder.file("cache/overviews"); // made by the first load
    }

    // Loads the overview; tells whether it came from the cache file.
    bool load(std::vector<int16_t>* values = nullptr)
    {
        PeaksHolder held;
        bool fromCache = false;
        EXPECT_EQ(loadPeaks(cacheFolder.c_str(), source.c_str(), &held.peaks, nullptr, &fromCache),
                  QLX_PEAKS_OK);
        if (held.peaks && values)
            *values = levelValues(held.peaks, 0);
        return fromCache;
    }

    std::string cacheFile() const
    {
        // The returned path is allocated, so it is copied before qlx_free releases it.
        char* made = peaksCachePath(cacheFolder.c_str(), source.c_str());
        std::string path(made);
        qlx_free(made);
        return path;
    }

    TempFolder folder;
    Tone tone;
    std::string source, cacheFolder;
};

TEST_F(PeaksCacheTest, TheCacheFileServesUntilTheSourceChanges)
{
    std::vector<int16_t> made, cached;
    EXPECT_FALSE(load(&made));
    EXPECT_TRUE(std::filesystem::exists(cacheFile()));
    EXPECT_TRUE(load(&cached));
    EXPECT_EQ(cached, made);
    // Nothing is left beside the cache file.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(cacheFolder),
                            std::filesystem::directory_iterator()),
              1);

    // Other contents, other size: made again.
    tone.amplitude = 0.25;
    // The rewrite gives the source a new size and lower values, so the cache is stale on both
    // counts.
    tone.frames = 20000;
    writeSndFileTone(folder.path(), "tone.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, tone);
    std::vector<int16_t> changed;
    EXPECT_FALSE(load(&changed));
    EXPECT_NE(changed, made);
    // After the rebuild, the new cache file serves the next load.
    EXPECT_TRUE(load());

    // Same size, another modification time: made again.
    struct stat info;
    ASSERT_EQ(stat(source.c_str(), &info), 0);
    // Keeps the access time and moves the modification time 100 s earlier with zero nanoseconds,
    // leaving the size as it was.
    const struct timespec times[2] = {info.st_atim, {info.st_mtim.tv_sec - 100, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, source.c_str(), times, 0), 0);
    EXPECT_FALSE(load());
    EXPECT_TRUE(load());
}

TEST_F(PeaksCacheTest, ADamagedCacheFileIsMadeAgain)
{
    std::vector<int16_t> made;
    ASSERT_FALSE(load(&made));
    const std::string good = readBytes(cacheFile());
    ASSERT_GT(good.size(), 200u);

    struct Damage {
        const char* what;
        std::string bytes;
    };
    // Three copies, each with a single byte changed at a different offset.
    std::string flippedData = good, flippedHeader = good, otherVersion = good;
    flippedData[good.size() - 20] ^= 0x40;
    flippedHeader[50] ^= 0x01;
    otherVersion[8] = 99;
    const std::vector<Damage> damages = {
        {"empty", ""},
        {"a few bytes", good.substr(0, 10)},
        {"cut in the header", good.substr(0, 40)},
        {"cut in the values", good.substr(0, good.size() / 2)},
        {"one byte short", good.substr(0, good.size() - 1)},
        {"a byte more", good + "x"},
        {"a value altered", flippedData},
        {"the header altered", flippedHeader},
        {"another version", otherVersion},
        {"noise", noiseBytes(good.size())},
    };
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.what);
        {
            // The inner block closes the stream, flushing it, before load reads the file.
            std::ofstream out(cacheFile(), std::ios::binary | std::ios::trunc);
            out << damage.bytes;
        }
        std::vector<int16_t> again;
        EXPECT_FALSE(load(&again));
        EXPECT_EQ(again, made);
        // The rebuild must write a cache byte-for-byte equal to the first, so remaking the
        // overview gives the same output each time.
        EXPECT_EQ(readBytes(cacheFile()), good);
    }
}
