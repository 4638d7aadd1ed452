// The mixing code (streams, gains, pan, master, equaliser), the offline
// rendering of named mixes and the preview player.
#include "FacadeFixture.h"

#include "KAudioFilePlayer.h"
#include "KMixPlan.h"
#include "KMixRenderer.h"
#include "KObjProgress.h"
#include "KSelectionSolver.h"
#include "KTrackStream.h"

#include "KAudioFile.h"
#include "KStreamFormat.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTest>

#include <SDL.h>
#include <dirent.h>
#include <sys/resource.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{

std::vector<float> renderAll(KMixRenderer& renderer, int64_t frames)
{
    // The buffer holds interleaved stereo, two floats per frame, while render takes a count of
    // frames.
    std::vector<float> out(static_cast<size_t>(2 * frames));
    renderer.render(out.data(), static_cast<int>(frames));
    return out;
}

double rms(const std::vector<float>& samples, int channel, size_t from = 0)
{
    double sum = 0.0;
    size_t count = 0;
    // Reads one channel of interleaved stereo, starting at frame `from`; from = 10000 on channel 0
    // starts at index 20000. An empty range gives 0 rather than a division by zero.
    for (size_t i = 2 * from + channel; i < samples.size(); i += 2, ++count)
        sum += samples[i] * samples[i];
    return count ? std::sqrt(sum / count) : 0.0;
}

// A mono tone of `frames` frames, as a 16-bit WAV file.
std::string monoTone(const TempFolder& folder, const std::string& name, int rate, long frames,
                     double frequency = 440.0, double amplitude = 0.5)
{
    Tone tone;
    tone.rate = rate;
    tone.channels = 1;
    tone.frames = frames;
    tone.frequency = frequency;
    tone.amplitude = amplitude;
    // Writes the file into the folder and returns its path.
    return writeSndFileTone(folder.path(), name, SF_FORMAT_WAV | SF_FORMAT_FLOAT, tone);
}

std::shared_ptr<KTrackControl> control(double left, double right)
{
    // The control is shared, so a test can change its gains after the renderer holds it and see
    // the change in the next block.
    auto result = std::make_shared<KTrackControl>();
    result->setGains(left, right);
    return result;
}

} // namespace

TEST(MixRenderer, ScalesPansAndSumsTracksAtTheirStart)
{
    TempFolder folder;
    Tone tone;
    tone.channels = 2;
    tone.frames = 4000;
    const std::string stereo =
        writeSndFileTone(folder.path(), "s.wav", SF_FORMAT_WAV | SF_FORMAT_FLOAT, tone);
    const std::string mono = monoTone(folder, "m.wav", 44100, 4000, 440.0, 0.5);

    KMixRenderer renderer(44100.0);
    // The stereo track starts at frame 0 with left gain 0.5 and right gain 2.0.
    renderer.addTrack("s", std::make_unique<KTrackStream>(stereo, 0, 44100.0), control(0.5, 2.0));
    // The mono track starts at frame 1000 and goes only to the left, since its right gain is 0.
    renderer.addTrack("m", std::make_unique<KTrackStream>(mono, 1000, 44100.0), control(1.0, 0.0));
    renderer.setMasterGains(2.0, 0.5);
    // The length ends with the last track: the mono track's 1000 start frames plus its 4000 frames
    // give 5000.
    ASSERT_EQ(renderer.length(), 5000);
    const std::vector<float> out = renderAll(renderer, 5000);
    // The chosen frames sit on either side of each track's start and end.
    for (long i : {0L, 17L, 999L, 1000L, 2345L, 3999L, 4000L, 4999L}) {
        const double s0 = i < 4000 ? toneSample(tone, i, 0) : 0.0;
        const double s1 = i < 4000 ? toneSample(tone, i, 1) : 0.0;
        const double m = i >= 1000 ? 0.5 * std::sin(2 * M_PI * 440.0 * (i - 1000) / 44100.0) : 0.0;
        // Left is the master 2.0 times (0.5 × stereo left plus the mono sample). At i = 999 the
        // mono term is still 0, and from 4000 on only the mono term remains.
        EXPECT_NEAR(out[2 * i], 2.0 * (0.5 * s0 + m), 1e-5) << i;
        // Right is the master 0.5 times 2.0 × stereo right. The mono track adds nothing here.
        EXPECT_NEAR(out[2 * i + 1], 0.5 * (2.0 * s1), 1e-5) << i;
    }
}

TEST(MixRenderer, GainChangeGlidesOverOneBlock)
{
    TempFolder folder;
    const std::string path = monoTone(folder, "m.wav", 44100, 8192);
    auto gains = control(1.0, 1.0);
    KMixRenderer renderer(44100.0);
    renderer.addTrack("m", std::make_unique<KTrackStream>(path, 0, 44100.0), gains);
    // The first block at gain 1 makes full gain the renderer's current state before the change.
    renderAll(renderer, 1024);
    gains->setGains(0.0, 0.0);
    // The block after the change glides from 1 down to 0, so it still carries sound.
    const std::vector<float> ramp = renderAll(renderer, 1024);
    // The block after that is at gain 0 throughout, so its RMS is exactly zero.
    const std::vector<float> silent = renderAll(renderer, 1024);
    EXPECT_GT(rms(ramp, 0), 0.05);
    EXPECT_EQ(rms(silent, 0), 0.0);
    // No jump: the first frames of the glide are nearly at full gain.
    const double expected = 0.5 * std::sin(2 * M_PI * 440.0 * 1024 / 44100.0);
    EXPECT_NEAR(ramp[0], expected, 0.01);
}

