/*
 * Tests writing and reading the .quelm container and the pieces the export uses. Those pieces are
 * byte scrambling, the progress record, channel conversion and linear resampling. The export tests
 * check the Vorbis layout, the uncompressed layouts with their trailing index, and track lengths
 * after resampling. They also check clipping, failures that keep an earlier file, the diagnostic
 * tools, mix files and single-file compression. ExportFixture writes tone files into a temporary
 * folder and adds them as file tracks to a DocBuilder document. restored and streamOrder undo the
 * scrambling and walk the Ogg pages, so layouts can be checked byte by byte.
 */
#include "AudioFixtures.h"
#include "DocBuilder.h"
#include "KAudioFile.h"
#include "KChannelMix.h"
#include "KDescription.h"
#include "KMix.h"
#include "KProgress.h"
#include "KQuelmDump.h"
#include "KQuelmFile.h"
#include "KResampler.h"
#include "KScramble.h"
#include "KStreamFormat.h"
#include "KTrackAudio.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <sndfile.h>
#include <vector>

namespace {

// Blocks allocated and not yet released, read from the allocator's counters.
long balance()
{
    KMemoryCounters c = getMemoryCounters();
    return c.allocations - c.releases;
}

// The restored bytes of a container.
std::string restored(const std::string& path)
{
    std::string bytes = readBytes(path);
    // The whole file is scrambled from position 0, so restoring from offset 0 gives the plain Ogg
    // pages and index back.
    restoreBytes(reinterpret_cast<unsigned char*>(bytes.data()), bytes.size(), 0);
    return bytes;
}

// Serial numbers of the logical streams, in the order they start.
std::vector<int> streamOrder(const std::string& bytes)
{
    std::vector<int> serials;
    size_t offset = 0;
    // Each Ogg page starts with "OggS" and a 27-byte fixed header. The walk stops at the first
    // bytes that are not a page or at a header cut short, so an index after the pages ends it.
    while (offset + 27 <= bytes.size() && bytes.compare(offset, 4, "OggS") == 0) {
        auto byte = [&](size_t i) { return static_cast<unsigned char>(bytes[offset + i]); };
        // The stream serial number is the little-endian 32-bit value at header bytes 14 to 17.
        int serial = byte(14) | byte(15) << 8 | byte(16) << 16 | byte(17) << 24;
        // Header-type flag 0x02 marks a stream's first page, so each serial is recorded once, in
        // the order the streams begin.
        if (byte(5) & 0x02)
            serials.push_back(serial);
        // Byte 26 counts the segment table entries. The body length is their sum, and the next
        // page starts 27 + segments + body bytes later.
        int segments = byte(26);
        size_t body = 0;
        for (int i = 0; i < segments; ++i)
            body += byte(27 + i);
        offset += 27 + segments + body;
    }
    return serials;
}

KStreamFormat exportFormat(int code, int channels, double rate)
{
    // Builds an export format from the given code, channel count and rate.
    return KStreamFormat{code, 16, channels, rate, nullptr};
}

// A document of file tracks made from tones in the folder.
class ExportFixture : public ::testing::Test
{
protected:
    void addToneTrack(const char* name, const Tone& tone)
    {
        // Each track gets its own 16-bit PCM WAV named after it, so a test can later delete a
        // track's audio by name.
        std::string path = writeSndFileTone(folder.path(), std::string(name) + ".wav",
                                            SF_FORMAT_WAV | SF_FORMAT_PCM_16, tone);
        ASSERT_EQ(createTrackFromFile(doc.doc(), name, 0, nullptr, path.c_str(), -1, nullptr), 1);
    }

