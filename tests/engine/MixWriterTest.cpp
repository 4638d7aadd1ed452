/*
 * Tests the mix writer, which is opened with openMixWriter, fed interleaved float frames through
 * writeMixFrames and ended with closeMixWriter, whose flag either commits the file or cancels it.
 * While writing, the data goes to a ".part" file beside the destination, and only a commit puts it
 * at the destination name. Round trips read each file back through openKAudioFile and compare the
 * format, the length and the samples. Other tests cover clamping, refused formats and calls,
 * cancelling, links and unwritable paths, and writes that fail under a file size limit.
 */
#include "AudioFixtures.h"
#include "FileSizeLimit.h"
#include "KAudioFile.h"
#include "KErrors.h"
#include "KMemory.h"
#include "KMixWriter.h"
#include "KStreamFormat.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <filesystem>
#include <limits>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Blocks still live. Comparing it before and after a writer's life shows whether the writer
// leaked.
long balance()
{
    KMemoryCounters c = getMemoryCounters();
    return c.allocations - c.releases;
}

// 1.5 s of the fixtures' tone: channel 0 at amplitude 0.5, channel 1 at 0.25.
Tone mixTone(int channels, int rate = 44100)
{
    Tone t;
    t.rate = rate;
    t.channels = channels;
    // 44100 Hz gives 66150 frames, the 1.5 s the comment above promises.
    t.frames = rate * 3 / 2;
    return t;
}

std::vector<float> toneFrames(const Tone& tone)
{
    // Interleaved: frame i of channel c sits at i * channels + c, the layout writeMixFrames takes.
    std::vector<float> frames(static_cast<size_t>(tone.frames * tone.channels));
    for (long i = 0; i < tone.frames; ++i)
        for (int c = 0; c < tone.channels; ++c)
            frames[static_cast<size_t>(i * tone.channels + c)] =
                static_cast<float>(toneSample(tone, i, c));
    return frames;
}

// Writes the frames in uneven calls (one longer than the writer's steps)
// and commits. The first failure, or QLX_OK.
int writeMix(const std::string& path, int code, int rate, int channels,
             const std::vector<float>& frames)
{
    int error = 0;
    // When opening fails the writer is null and error holds the reason, which is passed on
    // unchanged.
    KMixWriter* writer = openMixWriter(path.c_str(), code, rate, channels, &error);
    if (!writer)
        return error;
    const long total = static_cast<long>(frames.size()) / channels;
    long done = 0;
    int result = QLX_OK;
    // With the 66150 frames of mixTone, six calls of 10000 frames come first, then single frames
    // until the rest is used up. Each loop stops at the first failure.
    for (long step : {10000L, 1L, 777L}) {
        for (; result == QLX_OK && done + step <= total; done += step)
            result = writeMixFrames(writer, frames.data() + done * channels, step);
    }
    // Whatever is left goes in one last call, which may carry zero frames.
    if (result == QLX_OK)
        result = writeMixFrames(writer, frames.data() + done * channels, total - done);
    // The flag 1 commits. The handle is set to null whether or not the commit succeeds.
    int closed = closeMixWriter(&writer, 1);
    EXPECT_EQ(writer, nullptr);
    // A failed write outranks the close result, so the first failure is the one reported.
    return result != QLX_OK ? result : closed;
}

struct ReadBack {
    KStreamFormat format{};
    // Stays -1 unless openKAudioFile fills in a length.
    int64_t frames = -1;
    std::vector<float> samples;
};

bool readBack(const std::string& path, ReadBack& out)
{
    KStreamFormat* format = newStreamFormat();
    KAudioFile* source = openKAudioFile(path.c_str(), format, &out.frames);
    if (!source) {
        freeStreamFormat(&format);
        return false;
    }
    out.format = *format;
    // out keeps a copy of the struct, but format is freed below, so its extra pointer is not
    // carried along.
    out.format.extra = nullptr;
    // 2048 floats hold the 1024 frames asked for at up to two channels. got counts frames, so got
    // * channels samples are copied.
    std::vector<float> buffer(2048);
    long got;
    while ((got = readKAudioFileFloat(source, buffer.data(), 1024)) > 0)
        out.samples.insert(out.samples.end(), buffer.begin(),
                           buffer.begin() + got * format->channels);
    closeKAudioFile(&source);
    freeStreamFormat(&format);
    return true;
}