TEST(TrackStream, ResamplesToTheOutputRate)
{
    TempFolder folder;
    // A one-second tone of 22050 frames at 1 kHz, read back at twice its rate.
    const std::string path = monoTone(folder, "low.wav", 22050, 22050, 1000.0, 0.5);
    KTrackStream stream(path, 0, 44100.0);
    ASSERT_TRUE(stream.isOpen());
    // Doubling the rate doubles the frame count: 22050 becomes 44100.
    EXPECT_EQ(stream.endFrame(), 44100);
    std::vector<float> out(44100);
    // Reads in blocks of 4096 frames; the last block is 44100 − 40960 = 3140 frames.
    for (int done = 0; done < 44100; done += 4096)
        stream.read(done, out.data() + done, std::min(4096, 44100 - done));
    int crossings = 0;
    double peak = 0.0;
    for (size_t i = 1; i < out.size(); ++i) {
        crossings += (out[i - 1] < 0.0f) != (out[i] < 0.0f);
        peak = std::max(peak, std::fabs(static_cast<double>(out[i])));
    }
    // A 1 kHz sine crosses zero twice per cycle, so about 2000 times in one second.
    EXPECT_NEAR(crossings, 2000, 4); // still 1 kHz over one second
    EXPECT_NEAR(peak, 0.5, 0.01);
    // Interpolated samples follow the sine closely.
    for (int i : {101, 2001, 30001})
        EXPECT_NEAR(out[i], 0.5 * std::sin(2 * M_PI * 1000.0 * i / 44100.0), 0.01) << i;
}

// A read after a jump gives what a sequential read gives there.
class TrackStreamSeek : public ::testing::TestWithParam<std::string>
{
};

