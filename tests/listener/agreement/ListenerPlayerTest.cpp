// The listener core as a player uses it: seeking, choices through the C
// interface, rates, damaged files; and quelmplay, the desktop player.
#include "AudioFixtures.h"
#include "KObjProgress.h"
#include "KStreamFormat.h"
#include "ToolDocument.h"

#include <quelm_listener.h>

#include <QProcess>

#include <gtest/gtest.h>
#include <sndfile.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{

using Samples = std::vector<float>;

// Three tones in a group {1, 2}, "lead" bringing in "bass", "lead" and
// "keys" exclusive, and a "drone" beside the group, always on; a mix with
// an equaliser; exported at 44.1 kHz.
class ListenerPlayer : public ::testing::Test
{
protected:
    // Holds the stem WAVs and piece.quelm. gtest builds a new fixture for each test, so every test
    // exports and opens its own copy of the piece.
    TempFolder folder;
    ToolDocument doc;
    std::string file;
    // Set only by the open at the end of SetUp. It can still be null in TearDown when an earlier
    // ASSERT in SetUp stopped the setup.
    quelm_player* player = nullptr;

    void SetUp() override
    {
        // Four mono tones with different lengths. The bass, at 1.3 s, is the longest: lround(44100
        // * 1.3) = 57330 frames.
        const struct {
            const char* name;
            double frequency;
            double seconds;
        } stems[] = {{"bass", 110.0, 1.3},
                     {"lead", 660.0, 1.1},
                     {"keys", 990.0, 0.9},
                     {"drone", 55.0, 0.7}};
        for (const auto& s : stems) {
            Tone tone;
            tone.channels = 1;
            // The rate is fixed at 44100 here, matching the export rate; for example, the drone's
            // 0.7 s gives 30870 frames.
            tone.frames = std::lround(44100 * s.seconds);
            tone.frequency = s.frequency;
            tone.amplitude = 0.3;
            const std::string path = writeSndFileTone(
                folder.path(), std::string(s.name) + ".wav", SF_FORMAT_WAV | SF_FORMAT_FLOAT, tone);
            // addTrack returns the name the track was stored under, so this checks that each stem
            // keeps the name the rules below refer to.
            ASSERT_EQ(doc.addTrack(QString::fromStdString(path), s.name), s.name);
        }
        // The Band group allows one or two of its three tracks; with the rules below, this is what
        // makes the later "Band" off request fail.
        ASSERT_TRUE(doc.createGroupWithRemovingElements("Band", {"bass", "lead", "keys"}, 1, 2));
        // lead implies bass, so turning lead on never needs to drop bass, and turning keys on only
        // removes lead.
        ASSERT_FALSE(doc.createImply("lead", {"bass"}, "lead needs bass").isEmpty());
        ASSERT_FALSE(doc.createExclu({"lead", "keys"}, "one melody").isEmpty());
        // The drone sits alone in Ground (0 to 1) and is marked not mutable, which is where the
        // "always plays" refusal comes from.
        ASSERT_TRUE(doc.createGroupWithRemovingElements("Ground", {"drone"}, 0, 1));
        ASSERT_TRUE(doc.setEltNotMute("drone", true));
        // Everything is turned off first, so Duo is saved with exactly bass, lead and drone on and
        // keys off.
        doc.setEltsStatus(false, false);
        doc.setEltStatus("bass", true, false);
        doc.setEltStatus("lead", true, false);
        doc.setEltStatus("drone", true, false);
        // The lead is lowered before saving, so Duo stores the -12 step rather than the default.
        ASSERT_TRUE(doc.setElementLevel("lead", -12, NoMixSolver, false));
        ASSERT_TRUE(doc.saveCurrentMix("Duo"));
        // The equaliser is attached to Duo after saving; the seek test's positions around 1024
        // target its hop edges.
        ASSERT_TRUE(doc.setMixMastering("Duo", {{200, 4.0}, {2000, -5.0}}));
        KStreamFormat* format = newStreamFormat();
        format->format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
        format->rate = 44100;
        format->channels = 1;
        KObjProgress progress;
        file = folder.file("piece.quelm");
        ASSERT_TRUE(doc.exportToQuelmFile(QString::fromStdString(file), format, &progress,
                                          KObjFile::AllTracksMix));
        freeStreamFormat(&format);
        // Every test starts from a player opened on this file, with no mix chosen yet.
        ASSERT_EQ(quelm_player_open_file(file.c_str(), &player), QUELM_OK);
    }
    void TearDown() override { quelm_player_close(player); }