// How much of the tone's channel the samples hold, in place: the
// least-squares gain of the tone against them. Near 1 when level and timing
// are kept; a delay, a lost or swapped channel or a wrong scale move it far.
double toneGain(const std::vector<float>& samples, const Tone& tone, int channel)
{
    // The gain is sum(expected * got) / sum(expected^2). Samples at half the tone's level give
    // 0.5, and a shifted sine no longer lines up, so the product sum falls.
    double product = 0.0, energy = 0.0;
    for (long i = 0; i < tone.frames; ++i) {
        const double expected = toneSample(tone, i, channel);
        product += expected * samples[static_cast<size_t>(i * tone.channels + channel)];
        energy += expected * expected;
    }
    return product / energy;
}

// Names of what is in the folder.
std::vector<std::string> listing(const TempFolder& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder.path()))
        names.push_back(entry.path().filename().string());
    // Sorted, so comparing the listing with an expected vector does not depend on directory order.
    std::sort(names.begin(), names.end());
    return names;
}

// ---------------------------------------------------------------- every format

struct FormatCase {
    const char* label;
    const char* fileName;
    int code;
    int channels;
    // This differs from code in the 8-bit rows and in the lossy rows.
    int readCode;     // what the file reports when read back
    double tolerance; // greatest sample error of lossless formats; 0: lossy, checked by level
};

// googletest prints a parameter with this, so failures show the label and not raw bytes.
void PrintTo(const FormatCase& c, std::ostream* out)
{
    *out << c.label;
}

// Lossless tolerances are one quantum of the stored depth, for example 1/32768 at 16 bits, so each
// sample may be off by at most one step.
const FormatCase s_formats[] = {
    {"Wav16Stereo", "mix.wav", 0x010002, 2, 0x010002, 1.0 / 32768},
    {"WavWithoutSubtypeIs16Bit", "mix.wav", 0x010000, 1, 0x010002, 1.0 / 32768},
    {"Wav24Mono", "mix.wav", 0x010003, 1, 0x010003, 1.0 / 8388608},
    {"WavFloatStereo", "mix.wav", 0x010006, 2, 0x010006, 1e-7},
    // Eight bits go as the container holds them: unsigned in WAV, signed in AU.
    {"Wav8BitAskedSigned", "mix.wav", 0x010001, 2, 0x010005, 1.0 / 128},
    {"Au8BitAskedUnsigned", "mix.au", 0x030005, 1, 0x030001, 1.0 / 128},
    {"Aiff16Mono", "mix.aiff", 0x020002, 1, 0x020002, 1.0 / 32768},
    {"Au16Stereo", "mix.au", 0x030002, 2, 0x030002, 1.0 / 32768},
    {"Caf24Stereo", "mix.caf", 0x180003, 2, 0x180003, 1.0 / 8388608},
    {"Flac16Stereo", "mix.flac", 0x170002, 2, 0x170002, 1.0 / 32768},
    {"OggQuality3Stereo", "mix.ogg", 0x510103, 2, QLX_FMT_OGG, 0},
    {"OggQuality3Mono", "mix.ogg", 0x510103, 1, QLX_FMT_OGG, 0},
    {"Mp3At128Stereo", "mix.mp3", 0x520080, 2, 0x520002, 0},
    {"Mp3At128Mono", "mix.mp3", 0x520080, 1, 0x520002, 0},
};

class EveryMixFormat : public ::testing::TestWithParam<FormatCase>
{
protected:
    // Each test gets a folder of its own, so the listing shows only what that test wrote.
    TempFolder folder;
};