    // Members are destroyed in reverse order, so the document is freed before the folder that
    // holds its files.
    TempFolder folder;
    DocBuilder doc;
};

TEST(Scrambling, RestoresWhatItScrambledWithoutTouchingTheCallersBytes)
{
    TempFolder folder;
    std::string path = folder.file("scrambled");
    FILE* out = fopen(path.c_str(), "wb+");
    std::string data = noiseBytes(3000) + std::string(1000, '\0');
    std::string original = data;
    KScrambleCount count{};
    // The second write starts at byte 1500. Restoring the whole file from offset 0 matches only
    // because the count carries the position across calls.
    ASSERT_EQ(scrambledWrite(out, data.data(), 1500, &count), 1500u);
    ASSERT_EQ(scrambledWrite(out, data.data() + 1500, data.size() - 1500, &count), data.size() - 1500);
    // The caller's buffer is left as it was; the scrambling happens on a copy.
    EXPECT_EQ(data, original);
    EXPECT_EQ(count.bytes, 4000);
    EXPECT_EQ(count.writes, 2);
    fclose(out);
    std::string stored = readBytes(path);
    EXPECT_NE(stored, original);
    EXPECT_EQ(restored(path), original);
}

// Every byte follows the container's rule, (b + (p mod M) + A) mod 256, at
// any start offset and length: across a wrap of the phase, in odd lengths,
// and far into a large file.
TEST(Scrambling, EachByteFollowsThePositionRule)
{
    const int64_t m = QLX_SCRAMBLE_MODULUS;
    struct Case {
        int64_t offset;
        size_t length;
    };
    // The cases start at 0, end exactly at the modulus, straddle it by one byte, cross it inside a
    // run, start many moduli in, and span two whole wraps.
    const Case cases[] = {{0, 1},
                          {3, 37},
                          {m - 7, 40},
                          {m - 16, 16},
                          {m - 1, 2},
                          {2 * m - 100, 250},
                          {5 * m + 11, 4099},
                          {0, 2 * m + 33}};
    for (const Case& c : cases) {
        std::string bytes = noiseBytes(c.length);
        std::string stored = bytes;
        auto* data = reinterpret_cast<unsigned char*>(stored.data());
        scrambleBytes(data, stored.size(), c.offset);
        for (size_t i = 0; i < c.length; ++i) {
            const int64_t p = c.offset + static_cast<int64_t>(i);
            // The cast to unsigned char reduces the sum mod 256. At p = m - 1 a byte gets (m - 1)
            // + A added; at p = m it gets only A.
            const auto want = static_cast<unsigned char>(static_cast<unsigned char>(bytes[i]) +
                                                         p % m + QLX_SCRAMBLE_ADDEND);
            ASSERT_EQ(data[i], want) << "offset " << c.offset << ", byte " << i;
        }
        // Restoring from the same offset must give back the noise bytes.
        restoreBytes(data, stored.size(), c.offset);
        EXPECT_EQ(stored, bytes) << "offset " << c.offset;
    }
}

TEST(ProgressRecord, StatesRatioAndDone)
{
    KProgress* p = newProgress();
    setProgressTotal(p, 200);
    // A ratio of 0.25 of the total 200 sets done to 50.
    setProgressRatio(p, 0.25);
    EXPECT_EQ(getProgressState(p), QLX_PROGRESS_RUNNING);
    EXPECT_EQ(p->done, 50);
    setProgressDone(p, 100);
    EXPECT_DOUBLE_EQ(getProgressRatio(p), 0.5);
    setProgressDone(p, 200);
    EXPECT_EQ(getProgressState(p), QLX_PROGRESS_FINISHED);
    setProgressRatio(p, 0.1);
    // Once finished, setting a lower ratio leaves the ratio at 1.0.
    EXPECT_DOUBLE_EQ(getProgressRatio(p), 1.0) << "a finished job does not move back";
    setProgressState(p, QLX_PROGRESS_FAILED);
    // A failed record reports its ratio as -1.0.
    EXPECT_EQ(getProgressRatio(p), -1.0);
    setProgressText(p, "Compression...");
    // The text comes back as a string the caller frees with qlx_free.
    char* text = getProgressText(p);
    EXPECT_STREQ(text, "Compression...");
    qlx_free(text);
    freeProgress(&p);
    EXPECT_EQ(p, nullptr);
}

TEST(ChannelConversion, PanGainsPerLayout)
{
    const float mono[] = {0.5f, -0.25f};
    const float stereo[] = {0.5f, 0.25f, -1.0f, 0.5f};
    const double gains[2] = {0.5, 2.0};
    float out[4];
    // The arguments are the output, its channel count, the input, its channel count, the frame
    // count and two pan gains. One channel to one copies the sample and ignores the gains.
    ASSERT_EQ(convertChannelsInterleaved(out, 1, mono, 1, 2, gains), 1);
    EXPECT_EQ(out[0], 0.5f) << "one to one copies without gains";
    ASSERT_EQ(convertChannelsInterleaved(out, 1, stereo, 2, 2, gains), 1);
    // Stereo to mono weights each side: 0.5 × 0.5 + 0.25 × 2.0 = 0.75.
    EXPECT_FLOAT_EQ(out[0], 0.5f * 0.5f + 0.25f * 2.0f);
    ASSERT_EQ(convertChannelsInterleaved(out, 2, mono, 1, 2, gains), 1);
    // Mono to stereo scales the one sample by each gain: 0.5 × 2.0 = 1.0 on the right.
    EXPECT_FLOAT_EQ(out[1], 1.0f);
    ASSERT_EQ(convertChannelsInterleaved(out, 2, stereo, 2, 2, gains), 1);
    // Stereo to stereo scales each side: -1.0 × 0.5 on the left of the second frame, and 0.5 × 2.0
    // on its right.
    EXPECT_FLOAT_EQ(out[2], -0.5f);
    EXPECT_FLOAT_EQ(out[3], 1.0f);
    float left[2], right[2];
    float* planes[] = {left, right};
    ASSERT_EQ(convertChannelsPlanar(planes, 2, stereo, 2, 2, gains), 1);
    EXPECT_FLOAT_EQ(right[1], 1.0f);
    ::testing::internal::CaptureStderr();
    // Three output channels from one are refused with 0, and the message names both counts.
    EXPECT_EQ(convertChannelsInterleaved(out, 3, mono, 1, 1, gains), 0);
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("incorrect number of channels 1 -> 3"),
              std::string::npos);
}