    // From the position to the end, in blocks of `block` frames.
    Samples renderRest(int block = 1000)
    {
        Samples out;
        // Sized for the largest render at two interleaved floats per frame, so any `block` up to
        // QUELM_MAX_RENDER_FRAMES fits.
        std::vector<float> buffer(2 * QUELM_MAX_RENDER_FRAMES);
        for (;;) {
            // Decoding is requested before each render so the render has data ready; this expects
            // OK on every pass, not just the first.
            EXPECT_EQ(quelm_player_decode_ahead(player), QUELM_OK);
            const int frames = quelm_player_render(player, buffer.data(), block);
            // Zero frames marks the end and a negative value an error; both end the loop. A short
            // block near the end is still kept.
            if (frames <= 0)
                return out;
            // Copies 2 * frames floats because the output is stereo; the rest of the buffer is
            // stale.
            out.insert(out.end(), buffer.begin(), buffer.begin() + 2 * frames);
        }
    }
};

} // namespace

TEST_F(ListenerPlayer, SeekingGivesTheSamplesOfPlayingThrough)
{
    ASSERT_EQ(quelm_player_select_mix(player, "Duo"), QUELM_OK);
    const Samples whole = renderRest();
    // The full render must cover exactly the reported length, two samples per frame.
    ASSERT_EQ(static_cast<int64_t>(whole.size()), 2 * quelm_player_length(player));
    // Inside a block, on an equaliser hop's edge and beside it, near the end.
    for (int64_t at : {0L, 1L, 1023L, 1024L, 2049L, 17777L, 48000L, 57329L}) {
        // Each seek is checked against the reference render, which started at 0. At 57329 only one
        // frame, two samples, remains if the length is the bass's 57330.
        ASSERT_EQ(quelm_player_seek(player, at), QUELM_OK);
        EXPECT_EQ(quelm_player_position(player), at);
        // Uses block 777 instead of 1000, so block boundaries fall elsewhere than in the
        // reference; an exact match shows output depends on neither seeking nor block size.
        const Samples rest = renderRest(777);
        ASSERT_EQ(rest.size(), whole.size() - 2 * at) << at;
        // This is an exact comparison with no tolerance: the equaliser must give bit-identical
        // samples from any start.
        EXPECT_TRUE(std::equal(rest.begin(), rest.end(), whole.begin() + 2 * at)) << at;
    }
}

TEST_F(ListenerPlayer, ChoicesKeepTheRulesAndSayWhy)
{
    ASSERT_EQ(quelm_player_select_mix(player, "Duo"), QUELM_OK);
    // Keys excludes the lead, which goes; the bass stays.
    ASSERT_EQ(quelm_player_set_element(player, "keys", 1), QUELM_OK)
        << quelm_player_error(player);
    // quelm_player_changes reports the side effects of the last accepted choice, here the
    // exclusion removing the lead.
    EXPECT_EQ(std::string(quelm_player_changes(player)), "lead off");
    EXPECT_EQ(quelm_player_element_on(player, "lead"), 0);
    EXPECT_EQ(quelm_player_element_on(player, "bass"), 1);
    // The drone always plays: turning it off is refused in the rule's
    // words, and changes nothing.
    const int refused = quelm_player_set_element(player, "drone", 0);
    EXPECT_EQ(refused, QUELM_ERR_RULES);
    const std::string why = quelm_player_error(player);
    EXPECT_NE(why.find("\"drone\" always plays"), std::string::npos) << why;
    // A refused choice leaves the state as it was: the drone stays on, and keys stays on from the
    // earlier choice.
    EXPECT_EQ(quelm_player_element_on(player, "drone"), 1);
    EXPECT_EQ(quelm_player_element_on(player, "keys"), 1);
    // The lead comes back and the keys go.
    ASSERT_EQ(quelm_player_set_element(player, "lead", 1), QUELM_OK);
    // Turning the lead on needs bass, which is already on, and exclusion turns keys off.
    EXPECT_EQ(std::string(quelm_player_changes(player)), "keys off");
    // Turning the whole group off breaks its count {1, 2}.
    EXPECT_EQ(quelm_player_set_element(player, "Band", 0), QUELM_ERR_RULES);
    EXPECT_NE(std::string(quelm_player_error(player)).find("Band"), std::string::npos);
    // Levels within the element's range only.
    EXPECT_EQ(quelm_player_set_level(player, "bass", 90), QUELM_ERR_RANGE);
    EXPECT_EQ(quelm_player_set_level(player, "bass", -30), QUELM_OK);
    EXPECT_EQ(quelm_player_set_element(player, "nobody", 1), QUELM_ERR_NOT_FOUND);
}