TEST_P(EveryMixFormat, ReadsBackWithTheLengthAndLevelWritten)
{
    const FormatCase& c = GetParam();
    const Tone tone = mixTone(c.channels);
    const std::vector<float> frames = toneFrames(tone);
    const std::string path = folder.file(c.fileName);
    long before = balance();

    ASSERT_EQ(writeMix(path, c.code, tone.rate, c.channels, frames), QLX_OK);
    EXPECT_EQ(balance(), before) << "the writer frees all it made";
    // The commit moved the .part file to the destination name, so only that name remains.
    EXPECT_EQ(listing(folder), std::vector<std::string>{c.fileName}) << "no .part file is left";

    ReadBack back;
    ASSERT_TRUE(readBack(path, back));
    EXPECT_EQ(back.format.format, c.readCode);
    EXPECT_EQ(back.format.channels, c.channels);
    EXPECT_EQ(back.format.rate, tone.rate);
    // Exact for every format: Vorbis ends on the exact granule, and the MP3
    // information frame carries the encoder delay and padding that the
    // decoder removes.
    EXPECT_EQ(back.frames, tone.frames);
    // The decoded sample count must equal the frames written times the channels, or the
    // comparisons below would index past the end.
    ASSERT_EQ(static_cast<long>(back.samples.size()), tone.frames * c.channels);
    if (c.tolerance > 0.0) {
        double worst = 0.0;
        for (long i = 0; i < tone.frames; ++i)
            for (int ch = 0; ch < c.channels; ++ch)
                worst = std::max(
                    worst, std::fabs(static_cast<double>(
                                         back.samples[static_cast<size_t>(i * c.channels + ch)]) -
                                     frames[static_cast<size_t>(i * c.channels + ch)]));
        // Lossless formats must give every sample back within one quantum.
        EXPECT_LE(worst, c.tolerance);
    } else {
        // LAME at 128 kbit/s gives this tone back about 5 % weaker.
        for (int ch = 0; ch < c.channels; ++ch)
            EXPECT_NEAR(toneGain(back.samples, tone, ch), 1.0, 0.1) << ch;
    }
}

INSTANTIATE_TEST_SUITE_P(MixWriter, EveryMixFormat, ::testing::ValuesIn(s_formats),
                         [](const ::testing::TestParamInfo<FormatCase>& info) {
                             return std::string(info.param.label);
                         });

TEST(MixWriter, Mp3AtARateMpegDoesNotHaveIsResampledToTheNextRateBelow)
{
    TempFolder folder;
    // At 96000 Hz the tone has 144000 frames, so the 48000 Hz file must hold 72000.
    const Tone tone = mixTone(2, 96000);
    const std::string path = folder.file("mix.mp3");
    ASSERT_EQ(writeMix(path, QLX_FMT_MPEG, tone.rate, 2, toneFrames(tone)), QLX_OK)
        << "a code without bit rate is 192 kbit/s, which 48000 Hz has";
    ReadBack back;
    ASSERT_TRUE(readBack(path, back));
    EXPECT_EQ(back.format.rate, 48000.0);
    EXPECT_EQ(back.frames, tone.frames / 2)
        << "the delay and padding are counted at the file's rate";
    // The same tone described at 48000 Hz with half the frames, so toneSample produces the signal
    // the file should now hold.
    Tone resampled = tone;
    resampled.rate = 48000;
    resampled.frames = tone.frames / 2;
    ASSERT_EQ(static_cast<long>(back.samples.size()), resampled.frames * 2);
    for (int ch = 0; ch < 2; ++ch)
        EXPECT_NEAR(toneGain(back.samples, resampled, ch), 1.0, 0.1) << ch;
}

// ---------------------------------------------------------------- clamping