TEST(Resampling, DoublingTheRateFillsHalfwayFrames)
{
    const float in[] = {0.0f, 1.0f, 0.0f, -1.0f};
    long frames = 0;
    // 4 frames at 22050 Hz doubled to 44100 Hz give 7. The new frames fall halfway between their
    // neighbours, for example 0.5 between 0 and 1.
    float* out = resampleLinear(22050, in, 4, 44100, &frames, 1);
    ASSERT_NE(out, nullptr);
    ASSERT_EQ(frames, 7);
    const float expected[] = {0.0f, 0.5f, 1.0f, 0.5f, 0.0f, -0.5f, -1.0f};
    for (int i = 0; i < 7; ++i)
        EXPECT_FLOAT_EQ(out[i], expected[i]) << i;
    qlx_free(out);
    const short shorts[] = {0, 100, 0, -100};
    short* outShort = resampleLinearShort(22050, shorts, 4, 44100, &frames, 1);
    // The short variant gives 8 frames for the same input, one more than the float variant. Its
    // second frame is 50, halfway between 0 and 100.
    EXPECT_EQ(frames, 8);
    EXPECT_EQ(outShort[1], 50);
    qlx_free(outShort);
    // 3 in the last argument gives null.
    EXPECT_EQ(resampleLinear(22050, in, 4, 44100, &frames, 3), nullptr);
}

TEST_F(ExportFixture, VorbisLayoutPutsTheDescriptionFirstThenEveryTrack)
{
    addToneTrack("A", Tone{44100, 1, 1500});
    addToneTrack("B", Tone{44100, 2, 3000});
    // Track C is at 22050 Hz, half the export rate, so it must be resampled.
    addToneTrack("C", Tone{22050, 1, 2000});
    std::string path = folder.file("song.quelm");
    KStreamFormat format = exportFormat(QLX_FMT_OGG | 0x104, 1, 44100.0);
    KProgress* progress = newProgress();
    ASSERT_GE(exportToQuelm(path.c_str(), doc.doc(), &format, progress), 1);
    EXPECT_EQ(getProgressState(progress), QLX_PROGRESS_FINISHED);
    freeProgress(&progress);

    // Serial 3, after the track serials 0 to 2, starts before them all.
    EXPECT_EQ(streamOrder(restored(path)), (std::vector<int>{3, 0, 1, 2}));
    // Exporting does not switch the source document's tracks to container streams.
    EXPECT_EQ(trackChunkOf(doc.elt("A"))->stream, -1) << "the document keeps its file tracks";

    KFile* read = readDescFromQuelmFile(path.c_str());
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(countTracks(read), 3);
    int streamA = trackChunkOf(getElt(read, "A"))->stream;
    int streamC = trackChunkOf(getElt(read, "C"))->stream;
    // The three tracks read back must hold stream numbers that add up to 0 + 1 + 2.
    EXPECT_EQ(streamA + streamC + trackChunkOf(getElt(read, "B"))->stream, 0 + 1 + 2);
    EXPECT_EQ(trackChunkOf(getElt(read, "B"))->size, 3000u);
    EXPECT_STREQ(read->fileKey, doc.doc()->fileKey);
    freeKFile(read);

    // Track A: its 1500 frames and no more (the last page's granule ends it).
    KCodecVorbis* codec = qlxVorbis_load(path.c_str(), streamA, -1, -1, -1.0);
    ASSERT_NE(codec, nullptr);
    EXPECT_EQ(codec->channels, 1);
    EXPECT_EQ(ov_pcm_total(codec->vorbis, -1), 1500);
    std::vector<char> pcm(2048 * 2);
    // 3000 bytes are 1500 frames of one channel at 2 bytes each. The 4096-byte buffer is larger,
    // so the read stops at the track's end.
    EXPECT_EQ(qlxVorbis_read(codec, pcm.data(), static_cast<long>(pcm.size())), 3000);
    EXPECT_EQ(qlxVorbis_seek(codec, 100), 1);
    qlxVorbis_close(codec);

    // Track C was resampled from 22050 Hz: 2000 frames became 4000.
    codec = qlxVorbis_load(path.c_str(), streamC, -1, -1, -1.0);
    ASSERT_NE(codec, nullptr);
    EXPECT_EQ(codec->rate, 44100.0);
    EXPECT_EQ(ov_pcm_total(codec->vorbis, -1), 4000);
    qlxVorbis_close(codec);
    // Stream 7 is not in the container, so loading it gives null.
    EXPECT_EQ(qlxVorbis_load(path.c_str(), 7, -1, -1, -1.0), nullptr);
}