TEST_F(ListenerPlayer, ALevelChoiceSoundsAtItsGain)
{
    ASSERT_EQ(quelm_player_select_mix(player, "Duo"), QUELM_OK);
    // Seed 4 chooses the version whose samples are compared; the level changes below apply on top
    // of it.
    ASSERT_EQ(quelm_player_select_seed(player, 4), QUELM_OK);
    const Samples before = renderRest();
    // 30 steps double every track's gain through their groups.
    ASSERT_EQ(quelm_player_set_level(player, "Band", 30), QUELM_OK);
    ASSERT_EQ(quelm_player_set_level(player, "Ground", 30), QUELM_OK);
    // renderRest left the position at the end, so it returns to 0 to render the same span again.
    ASSERT_EQ(quelm_player_seek(player, 0), QUELM_OK);
    const Samples after = renderRest();
    ASSERT_EQ(before.size(), after.size());
    // The odd stride 997 alternates between left and right samples while moving through the piece.
    for (size_t i = 0; i < before.size(); i += 997)
        EXPECT_NEAR(after[i], 2.0f * before[i], 1e-5f) << i;
}

TEST_F(ListenerPlayer, AnotherRateLastsAsLong)
{
    ASSERT_EQ(quelm_player_select_mix(player, "Duo"), QUELM_OK);
    // The length at the file's own rate, 44100 Hz.
    const int64_t frames = quelm_player_length(player);
    ASSERT_EQ(quelm_player_set_rate(player, 48000.0), QUELM_OK);
    // Changing the rate rescales the length by 48000/44100. A 57330-frame piece would become 62400
    // frames, within 2 frames for rounding.
    EXPECT_NEAR(static_cast<double>(quelm_player_length(player)), frames * 48000.0 / 44100.0, 2.0);
    EXPECT_EQ(static_cast<int64_t>(renderRest().size()), 2 * quelm_player_length(player));
    // A zero rate is rejected as a bad argument.
    EXPECT_EQ(quelm_player_set_rate(player, 0.0), QUELM_ERR_ARGUMENT);
}

TEST_F(ListenerPlayer, DamagedBytesAreRefusedWithASentence)
{
    const std::string bytes = readBytes(file);
    // The cuts are empty, 10 bytes, half the file, and all but the last 3 bytes. Each must fail in
    // either the container or the description.
    for (size_t cut : {size_t(0), size_t(10), bytes.size() / 2, bytes.size() - 3}) {
        quelm_player* damaged = nullptr;
        const int code = quelm_player_open_memory(bytes.data(), cut, &damaged);
        EXPECT_TRUE(code == QUELM_ERR_CONTAINER || code == QUELM_ERR_DESCRIPTION) << cut;
        // Even a failed open hands back a player, so its error sentence can be read; it must still
        // be closed.
        ASSERT_NE(damaged, nullptr);
        EXPECT_GT(std::string(quelm_player_error(damaged)).size(), 10u) << cut;
        // A player whose file failed to load refuses further calls with ARGUMENT.
        EXPECT_EQ(quelm_player_select_mix(damaged, "Duo"), QUELM_ERR_ARGUMENT);
        quelm_player_close(damaged);
    }
    quelm_player* missing = nullptr;
    // A path that does not exist fails with OPEN rather than a format error.
    EXPECT_EQ(quelm_player_open_file(folder.file("none.quelm").c_str(), &missing), QUELM_ERR_OPEN);
    quelm_player_close(missing);
}