TEST(MixWriter, IntegerFormatsClampOversAndFloatFormatsKeepThem)
{
    TempFolder folder;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // One 16-bit quantum. The 24-bit quantum is 256 times smaller, so these half steps are exact
    // there.
    const float step = 1.0f / 32768;
    // Half steps round to the even step.
    const float step24 = 1.0f / 8388608;
    // Overs past what single precision can scale, too.
    const std::vector<float> frames = {1.5f,        -2.0f,       nan,          0.25f, 1.0f, -1.0f,
                                       0.5f * step, 1.5f * step, -2.5f * step, 1e38f, -1e38f};
    // Worked cases at 16 bits: 1.5 becomes 32767 steps and -2.0 becomes -1.0. 0.5 step rounds to
    // 0, 1.5 steps to 2, and -2.5 steps to -2. At 24 bits the small values keep their value. Float
    // keeps the overs as they are, and every format writes NaN as 0.
    struct {
        const char* name;
        int code;
        std::vector<float> expected;
    } cases[] = {
        {"pcm16.wav",
         0x010002,
         {32767 * step, -1.0f, 0.0f, 0.25f, 32767 * step, -1.0f, 0.0f, 2 * step, -2 * step,
          32767 * step, -1.0f}},
        {"pcm24.wav",
         0x010003,
         {8388607 * step24, -1.0f, 0.0f, 0.25f, 8388607 * step24, -1.0f, 0.5f * step, 1.5f * step,
          -2.5f * step, 8388607 * step24, -1.0f}},
        {"float.wav",
         0x010006,
         {1.5f, -2.0f, 0.0f, 0.25f, 1.0f, -1.0f, 0.5f * step, 1.5f * step, -2.5f * step, 1e38f,
          -1e38f}},
    };
    for (const auto& c : cases) {
        const std::string path = folder.file(c.name);
        // Mono at 44100 Hz, so each expected vector lines up sample for sample with frames.
        ASSERT_EQ(writeMix(path, c.code, 44100, 1, frames), QLX_OK) << c.name;
        ReadBack back;
        ASSERT_TRUE(readBack(path, back)) << c.name;
        // The whole decoded vector is compared exactly, value by value.
        EXPECT_EQ(back.samples, c.expected) << c.name << ": no wrap-around, NaN written as silence";
    }
}

// ---------------------------------------------------------------- refusals

struct RefusalCase {
    const char* label;
    int code;
    double rate;
    int channels;
    // The code openMixWriter must leave in its error argument.
    int error;
};

void PrintTo(const RefusalCase& c, std::ostream* out)
{
    *out << c.label;
}

// Unknown or malformed format codes give QLX_ERR_FORMAT. Formats that exist but not with this
// subtype, bit rate or rate give QLX_ERR_MIX_OPTIONS. Channel counts other than one or two, and a
// rate of zero or NaN, give QLX_ERR_PARAM.
const RefusalCase s_refusals[] = {
    {"NoFormat", 0, 44100, 2, QLX_ERR_FORMAT},
    {"UnknownMajorFormat", 0x990002, 44100, 2, QLX_ERR_FORMAT},
    {"OggVorbisThroughLibsndfilesOwnCode", 0x200060, 44100, 2, QLX_ERR_FORMAT},
    {"VorbisQualityAbove10", 0x51010B, 44100, 2, QLX_ERR_FORMAT},
    {"VorbisSubtypeBelowQualityMinus1", 0x5100FE, 44100, 2, QLX_ERR_FORMAT},
    {"BitsAboveTheEndianness", 0x40010002, 44100, 2, QLX_ERR_FORMAT},
    {"FloatFlac", 0x170006, 44100, 2, QLX_ERR_MIX_OPTIONS},
    {"GsmInAiff", 0x020020, 44100, 2, QLX_ERR_MIX_OPTIONS},
    {"Mp3BitRateOutsideTheTable", 0x520064, 44100, 2, QLX_ERR_MIX_OPTIONS},
    {"Mp3At192kbpsIn22050Hz", 0x5200C0, 22050, 2, QLX_ERR_MIX_OPTIONS},
    {"Mp3At128kbpsIn11025Hz", 0x520080, 11025, 1, QLX_ERR_MIX_OPTIONS},
    {"ThreeChannels", 0x010002, 44100, 3, QLX_ERR_PARAM},
    {"NoChannel", 0x010002, 44100, 0, QLX_ERR_PARAM},
    {"ZeroRate", 0x010002, 0.0, 2, QLX_ERR_PARAM},
    {"NotANumberRate", 0x010002, std::nan(""), 2, QLX_ERR_PARAM},
};

class RefusedMix : public ::testing::TestWithParam<RefusalCase>
{
};

TEST_P(RefusedMix, GivesItsCodeAndCreatesNothing)
{
    const RefusalCase& c = GetParam();
    TempFolder folder;
    int error = 0;
    KMixWriter* writer =
        openMixWriter(folder.file("mix").c_str(), c.code, c.rate, c.channels, &error);
    EXPECT_EQ(writer, nullptr);
    EXPECT_EQ(error, c.error);
    // A refusal happens before anything is created, not even a .part file.
    EXPECT_TRUE(listing(folder).empty());
    // 12345 is no known code, so its text is the fallback. Each refusal must have a text different
    // from that.
    EXPECT_STRNE(mixWriterErrorText(error), mixWriterErrorText(12345)) << "a text of its own";
    // Closing a handle that is already null. The result is not checked here.
    closeMixWriter(&writer, 0);
}

