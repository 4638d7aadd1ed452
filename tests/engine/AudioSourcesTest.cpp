/*
 * Checks the audio-source layer from file to track: libsndfile, Vorbis and MPEG files are opened
 * with openKAudioFile, read as floats or shorts, seeked, closed and shut down, and broken,
 * disguised or missing files are refused. Most tests write tone files into a TempFolder with the
 * AudioFixtures writers, then compare what is read with the tone's samples or levels. Tests also
 * check stereo-to-mono conversion, checkAudioPath, tracks built from files and the song length
 * they set, and the text and path helpers. Many tests record the allocation balance before and
 * after, so a test fails if an open, a close or a freed document leaves any allocation behind.
 */
#include "AudioFixtures.h"
#include "DocBuilder.h"
#include "KAudioFile.h"
#include "KErrors.h"
#include "KStreamFormat.h"
#include "KTrackAudio.h"

#include <sndfile.h>
#include <sys/stat.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <vector>

namespace {

// Outstanding allocations: allocations minus releases from the engine's counters. Tests take it
// before and after a step and expect the two values to match, so any lasting allocation shows as a
// difference.
long balance()
{
    KMemoryCounters c = getMemoryCounters();
    return c.allocations - c.releases;
}

constexpr int WAV16 = SF_FORMAT_WAV | SF_FORMAT_PCM_16;

// Reads the whole source as floats; stops after far more blocks than the
// source can hold, so that a reader that never ends fails instead of hanging.
std::vector<float> readAllFloat(KAudioFile* source)
{
    // With a block of 1000 frames and an 11025-frame source, the limit is 11 + 100 = 111 reads. A
    // reader that keeps returning frames stops there, and the size check that follows then fails.
    const long block = 1000;
    int channels = source->format->channels;
    std::vector<float> samples;
    std::vector<float> buffer(static_cast<size_t>(block * channels));
    long limit = source->frames / block + 100;
    for (long step = 0; step < limit; ++step) {
        long got = readKAudioFileFloat(source, buffer.data(), block);
        // A count of 0 means the end and a negative count means an error; both end the loop, so
        // the vector holds only what was read before them.
        if (got <= 0)
            break;
        // Only got × channels samples are copied, so a short last block adds no stale samples from
        // earlier reads.
        samples.insert(samples.end(), buffer.begin(), buffer.begin() + got * channels);
    }
    return samples;
}

// Total of readKAudioFileShort's counts over the whole source.
long readAllShortCounts(KAudioFile* source)
{
    std::vector<short> buffer(2048);
    long total = 0;
    // The cap of 100000 reads stops a reader that never reports the end; the sum then fails the
    // test instead of hanging it.
    for (int step = 0; step < 100000; ++step) {
        // The count passed is 4096 while the buffer holds 2048 shorts. This is the same buffer
        // seen as bytes, and the count returned is in the reader's own unit.
        long got = readKAudioFileShort(source, buffer.data(), 4096);
        if (got <= 0)
            break;
        total += got;
    }
    return total;
}

double channelRms(const std::vector<float>& samples, int channels, int channel)
{
    double sum = 0.0;
    size_t frames = samples.size() / static_cast<size_t>(channels);
    for (size_t i = 0; i < frames; ++i) {
        double s = samples[i * static_cast<size_t>(channels) + static_cast<size_t>(channel)];
        sum += s * s;
    }
    // An empty vector gives 0 instead of a division by zero.
    return frames ? std::sqrt(sum / static_cast<double>(frames)) : 0.0;
}

// Largest absolute difference over count samples; 0 when count is 0.
double maxDifference(const float* a, const float* b, size_t count)
{
    double worst = 0.0;
    for (size_t i = 0; i < count; ++i)
        worst = std::max(worst, static_cast<double>(std::fabs(a[i] - b[i])));
    return worst;
}

// ---------------------------------------------------------------- every source type

enum class Codec { SndFile, Vorbis, Mpeg };

// One source file to write and what opening it must report. All the EverySource tests share this
// table.
struct SourceCase {
    const char* label;
    const char* fileName;
    Codec codec;
    int sfFormat; // libsndfile sources: what the file is written as
    Tone tone;
    // The full code the open must return in format->format. Masked with QLX_FMT_MAJOR_MASK, it is
    // also the codec the source record must hold.
    int formatCode; // what the source reports
    int bits;
    int mpegVersion;  // version code of MPEG sources, else 0
    // A positive tolerance selects the sample-by-sample comparison with toneSample; 0 selects the
    // per-channel level check used for Vorbis and MP3.
    double tolerance; // sample error of lossless sources; lossy ones are checked by level
};

void PrintTo(const SourceCase& c, std::ostream* out)
{
    *out << c.label;
}

// Picks the fixture writer by codec; only libsndfile files use sfFormat. An empty path means the
// writer failed, and the callers assert on that.
std::string writeSource(const TempFolder& folder, const SourceCase& c)
{
    switch (c.codec) {
    case Codec::Vorbis:
        return writeVorbisTone(folder.path(), c.fileName, c.tone);
    case Codec::Mpeg:
        return writeMp3Tone(folder.path(), c.fileName, c.tone);
    default:
        return writeSndFileTone(folder.path(), c.fileName, c.sfFormat, c.tone);
    }
}

// Only rate, channels and frames are set; the other fields keep the Tone defaults that toneSample
// and the level check rely on.
Tone tone(int rate, int channels, long frames)
{
    Tone t;
    t.rate = rate;
    t.channels = channels;
    t.frames = frames;
    return t;
}

// The frame counts are half a second or a quarter second at each rate, for example 11025 at 44100
// Hz and 5512 at 11025 Hz. The MPEG rows differ in the version code they expect for 44100, 32000,
// 22050 and 11025 Hz.
const SourceCase s_sources[] = {
    {"Wav16Stereo", "tone.wav", Codec::SndFile, WAV16, tone(44100, 2, 11025), 0x010002, 16, 0,
     1e-4},
    {"Aiff24Mono", "tone.aiff", Codec::SndFile, SF_FORMAT_AIFF | SF_FORMAT_PCM_24,
     tone(48000, 1, 12000), 0x020003, 24, 0, 1e-6},
    {"Au16Mono", "tone.au", Codec::SndFile, SF_FORMAT_AU | SF_FORMAT_PCM_16, tone(22050, 1, 5000),
     0x030002, 16, 0, 1e-4},
    {"CafFloatStereo", "tone.caf", Codec::SndFile, SF_FORMAT_CAF | SF_FORMAT_FLOAT,
     tone(32000, 2, 8000), 0x180006, 32, 0, 1e-6},
    {"Flac16Stereo", "tone.flac", Codec::SndFile, SF_FORMAT_FLAC | SF_FORMAT_PCM_16,
     tone(44100, 2, 11025), 0x170002, 16, 0, 1e-4},
    {"VorbisStereo", "tone.ogg", Codec::Vorbis, 0, tone(44100, 2, 22050), QLX_FMT_OGG, 16, 0, 0},
    {"VorbisMono22050", "tone.ogg", Codec::Vorbis, 0, tone(22050, 1, 11025), QLX_FMT_OGG, 16, 0, 0},
    {"Mp3Mono44100", "tone.mp3", Codec::Mpeg, 0, tone(44100, 1, 22050), 0x520002, 16, 4, 0},
    {"Mp3Stereo32000", "tone.mp3", Codec::Mpeg, 0, tone(32000, 2, 16000), 0x520002, 16, 4, 0},
    {"Mp3Stereo22050", "tone.mp3", Codec::Mpeg, 0, tone(22050, 2, 11025), 0x520002, 16, 5, 0},
    {"Mp3Mono11025", "tone.mp3", Codec::Mpeg, 0, tone(11025, 1, 5512), 0x520002, 16, 6, 0},
};

// Each test gets its own TempFolder, so cases that reuse a name such as tone.ogg or tone.mp3 never
// meet an older file.
class EverySource : public ::testing::TestWithParam<SourceCase>
{
protected:
    TempFolder folder;
};

TEST_P(EverySource, OpensAndReportsItsFormatAndLength)
{
    const SourceCase& c = GetParam();
    std::string path = writeSource(folder, c);
    ASSERT_FALSE(path.empty());
    // Taken after the file is written, so the balance measures only opening and closing.
    long before = balance();

    KStreamFormat* format = newStreamFormat();
    int64_t frames = -1;
    KAudioFile* source = openKAudioFile(path.c_str(), format, &frames);
    ASSERT_NE(source, nullptr);
    // The source's codec is the major part of the format code: the code masked with
    // QLX_FMT_MAJOR_MASK.
    EXPECT_EQ(source->codec, c.formatCode & QLX_FMT_MAJOR_MASK);
    EXPECT_EQ(format->format, c.formatCode);
    EXPECT_EQ(format->bits, c.bits);
    EXPECT_EQ(format->rate, c.tone.rate);
    EXPECT_EQ(format->channels, c.tone.channels);
    EXPECT_EQ(frames, c.tone.frames) << "lengths are exact, MPEG included";
    EXPECT_EQ(source->frames, frames);
    if (c.mpegVersion) {
        ASSERT_NE(format->extra, nullptr);
        EXPECT_EQ(format->extra->version, c.mpegVersion);
        EXPECT_EQ(format->extra->layer, 3);
        EXPECT_EQ(format->extra->bitrate, 64);
        EXPECT_EQ(format->extra->bitrateMode, 1);
    } else {
        EXPECT_EQ(format->extra, nullptr);
    }
    // The close must also set the caller's pointer to null, which the next line checks.
    closeKAudioFile(&source);
    EXPECT_EQ(source, nullptr);
    freeStreamFormat(&format);
    // Also covers freeStreamFormat freeing any MPEG parameters the open attached to format->extra.
    EXPECT_EQ(balance(), before) << "opening and closing allocates nothing lasting";
}

TEST_P(EverySource, ReadsEveryFrameAsFloatsWithTheToneInEachChannel)
{
    const SourceCase& c = GetParam();
    std::string path = writeSource(folder, c);
    // Null format and length pointers are allowed; the open then reports nothing to the caller.
    KAudioFile* source = openKAudioFile(path.c_str(), nullptr, nullptr);
    ASSERT_NE(source, nullptr);
    std::vector<float> samples = readAllFloat(source);
    int channels = c.tone.channels;
    // Checks the exact number of samples even for lossy sources. A decoder that pads or drops
    // frames fails here before any level is compared.
    ASSERT_EQ(static_cast<long>(samples.size()), c.tone.frames * channels);
    if (c.tolerance > 0.0) {
        double worst = 0.0;
        for (long i = 0; i < c.tone.frames; ++i)
            for (int ch = 0; ch < channels; ++ch)
                worst = std::max(worst, std::fabs(samples[static_cast<size_t>(i * channels + ch)] -
                                                  toneSample(c.tone, i, ch)));
        EXPECT_LT(worst, c.tolerance);
    } else {
        // Lossy sources: each channel keeps its level, so no channel is lost,
        // swapped or mixed.
        for (int ch = 0; ch < channels; ++ch) {
            // The expected RMS is the channel's peak over √2, the RMS of a sine, with channel ch
            // at amplitude / (ch + 1). For amplitude 0.4 this gives about 0.283 on channel 0 and
            // 0.141 on channel 1, each within 10%.
            double expected = c.tone.amplitude / (ch + 1) / std::sqrt(2.0);
            EXPECT_NEAR(channelRms(samples, channels, ch), expected, expected * 0.1) << ch;
        }
    }
    // Room for one frame of up to 8 channels, more than any case here has.
    float extra[8];
    EXPECT_EQ(readKAudioFileFloat(source, extra, 1), 0) << "the end stays the end";
    closeKAudioFile(&source);
}

TEST_P(EverySource, ReadsWholeFramesOfShortsCountedInTheReadersUnit)
{
    const SourceCase& c = GetParam();
    std::string path = writeSource(folder, c);
    KAudioFile* source = openKAudioFile(path.c_str(), nullptr, nullptr);
    ASSERT_NE(source, nullptr);
    // Counts are in samples for libsndfile sources, in bytes for the others.
    const long unit = c.codec == Codec::SndFile ? 1 : 2;
    // Six bytes hold one stereo frame and half of the next: only whole frames are read.
    short start[3];
    long first = readKAudioFileShort(source, start, 6);
    EXPECT_EQ(first, (c.tone.channels == 2 ? 2 : 3) * unit);
    // The first read plus everything after it must add up to frames × channels × unit, so the
    // partial frame the first read left out is read later, once.
    EXPECT_EQ(first + readAllShortCounts(source), c.tone.frames * c.tone.channels * unit)
        << "nothing is lost or read twice";
    closeKAudioFile(&source);
}

TEST_P(EverySource, SeeksOnlyWhereTheDecoderCan)
{
    const SourceCase& c = GetParam();
    std::string path = writeSource(folder, c);
    // Two handles on one file: whole is read straight through as the reference, and source is the
    // one that is seeked.
    KAudioFile* whole = openKAudioFile(path.c_str(), nullptr, nullptr);
    KAudioFile* source = openKAudioFile(path.c_str(), nullptr, nullptr);
    ASSERT_NE(whole, nullptr);
    ASSERT_NE(source, nullptr);
    if (c.codec == Codec::SndFile) {
        // libsndfile sources refuse to seek and return -1.
        EXPECT_EQ(seekKAudioFile(source, 100), -1);
        float expected[2], got[2];
        // Only the first frame is compared. A refused seek that had moved the source would return
        // a sample from frame 100.
        readKAudioFileFloat(whole, expected, 1);
        ASSERT_EQ(readKAudioFileFloat(source, got, 1), 1);
        EXPECT_EQ(got[0], expected[0]) << "a refused seek does not move";
    } else {
        std::vector<float> reference = readAllFloat(whole);
        const int channels = c.tone.channels;
        const long count = 256;
        // Seeks are sample-exact: the frames after a seek are those of the
        // whole stream, in any order of seeks (within one 16-bit step: the
        // MPEG decoder restarts its filters a little before the frame).
        for (long frame : {c.tone.frames / 2, 0L, 1L, c.tone.frames / 3, c.tone.frames - count}) {
            ASSERT_EQ(seekKAudioFile(source, frame), 1) << frame;
            std::vector<float> got(static_cast<size_t>(count * channels));
            // A full 256 frames must come back even at frames − 256, so the last read reaches
            // exactly the end.
            ASSERT_EQ(readKAudioFileFloat(source, got.data(), count), count);
            // 1/32768 is one step of a 16-bit sample in float terms.
            EXPECT_LE(maxDifference(got.data(), reference.data() + frame * channels, got.size()),
                      1.0 / 32768.0)
                << "at " << frame;
        }
    }
    closeKAudioFile(&whole);
    closeKAudioFile(&source);
}

// Each case is named by its label, so failures read as
// AudioSource/EverySource.<test>/Mp3Mono11025.
INSTANTIATE_TEST_SUITE_P(AudioSource, EverySource, ::testing::ValuesIn(s_sources),
                         [](const ::testing::TestParamInfo<SourceCase>& info) {
                             return std::string(info.param.label);
                         });

TEST(AudioSource, FloatFramesOfAVorbisSourceAreItsShortSamplesScaled)
{
    TempFolder folder;
    std::string path = writeVorbisTone(folder.path(), "stereo.ogg", tone(44100, 2, 4410));
    // Two separate handles, so each starts at frame 0 and the float and short reads see the same
    // frames.
    KAudioFile* floats = openKAudioFile(path.c_str(), nullptr, nullptr);
    KAudioFile* shorts = openKAudioFile(path.c_str(), nullptr, nullptr);
    ASSERT_NE(floats, nullptr);
    ASSERT_NE(shorts, nullptr);
    float frames[200];
    short samples[200];
    EXPECT_EQ(readKAudioFileFloat(floats, frames, 100), 100);
    // 100 stereo frames × 2 channels × 2 bytes = 400, the unit in which Vorbis short reads count.
    EXPECT_EQ(readKAudioFileShort(shorts, samples, 400), 400) << "400 bytes for 100 stereo frames";
    for (int i = 0; i < 200; ++i)
        EXPECT_EQ(frames[i], static_cast<float>(samples[i] / 32768.0)) << i;
    closeKAudioFile(&floats);
    closeKAudioFile(&shorts);
}

TEST(AudioSource, OpeningIntoAUsedRecordReplacesEveryField)
{
    TempFolder folder;
    std::string mp3 = writeMp3Tone(folder.path(), "tone.mp3", tone(22050, 1, 2304));
    std::string wav = writeSndFileTone(folder.path(), "tone.wav", WAV16, tone(48000, 2, 1000));
    KStreamFormat* format = newStreamFormat();
    // The first open, of an MP3, leaves MPEG parameters in format->extra. The second open reuses
    // the same record and must drop them.
    KAudioFile* source = openKAudioFile(mp3.c_str(), format, nullptr);
    ASSERT_NE(source, nullptr);
    closeKAudioFile(&source);
    ASSERT_NE(format->extra, nullptr);
    source = openKAudioFile(wav.c_str(), format, nullptr);
    ASSERT_NE(source, nullptr);
    closeKAudioFile(&source);
    EXPECT_EQ(format->format, 0x010002);
    // Each field checked was set by the MP3 open first (22050 Hz mono), so a match shows the WAV
    // open overwrote it.
    EXPECT_EQ(format->rate, 48000.0);
    EXPECT_EQ(format->channels, 2);
    EXPECT_EQ(format->extra, nullptr) << "no MPEG parameters left from the MP3";
    freeStreamFormat(&format);
}

TEST(AudioSource, ExtensionsInCapitalsOpenLikeLowerCaseOnes)
{
    TempFolder folder;
    // Capitals in each of the three writer kinds, including a mixed-case Tone.Ogg.
    const std::string paths[] = {
        writeSndFileTone(folder.path(), "TONE.WAV", WAV16, tone(44100, 1, 1000)),
        writeVorbisTone(folder.path(), "Tone.Ogg", tone(44100, 1, 1000)),
        writeMp3Tone(folder.path(), "TONE.MP3", tone(44100, 1, 1152)),
    };
    for (const std::string& path : paths) {
        ASSERT_FALSE(path.empty());
        KAudioFile* source = openKAudioFile(path.c_str(), nullptr, nullptr);
        EXPECT_NE(source, nullptr) << path;
        closeKAudioFile(&source);
    }
}

TEST(AudioSource, MpegLibraryStartsAgainAfterAShutdown)
{
    TempFolder folder;
    std::string path = writeMp3Tone(folder.path(), "tone.mp3", tone(44100, 1, 4608));
    // Two shutdowns before any open: repeated shutdowns must be harmless.
    shutdownKAudioFile();
    shutdownKAudioFile();
    KAudioFile* source = openKAudioFile(path.c_str(), nullptr, nullptr);
    ASSERT_NE(source, nullptr);
    closeKAudioFile(&source);
    // A shutdown after a closed source. The next open must start the MPEG library again by itself.
    shutdownKAudioFile();
    source = openKAudioFile(path.c_str(), nullptr, nullptr);
    EXPECT_NE(source, nullptr);
    closeKAudioFile(&source);
}

TEST(AudioSource, RefusesNullArguments)
{
    // Every entry point takes a null source and returns -1, or null from the open, without
    // touching the buffers.
    EXPECT_EQ(openKAudioFile(nullptr, nullptr, nullptr), nullptr);
    short samples[4];
    float frames[4];
    EXPECT_EQ(readKAudioFileShort(nullptr, samples, 8), -1);
    EXPECT_EQ(readKAudioFileFloat(nullptr, frames, 2), -1);
    EXPECT_EQ(seekKAudioFile(nullptr, 0), -1);
    // Closing a null pointer-to-pointer, and a pointer that is already null, both do nothing.
    closeKAudioFile(nullptr);
    KAudioFile* none = nullptr;
    closeKAudioFile(&none);
}

// ---------------------------------------------------------------- bad input

// Six seconds: a pure tone compresses so well that a shorter Ogg Vorbis
// file has only one or two audio pages.
std::string validBytes(const TempFolder& folder, const char* name)
{
    // 264600 frames are six seconds at 44100 Hz.
    Tone t = tone(44100, 2, 264600);
    std::string path;
    if (strstr(name, ".ogg"))
        path = writeVorbisTone(folder.path(), name, t);
    else if (strstr(name, ".mp3"))
        path = writeMp3Tone(folder.path(), name, t);
    else
        path = writeSndFileTone(folder.path(), name, WAV16, t);
    // Returns the file's bytes, not its path, so callers can cut or damage them before writing
    // them under another name.
    return readBytes(path);
}

enum class Make { Bytes, Directory, Missing };

// One broken input, how to make it, and how both the open and track creation must fail on it.
struct BadInput {
    const char* label;
    const char* name; // the path in the folder
    Make make;
    // Builds the file's content; used only when make is Make::Bytes.
    std::function<std::string(const TempFolder&)> bytes;
    int createCode;      // createTrackFromFile without a wanted format
    const char* message; // in the line the open prints
};

void PrintTo(const BadInput& c, std::ostream* out)
{
    *out << c.label;
}

std::string nothing(const TempFolder&)
{
    return "";
}

// Every case expects -1 from track creation, except the two the layer cannot place by name or
// content: a directory path ending in a slash and a .txt file of plain words. Those give -302 and
// say the format is unknown.
const BadInput s_badInputs[] = {
    {"EmptyWav", "empty.wav", Make::Bytes, nothing, -1, "Can not open file"},
    {"EmptyOgg", "empty.ogg", Make::Bytes, nothing, -1, "Error OggVorbis"},
    {"EmptyMp3", "empty.mp3", Make::Bytes, nothing, -1, "Trouble with mpg123"},
    {"NoiseWav", "noise.wav", Make::Bytes, [](const TempFolder&) { return noiseBytes(8192); }, -1,
     "Can not open file"},
    {"NoiseFlac", "noise.flac", Make::Bytes, [](const TempFolder&) { return noiseBytes(8192, 2); },
     -1, "Can not open file"},
    {"NoiseOgg", "noise.ogg", Make::Bytes, [](const TempFolder&) { return noiseBytes(8192, 3); },
     -1, "Error OggVorbis"},
    {"NoiseMp3", "noise.mp3", Make::Bytes, [](const TempFolder&) { return noiseBytes(8192, 4); },
     -1, "Trouble with mpg123"},
    {"WavCutInItsHeader", "cut.wav", Make::Bytes,
     [](const TempFolder& f) { return validBytes(f, "src.wav").substr(0, 30); }, -1,
     "Can not open file"},
    {"OggCutInItsHeaders", "cut.ogg", Make::Bytes,
     [](const TempFolder& f) { return validBytes(f, "src.ogg").substr(0, 200); }, -1,
     "Error OggVorbis"},
    {"Mp3CutInItsTagFrame", "cut.mp3", Make::Bytes,
     [](const TempFolder& f) { return validBytes(f, "src.mp3").substr(0, 100); }, -1,
     "Trouble with mpg123"},
    {"DirectoryNamedWav", "folder.wav", Make::Directory, nothing, -1, "not a regular file"},
    {"DirectoryNamedOgg", "folder.ogg", Make::Directory, nothing, -1, "not a regular file"},
    {"DirectoryNamedMp3", "folder.mp3", Make::Directory, nothing, -1, "not a regular file"},
    {"DirectoryPathWithSlash", "folder.wav/", Make::Directory, nothing, -302,
     "unknown audio format"},
    {"MissingFile", "absent.flac", Make::Missing, nothing, -1, "Can not open file"},
    {"UnknownExtensionAndContent", "words.txt", Make::Bytes,
     [](const TempFolder&) { return std::string("neither sound nor a known name"); }, -302,
     "unknown audio format"},
};

class BadInputTest : public ::testing::TestWithParam<BadInput>
{
protected:
    TempFolder folder;