TEST_F(ExportFixture, UncompressedLayoutEmbedsSoundFilesAndAnIndex)
{
    Tone stereo{44100, 2, 4000};
    addToneTrack("Stereo", stereo);
    addToneTrack("Mono", Tone{44100, 1, 1000});
    std::string path = folder.file("song.quelm");
    KStreamFormat format = exportFormat(QLX_FMT_WAV | 0x06, 1, 44100.0);
    ASSERT_GE(exportToQuelm(path.c_str(), doc.doc(), &format, nullptr), 1);

    std::string bytes = restored(path);
    int64_t count = 0;
    // The restored file's last 8 bytes hold the index's track count, read in native byte order.
    memcpy(&count, bytes.data() + bytes.size() - 8, 8);
    EXPECT_EQ(count, 2);
    KFile* read = readDescFromQuelmFile(path.c_str());
    ASSERT_NE(read, nullptr);
    int streamStereo = trackChunkOf(getElt(read, "Stereo"))->stream;
    freeKFile(read);

    KEmbeddedTrack* track = openEmbeddedTrack(path.c_str(), streamStereo);
    ASSERT_NE(track, nullptr);
    EXPECT_EQ(embeddedTrackChannels(track), 1);
    EXPECT_EQ(embeddedTrackFrames(track), 4000);
    // A centred stereo source mixed to one channel: left plus right.
    std::vector<short> samples(4000);
    // The count is in bytes: 4000 shorts take 8000 bytes.
    ASSERT_EQ(readEmbeddedTrackShort(track, samples.data(), 8000), 8000);
    for (long i : {10L, 500L, 3999L}) {
        double expected = toneSample(stereo, i, 0) + toneSample(stereo, i, 1);
        // Dividing by 32768 brings the 16-bit samples back to the tone's scale, and 2e-4 allows
        // for the rounding on both sides.
        EXPECT_NEAR(samples[i] / 32768.0, expected, 2e-4) << i;
    }
    EXPECT_EQ(seekEmbeddedTrack(track, 3000), 1);
    closeEmbeddedTrack(&track);
    // With two tracks the streams are 0 and 1, so 1 - streamStereo is the mono track.
    track = openEmbeddedTrack(path.c_str(), 1 - streamStereo);
    ASSERT_NE(track, nullptr);
    EXPECT_EQ(embeddedTrackFrames(track), 1000);
    closeEmbeddedTrack(&track);
    // There is no stream 2 with two tracks.
    EXPECT_EQ(openEmbeddedTrack(path.c_str(), 2), nullptr);

    // An index whose count is absurd is refused, not computed with.
    std::string forged = bytes;
    uint64_t absurd = 0x3600000000000056ull;
    // The last 8 bytes, the count, are replaced with a value far beyond what this small file could
    // index.
    memcpy(forged.data() + forged.size() - 8, &absurd, 8);
    // The forged bytes are scrambled again from 0, so the reader restores them and finds the
    // forged count.
    scrambleBytes(reinterpret_cast<unsigned char*>(forged.data()), forged.size(), 0);
    std::string forgedPath = writeBytes(folder.path(), "forged.quelm", forged);
    EXPECT_EQ(openEmbeddedTrack(forgedPath.c_str(), 0), nullptr);
}

class UncompressedFormat : public ExportFixture, public ::testing::WithParamInterface<int> {};

TEST_P(UncompressedFormat, TracksReadBackWithTheirLengthAndSamples)
{
    Tone tone{22050, 1, 3000};
    addToneTrack("A", tone);
    std::string path = folder.file("song.quelm");
    // Export rate and track rate are both 22050 Hz, so no resampling is involved.
    KStreamFormat format = exportFormat(GetParam(), 1, 22050.0);
    ASSERT_GE(exportToQuelm(path.c_str(), doc.doc(), &format, nullptr), 1) << std::hex << GetParam();
    KEmbeddedTrack* track = openEmbeddedTrack(path.c_str(), 0);
    ASSERT_NE(track, nullptr) << std::hex << GetParam();
    EXPECT_EQ(embeddedTrackFrames(track), 3000);
    EXPECT_EQ(embeddedTrackRate(track), 22050.0);
    std::vector<short> samples(3000);
    // 6000 bytes are the 3000 shorts of the one channel.
    ASSERT_EQ(readEmbeddedTrackShort(track, samples.data(), 6000), 6000);
    EXPECT_NEAR(samples[123] / 32768.0, toneSample(tone, 123, 0), 2e-3);
    closeEmbeddedTrack(&track);
}