INSTANTIATE_TEST_SUITE_P(MixWriter, RefusedMix, ::testing::ValuesIn(s_refusals),
                         [](const ::testing::TestParamInfo<RefusalCase>& info) {
                             return std::string(info.param.label);
                         });

TEST(MixWriter, BadCallsAreRefused)
{
    int error = 0;
    EXPECT_EQ(openMixWriter(nullptr, 0x010002, 44100, 2, &error), nullptr);
    EXPECT_EQ(error, QLX_ERR_PARAM);
    // An empty path is refused, and a null error pointer is allowed when the caller wants no code
    // back.
    EXPECT_EQ(openMixWriter("", 0x010002, 44100, 2, nullptr), nullptr);
    EXPECT_EQ(writeMixFrames(nullptr, nullptr, 0), QLX_ERR_PARAM);
    EXPECT_EQ(closeMixWriter(nullptr, 1), QLX_ERR_PARAM);

    TempFolder folder;
    KMixWriter* writer = openMixWriter(folder.file("mix.wav").c_str(), 0x010002, 44100, 2, &error);
    ASSERT_NE(writer, nullptr);
    EXPECT_EQ(writeMixFrames(writer, nullptr, 10), QLX_ERR_PARAM);
    // Zero frames need no data, so a null pointer passes.
    EXPECT_EQ(writeMixFrames(writer, nullptr, 0), QLX_OK);
    float frame[2] = {0.1f, 0.2f};
    EXPECT_EQ(writeMixFrames(writer, frame, -1), QLX_ERR_PARAM);
    // The refused calls above left the writer usable, and it still commits.
    EXPECT_EQ(closeMixWriter(&writer, 1), QLX_OK) << "refused calls do not spoil the writer";
}

// ---------------------------------------------------------------- the destination

TEST(MixWriter, CancelLeavesNoFileAndAnEarlierFileIntact)
{
    TempFolder folder;
    const std::string fresh = folder.file("fresh.flac");
    const std::string earlier = writeBytes(folder.path(), "earlier.ogg", "earlier bytes");
    const std::vector<float> frames = toneFrames(mixTone(2));
    // One destination is new and one already exists. Both are cancelled after 20000 frames.
    for (const auto& [path, code] : {std::pair{fresh, 0x170002}, std::pair{earlier, 0x510104}}) {
        int error = 0;
        KMixWriter* writer = openMixWriter(path.c_str(), code, 44100, 2, &error);
        ASSERT_NE(writer, nullptr);
        ASSERT_EQ(writeMixFrames(writer, frames.data(), 20000), QLX_OK);
        EXPECT_TRUE(fs::exists(path + ".part")) << "the data goes beside the destination";
        // The flag 0 cancels: the .part file goes away and the destination is never touched.
        EXPECT_EQ(closeMixWriter(&writer, 0), QLX_OK);
        EXPECT_EQ(writer, nullptr);
    }
    // The new file never appears, and the earlier file keeps its bytes.
    EXPECT_EQ(listing(folder), std::vector<std::string>{"earlier.ogg"});
    EXPECT_EQ(readBytes(earlier), "earlier bytes");
}

TEST(MixWriter, CommitReplacesAnEarlierFileAndALeftoverPartFileWithoutFollowingIt)
{
    TempFolder folder;
    const std::string path = writeBytes(folder.path(), "mix.wav", "earlier bytes");
    const std::string other = writeBytes(folder.path(), "other", "not ours");
    // A link at the .part name leads to another file, which must survive.
    fs::create_symlink(other, path + ".part");
    ASSERT_EQ(writeMix(path, 0x010002, 44100, 1, toneFrames(mixTone(1))), QLX_OK);
    ReadBack back;
    ASSERT_TRUE(readBack(path, back));
    EXPECT_EQ(back.frames, mixTone(1).frames);
    EXPECT_EQ(readBytes(other), "not ours")
        << "a link left at the .part name is replaced, not written through";
    // The link is gone, replaced and then moved into place, and the earlier mix.wav holds the new
    // data.
    EXPECT_EQ(listing(folder), (std::vector<std::string>{"mix.wav", "other"}));
}