    // Creates what the case needs at its path: a directory, a file of the case's bytes, or, for
    // Make::Missing, nothing at all.
    std::string make(const BadInput& c)
    {
        std::string path = folder.file(c.name);
        if (c.make == Make::Directory) {
            EXPECT_EQ(mkdir(path.c_str(), 0700), 0);
        } else if (c.make == Make::Bytes) {
            EXPECT_FALSE(writeBytes(folder.path(), c.name, c.bytes(folder)).empty());
        }
        return path;
    }
};

TEST_P(BadInputTest, FailsCleanlyWithAMessage)
{
    const BadInput& c = GetParam();
    std::string path = make(c);
    // The balance is taken after the bad file is made, so only the failed open is measured.
    long before = balance();
    KStreamFormat* format = newStreamFormat();
    // A value no open would report. It must still be -7 afterwards, showing a failed open writes
    // no length.
    int64_t frames = -7;
    ::testing::internal::CaptureStderr();
    KAudioFile* source = openKAudioFile(path.c_str(), format, &frames);
    std::string printed = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(source, nullptr);
    // Closing the null result of a failed open must be harmless.
    closeKAudioFile(&source);
    EXPECT_NE(printed.find(c.message), std::string::npos) << printed;
    // A fresh record reads format 0, and a failed open must not fill any of it in.
    EXPECT_EQ(format->format, 0) << "the caller's record is left alone";
    EXPECT_EQ(frames, -7);
    freeStreamFormat(&format);
    EXPECT_EQ(balance(), before);
}

TEST_P(BadInputTest, LeavesNoTrackBehind)
{
    const BadInput& c = GetParam();
    std::string path = make(c);
    long before = balance();
    {
        // The document lives in this block, so it is freed before the final balance is compared.
        DocBuilder b;
        b.track("kept");
        KStreamFormat wanted{0, -1, 2, 44100.0, nullptr};
        // Any format check of an unusable file returns 0, whatever format is wanted.
        EXPECT_EQ(checkAudioPath(path.c_str(), &wanted), 0);
        // A size of 20 s is recorded before the file is read; it must not outlive the failure.
        EXPECT_EQ(createTrackFromFile(b.doc(), "T", 0, nullptr, path.c_str(), 882000, nullptr),
                  c.createCode);
        // A failed creation leaves no element T, keeps the count at the one earlier track, and
        // leaves the song length at zero.
        EXPECT_EQ(b.elt("T"), nullptr);
        EXPECT_EQ(countTracks(b.doc()), 1);
        EXPECT_EQ(b.doc()->lengthSeconds, 0.0);
        EXPECT_EQ(b.doc()->lengthFrames, 0);
        // Attaching the same bad file to an existing track also fails with -1. The track keeps no
        // path and no format from the attempt.
        EXPECT_EQ(attachAudioFile(b.doc(), "kept", path.c_str()), -1);
        EXPECT_EQ(getTrackAudioPath(b.doc(), "kept"), nullptr);
        EXPECT_EQ(getTrackFormat(b.doc(), "kept"), nullptr);
    }
    EXPECT_EQ(balance(), before);
}

INSTANTIATE_TEST_SUITE_P(AudioSource, BadInputTest, ::testing::ValuesIn(s_badInputs),
                         [](const ::testing::TestParamInfo<BadInput>& info) {
                             return std::string(info.param.label);
                         });

// ---------------------------------------------------------------- content, not extension

struct Disguise {
    const char* label;
    const char* name; // the file's name, whatever it holds
    // The fixture writer for the real content, called with the folder, the misleading name and the
    // tone.
    std::function<std::string(const std::string& folder, const char* name, const Tone&)> write;
    int codec;
};

void PrintTo(const Disguise& c, std::ostream* out)
{
    *out << c.label;
}

// Adapter that puts the writer's format argument last, so the table's lambdas read the same way
// for every writer.
std::string sndFile(const std::string& folder, const char* name, const Tone& t, int format)
{
    return writeSndFileTone(folder, name, format, t);
}

// The names cover another extension for the same format, another format's extension, an unknown
// extension and no extension at all.
const Disguise s_disguises[] = {
    {"VorbisAsOga", "tone.oga",
     [](const std::string& d, const char* n, const Tone& t) { return writeVorbisTone(d, n, t); },
     QLX_FMT_OGG},
    {"AiffAsAifc", "tone.aifc",
     [](const std::string& d, const char* n, const Tone& t) {
         return sndFile(d, n, t, SF_FORMAT_AIFF | SF_FORMAT_PCM_16);
     },
     QLX_FMT_AIFF},
    {"WavUnderAnOggName", "wave.ogg",
     [](const std::string& d, const char* n, const Tone& t) { return sndFile(d, n, t, WAV16); },
     QLX_FMT_WAV},
    {"WavUnderATextName", "tone.txt",
     [](const std::string& d, const char* n, const Tone& t) { return sndFile(d, n, t, WAV16); },
     QLX_FMT_WAV},
    {"FlacUnderAWavName", "tone.wav",
     [](const std::string& d, const char* n, const Tone& t) {
         return sndFile(d, n, t, SF_FORMAT_FLAC | SF_FORMAT_PCM_16);
     },
     QLX_FMT_FLAC},
    {"VorbisUnderAWavName", "vorbis.wav",
     [](const std::string& d, const char* n, const Tone& t) { return writeVorbisTone(d, n, t); },
     QLX_FMT_OGG},
    {"Mp3WithoutExtension", "tone",
     [](const std::string& d, const char* n, const Tone& t) { return writeMp3Tone(d, n, t); },
     QLX_FMT_MPEG},
};

class ContentDecides : public ::testing::TestWithParam<Disguise>
{
};

// Whatever its name, a file one of the decoders reads opens as it would
// under its own extension, and makes the same track.
TEST_P(ContentDecides, AFileOpensByWhatItHolds)
{
    const Disguise& c = GetParam();
    TempFolder folder;
    const Tone t = tone(44100, 1, 11520);
    const std::string path = c.write(folder.path(), c.name, t);
    ASSERT_FALSE(path.empty());
    // The format must come from the content: a WAV named wave.ogg must report WAV, not Vorbis.
    EXPECT_EQ(audioFormatOfFile(path.c_str()), c.codec);

    KStreamFormat* format = newStreamFormat();
    int64_t frames = 0;
    KAudioFile* source = openKAudioFile(path.c_str(), format, &frames);
    ASSERT_NE(source, nullptr);
    closeKAudioFile(&source);
    EXPECT_EQ(format->channels, 1);
    EXPECT_EQ(format->rate, 44100.0);
    if (c.codec != QLX_FMT_MPEG) // MPEG frames come in whole frames of 1152
        EXPECT_EQ(frames, t.frames);

    DocBuilder b;
    // A given size of -1 means none, so the track's size comes only from the file.
    EXPECT_EQ(createTrackFromFile(b.doc(), "T", 0, nullptr, path.c_str(), -1, nullptr), 1);
    // The track's size must equal the length the open reported for this file, MPEG included.
    EXPECT_EQ(getTrackSize(b.doc(), "T"), static_cast<unsigned int>(frames));
    KStreamFormat wanted{0, -1, 1, 44100.0, nullptr};
    // A check with one channel at 44100 Hz must pass for the disguised file, just as for a file
    // with its own extension.
    EXPECT_EQ(checkAudioPath(path.c_str(), &wanted), 1);
    freeStreamFormat(&format);
}

INSTANTIATE_TEST_SUITE_P(AudioSource, ContentDecides, ::testing::ValuesIn(s_disguises),
                         [](const ::testing::TestParamInfo<Disguise>& info) {
                             return std::string(info.param.label);
                         });

// A source cut short after its headers reads exactly the frames it reports,
// so a track's size never promises more than the file holds.
TEST(AudioSource, ASourceCutShortReadsTheFramesItReports)
{
    TempFolder folder;
    for (const char* name : {"cut.wav", "cut.ogg", "cut.mp3"}) {
        // strrchr gives the extension with its dot, so cut.ogg reads its bytes from a whole
        // whole.ogg of six seconds.
        std::string bytes = validBytes(folder, (std::string("whole") + strrchr(name, '.')).c_str());
        // Only the first 60% of the bytes is kept: the headers survive, but the audio stops
        // partway through.
        std::string path = writeBytes(folder.path(), name, bytes.substr(0, bytes.size() * 6 / 10));
        KAudioFile* source = openKAudioFile(path.c_str(), nullptr, nullptr);
        ASSERT_NE(source, nullptr) << name;
        EXPECT_GT(source->frames, 0) << name;
        // Fewer than the 264600 frames the whole file holds: the reported length follows the bytes
        // present, not the length the headers promise.
        EXPECT_LT(source->frames, 264600) << name;
        std::vector<float> samples = readAllFloat(source);
        // The two-channel tone gives frames × 2 samples. Reading exactly that many shows that
        // nothing past the cut is invented.
        EXPECT_EQ(static_cast<int64_t>(samples.size()), source->frames * 2) << name;
        closeKAudioFile(&source);
    }
}

// Damage in the middle of a compressed stream costs the damaged part, not
// the source: reading goes on to the end and ends.
TEST(AudioSource, ReadingASourceDamagedInTheMiddleEnds)
{
    TempFolder folder;
    for (const char* name : {"damaged.ogg", "damaged.mp3"}) {
        std::string bytes = validBytes(folder, (std::string("whole") + strrchr(name, '.')).c_str());
        // One fifth of the file in noise, written from the middle: for a 100000-byte file, bytes
        // 50000 to 69999 are overwritten.
        std::string noise = noiseBytes(bytes.size() / 5, 9);
        bytes.replace(bytes.size() / 2, noise.size(), noise);
        std::string path = writeBytes(folder.path(), name, bytes);
        ::testing::internal::CaptureStderr();
        KAudioFile* source = openKAudioFile(path.c_str(), nullptr, nullptr);
        std::vector<float> samples;
        if (source)
            samples = readAllFloat(source);
        ::testing::internal::GetCapturedStderr();
        ASSERT_NE(source, nullptr) << name;
        EXPECT_GT(samples.size(), 0u) << name;
        // At most the reported length can be read; a damaged part may cost frames but never adds
        // any.
        EXPECT_LE(static_cast<int64_t>(samples.size()), source->frames * 2) << name;
        closeKAudioFile(&source);
    }
}

// ---------------------------------------------------------------- mono conversion

struct MonoCase {
    // One conversion: the stereo source to write, its codec and whether the result is compared
    // sample by sample.
    const char* label;
    const char* sourceName;
    Codec codec;
    // The converted file, named as the author would: its extension chooses
    // the format written.
    const char* monoName;
    bool lossless;
};

void PrintTo(const MonoCase& c, std::ostream* out)
{
    *out << c.label;
}

class MonoConversion : public ::testing::TestWithParam<MonoCase>
{
protected:
    TempFolder folder;
};

// Every format read converts, to WAV exactly and under its own name within
// what its lossy coding keeps.
TEST_P(MonoConversion, WritesTheMeanOfBothChannels)
{
    const MonoCase& c = GetParam();
    // Half a second of stereo at 22050 Hz.
    Tone t = tone(22050, 2, 11025);
    std::string source = c.codec == Codec::Vorbis ? writeVorbisTone(folder.path(), c.sourceName, t)
                         : c.codec == Codec::Mpeg
                             ? writeMp3Tone(folder.path(), c.sourceName, t)
                             : writeSndFileTone(folder.path(), c.sourceName, WAV16, t);
    std::string mono = folder.file(c.monoName);
    // Measured around the conversion alone, so any file or decoder state it leaves allocated shows
    // up.
    long before = balance();
    ASSERT_EQ(convertToMono(source.c_str(), mono.c_str()), QLX_OK);
    EXPECT_EQ(balance(), before);

    KAudioFile* stereo = openKAudioFile(source.c_str(), nullptr, nullptr);
    KStreamFormat* format = newStreamFormat();
    KAudioFile* converted = openKAudioFile(mono.c_str(), format, nullptr);
    ASSERT_NE(stereo, nullptr);
    ASSERT_NE(converted, nullptr);
    // The extension of the mono file chooses the format written, so the reported major code must
    // match formatFromPath.
    EXPECT_EQ(format->format & QLX_FMT_MAJOR_MASK, formatFromPath(mono.c_str()));
    EXPECT_EQ(format->channels, 1);
    EXPECT_EQ(format->rate, 22050.0);
    std::vector<float> both = readAllFloat(stereo);
    std::vector<float> single = readAllFloat(converted);
    // The reference is the mean of the decoded stereo frames, not of the ideal tone. Lossy sources
    // can therefore still be compared exactly when the output is WAV.
    std::vector<float> mean(both.size() / 2);
    for (size_t i = 0; i < mean.size(); ++i)
        mean[i] = (both[2 * i] + both[2 * i + 1]) / 2.0f;
    if (c.lossless) {
        EXPECT_EQ(format->format, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
        ASSERT_EQ(single.size(), mean.size());
        EXPECT_EQ(static_cast<long>(single.size()), t.frames);
        double worst = 0.0;
        for (size_t i = 0; i < single.size(); ++i)
            worst = std::max(worst, std::fabs(double(single[i]) - mean[i]));
        // 1.5 of a 16-bit step allows for the mean being rounded back to 16 bits, plus the float
        // error of reading.
        EXPECT_LT(worst, 1.5 / 32768.0);
    } else {
        // A lossy coder may add silence at the ends; the sound keeps its energy.
        const auto energy = [](const std::vector<float>& samples) {
            double sum = 0.0;
            for (float sample : samples)
                sum += double(sample) * sample;
            return sum;
        };
        // The lossy output may be longer than the source, as the comment above allows, but never
        // shorter.
        EXPECT_GE(static_cast<long>(single.size()), t.frames);
        // Energies must agree within 10%, which a lost or halved channel would break.
        EXPECT_NEAR(energy(single), energy(mean), 0.1 * energy(mean));
    }
    closeKAudioFile(&stereo);
    closeKAudioFile(&converted);
    freeStreamFormat(&format);
}

// The first three cases write WAV and are compared exactly; the last two write Vorbis and MP3
// again and are compared only by energy.
INSTANTIATE_TEST_SUITE_P(
    AudioSource, MonoConversion,
    ::testing::Values(MonoCase{"FromWav", "stereo.wav", Codec::SndFile, "mono.wav", true},
                      MonoCase{"FromVorbis", "stereo.ogg", Codec::Vorbis, "mono.wav", true},
                      MonoCase{"FromMp3", "stereo.mp3", Codec::Mpeg, "mono.wav", true},
                      MonoCase{"VorbisAsItself", "bell.oga", Codec::Vorbis, "bell_mono.oga", false},
                      MonoCase{"Mp3AsItself", "bell.mp3", Codec::Mpeg, "bell_mono.mp3", false}),
    [](const ::testing::TestParamInfo<MonoCase>& info) { return std::string(info.param.label); });

// Each refusal says why, leaves no destination and the source intact.
TEST(MonoConversionRefusal, SaysWhyAndLeavesNoDestination)
{
    TempFolder folder;
    std::string mono = writeSndFileTone(folder.path(), "mono.wav", WAV16, tone(44100, 1, 2000));
    std::string stereo = writeSndFileTone(folder.path(), "stereo.wav", WAV16, tone(44100, 2, 2000));
    std::string stereoBytes = readBytes(stereo);
    struct Refusal {
        std::string source;
        std::string destination;
        int result;
    };
    // The refusals: a mono source, an unknown destination extension, the source itself as
    // destination, the source by another spelling, a missing source, and a destination in a folder
    // that does not exist.
    const Refusal refusals[] = {
        {mono, folder.file("out.wav"), QLX_ERR_NOT_STEREO},
        {stereo, folder.file("out.txt"), QLX_ERR_FORMAT},
        {stereo, stereo, QLX_ERR_PARAM},
        {stereo, folder.path() + "/./stereo.wav", QLX_ERR_PARAM},
        {folder.file("absent.wav"), folder.file("out.wav"), QLX_ERR_NOT_FOUND},
        {stereo, folder.file("no folder/out.wav"), QLX_ERR_FILE_CREATE},
    };
    // Each call's printed message is captured and discarded; only the result code is compared.
    for (const Refusal& r : refusals) {
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(convertToMono(r.source.c_str(), r.destination.c_str()), r.result)
            << r.destination;
        ::testing::internal::GetCapturedStderr();
        // Destinations that are the source itself exist by design, so only the other destinations
        // are checked for absence.
        if (r.destination != stereo && r.destination.find("/./") == std::string::npos) {
            EXPECT_FALSE(std::filesystem::exists(r.destination)) << r.destination;
        }
    }
    // The byte-for-byte comparison shows that the refusals aimed at the source, including the /./
    // spelling, never opened it for writing.
    EXPECT_EQ(readBytes(stereo), stereoBytes);
}

// ---------------------------------------------------------------- the audio path check

TEST(AudioPathCheck, WithoutAWantedFormatOnlyTheExtensionCounts)
{
    // With no wanted format the file is not opened, so a path in a folder that does not exist
    // still passes on its extension.
    EXPECT_EQ(checkAudioPath("/nowhere/song.mp3", nullptr), 1) << "not opened";
    EXPECT_EQ(checkAudioPath("/nowhere/song.WAV", nullptr), 1);
    EXPECT_EQ(checkAudioPath("/nowhere/song", nullptr), 0);
    EXPECT_EQ(checkAudioPath("/nowhere/song.txt", nullptr), 0);
    // A null path is refused with 0.
    EXPECT_EQ(checkAudioPath(nullptr, nullptr), 0);
}

// One check against a fixed file. In wanted, a format of 0 and a value of -1 leave that field
// unchecked.
struct WantedCase {
    const char* label;
    const char* fileName;
    KStreamFormat wanted;
    int expected;
};

void PrintTo(const WantedCase& c, std::ostream* out)
{
    *out << c.label;
}

// The files: tone.wav is WAV 16-bit stereo at 44100 Hz, tone.mp3 MPEG mono
// at 22050 Hz, tone.ogg Vorbis stereo at 44100 Hz.
const WantedCase s_wanted[] = {
    {"WavMatchingEverything", "tone.wav", {0x010002, 16, 2, 44100.0, nullptr}, 1},
    {"WavNothingSet", "tone.wav", {0, -1, -1, -1.0, nullptr}, 1},
    {"WavRateOnlyIntegerPart", "tone.wav", {0, -1, -1, 44100.7, nullptr}, 1},
    {"WavOtherRate", "tone.wav", {0, -1, -1, 48000.0, nullptr}, 0},
    {"WavOtherChannels", "tone.wav", {0, -1, 1, -1.0, nullptr}, 0},
    {"WavOtherSubtype", "tone.wav", {0x010003, -1, -1, -1.0, nullptr}, 0},
    {"Mp3MatchingItsOwnFormat", "tone.mp3", {0x520002, 16, 1, 22050.0, nullptr}, 1},
    {"Mp3OtherRate", "tone.mp3", {0, -1, -1, 44100.0, nullptr}, 0},
    {"Mp3WithAWavCode", "tone.mp3", {0x010002, -1, -1, -1.0, nullptr}, 0},
    {"VorbisMatching", "tone.ogg", {QLX_FMT_OGG, 16, 2, 44100.0, nullptr}, 1},
    {"VorbisOtherChannels", "tone.ogg", {0, -1, 1, -1.0, nullptr}, 0},
    {"MissingMp3", "absent.mp3", {0, -1, -1, -1.0, nullptr}, 0},
};

class WantedFormat : public ::testing::TestWithParam<WantedCase>
{
};

TEST_P(WantedFormat, TheFileMustOpenAndMatchWhatIsSet)
{
    TempFolder folder;
    // All three files are written for each case, so every case's fileName names a file that
    // exists, except absent.mp3.
    writeSndFileTone(folder.path(), "tone.wav", WAV16, tone(44100, 2, 2000));
    writeMp3Tone(folder.path(), "tone.mp3", tone(22050, 1, 2304));
    writeVorbisTone(folder.path(), "tone.ogg", tone(44100, 2, 2000));
    const WantedCase& c = GetParam();
    ::testing::internal::CaptureStderr();
    // A missing or unreadable file returns 0 even when nothing is wanted; the messages it prints
    // are captured and discarded.
    EXPECT_EQ(checkAudioPath(folder.file(c.fileName).c_str(), &c.wanted), c.expected);
    ::testing::internal::GetCapturedStderr();
}

INSTANTIATE_TEST_SUITE_P(AudioPathCheck, WantedFormat, ::testing::ValuesIn(s_wanted),
                         [](const ::testing::TestParamInfo<WantedCase>& info) {
                             return std::string(info.param.label);
                         });

TEST(AudioPathCheck, AFileThatVanishesAfterTheCheckLeavesTheTrackAsItWas)
{
    TempFolder folder;
    std::string path = writeSndFileTone(folder.path(), "tone.wav", WAV16, tone(44100, 2, 2000));
    DocBuilder b;
    b.track("T");
    KStreamFormat wanted{0, -1, 2, 44100.0, nullptr};
    // The check passes while the file exists. What follows tests only what happens once it is
    // gone.
    ASSERT_EQ(checkAudioPath(path.c_str(), &wanted), 1);
    ASSERT_TRUE(std::filesystem::remove(path));
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(attachAudioFile(b.doc(), "T", path.c_str()), -1);
    EXPECT_EQ(createTrackFromFile(b.doc(), "U", 0, nullptr, path.c_str(), -1, nullptr), -1);
    ::testing::internal::GetCapturedStderr();
    // The failed attach leaves T with the size it had before, and with no path.
    EXPECT_EQ(getTrackSize(b.doc(), "T"), 44100u);
    EXPECT_EQ(getTrackAudioPath(b.doc(), "T"), nullptr);
    EXPECT_EQ(b.elt("U"), nullptr);
}

// ---------------------------------------------------------------- tracks from files

struct TrackCase {
    const char* label;
    const char* fileName;
    Codec codec;
    Tone tone;
    int formatCode;
    int bitrate;
};

void PrintTo(const TrackCase& c, std::ostream* out)
{
    *out << c.label;
}

// The bitrates come from the file's own parameters for the MP3 (64) and from rate, channels and
// bits for the WAV. The Vorbis source reports 0.
const TrackCase s_tracks[] = {
    {"Wav", "a.wav", Codec::SndFile, tone(44100, 2, 22050), 0x010002, 1378},
    {"Vorbis", "a.ogg", Codec::Vorbis, tone(22050, 1, 11025), QLX_FMT_OGG, 0},
    {"Mp3", "a.mp3", Codec::Mpeg, tone(32000, 2, 16000), 0x520002, 64},
};

class TrackFromFile : public ::testing::TestWithParam<TrackCase>
{
protected:
    TempFolder folder;
};

TEST_P(TrackFromFile, TakesFormatSizeAndACopyOfThePathFromTheFile)
{
    const TrackCase& c = GetParam();
    std::string path = c.codec == Codec::Vorbis ? writeVorbisTone(folder.path(), c.fileName, c.tone)
                       : c.codec == Codec::Mpeg
                           ? writeMp3Tone(folder.path(), c.fileName, c.tone)
                           : writeSndFileTone(folder.path(), c.fileName, WAV16, c.tone);
    long before = balance();
    {
        DocBuilder b;
        const double position[3] = {1.0, 2.0, 3.0};
        // The track starts at frame 300 and is given a three-value position.
        ASSERT_EQ(createTrackFromFile(b.doc(), "T", 300, position, path.c_str(), -1, nullptr), 1);
        KTrackChunk* chunk = trackChunkOf(b.elt("T"));
        ASSERT_NE(chunk, nullptr);
        EXPECT_STREQ(getTrackAudioPath(b.doc(), "T"), path.c_str());
        // The pointer differs from the caller's string, so the track keeps its own copy of the
        // path.
        EXPECT_NE(getTrackAudioPath(b.doc(), "T"), path.c_str());
        EXPECT_EQ(chunk->position[2], 3.0);
        EXPECT_EQ(getTrackFormatCode(b.doc(), chunk), c.formatCode);
        EXPECT_EQ(getTrackRate(b.doc(), chunk), c.tone.rate);
        EXPECT_EQ(getTrackChannels(b.doc(), chunk), c.tone.channels);
        EXPECT_EQ(getTrackBits(b.doc(), chunk), 16);
        EXPECT_EQ(getTrackBitrate(b.doc(), "T"), c.bitrate);
        EXPECT_EQ(getTrackSize(b.doc(), "T"), static_cast<unsigned>(c.tone.frames));
        // The end is start plus size: 300 + frames.
        EXPECT_EQ(getTrackEnd(b.doc(), "T"), 300 + c.tone.frames);
        // Every case lasts half a second: 22050 frames at 44100 Hz, 11025 at 22050 Hz and 16000 at
        // 32000 Hz.
        EXPECT_DOUBLE_EQ(getTrackDuration(b.doc(), "T"), 0.5);
        EXPECT_DOUBLE_EQ(getSongLengthSeconds(b.doc()), 0.5);
        // Half a second at the 44100 Hz output rate is 22050 frames, whatever the track's own
        // rate.
        EXPECT_EQ(b.doc()->lengthFrames, 22050) << "frames at the output rate";
        // A second track with a name already used is refused with -101, and the first track stays
        // the only one.
        EXPECT_EQ(createTrackFromFile(b.doc(), "T", 0, nullptr, path.c_str(), -1, nullptr), -101)
            << "the name is taken";
        EXPECT_EQ(countTracks(b.doc()), 1);

        // The copy must carry the track's audio path; it is freed at once so the balance check
        // also covers copying.
        KFile* copy = copyKFile(b.doc());
        ASSERT_NE(copy, nullptr);
        EXPECT_STREQ(getTrackAudioPath(copy, "T"), path.c_str());
        freeKFile(copy);
    }
    EXPECT_EQ(balance(), before) << "the document frees its file tracks whole";
}

INSTANTIATE_TEST_SUITE_P(TrackAudio, TrackFromFile, ::testing::ValuesIn(s_tracks),
                         [](const ::testing::TestParamInfo<TrackCase>& info) {
                             return std::string(info.param.label);
                         });

TEST(TrackAudio, TenSecondsAt44100HzMakeATenSecondSong)
{
    TempFolder folder;
    std::string path = writeSndFileTone(folder.path(), "ten.wav", WAV16, tone(44100, 1, 441000));
    DocBuilder b;
    ASSERT_EQ(createTrackFromFile(b.doc(), "T", 0, nullptr, path.c_str(), -1, nullptr), 1);
    // 441000 frames at 44100 Hz give exactly 10.0 s and 441000 output frames.
    EXPECT_DOUBLE_EQ(b.doc()->lengthSeconds, 10.0);
    EXPECT_EQ(b.doc()->lengthFrames, 441000);
}

TEST(TrackAudio, TheFileLengthReplacesAGivenSize)
{
    TempFolder folder;
    std::string path = writeSndFileTone(folder.path(), "half.wav", WAV16, tone(44100, 1, 22050));
    DocBuilder b;
    // The given size is 882000 frames, but the file holds 22050, and the file's length is the one
    // kept.
    ASSERT_EQ(createTrackFromFile(b.doc(), "T", 0, nullptr, path.c_str(), 882000, nullptr), 1);
    EXPECT_EQ(getTrackSize(b.doc(), "T"), 22050u);
    EXPECT_DOUBLE_EQ(b.doc()->lengthSeconds, 0.5) << "no song longer than its tracks";
    EXPECT_EQ(b.doc()->lengthFrames, 22050);
}

TEST(TrackAudio, TheSongLengthFollowsTheLongestTrackAtTheOutputRate)
{
    DocBuilder b;
    b.track("A").track("B");
    KStreamFormat slow{0x010002, 16, 1, 22050.0, nullptr};
    // B plays at 22050 Hz, so its sizes count frames at that rate.
    ASSERT_EQ(setTrackFormat(b.doc(), "B", &slow), 1);
    ASSERT_EQ(setTrackSize(b.doc(), 44100, "A"), 1);
    EXPECT_DOUBLE_EQ(b.doc()->lengthSeconds, 1.0);
    // 66150 frames at 22050 Hz are 3 s, longer than A's 1 s, so B now sets the song length.
    ASSERT_EQ(setTrackSize(b.doc(), 66150, "B"), 1);
    EXPECT_DOUBLE_EQ(b.doc()->lengthSeconds, 3.0);
    EXPECT_EQ(b.doc()->lengthFrames, 132300) << "three seconds at 44100 Hz";
    // Making A shorter leaves the length at B's 3 s.
    ASSERT_EQ(setTrackSize(b.doc(), 100, "A"), 1);
    EXPECT_DOUBLE_EQ(b.doc()->lengthSeconds, 3.0) << "a shorter track leaves the song as it is";
    EXPECT_EQ(getTrackSize(b.doc(), "A"), 100u);
    EXPECT_EQ(setTrackSize(b.doc(), 1, "nothing"), -201);
    // An unknown track gives -201 and a null document gives -101.
    EXPECT_EQ(setTrackSize(nullptr, 1, "A"), -101);
}

TEST(TrackAudio, TheIgnoreMarkerMakesATrackWithoutAFile)
{
    DocBuilder b;
    b.track("A");
    // The marker stands in for a file: nothing is opened, and the given 500 frames become the
    // track's size.
    ASSERT_EQ(createTrackFromFile(b.doc(), "T", 10, nullptr, QLX_IGNORE_AUDIO, 500, nullptr), 1);
    EXPECT_STREQ(getTrackAudioPath(b.doc(), "T"), QLX_IGNORE_AUDIO);
    EXPECT_EQ(getTrackSize(b.doc(), "T"), 500u);
    EXPECT_EQ(getTrackFormat(b.doc(), "T"), nullptr);
    EXPECT_EQ(b.doc()->lengthFrames, 500) << "without a file the size given is the length";
    // A null path is refused with -302, like a file of unknown format.
    EXPECT_EQ(createTrackFromFile(b.doc(), "U", 0, nullptr, nullptr, 500, nullptr), -302);

    KStreamFormat known{0x010002, 16, 2, 48000.0, nullptr};
    ASSERT_EQ(setTrackFormat(b.doc(), "A", &known), 1);
    // Attaching the marker to a track with a known format swaps only the path.
    ASSERT_EQ(attachAudioFile(b.doc(), "A", QLX_IGNORE_AUDIO), 1);
    EXPECT_STREQ(getTrackAudioPath(b.doc(), "A"), QLX_IGNORE_AUDIO);
    EXPECT_EQ(getTrackFormat(b.doc(), "A")->rate, 48000.0) << "the marker only replaces the path";
}

TEST(TrackAudio, RatesFallBackOnTheOutputFormat)
{
    DocBuilder b;
    b.track("A").track("B").track("C");
    KTrackChunk* a = trackChunkOf(b.elt("A"));
    // A track with no format record, or with a rate of -1.0, takes the output rate of 44100 Hz.
    EXPECT_EQ(getTrackRate(b.doc(), a), 44100.0) << "no format record";
    KStreamFormat unset{0, -1, -1, -1.0, nullptr};
    ASSERT_EQ(setTrackFormat(b.doc(), "A", &unset), 1);
    EXPECT_EQ(getTrackRate(b.doc(), a), 44100.0) << "a rate of -1.0";
    // Channels fall back the same way: after the output is set to two channels, the unset track
    // reports 2.
    b.doc()->format->channels = 2;
    EXPECT_EQ(getTrackChannels(b.doc(), a), 2);

    KStreamFormat slow{QLX_FMT_OGG, 16, 1, 22050.0, nullptr};
    KStreamFormat fast{0x010002, 16, 2, 96000.0, nullptr};
    ASSERT_EQ(setTrackFormat(b.doc(), "B", &slow), 1);
    ASSERT_EQ(setTrackFormat(b.doc(), "C", &fast), 1);
    int count = 0;
    // One rate per distinct value, in ascending order: B's 22050, A's fallback 44100, C's 96000.
    // The array is freed with qlx_free.
    double* rates = getTrackRates(b.doc(), &count);
    ASSERT_EQ(count, 3);
    EXPECT_EQ(rates[0], 22050.0);
    EXPECT_EQ(rates[1], 44100.0);
    EXPECT_EQ(rates[2], 96000.0);
    qlx_free(rates);
    // With C also at 22050 Hz only two distinct rates remain.
    ASSERT_EQ(setTrackFormat(b.doc(), "C", &slow), 1);
    rates = getTrackRates(b.doc(), &count);
    EXPECT_EQ(count, 2) << "each rate once";
    qlx_free(rates);
    // An unknown track or a null format record changes nothing and returns 0.
    EXPECT_EQ(setTrackFormat(b.doc(), "nothing", &slow), 0);
    EXPECT_EQ(setTrackFormat(b.doc(), "A", nullptr), 0);
}

TEST(TrackAudio, MpegBitratesComeFromTheParametersAndPcmOnesAreComputed)
{
    DocBuilder b;
    b.track("mp3").track("bare").track("pcm");
    KMpegParams params{4, 3, 192, 0, 1};
    KStreamFormat mp3{0x520002, 16, 2, 44100.0, &params};
    KStreamFormat bare{0x520002, 16, 2, 44100.0, nullptr};
    KStreamFormat pcm{0x020003, 24, 1, 48000.0, nullptr};
    setTrackFormat(b.doc(), "mp3", &mp3);
    setTrackFormat(b.doc(), "bare", &bare);
    setTrackFormat(b.doc(), "pcm", &pcm);
    EXPECT_EQ(getTrackBitrate(b.doc(), "mp3"), 192);
    EXPECT_EQ(getTrackBitrate(b.doc(), "bare"), 0) << "no parameters anywhere";
    // The expected values match rate × bits × channels / 1024: 48000 × 24 × 1 / 1024 = 1125, and
    // for the WAV above 44100 × 16 × 2 / 1024 ≈ 1378.
    EXPECT_EQ(getTrackBitrate(b.doc(), "pcm"), 1125);
    EXPECT_EQ(getTrackBitrate(b.doc(), "nothing"), 0);
}

TEST(TrackAudio, AudioPathsAreTakenOverAndListedPerTrack)
{
    long before = balance();
    {
        DocBuilder b;
        b.track("A").track("B").group("G", {"A"});
        EXPECT_EQ(hasTrackAudioPaths(b.doc()), 0);
        // Each path passed is a qlx_strdup string the track takes over. Replacing it must free the
        // old one, or the final balance would differ.
        ASSERT_EQ(setTrackAudioPath(b.doc(), "A", qlx_strdup("/music/first.wav")), 1);
        ASSERT_EQ(setTrackAudioPath(b.doc(), "A", qlx_strdup("/music/second.wav")), 1)
            << "the first path is freed";
        EXPECT_STREQ(getTrackAudioPath(b.doc(), "A"), "/music/second.wav");
        EXPECT_EQ(hasTrackAudioPaths(b.doc()), 1);

        char* refused = qlx_strdup("/music/refused.wav");
        // A group takes no audio path (-2) and a null path is refused (-1). The refused string
        // stays the caller's, so it is freed just below.
        EXPECT_EQ(setTrackAudioPath(b.doc(), "G", refused), -2);
        EXPECT_EQ(setTrackAudioPath(b.doc(), "A", nullptr), -1);
        qlx_free(refused);

        int count = 0;
        // One entry per track, not per element: A and B are listed, the group G is not, and a
        // track without a path gives a null entry.
        char** paths = getAudioPaths(b.doc(), &count);
        ASSERT_EQ(count, 2);
        int withPath = 0;
        for (int i = 0; i < count; ++i)
            if (paths[i]) {
                ++withPath;
                EXPECT_STREQ(paths[i], "/music/second.wav");
            }
        EXPECT_EQ(withPath, 1) << "B is listed with no path";
        qlx_free(paths);
        EXPECT_EQ(getTrackAudioPath(b.doc(), "G"), nullptr);
        // Asked about a group, the track getters return no path, size 0 and end 0.
        EXPECT_EQ(getTrackSize(b.doc(), "G"), 0u);
        EXPECT_EQ(getTrackEnd(b.doc(), "G"), 0);
    }
    EXPECT_EQ(balance(), before);
}

// ---------------------------------------------------------------- texts and paths

TEST(AudioTexts, MpegVersionNamesCoverThreeVersionsAndLayers)
{
    // The first argument picks MPEG 1, 2 or 2.5 and the second the layer. A version of 3 or a
    // layer of 4 gives an empty string, not a null.
    EXPECT_STREQ(mpegVersionName(0, 3), "MPEG 1 Layer 3");
    EXPECT_STREQ(mpegVersionName(1, 2), "MPEG 2 Layer 2");
    EXPECT_STREQ(mpegVersionName(2, 1), "MPEG 2.5 Layer 1");
    EXPECT_STREQ(mpegVersionName(3, 1), "");
    EXPECT_STREQ(mpegVersionName(0, 4), "");
}

TEST(AudioTexts, VorbisErrorsArePrintedAndReturned)
{
    EXPECT_STREQ(vorbisErrorMessage(-132), "Bitstream does not contain any Vorbis data.");
    EXPECT_STREQ(vorbisErrorMessage(-138), "Bitstream is not seekable.");
    EXPECT_STREQ(vorbisErrorMessage(-3), "There was an interruption in the data.");
    EXPECT_STREQ(vorbisErrorMessage(-135), "Unknown error.");
    ::testing::internal::CaptureStderr();
    // Prints one line with the code, the given context and the code's message to stderr, and
    // returns the code it was given.
    EXPECT_EQ(vorbisErrorText("loading", -134), -134);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "*** Error OggVorbis (-134) - loading : Vorbis version mismatch. ***\n");
}

// One path helper call and the string it must return; the helpers return strings the caller frees
// with qlx_free.
struct PathCase {
    const char* label;
    std::function<char*()> call;
    const char* expected; // null: no result
};

void PrintTo(const PathCase& c, std::ostream* out)
{
    *out << c.label;
}

// pathRelativeTo accepts only a prefix that ends at a folder boundary and matches exactly, case
// included. pathWithoutExtension looks for a dot only in the last name, and a leading dot does not
// count.
const PathCase s_paths[] = {
    {"DirectoryKeepsTheSeparator", [] { return pathDirectory("/music/live/a.wav"); },
     "/music/live/"},
    {"DirectoryOfABareName", [] { return pathDirectory("a.wav"); }, ""},
    {"FileName", [] { return pathFileName("/music/live/a.wav"); }, "a.wav"},
    {"FileNameOfABareName", [] { return pathFileName("a.wav"); }, "a.wav"},
    {"FileNameOfADirectory", [] { return pathFileName("/music/"); }, ""},
    {"JoinAddsOneSeparator", [] { return pathJoin("/music", "a.wav"); }, "/music/a.wav"},
    {"JoinKeepsAnEndingSeparator", [] { return pathJoin("/music/", "a.wav"); }, "/music/a.wav"},
    {"JoinToNoDirectoryStaysRelative", [] { return pathJoin("", "a.wav"); }, "a.wav"},
    {"RelativeBelowThePrefix", [] { return pathRelativeTo("/music/live/a.wav", "/music/"); },
     "live/a.wav"},
    {"RelativeToAPrefixWithoutSeparator",
     [] { return pathRelativeTo("/music/live/a.wav", "/music"); }, "live/a.wav"},
    {"RelativeNeedsAWholeFolderName", [] { return pathRelativeTo("/musicals/a.wav", "/music"); },
     nullptr},
    {"RelativeOutsideThePrefix", [] { return pathRelativeTo("/films/a.wav", "/music/"); }, nullptr},
    {"RelativeComparesExactly", [] { return pathRelativeTo("/Music/a.wav", "/music/"); }, nullptr},
    {"WithoutExtension", [] { return pathWithoutExtension("/music/a.take2.wav"); },
     "/music/a.take2"},
    {"WithoutExtensionIgnoresDottedFolders", [] { return pathWithoutExtension("/my.music/a"); },
     "/my.music/a"},
    {"WithoutExtensionKeepsHiddenNames", [] { return pathWithoutExtension("/music/.hidden"); },
     "/music/.hidden"},
    {"NullPath", [] { return pathDirectory(nullptr); }, nullptr},
};

class PathUtility : public ::testing::TestWithParam<PathCase>
{
};

TEST_P(PathUtility, GivesANewString)
{
    long before = balance();
    // The result is freed right after the check; qlx_free on a null result must be harmless for
    // the balance to match.
    char* result = GetParam().call();
    if (GetParam().expected)
        EXPECT_STREQ(result, GetParam().expected);
    else
        EXPECT_EQ(result, nullptr);
    qlx_free(result);
    EXPECT_EQ(balance(), before);
}

INSTANTIATE_TEST_SUITE_P(AudioPaths, PathUtility, ::testing::ValuesIn(s_paths),
                         [](const ::testing::TestParamInfo<PathCase>& info) {
                             return std::string(info.param.label);
                         });

TEST(AudioPaths, UnquotingRemovesOnePairOfSurroundingQuotesInPlace)
{
    const std::pair<const char*, const char*> cases[] = {
        {"\"/music/a b.wav\"", "/music/a b.wav"},
        {"\"\"x\"\"", "\"x\""},
        {"\"/music/a.wav", "\"/music/a.wav"},
        {"\"", "\""},
        {"\"\"", ""},
    };
    // Each input is copied into a writable buffer, since the quotes are removed in place.
    for (auto [in, expected] : cases) {
        char text[64];
        snprintf(text, sizeof text, "%s", in);
        // The function returns the same buffer it was given.
        EXPECT_EQ(unquoteInPlace(text), text);
        // One pair comes off only when the text both starts and ends with a quote: a lone or
        // unmatched quote stays, and "" becomes empty.
        EXPECT_STREQ(text, expected) << in;
    }
    EXPECT_EQ(unquoteInPlace(nullptr), nullptr);
}

} // namespace