INSTANTIATE_TEST_SUITE_P(Formats, UncompressedFormat,
                         ::testing::Values(QLX_FMT_WAV | 0x02, QLX_FMT_AIFF | 0x03, QLX_FMT_AU | 0x02,
                                           QLX_FMT_CAF | 0x06, QLX_FMT_RAW | 0x02));

// A track at another rate than the export's keeps its exact length in both
// layouts, and its resampled signal runs on without a seam where the
// export's blocks meet.
struct RateCase {
    // Source rate of the tone file.
    int from;
    // Export rate.
    int to;
    // Source length in frames, often odd so the rounding shows.
    long frames;
};

class ResampledTrack : public ExportFixture, public ::testing::WithParamInterface<RateCase> {};

TEST_P(ResampledTrack, KeepsItsExactLengthAndNoSeam)
{
    const RateCase c = GetParam();
    // The tone is 700 Hz at amplitude 0.5, written as float samples so quantisation does not blur
    // the comparison.
    const Tone tone{c.from, 1, c.frames, 700.0, 0.5};
    std::string source =
        writeSndFileTone(folder.path(), "t.wav", SF_FORMAT_WAV | SF_FORMAT_FLOAT, tone);
    ASSERT_EQ(createTrackFromFile(doc.doc(), "A", 0, nullptr, source.c_str(), -1, nullptr), 1);
    // The length is rounded to the nearest frame. For 60000 frames from 44100 to 48000 Hz: 60000 ×
    // 48000 / 44100 = 65306.12, which rounds to 65306.
    const int64_t expected = std::llround(static_cast<double>(c.frames) * c.to / c.from);
    EXPECT_EQ(resampledLength(c.frames, c.from, c.to), expected);

    const std::string wav = folder.file("t.quelm");
    KStreamFormat format = exportFormat(QLX_FMT_WAV | 0x06, 1, c.to);
    ASSERT_GE(exportToQuelm(wav.c_str(), doc.doc(), &format, nullptr), 1);
    KEmbeddedTrack* track = openEmbeddedTrack(wav.c_str(), 0);
    ASSERT_NE(track, nullptr);
    ASSERT_EQ(embeddedTrackFrames(track), expected);
    std::vector<float> samples(static_cast<size_t>(expected));
    ASSERT_EQ(readEmbeddedTrackFloat(track, samples.data(), static_cast<long>(expected)), expected);
    closeEmbeddedTrack(&track);
    // Away from the ends (where the filter meets the silence around the
    // track), every output frame follows the tone at the new rate.
    const Tone resampled{c.to, 1, expected, 700.0, 0.5};
    double worst = 0.0;
    // c.to / 100 frames at each end is 10 ms at the new rate; at 48000 Hz that is 480 frames.
    for (int64_t i = c.to / 100; i < expected - c.to / 100; ++i)
        worst = std::max(worst, std::fabs(samples[static_cast<size_t>(i)] -
                                          toneSample(resampled, i, 0)));
    EXPECT_LT(worst, 1e-3) << c.from << " -> " << c.to;

    const std::string ogg = folder.file("t-ogg.quelm");
    format = exportFormat(QLX_FMT_OGG | 0x104, 1, c.to);
    ASSERT_GE(exportToQuelm(ogg.c_str(), doc.doc(), &format, nullptr), 1);
    KCodecVorbis* codec = qlxVorbis_load(ogg.c_str(), 0, -1, -1, -1.0);
    ASSERT_NE(codec, nullptr);
    // The Vorbis layout must report the same exact length as the uncompressed one.
    EXPECT_EQ(ov_pcm_total(codec->vorbis, -1), expected);
    qlxVorbis_close(codec);
}

// The cases cover rates up and down, ratios of about 1.09 to 12, and odd lengths.
INSTANTIATE_TEST_SUITE_P(Rates, ResampledTrack,
                         ::testing::Values(RateCase{44100, 48000, 60000},
                                           RateCase{48000, 44100, 47999},
                                           RateCase{22050, 96000, 10001},
                                           RateCase{96000, 8000, 50003},
                                           RateCase{8000, 22050, 4097}));