TEST(MixWriter, UnwritableDestinationsCreateNothing)
{
    TempFolder folder;
    writeBytes(folder.path(), "plain", "a file, not a folder");
    fs::create_directory(folder.file("folder.wav"));
    // A missing parent folder, a parent that is a plain file, and a destination that is itself a
    // folder.
    const std::string paths[] = {folder.file("missing/mix.wav"), folder.file("plain/mix.wav"),
                                 folder.file("folder.wav")};
    for (const std::string& path : paths) {
        int error = 0;
        EXPECT_EQ(openMixWriter(path.c_str(), 0x010002, 44100, 2, &error), nullptr) << path;
        EXPECT_EQ(error, QLX_ERR_MIX_CREATE) << path;
    }
    EXPECT_EQ(listing(folder), (std::vector<std::string>{"folder.wav", "plain"}));
    // Nothing was written inside the folder named like the destination.
    EXPECT_TRUE(fs::is_empty(folder.file("folder.wav")));
}

// ---------------------------------------------------------------- a full disk

// Noise, which no encoder can make small.
std::vector<float> noiseFrames(long count)
{
    // A linear congruential step. The top 24 bits over 2^24 give [0, 1), and the shift by -0.5
    // gives [-0.5, 0.5).
    std::vector<float> frames(static_cast<size_t>(count));
    unsigned state = 7;
    for (float& sample : frames) {
        state = state * 1664525u + 1013904223u;
        sample = static_cast<float>(state >> 8) / 16777216.0f - 0.5f;
    }
    return frames;
}

class FullDisk : public ::testing::TestWithParam<int>
{
};

TEST_P(FullDisk, AFailedWriteIsReportedAndNothingClaimsSuccess)
{
    TempFolder folder;
    const std::string path = writeBytes(folder.path(), "mix", "earlier bytes");
    // Two seconds of stereo noise: 176400 samples, far past the 16 KiB limit for every format
    // tested.
    const std::vector<float> frames = noiseFrames(44100 * 2 * 2);
    int result;
    {
        // The limit lasts for this block only, so reading the results afterwards is not limited.
        FileSizeLimit limit(16 * 1024);
        ASSERT_TRUE(limit.active());
        result = writeMix(path, GetParam(), 44100, 2, frames);
    }
    // The headers fit, so the failure shows in a write or, through the
    // encoder's buffers, at the latest when the writer is closed.
    EXPECT_EQ(result, QLX_ERR_MIX_WRITE);
    // The earlier file at the destination keeps its bytes after the failed commit.
    EXPECT_EQ(readBytes(path), "earlier bytes");
    EXPECT_EQ(listing(folder), std::vector<std::string>{"mix"});
}

TEST(MixWriter, WritesAfterAFailureKeepFailingWithTheSameCode)
{
    TempFolder folder;
    const std::vector<float> frames = noiseFrames(44100 * 2);
    int error = 0;
    KMixWriter* writer = openMixWriter(folder.file("mix.wav").c_str(), 0x010002, 44100, 2, &error);
    ASSERT_NE(writer, nullptr);
    {
        FileSizeLimit limit(4096);
        ASSERT_TRUE(limit.active());
        // A 4096-byte limit cannot hold a second of 16-bit stereo.
        EXPECT_EQ(writeMixFrames(writer, frames.data(), 44100), QLX_ERR_MIX_WRITE);
    }
    EXPECT_EQ(writeMixFrames(writer, frames.data(), 10), QLX_ERR_MIX_WRITE)
        << "even with room again";
    // Committing after a failure returns the same code and leaves neither the destination nor a
    // .part file.
    EXPECT_EQ(closeMixWriter(&writer, 1), QLX_ERR_MIX_WRITE);
    EXPECT_TRUE(listing(folder).empty());
}

// Indexed by the parameter's position, so it must match the order and count of the values below.
const char* const s_fullDiskNames[] = {"Wav", "Flac", "Ogg", "Mp3"};

INSTANTIATE_TEST_SUITE_P(MixWriter, FullDisk,
                         ::testing::Values(0x010002, 0x170002, 0x510103, 0x520080),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(s_fullDiskNames[info.index]);
                         });

} // namespace