namespace
{

struct ProgramRun {
    // Stays -1 when the process did not exit normally.
    int code = -1;
    QString out;
    QString err;
};

// Runs a program with SDL_AUDIODRIVER set to `driver`, "dummy" by default, so it can play without
// sound hardware; `input` becomes its standard input.
ProgramRun runProgram(const char* program, const QStringList& arguments, const QByteArray& input = {},
               const QString& driver = QStringLiteral("dummy"))
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("SDL_AUDIODRIVER"), driver);
    process.setProcessEnvironment(environment);
    process.start(QString::fromUtf8(program), arguments);
    process.waitForStarted();
    process.write(input);
    // Closing standard input gives the program end of file after the piped keys.
    process.closeWriteChannel();
    // Waits up to 60 s; a program still running by then is not reported as a normal exit.
    process.waitForFinished(60000);
    ProgramRun run;
    run.code = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

Samples readWav(const std::string& path)
{
    SF_INFO info{};
    SNDFILE* wav = sf_open(path.c_str(), SFM_READ, &info);
    // Interleaved samples, frames × channels; empty when the file cannot be opened.
    Samples samples(wav ? static_cast<size_t>(info.frames * info.channels) : 0);
    if (wav) {
        sf_readf_float(wav, samples.data(), info.frames);
        sf_close(wav);
    }
    return samples;
}

} // namespace

TEST_F(ListenerPlayer, QuelmplayRendersAsQuelmtoolAndTakesKeys)
{
    const QString piece = QString::fromStdString(file);
    const std::string played = folder.file("played.wav");
    const std::string rendered = folder.file("rendered.wav");
    // quelmplay writes the seed-3 version to played.wav, and quelmtool renders the same random
    // seed to rendered.wav, for comparison.
    ProgramRun run = runProgram(QUELMPLAY_PATH, {piece, QStringLiteral("--seed"), QStringLiteral("3"),
                                          QStringLiteral("--render"),
                                          QString::fromStdString(played)});
    ASSERT_EQ(run.code, 0) << run.err.toStdString();
    run = runProgram(QUELMTOOL_PATH, {QStringLiteral("render"), piece, QStringLiteral("--random"),
                                      QStringLiteral("--seed"), QStringLiteral("3"),
                                      QString::fromStdString(rendered)});
    ASSERT_EQ(run.code, 0) << run.err.toStdString();
    const Samples a = readWav(played);
    const Samples b = readWav(rendered);
    ASSERT_EQ(a.size(), b.size());
    double signal = 0.0;
    double error = 0.0;
    for (size_t i = 0; i < a.size(); ++i) {
        signal += a[i] * a[i];
        error += (a[i] - b[i]) * (a[i] - b[i]);
    }
    // quelmtool writes 16-bit samples.
    EXPECT_LT(10.0 * std::log10(error / signal), -80.0);

    // Keys from a pipe: keys on, another version, the next mix, quit.
    run = runProgram(QUELMPLAY_PATH, {piece, QStringLiteral("--mix"), QStringLiteral("Duo")},
                     "4nmq");
    EXPECT_EQ(run.code, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("keys on; also: lead off"))) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("another version: seed"))) << run.out.toStdString();

    // No sound device: said, and an error, not a hang.
    run = runProgram(QUELMPLAY_PATH, {piece}, {}, QStringLiteral("no-such-driver"));
    EXPECT_EQ(run.code, 1);
    EXPECT_TRUE(run.err.contains(QStringLiteral("no sound device"))) << run.err.toStdString();
}