// Samples past full scale are clipped, never wrapped round to the other
// sign: a loud stereo source summed into one 16-bit channel.
TEST_F(ExportFixture, OversClipInsteadOfWrapping)
{
    const Tone tone{44100, 2, 4410, 440.0, 0.9}; // right at half: the sum peaks at 1.35
    std::string source =
        writeSndFileTone(folder.path(), "loud.wav", SF_FORMAT_WAV | SF_FORMAT_FLOAT, tone);
    ASSERT_EQ(createTrackFromFile(doc.doc(), "A", 0, nullptr, source.c_str(), -1, nullptr), 1);
    const std::string path = folder.file("loud.quelm");
    KStreamFormat format = exportFormat(QLX_FMT_WAV | 0x02, 1, 44100.0);
    ASSERT_GE(exportToQuelm(path.c_str(), doc.doc(), &format, nullptr), 1);
    KEmbeddedTrack* track = openEmbeddedTrack(path.c_str(), 0);
    ASSERT_NE(track, nullptr);
    std::vector<short> samples(4410);
    ASSERT_EQ(readEmbeddedTrackShort(track, samples.data(), 2 * 4410), 2 * 4410);
    closeEmbeddedTrack(&track);
    int clipped = 0;
    for (long i = 0; i < 4410; ++i) {
        const double sum = toneSample(tone, i, 0) + toneSample(tone, i, 1);
        // The expected sample is the sum clipped to the 16-bit range and scaled, which gives
        // -32768 to 32767. The tolerance of 1 allows for rounding.
        const double expected = std::clamp(sum, -1.0, 32767.0 / 32768.0) * 32768.0;
        ASSERT_NEAR(samples[static_cast<size_t>(i)], expected, 1.0) << i;
        clipped += std::fabs(sum) > 1.0;
    }
    // At least 100 of the 4410 frames must go past full scale, so clipping is actually exercised.
    EXPECT_GT(clipped, 100);
}

TEST_F(ExportFixture, VorbisQualitiesFromTheSubtype)
{
    addToneTrack("A", Tone{44100, 1, 2000});
    // Each subtype must still give a stream that decodes to all 2000 frames.
    for (int subtype : {0xFF, 0x105, 0x10A}) {
        std::string path = folder.file("q" + std::to_string(subtype) + ".quelm");
        KStreamFormat format = exportFormat(QLX_FMT_OGG | subtype, 1, 44100.0);
        ASSERT_GE(exportToQuelm(path.c_str(), doc.doc(), &format, nullptr), 1) << std::hex << subtype;
        KCodecVorbis* codec = qlxVorbis_load(path.c_str(), 0, -1, -1, -1.0);
        ASSERT_NE(codec, nullptr);
        EXPECT_EQ(ov_pcm_total(codec->vorbis, -1), 2000);
        qlxVorbis_close(codec);
    }
}

TEST_F(ExportFixture, UnwritableFolderFailsInTheProgressRecord)
{
    addToneTrack("A", Tone{44100, 1, 500});
    KStreamFormat format = exportFormat(QLX_FMT_WAV | 0x02, 1, 44100.0);
    KProgress* progress = newProgress();
    ::testing::internal::CaptureStderr();
    // The target's folder does not exist, so the export fails with -3. The reason goes into the
    // progress record.
    EXPECT_EQ(exportToQuelm(folder.file("missing/folder/song.quelm").c_str(), doc.doc(), &format,
                            progress),
              -3);
    ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(getProgressState(progress), QLX_PROGRESS_FAILED);
    char* text = getProgressText(progress);
    EXPECT_STREQ(text, "Cannot writing in file");
    qlx_free(text);
    freeProgress(&progress);
}

TEST_F(ExportFixture, DiagnosticToolsWalkTheContainer)
{
    addToneTrack("A", Tone{44100, 1, 500});
    addToneTrack("B", Tone{44100, 1, 700});
    std::string path = folder.file("song.quelm");
    KStreamFormat format = exportFormat(QLX_FMT_WAV | 0x02, 1, 44100.0);
    ASSERT_GE(exportToQuelm(path.c_str(), doc.doc(), &format, nullptr), 1);
    char* buffer = nullptr;
    size_t size = 0;
    // open_memstream sets buffer and size on fclose. The buffer comes from the C library, so it is
    // released with free.
    FILE* out = open_memstream(&buffer, &size);
    EXPECT_EQ(readContainerPages(path.c_str(), out), 1) << "the description fits in one page";
    // The version text appears twice, in the opening and the closing tag.
    EXPECT_EQ(searchInContainer(path.c_str(), "QUELM-2.0", out), 2) << "opening and closing tag";
    EXPECT_EQ(listContainerIndex(path.c_str(), out), 2);
    fclose(out);
    std::string text(buffer, size);
    free(buffer);
    EXPECT_NE(text.find(" : RIFF\n"), std::string::npos) << text;
    // A missing file gives -1, with no stream needed.
    EXPECT_EQ(listContainerIndex(folder.file("none").c_str(), nullptr), -1);
}