TEST_P(TrackStreamSeek, LandsOnTheRightFrame)
{
    TempFolder folder;
    Tone tone;
    tone.channels = 2;
    tone.frames = 44100;
    tone.frequency = 330.0;
    std::string path;
    const std::string kind = GetParam();
    if (kind == "wav")
        path = writeSndFileTone(folder.path(), "t.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, tone);
    else if (kind == "flac")
        path = writeSndFileTone(folder.path(), "t.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, tone);
    else if (kind == "ogg")
        path = writeVorbisTone(folder.path(), "t.ogg", tone);
    else
        path = writeMp3Tone(folder.path(), "t.mp3", tone, 128);
    // WAV is read at 44100 and the other formats at 48000, so these streams are resampled as well
    // as decoded.
    const double rate = kind == "wav" ? 44100.0 : 48000.0; // resampled too, except WAV

    // Both streams start at frame 500 of the output timeline.
    KTrackStream sequential(path, 500, rate);
    ASSERT_TRUE(sequential.isOpen());
    const int64_t length = sequential.endFrame();
    std::vector<float> whole(static_cast<size_t>(2 * length));
    // The sequential stream reads front to back and serves as the reference for the jumping one.
    for (int64_t done = 0; done < length; done += 4096)
        sequential.read(done, whole.data() + 2 * done,
                        static_cast<int>(std::min<int64_t>(4096, length - done)));

    KTrackStream jumping(path, 500, rate);
    std::vector<float> part(2 * 300);
    // The starts jump backwards and forwards; 0 and 400 fall before the 500-frame start. No frame
    // at or past length is compared, so a start beyond the end only checks that the read returns.
    for (int64_t frame : {30000L, 1000L, 0L, 400L, 12345L, 90000L, length - 100}) {
        jumping.read(frame, part.data(), 300);
        for (int i = 0; i < 300 && frame + i < length; ++i)
            for (int c = 0; c < 2; ++c)
                ASSERT_NEAR(part[2 * i + c], whole[2 * (frame + i) + c],
                            kind == "mp3" ? 2e-3 : 1e-4)
                    << kind << " frame " << frame + i;
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, TrackStreamSeek, ::testing::Values("wav", "flac", "ogg", "mp3"));

TEST(MixRenderer, EqualiserShapesTheSpectrumWithItsDelayKnown)
{
    TempFolder folder;
    const std::string low = monoTone(folder, "low.wav", 44100, 44100, 200.0, 0.5);
    const std::string high = monoTone(folder, "high.wav", 44100, 44100, 8000.0, 0.5);
    // 0 dB up to 1 kHz, -40 dB from 4 kHz on.
    const QMap<int, double> curve{{0, 0.0}, {1000, 0.0}, {4000, -40.0}, {20000, -40.0}};
    for (const std::string& path : {low, high}) {
        KMixRenderer renderer(44100.0);
        renderer.addTrack("t", std::make_unique<KTrackStream>(path, 0, 44100.0), control(1.0, 1.0));
        renderer.setEqFilter(masterEqFilter(curve, 44100.0));
        // The filter reports a nonzero delay in frames.
        ASSERT_GT(renderer.latency(), 0);
        const std::vector<float> out = renderAll(renderer, 44100);
        // The first 10000 frames are skipped so that the filter's delay and settling do not count.
        const double level = rms(out, 0, 10000);
        if (path == low)
            EXPECT_NEAR(level, 0.5 / std::sqrt(2.0), 0.02);
        else
            EXPECT_LT(level, 0.5 / std::sqrt(2.0) / 30.0);
    }
    // An empty curve and a curve that is 0 dB everywhere both give no filter at all.
    EXPECT_EQ(masterEqFilter({}, 44100.0), nullptr);
    EXPECT_EQ(masterEqFilter({{100, 0.0}, {1000, 0.0}}, 44100.0), nullptr);
}

TEST(ObjFileGains, LevelsPanMuteSoloAndMaster)
{
    FacadeFixture f;
    f.group(QStringLiteral("G"), {QStringLiteral("a"), QStringLiteral("b")});
    double gains[2];
    ASSERT_TRUE(f.doc.getTrackOutputGains(QStringLiteral("a"), gains));
    EXPECT_DOUBLE_EQ(gains[0], 1.0);
    EXPECT_DOUBLE_EQ(gains[1], 1.0);

    // Net gain for a is ×2 from its own level times ×0.5 from the group, so 1; a pan of 0.5 then
    // halves the left side.
    f.doc.setEltLevel(QStringLiteral("a"), 30);  // x2
    f.doc.setEltLevel(QStringLiteral("G"), -30); // x0.5 for everything below
    f.doc.setPan(QStringLiteral("a"), 0.5);      // left x0.5
    f.doc.getTrackOutputGains(QStringLiteral("a"), gains);
    EXPECT_NEAR(gains[0], 0.5, 1e-9);
    EXPECT_NEAR(gains[1], 1.0, 1e-9);

    f.doc.setEltMute(QStringLiteral("a"), true);
    f.doc.getTrackOutputGains(QStringLiteral("a"), gains);
    EXPECT_EQ(gains[0] + gains[1], 0.0);
    f.doc.setEltMute(QStringLiteral("a"), false);
    // Soloing b silences a, which is not soloed, while b keeps the group's ×0.5.
    f.doc.setEltSolo(QStringLiteral("b"), true);
    f.doc.getTrackOutputGains(QStringLiteral("a"), gains);
    EXPECT_EQ(gains[0] + gains[1], 0.0);
    f.doc.getTrackOutputGains(QStringLiteral("b"), gains);
    EXPECT_NEAR(gains[0], 0.5, 1e-9);

    // A track that belongs to no group is found, so the call returns true, but its gains are zero;
    // an unknown name returns false.
    f.track(QStringLiteral("library"));
    ASSERT_TRUE(f.doc.getTrackOutputGains(QStringLiteral("library"), gains));
    EXPECT_EQ(gains[0] + gains[1], 0.0);
    EXPECT_FALSE(f.doc.getTrackOutputGains(QStringLiteral("nothing"), gains));

    // Level 30 gives ×2 and a pan of −0.5 halves the right: 2 and 1.
    KObjFile::masterGains(30, -0.5, gains);
    EXPECT_NEAR(gains[0], 2.0, 1e-9);
    EXPECT_NEAR(gains[1], 1.0, 1e-9);
}

// --- Rendering named mixes --------------------------------------------------

namespace
{

// One output format to render: the name also labels the test instance.
struct RenderCase {
    const char* name;
    // The format value written into KStreamFormat::format.
    int code;
    const char* extension;
    double lengthTolerance; // frames
};

class MixRender : public ::testing::TestWithParam<RenderCase>
{
};

// Two tracks: "a" (1 s, mono) at level +30 and "b" (0.5 s, stereo) in the mix.
void buildMix(FacadeFixture& f)
{
    Tone a;
    a.channels = 1;
    a.frames = 44100;
    a.amplitude = 0.25;
    Tone b;
    b.channels = 2;
    b.frames = 22050;
    b.amplitude = 0.25;
    const QString pathA = QString::fromStdString(
        writeSndFileTone(f.folder.path(), "a.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, a));
    const QString pathB = QString::fromStdString(
        writeSndFileTone(f.folder.path(), "b.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, b));
    f.doc.addTrack(pathA, QStringLiteral("a"));
    f.doc.addTrack(pathB, QStringLiteral("b"));
    f.doc.createGroupWithRemovingElements(QStringLiteral("G"),
                                          {QStringLiteral("a"), QStringLiteral("b")}, 0, 2);
    f.doc.setEltStatus(QStringLiteral("a"), true, false);
    f.doc.setEltStatus(QStringLiteral("b"), true, false);
    f.doc.setEltLevel(QStringLiteral("a"), 30);
    // The mix is saved here, with a at level 30.
    ASSERT_TRUE(f.doc.saveCurrentMix(QStringLiteral("Mix")));
    // What the desk does afterwards is not part of the mix.
    f.doc.setEltMute(QStringLiteral("a"), true);
    f.doc.setEltLevel(QStringLiteral("a"), -240);
}

} // namespace

TEST_P(MixRender, ReadsBackAtTheMixLengthAndLevel)
{
    const RenderCase c = GetParam();
    FacadeFixture f;
    buildMix(f);
    // The format comes from newStreamFormat and must be released with freeStreamFormat.
    KStreamFormat* format = newStreamFormat();
    format->format = c.code;
    format->rate = 44100.0;
    format->channels = 2;
    KObjProgress progress;
    const QString path = QDir(QString::fromStdString(f.folder.path()))
                             .filePath(QStringLiteral("out.") + c.extension);
    ASSERT_TRUE(f.doc.exportQlmixToAudioFile(QStringLiteral("Mix"), path, format, &progress))
        << c.name << " " << progress.getMsg().toStdString();
    // A successful export leaves the progress object finished and at 1.0.
    EXPECT_EQ(progress.getState(), KObjProgress::Finished);
    EXPECT_DOUBLE_EQ(progress.getProg(), 1.0);
    freeStreamFormat(&format);

    KStreamFormat* read = newStreamFormat();
    int64_t frames = 0;
    KAudioFile* source = openKAudioFile(path.toUtf8().constData(), read, &frames);
    ASSERT_NE(source, nullptr) << c.name;
    EXPECT_EQ(read->channels, 2);
    // The length is that of the longer track, a: 44100 frames.
    EXPECT_NEAR(static_cast<double>(frames), 44100.0, c.lengthTolerance) << c.name;
    std::vector<float> samples(static_cast<size_t>(2 * frames));
    ASSERT_EQ(readKAudioFileFloat(source, samples.data(), frames), frames);
    closeKAudioFile(&source);
    freeStreamFormat(&read);
    // Second half: only "a" at gain 2 (0.25 x 2 = 0.5 peak) on both sides.
    std::vector<float> tail(samples.begin() + 2 * 26000, samples.begin() + 2 * 40000);
    EXPECT_NEAR(rms(tail, 0), 0.5 / std::sqrt(2.0), 0.02) << c.name;
    EXPECT_NEAR(rms(tail, 1), 0.5 / std::sqrt(2.0), 0.02) << c.name;
    // After success no temporary ".part" file is left beside the output.
    EXPECT_FALSE(QFile::exists(path + QStringLiteral(".part")));
}

// The lambda names each instance after its case.
INSTANTIATE_TEST_SUITE_P(Formats, MixRender,
                         ::testing::Values(RenderCase{"wav16", QLX_FMT_WAV | 0x0002, "wav", 0},
                                           RenderCase{"wavfloat", QLX_FMT_WAV | 0x0006, "wav", 0},
                                           RenderCase{"aiff24", QLX_FMT_AIFF | 0x0003, "aiff", 0},
                                           RenderCase{"au", QLX_FMT_AU | 0x0002, "au", 0},
                                           RenderCase{"caf", QLX_FMT_CAF | 0x0002, "caf", 0},
                                           RenderCase{"flac", QLX_FMT_FLAC | 0x0002, "flac", 0},
                                           RenderCase{"ogg", QLX_FMT_OGG | 0x0104, "ogg", 0},
                                           RenderCase{"mp3", QLX_FMT_MPEG | 192, "mp3", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MixRenderFailures, LeaveNoFileAndKeepTheEarlierOne)
{
    FacadeFixture f;
    buildMix(f);
    KStreamFormat* format = newStreamFormat();
    format->format = QLX_FMT_WAV | 0x0002;
    const QString folder = QString::fromStdString(f.folder.path());
    const QString path = QDir(folder).filePath(QStringLiteral("kept.wav"));
    {
        // A file with known content stands where each failed export will try to write.
        QFile earlier(path);
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write("earlier");
    }
    KObjProgress cancelled;
    // Cancellation is requested before the export starts.
    cancelled.requestCancel();
    EXPECT_FALSE(f.doc.exportQlmixToAudioFile(QStringLiteral("Mix"), path, format, &cancelled));
    EXPECT_EQ(cancelled.getState(), KObjProgress::Failed);

    KObjProgress unknown;
    // An unknown mix name fails with a message.
    EXPECT_FALSE(f.doc.exportQlmixToAudioFile(QStringLiteral("Nope"), path, format, &unknown));
    EXPECT_FALSE(unknown.getMsg().isEmpty());

    KObjProgress unwritable;
    EXPECT_FALSE(f.doc.exportQlmixToAudioFile(
        QStringLiteral("Mix"), folder + QStringLiteral("/no/such/x.wav"), format, &unwritable));
    EXPECT_EQ(unwritable.getState(), KObjProgress::Failed);

    // A track whose audio went away.
    QFile::remove(QDir(folder).filePath(QStringLiteral("b.wav")));
    KObjProgress missing;
    EXPECT_FALSE(f.doc.exportQlmixToAudioFile(QStringLiteral("Mix"), path, format, &missing));
    // The message names the audio file that is missing.
    EXPECT_TRUE(missing.getMsg().contains(QStringLiteral("b.wav")));

    // None of the four failures replaced or removed the earlier file, and no ".part" file is left.
    QFile earlier(path);
    ASSERT_TRUE(earlier.open(QIODevice::ReadOnly));
    EXPECT_EQ(earlier.readAll(), QByteArray("earlier"));
    EXPECT_EQ(QDir(folder).entryList({QStringLiteral("*.part")}, QDir::Files).size(), 0);
    freeStreamFormat(&format);
}

namespace
{

// Every open descriptor of the process.
int openDescriptors()
{
    int count = 0;
    // Each entry of /proc/self/fd is one open descriptor. The count also includes "." and "..",
    // and the directory opendir holds. If the directory cannot be opened, the count is 0.
    if (DIR* dir = opendir("/proc/self/fd")) {
        while (readdir(dir))
            ++count;
        closedir(dir);
    }
    return count;
}

// The tones as 16-bit WAV tracks named prefix + their index, in one group
// "G", all playing; gives their names.
QStringList addPlayingTones(FacadeFixture& f, const QString& prefix, const std::vector<Tone>& tones)
{
    QStringList names;
    for (size_t i = 0; i < tones.size(); ++i) {
        const QString name = prefix + QString::number(i);
        f.doc.addTrack(
            QString::fromStdString(writeSndFileTone(f.folder.path(), name.toStdString() + ".wav",
                                                    SF_FORMAT_WAV | SF_FORMAT_PCM_16, tones[i])),
            name);
        names << name;
    }
    // All the tracks go into one group "G".
    f.doc.createGroupWithRemovingElements(QStringLiteral("G"), names, 0,
                                          static_cast<int>(tones.size()));
    for (const QString& name : names)
        f.doc.setEltStatus(name, true, false);
    return names;
}

// The samples of the mix "Many" rendered as float WAV (the file's bytes
// would differ by the time stamp of its peak chunk).
std::vector<float> renderTo(FacadeFixture& f, const QString& name, int channels = 0)
{
    KStreamFormat* format = newStreamFormat();
    format->format = QLX_FMT_WAV | 0x0006;
    // A channel count of 0 keeps the format's default channels.
    if (channels > 0)
        format->channels = channels;
    const QString path = QString::fromStdString(f.folder.file(name.toStdString()));
    // No progress object is passed.
    const bool done = f.doc.exportQlmixToAudioFile(QStringLiteral("Many"), path, format, nullptr);
    freeStreamFormat(&format);
    std::vector<float> samples;
    SF_INFO info{};
    // A failed export, or a file that cannot be opened, gives an empty vector, which the callers
    // reject.
    SNDFILE* file = done ? sf_open(path.toUtf8().constData(), SFM_READ, &info) : nullptr;
    if (!file)
        return samples;
    samples.resize(static_cast<size_t>(info.frames * info.channels));
    sf_readf_float(file, samples.data(), info.frames);
    sf_close(file);
    return samples;
}

} // namespace

// A mix of more tracks than the process may open files renders, and a
// render on several workers gives the bytes a one-core render gives, with
// or without that limit (tracks at two rates, so that a track whose file was
// closed meanwhile goes on with its resampler's state).
TEST(MixRender, AnyWorkersAndOpenFileLimitRenderAlike)
{
    FacadeFixture f;
    const int spare = 24;
    const int tracks = 3 * (openDescriptors() + spare);
    std::vector<Tone> tones(tracks);
    for (int i = 0; i < tracks; ++i) {
        Tone& tone = tones[i];
        // Odd tracks are at 22050 Hz and even tracks at 44100 Hz, so both resampled and native
        // streams are present.
        tone.rate = i % 2 ? 22050 : 44100;
        // 1 + (i % 3) / 2 makes every third track stereo: i = 2 gives 2 channels, and i = 0 or 1
        // gives 1.
        tone.channels = 1 + i % 3 / 2;
        // The lengths differ by 97 frames per track, so the tracks end at scattered frames.
        tone.frames = tone.rate / 2 + 97 * i;
        tone.frequency = 110.0 + 7.0 * i;
        // A small amplitude keeps the sum of so many tracks from growing large.
        tone.amplitude = 0.01;
    }
    addPlayingTones(f, QStringLiteral("t"), tones);
    ASSERT_TRUE(f.doc.saveCurrentMix(QStringLiteral("Many")));

    KMixRenderer::setRenderWorkers(1);
    const std::vector<float> oneCore = renderTo(f, QStringLiteral("one.wav"));
    // Half a second of stereo at 22050 frames per second is 2 × 22050 samples.
    ASSERT_GT(oneCore.size(), 2u * 22050); // half a second of stereo at least
    KMixRenderer::setRenderWorkers(3);
    // The comparison is exact, sample for sample.
    EXPECT_TRUE(renderTo(f, QStringLiteral("three.wav")) == oneCore);

    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &saved), 0);
    rlimit lowered = saved;
    // The new limit leaves 24 descriptors above what is open now.
    lowered.rlim_cur = static_cast<rlim_t>(openDescriptors() + spare);
    ASSERT_LT(lowered.rlim_cur * 2, static_cast<rlim_t>(tracks));
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &lowered), 0);
    const std::vector<float> limited = renderTo(f, QStringLiteral("limited.wav"));
    // The limit and the worker count are restored before the next assertion, which could end the
    // test early.
    setrlimit(RLIMIT_NOFILE, &saved);
    KMixRenderer::setRenderWorkers(0);
    ASSERT_FALSE(limited.empty());
    EXPECT_TRUE(limited == oneCore);
}

// A few tracks longer than the renderer's reads, with levels, pan and a
// master equaliser, in stereo and in mono: every worker count gives the
// samples one worker gives.
TEST(MixRender, FewLongTracksRenderAlikeOnAnyWorkers)
{
    FacadeFixture f;
    std::vector<Tone> tones(3);
    for (int i = 0; i < 3; ++i) {
        Tone& tone = tones[i];
        // The middle track runs at 48000 Hz and the other two at 44100 Hz.
        tone.rate = i == 1 ? 48000 : 44100;
        tone.channels = 1 + i % 2;
        // Three seconds plus an offset: track 1 has 3 × 48000 + 1234 = 145234 frames.
        tone.frames = 3 * tone.rate + 1234 * i; // several long blocks, none of them whole
        tone.frequency = 220.0 * (i + 1);
        tone.amplitude = 0.3;
    }
    const QStringList names = addPlayingTones(f, QStringLiteral("long"), tones);
    f.doc.setPan(names[0], -0.5);
    f.doc.setEltLevel(names[2], -60);
    ASSERT_TRUE(f.doc.saveCurrentMix(QStringLiteral("Many")));
    // The master equaliser is set on the saved mix, so every render passes through it.
    ASSERT_TRUE(f.doc.setMixMastering(QStringLiteral("Many"), {{200, -3.0}, {4000, 4.0}}));

    // The mix is rendered to stereo first, then to mono.
    for (int channels : {2, 1}) {
        SCOPED_TRACE(channels);
        KMixRenderer::setRenderWorkers(1);
        const std::vector<float> oneCore = renderTo(f, QStringLiteral("one.wav"), channels);
        // Each render must hold more than 3 seconds at 44100 Hz in the given channel count.
        ASSERT_GT(oneCore.size(), static_cast<size_t>(3 * 44100 * channels));
        for (int workers : {2, 3}) {
            KMixRenderer::setRenderWorkers(workers);
            EXPECT_TRUE(renderTo(f, QStringLiteral("more.wav"), channels) == oneCore) << workers;
        }
    }
    KMixRenderer::setRenderWorkers(0);
}

// --- The preview player (SDL's dummy output) ----------------------------------

TEST(Player, PlaysToTheEndReportingTimeAndMeters)
{
    FacadeFixture f;
    Tone tone;
    tone.channels = 1;
    tone.frames = 22050;
    for (const char* name : {"a", "b"})
        f.doc.addTrack(
            QString::fromStdString(writeSndFileTone(f.folder.path(), std::string(name) + ".wav",
                                                    SF_FORMAT_WAV | SF_FORMAT_PCM_16, tone)),
            QString::fromLatin1(name));
    f.doc.createGroupWithRemovingElements(QStringLiteral("G"),
                                          {QStringLiteral("a"), QStringLiteral("b")}, 0, 2);
    KAudioFilePlayer player(&f.doc);
    QSignalSpy dates(&player, &KAudioFilePlayer::refreshDate);
    QSignalSpy stats(&player, &KAudioFilePlayer::newStatsView);
    QSignalSpy ended(&player, &KAudioFilePlayer::stopped);
    EXPECT_EQ(player.getState(), KAudioFilePlayer::Stopped);
    // Both 22050-frame tracks read as a length of 500 ms.
    EXPECT_NEAR(QTime(0, 0).msecsTo(player.getMusicLen()), 500, 1);
    // Only a is ticked before play.
    f.doc.setEltStatus(QStringLiteral("a"), true, false);
    player.play();
    ASSERT_NE(player.getState(), KAudioFilePlayer::Stopped) << player.lastError().toStdString();
    // Waits up to 5 s for the player to reach the end on its own.
    ASSERT_TRUE(ended.wait(5000));
    EXPECT_EQ(player.getState(), KAudioFilePlayer::Stopped);
    EXPECT_GE(dates.size(), 1);
    ASSERT_GE(stats.size(), 1);
    // The meter readings are keyed by element name, and cover the group as well as the track.
    const auto levels = stats.first().at(0).value<QMap<QString, QList<double>>>();
    EXPECT_TRUE(levels.contains(QStringLiteral("a")));
    EXPECT_TRUE(levels.contains(QStringLiteral("G")));
    EXPECT_FALSE(levels.contains(QStringLiteral("b"))); // not ticked
}

TEST(Player, LoudnessWhilePlayingAgreesWithTheOfflineMeasure)
{
    FacadeFixture f;
    Tone tone;
    // A steady tone of two seconds at 1 kHz.
    tone.frames = 2 * 44100;
    tone.frequency = 1000.0;
    f.doc.addTrack(QString::fromStdString(writeSndFileTone(f.folder.path(), "sine.wav",
                                                           SF_FORMAT_WAV | SF_FORMAT_FLOAT, tone)),
                   QStringLiteral("sine"));
    f.doc.createGroupWithRemovingElements(QStringLiteral("G"), {QStringLiteral("sine")}, 0, 1);
    f.doc.setEltStatus(QStringLiteral("sine"), true, false);
    ASSERT_TRUE(f.doc.saveCurrentMix(QStringLiteral("Sine")));
    KMixLoudness offline;
    ASSERT_TRUE(f.doc.measureQlmixLoudness(QStringLiteral("Sine"), 0.0, 2, &offline, nullptr));
    ASSERT_TRUE(std::isfinite(offline.integratedLufs));

    KAudioFilePlayer player(&f.doc);
    QSignalSpy loudness(&player, &KAudioFilePlayer::newLoudness);
    QSignalSpy ended(&player, &KAudioFilePlayer::stopped);
    player.play();
    ASSERT_NE(player.getState(), KAudioFilePlayer::Stopped) << player.lastError().toStdString();
    ASSERT_TRUE(ended.wait(10000));
    ASSERT_GE(loudness.size(), 1);
    // The tone is steady: the last 400 ms read as the whole.
    const QList<QVariant> last = loudness.last();
    // The first value of the last reading is compared with the integrated loudness measured
    // offline.
    EXPECT_NEAR(last.at(0).toDouble(), offline.integratedLufs, 0.2);
    EXPECT_LE(last.at(1).toDouble(), last.at(0).toDouble() + 0.1); // 3 s still hold silence
    // The third value is compared with the true peak measured offline.
    EXPECT_NEAR(last.at(2).toDouble(), offline.truePeakDbtp, 0.2);
}

TEST(Player, PauseSeekAndOneTrackMode)
{
    FacadeFixture f;
    Tone tone;
    tone.channels = 1;
    tone.frames = 44100 * 3;
    const QString path = QString::fromStdString(
        writeSndFileTone(f.folder.path(), "long.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, tone));
    f.doc.addTrack(path, QStringLiteral("long"));
    KAudioFilePlayer player(&f.doc);
    // The player plays the single track "long", which is in no group.
    player.init(QStringLiteral("long"));
    EXPECT_EQ(player.getMusicLen(), QTime(0, 0, 3));
    player.changeTime(0.5); // remembered while stopped
    EXPECT_NEAR(player.getTime(), 0.5, 0.01);
    player.play();
    // Waits up to 3 s for the device to start; the remembered 0.5 s start must still hold.
    QTRY_COMPARE_WITH_TIMEOUT(player.getState(), int(KAudioFilePlayer::Playing), 3000);
    EXPECT_GE(player.getTime(), 0.49);
    // The first pause stops the clock, and the time stays still over 150 ms.
    player.pause();
    EXPECT_EQ(player.getState(), KAudioFilePlayer::Paused);
    const double paused = player.getTime();
    QTest::qWait(150);
    EXPECT_NEAR(player.getTime(), paused, 0.02);
    // A second pause resumes playback.
    player.pause();
    EXPECT_EQ(player.getState(), KAudioFilePlayer::Playing);
    // Seeking back while playing brings the time below 0.3 s within 2 s.
    player.changeTime(0.1);
    QTRY_VERIFY_WITH_TIMEOUT(player.getTime() < 0.3, 2000);
    player.stop();
    EXPECT_EQ(player.getState(), KAudioFilePlayer::Stopped);
    player.pause(); // nothing to pause
    EXPECT_EQ(player.getState(), KAudioFilePlayer::Stopped);
}

TEST(Player, DrawsAValidSelectionWhenTheRulesAreInUse)
{
    FacadeFixture f;
    f.group(QStringLiteral("G"), {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    // Creates an exclusion between a and b; a non-empty return means the rule exists.
    ASSERT_FALSE(
        f.doc.createExclu({QStringLiteral("a"), QStringLiteral("b")}, QString()).isEmpty());
    f.doc.setEltStatus(QStringLiteral("a"), true, false);
    f.doc.setEltStatus(QStringLiteral("b"), true, false); // breaks the exclusion
    KAudioFilePlayer player(&f.doc);
    QSignalSpy changed(&player, &KAudioFilePlayer::changedEltStatus);
    // With the rules in use, play redraws the selection before it starts.
    player.setConstraintsUsing(true);
    player.play();
    const QStringList playing = f.doc.getPlayedTracks();
    EXPECT_TRUE(KSelectionSolver(f.doc).violatedRules(playing).isEmpty())
        << playing.join(',').toStdString();
    EXPECT_TRUE(playing.contains(QStringLiteral("a"))); // the first wanted track is kept
    // The redraw emits one status-change signal.
    EXPECT_EQ(changed.size(), 1);
    player.stop();

    // The rules so far do not contradict each other.
    EXPECT_TRUE(f.doc.conflictingRules().isEmpty());
    // A group that always plays both its members, which exclude each other.
    f.track(QStringLiteral("d"));
    f.track(QStringLiteral("e"));
    ASSERT_TRUE(f.doc.createGroupWithRemovingElements(
        QStringLiteral("H"), {QStringLiteral("d"), QStringLiteral("e")}, 2, 2));
    const QString exclusion =
        f.doc.createExclu({QStringLiteral("d"), QStringLiteral("e")}, QString());
    // The conflict lists the group first, then the exclusion.
    EXPECT_EQ(f.doc.conflictingRules(), (QStringList{QStringLiteral("H"), exclusion}));

    // Without the rules the selection is played as it is.
    f.doc.setEltStatus(QStringLiteral("b"), true, false);
    player.setConstraintsUsing(false);
    // Without the rules, tracksToPlay returns the ticked tracks unchanged.
    EXPECT_EQ(player.tracksToPlay(), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
}

TEST(Player, WithoutAnAudioDeviceSaysSoOnceAndStaysStopped)
{
    FacadeFixture f;
    f.group(QStringLiteral("G"), {QStringLiteral("a")});
    // Shutting down audio makes the next start use the driver named in the environment.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    // A driver name that does not exist makes opening the device fail.
    qputenv("SDL_AUDIODRIVER", "no-such-driver");
    KAudioFilePlayer player(&f.doc);
    QSignalSpy unavailable(&player, &KAudioFilePlayer::audioUnavailable);
    player.play();
    // A second play must not report the missing device again.
    player.play();
    EXPECT_EQ(player.getState(), KAudioFilePlayer::Stopped);
    EXPECT_FALSE(player.lastError().isEmpty());
    EXPECT_LE(unavailable.size(), 1);
    player.pause();
    player.changeTime(0.5);
    player.stop();
    // Puts back the dummy driver and shuts audio down, so the next player starts with the dummy
    // driver.
    qputenv("SDL_AUDIODRIVER", "dummy");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

TEST(MixRender, EqualisedMixKeepsItsTimeline)
{
    FacadeFixture f;
    const std::string path = f.folder.file("click.wav");
    {
        SF_INFO info{};
        info.samplerate = 44100;
        info.channels = 1;
        info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
        SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
        ASSERT_NE(file, nullptr);
        std::vector<float> samples(20000, 0.0f);
        // A single click at frame 5000 in 20000 frames of silence.
        samples[5000] = 0.5f;
        sf_write_float(file, samples.data(), static_cast<sf_count_t>(samples.size()));
        sf_close(file);
    }
    f.doc.addTrack(QString::fromStdString(path), QStringLiteral("click"));
    f.doc.createGroupWithRemovingElements(QStringLiteral("G"), {QStringLiteral("click")}, 0, 1);
    f.doc.setEltStatus(QStringLiteral("click"), true, false);
    ASSERT_TRUE(f.doc.saveCurrentMix(QStringLiteral("Mix")));
    ASSERT_TRUE(f.doc.setMixMastering(QStringLiteral("Mix"), {{100, 2.0}, {10000, 2.0}})); // +6 dB

    KStreamFormat* format = newStreamFormat();
    format->format = QLX_FMT_WAV | 0x0006;
    // The click is rendered to mono.
    format->channels = 1;
    const QString out = QString::fromStdString(f.folder.file("out.wav"));
    ASSERT_TRUE(f.doc.exportQlmixToAudioFile(QStringLiteral("Mix"), out, format, nullptr));
    freeStreamFormat(&format);
    SF_INFO info{};
    SNDFILE* file = sf_open(out.toUtf8().constData(), SFM_READ, &info);
    ASSERT_NE(file, nullptr);
    // The equaliser's delay adds no frames to the output.
    EXPECT_EQ(info.frames, 20000);
    std::vector<float> samples(static_cast<size_t>(info.frames));
    sf_read_float(file, samples.data(), info.frames);
    sf_close(file);
    const auto peak = std::max_element(samples.begin(), samples.end(), [](float a, float b) {
        return std::fabs(a) < std::fabs(b);
    });
    // The click stays at frame 5000, so the filter's delay is taken out of the timeline.
    EXPECT_EQ(peak - samples.begin(), 5000);
}

TEST(MixRenderer, EqualiserKeepsTheChannelsApart)
{
    TempFolder folder;
    const std::string path = monoTone(folder, "l.wav", 44100, 44100, 300.0, 0.5);
    KMixRenderer renderer(44100.0);
    // The tone goes to the left channel only.
    renderer.addTrack("l", std::make_unique<KTrackStream>(path, 0, 44100.0), control(1.0, 0.0));
    renderer.setEqFilter(masterEqFilter({{100, 6.0}, {1000, 6.0}, {5000, -10.0}}, 44100.0));
    const std::vector<float> out = renderAll(renderer, 44100);
    // The equaliser leaks nothing into the silent right channel.
    EXPECT_LT(rms(out, 1), 1e-6);
    // +6 dB is about ×2, so a sine of peak 0.5 reads 2 × 0.5/√2 ≈ 0.707 after 10000 frames of
    // settling.
    EXPECT_NEAR(rms(out, 0, 10000), 2.0 * 0.5 / std::sqrt(2.0), 0.05); // +6 dB at 300 Hz
}