TEST_F(ExportFixture, FailedExportLeavesAnEarlierFileIntact)
{
    addToneTrack("A", Tone{44100, 1, 1000});
    std::string path = folder.file("song.quelm");
    // A file with known contents stands at the target before the failed exports.
    writeBytes(folder.path(), "song.quelm", "earlier export");
    KStreamFormat mp3 = exportFormat(QLX_FMT_MPEG, 2, 44100.0);
    KProgress* progress = newProgress();
    ::testing::internal::CaptureStderr();
    // An MPEG export fails with -3 and leaves the earlier bytes in place.
    EXPECT_EQ(exportToQuelm(path.c_str(), doc.doc(), &mp3, progress), -3);
    ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(getProgressState(progress), QLX_PROGRESS_FAILED);
    EXPECT_EQ(readBytes(path), "earlier export");
    // No bytes are left behind in a .part file next to the target.
    EXPECT_EQ(readBytes(path + ".part"), "");

    // A track whose audio went missing stops the export the same way.
    remove(folder.file("A.wav").c_str());
    KStreamFormat ogg = exportFormat(QLX_FMT_OGG | 0x100, 1, 44100.0);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(exportToQuelm(path.c_str(), doc.doc(), &ogg, progress), -3);
    ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(readBytes(path), "earlier export");
    freeProgress(&progress);
    // A null document gives -1.
    EXPECT_EQ(exportToQuelm(path.c_str(), nullptr, &ogg, nullptr), -1);
}

TEST_F(ExportFixture, ExportedFilesAlwaysReadBackOrAreNotWritten)
{
    addToneTrack("A", Tone{44100, 1, 500});
    addToneTrack("B", Tone{44100, 1, 500});
    // A group emptied inside another one, and a kind-12 constraint under a
    // group: neither is written, and no father may list them.
    doc.group("Inner", {}).group("Outer", {"A", "Inner"});
    doc.constraint(QLX_CONST_ALL, "All", {"B"}).group("Holder", {"All", "B"});
    const std::string path = folder.file("song.quelm");
    KStreamFormat wav = exportFormat(QLX_FMT_WAV | 0x02, 1, 44100.0);
    ASSERT_GE(exportToQuelm(path.c_str(), doc.doc(), &wav, nullptr), 1);
    KFile* read = readDescFromQuelmFile(path.c_str());
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(getConstMemberCount(read, "Outer"), 1);
    EXPECT_EQ(getConstMemberCount(read, "Holder"), 1);
    freeKFile(read);

    // A document whose description would not read (a group among its own
    // sons) fails the export with its reason; the earlier file stays.
    const std::string earlier = readBytes(path);
    // addSon accepts a group as its own son, so the document can be written but not read back.
    ASSERT_EQ(addSon(doc.doc(), "Outer", "Outer"), 1);
    KProgress* progress = newProgress();
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(exportToQuelm(path.c_str(), doc.doc(), &wav, progress), -3);
    ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(getProgressState(progress), QLX_PROGRESS_FAILED);
    char* reason = getProgressText(progress);
    // The failure reason names the read-back check.
    EXPECT_NE(std::string(reason ? reason : "").find("read back"), std::string::npos);
    qlx_free(reason);
    EXPECT_EQ(readBytes(path), earlier);
    EXPECT_EQ(readBytes(path + ".part"), "");
    freeProgress(&progress);
    // The self-link is removed so the rest of the test works on a readable document.
    detachSon(doc.doc(), "Outer", "Outer");

    // A mix appended to a damaged mix file (no VERSION, no key) would not
    // read either: the mix export fails and leaves the file as it was.
    generateFileKey(doc.doc());
    KMix* verse = newMixNamed("Verse");
    addTrackToMix(verse, trackChunkOf(doc.elt("A")));
    insertMix(doc.doc(), verse, QLX_MIX_NAMED);
    const std::string mixPath = folder.file("mixes.qlmix");
    // Writes a mix file holding only an empty mix tag, to serve as the damaged file.
    ASSERT_GE(VeskToOgg5(nullptr, mixPath.c_str(), nullptr, "<YVRA_MIX></YVRA_MIX>", nullptr), 1);
    const std::string damaged = readBytes(mixPath);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(exportQuelmMixToFile(doc.doc(), mixPath.c_str(), "Verse", 2), -3);
    ::testing::internal::GetCapturedStderr();
    // The failed mix export leaves the damaged file byte for byte as it was.
    EXPECT_EQ(readBytes(mixPath), damaged);
}

TEST_F(ExportFixture, LongDescriptionsReadBackWhole)
{
    addToneTrack("A", Tone{44100, 1, 500});
    // A 120000-character comment makes the description far longer than the one-page description in
    // the diagnostics test.
    std::string comment(120000, 'x');
    ASSERT_EQ(setEltComment(doc.doc(), "A", comment.c_str()), 1);
    std::string path = folder.file("long.quelm");
    KStreamFormat format = exportFormat(QLX_FMT_WAV | 0x02, 1, 44100.0);
    ASSERT_GE(exportToQuelm(path.c_str(), doc.doc(), &format, nullptr), 1);
    KFile* read = readDescFromQuelmFile(path.c_str());
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(strlen(getElt(read, "A")->comment), comment.size());
    freeKFile(read);
}

TEST_F(ExportFixture, MixFilesAppendAndBindToTheirDocument)
{
    addToneTrack("A", Tone{44100, 1, 500});
    addToneTrack("B", Tone{44100, 1, 500});
    generateFileKey(doc.doc());
    for (const char* name : {"Verse", "Chorus"}) {
        KMix* mix = newMixNamed(name);
        // Verse holds track A and Chorus holds track B, chosen by the mix name's first letter.
        addTrackToMix(mix, trackChunkOf(doc.elt(name[0] == 'V' ? "A" : "B")));
        insertMix(doc.doc(), mix, QLX_MIX_NAMED);
    }
    std::string path = folder.file("mixes.qlmix");
    // The first export uses 1 as its last argument and the second uses 2, and the file ends up
    // holding both mixes.
    ASSERT_GE(exportQuelmMixToFile(doc.doc(), path.c_str(), "Verse", 1), 1);
    ASSERT_GE(exportQuelmMixToFile(doc.doc(), path.c_str(), "Chorus", 2), 1);
    // The mix file carries the document's key, which generateFileKey set.
    char* key = getMixFileKey(path.c_str());
    EXPECT_STREQ(key, doc.doc()->fileKey);
    qlx_free(key);

    removeMix(doc.doc(), "Verse");
    removeMix(doc.doc(), "Chorus");
    // Both mixes were removed, so a count of 2 after reading can only come from the file.
    ASSERT_EQ(readMixFile(doc.doc(), path.c_str()), 1);
    EXPECT_EQ(countMixes(doc.doc()), 2) << "appending kept the earlier mix";
    EXPECT_EQ(mixHasTrackByName(doc.doc(), "B", "Chorus"), 1);
    // An unknown mix name gives -2, and so does writing with 2 to a file that does not exist.
    EXPECT_EQ(exportQuelmMixToFile(doc.doc(), path.c_str(), "Missing", 1), -2);
    EXPECT_EQ(exportQuelmMixToFile(doc.doc(), folder.file("none").c_str(), "Verse", 2), -2);
    EXPECT_EQ(readMixFile(doc.doc(), folder.file("none").c_str()), -2);
}

TEST(SingleFileCompression, WritesAPlainOggVorbisFile)
{
    TempFolder folder;
    std::string source = writeSndFileTone(folder.path(), "tone.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16,
                                          Tone{44100, 2, 5000});
    std::string destination = folder.file("tone.ogg");
    KProgress* progress = newProgress();
    // Compresses one stereo WAV to a Vorbis file at quality 0.3. The progress record reports the
    // job finished.
    ASSERT_EQ(compressToVorbis(source.c_str(), destination.c_str(), 0.3f, progress), 1);
    EXPECT_EQ(getProgressState(progress), QLX_PROGRESS_FINISHED);
    freeProgress(&progress);
    int64_t frames = 0;
    KStreamFormat* format = newStreamFormat();
    KAudioFile* ogg = openKAudioFile(destination.c_str(), format, &frames);
    ASSERT_NE(ogg, nullptr);
    EXPECT_EQ(format->channels, 2);
    // The compressed file keeps both channels and all 5000 frames.
    EXPECT_EQ(frames, 5000);
    closeKAudioFile(&ogg);
    freeStreamFormat(&format);
}

TEST_F(ExportFixture, ExportFreesEverythingItMade)
{
    addToneTrack("A", Tone{44100, 2, 3000});
    std::string path = folder.file("song.quelm");
    generateFileKey(doc.doc());
    // The balance is taken after the fixture's setup and the key. Only the export, the read-back
    // and the codec's load and close are counted.
    long before = balance();
    KStreamFormat ogg = exportFormat(QLX_FMT_OGG | 0x100, 2, 44100.0);
    ASSERT_GE(exportToQuelm(path.c_str(), doc.doc(), &ogg, nullptr), 1);
    KFile* read = readDescFromQuelmFile(path.c_str());
    freeKFile(read);
    KCodecVorbis* codec = qlxVorbis_load(path.c_str(), 0, -1, -1, -1.0);
    qlxVorbis_close(codec);
    EXPECT_EQ(balance(), before);
}

} // namespace
