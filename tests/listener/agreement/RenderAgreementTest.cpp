// The listener core plays what the program renders: for a table of pieces
// (both layouts, rates from 8 to 96 kHz, mono and stereo stems, groups in
// groups, every rule kind, equalisers), every named mix and the versions
// of seeds 1-20, rendered by the core from the interactive file, equal the
// program's render of the same version from the same file.
#include "AudioFixtures.h"
#include "ContainerTracks.h"
#include "DocumentLoader.h"
#include "KObjProgress.h"
#include "KQuelmFile.h"
#include "KSelectionSolver.h"
#include "KStreamFormat.h"
#include "ToolDocument.h"

#include <quelm_listener.h>

#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace
{

// One rendered result: its rate plus interleaved stereo samples; frames() halves the sample count.
struct Render {
    int rate = 0;
    std::vector<float> samples; // interleaved stereo
    int64_t frames() const { return static_cast<int64_t>(samples.size()) / 2; }
};

// Reads any sound file as stereo; returns rate 0 and no samples when it cannot be opened.
Render readRender(const QString& path)
{
    SF_INFO info{};
    SNDFILE* file = sf_open(path.toUtf8().constData(), SFM_READ, &info);
    Render render;
    if (!file)
        return render;
    render.rate = info.samplerate;
    std::vector<float> samples(static_cast<size_t>(info.frames * info.channels));
    sf_readf_float(file, samples.data(), info.frames);
    sf_close(file);
    // Channel min(c, channels - 1) copies a mono file's only channel to both sides and drops any
    // channels past the second.
    for (sf_count_t i = 0; i < info.frames; ++i)
        for (int c = 0; c < 2; ++c)
            render.samples.push_back(samples[static_cast<size_t>(i * info.channels +
                                                                 std::min(c, info.channels - 1))]);
    return render;
}

// Energy of the difference over the energy of the signal, in dB.
double differenceDb(const Render& a, const Render& b)
{
    // Only the shared prefix is compared; the frame counts are checked separately in expectSame.
    double signal = 0.0;
    double error = 0.0;
    const size_t n = std::min(a.samples.size(), b.samples.size());
    for (size_t i = 0; i < n; ++i) {
        const double d = static_cast<double>(a.samples[i]) - b.samples[i];
        signal += static_cast<double>(a.samples[i]) * a.samples[i];
        error += d * d;
    }
    // Identical samples give -300 dB instead of log10(0). The 1e-30 floor keeps a silent reference
    // from dividing by zero.
    if (error == 0.0)
        return -300.0;
    // The energy is taken from `a`, so argument order matters. For example, an error energy 1e-9
    // of the signal gives -90 dB.
    return 10.0 * std::log10(error / std::max(signal, 1e-30));
}

// The core's render of the version chosen by `choose`, at the rate.
template <typename Choose>
Render coreRender(const QString& file, double rate, Choose choose)
{
    // Each call opens the file anew, so no choice from an earlier render carries over.
    quelm_player* player = nullptr;
    Render render;
    const int opened = quelm_player_open_file(file.toUtf8().constData(), &player);
    EXPECT_EQ(opened, QUELM_OK) << (player ? quelm_player_error(player) : "");
    // On a failed open, returns a Render with rate 0 and no samples, which fails expectSame's
    // emptiness check.
    if (opened != QUELM_OK) {
        quelm_player_close(player);
        return render;
    }
    // The choice is applied before the rate is set, and failures are reported with the player's
    // own error sentence.
    EXPECT_EQ(choose(player), QUELM_OK) << quelm_player_error(player);
    EXPECT_EQ(quelm_player_set_rate(player, rate), QUELM_OK);
    render.rate = static_cast<int>(rate);
    std::vector<float> block(2 * QUELM_MAX_RENDER_FRAMES);
    // Odd block sizes: the result must not depend on them.
    for (int size = 1000;; size = (size + 777) % QUELM_MAX_RENDER_FRAMES + 1) {
        EXPECT_EQ(quelm_player_decode_ahead(player), QUELM_OK) << quelm_player_error(player);
        const int frames = quelm_player_render(player, block.data(), size);
        // A negative count is an error; it also ends the loop so a failing core cannot loop
        // forever.
        EXPECT_GE(frames, 0) << quelm_player_error(player);
        if (frames <= 0)
            break;
        render.samples.insert(render.samples.end(), block.begin(), block.begin() + 2 * frames);
    }
    quelm_player_close(player);
    return render;
}

// One row of the parameter table: name, export rate, stem and export channel count, sound format,
// and whether Full has an equaliser.
struct PieceCase {
    const char* name;
    int rate;     // export and render rate
    int channels; // of the stems and of the export
    int format;   // export format code
    bool equalizer;
};

// Lets gtest print a case by its name.
std::ostream& operator<<(std::ostream& out, const PieceCase& c)
{
    return out << c.name;
}

class RenderAgreement : public ::testing::TestWithParam<PieceCase>
{
protected:
    TempFolder folder;
    ToolDocument doc;

    QString path(const char* name) const { return QString::fromStdString(folder.file(name)); }

    // Writes a tone at its own rate with the case's channel count, and returns its path.
    QString stem(const char* name, int rate, double frequency, double seconds)
    {
        Tone tone;
        tone.rate = rate;
        tone.channels = GetParam().channels;
        tone.frames = std::lround(rate * seconds);
        tone.frequency = frequency;
        tone.amplitude = 0.3;
        return QString::fromStdString(
            writeSndFileTone(folder.path(), name, SF_FORMAT_WAV | SF_FORMAT_FLOAT, tone));
    }

    // Band { Rhythm {kick, bass} (1 to 2), lead, keys }, pad at the top;
    // kick always on, lead brings in pad, keys and pad exclude each other.
    // Two mixes at odd levels and pans, one with an equaliser.
    void buildPiece()
    {
        const int rate = GetParam().rate;
        // bass and pad use a rate other than the export rate, so resampling is always tested:
        // 22050 when the case is at 48000, otherwise 48000.
        const int other = rate == 48000 ? 22050 : 48000;
        const struct {
            const char* name;
            int rate;
            double frequency;
            double seconds;
        } stems[] = {{"kick", rate, 110.0, 0.37}, {"bass", other, 220.0, 0.52},
                     {"lead", 44100, 660.0, 0.61}, {"keys", rate, 990.0, 0.29},
                     {"pad", other, 1320.0, 0.45}};
        for (const auto& s : stems) {
            const QString file = stem((QString(s.name) + ".wav").toUtf8().constData(), s.rate,
                                      s.frequency, s.seconds);
            ASSERT_EQ(doc.addTrack(file, s.name), s.name);
        }
        ASSERT_TRUE(doc.createGroupWithRemovingElements("Rhythm", {"kick", "bass"}, 1, 2));
        // Rhythm is nested inside Band, so its level and pan combine with Band's on kick and bass.
        ASSERT_TRUE(doc.createGroupWithRemovingElements("Band", {"Rhythm", "lead", "keys"}, 0, 3));
        ASSERT_TRUE(doc.createGroupWithRemovingElements("Pads", {"pad"}, 0, 1));
        // kick cannot be muted, and both mixes keep it on.
        ASSERT_TRUE(doc.setEltNotMute("kick", true));
        ASSERT_FALSE(doc.createImply("lead", {"pad"}, "lead brings the pad").isEmpty());
        ASSERT_FALSE(doc.createExclu({"keys", "pad"}, "keys or pad").isEmpty());

        doc.setEltsStatus(false, false);
        // Full plays kick, bass, lead and pad: lead's pad is present and keys is off, as its
        // exclusion with pad requires.
        for (const char* t : {"kick", "bass", "lead", "pad"})
            doc.setEltStatus(t, true, false);
        ASSERT_TRUE(doc.setElementLevel("kick", -15, NoMixSolver, false));
        ASSERT_TRUE(doc.setElementLevel("bass", -29, NoMixSolver, false));
        ASSERT_TRUE(doc.setElementLevel("Rhythm", 7, NoMixSolver, false));
        ASSERT_TRUE(doc.setElementLevel("Band", -4, NoMixSolver, false));
        ASSERT_TRUE(doc.setPan("bass", -0.6));
        ASSERT_TRUE(doc.setPan("lead", 0.35));
        ASSERT_TRUE(doc.setPan("Rhythm", 0.2));
        ASSERT_TRUE(doc.saveCurrentMix("Full"));
        // The mix level and pan are set after saving, on the stored Full mix itself.
        ASSERT_TRUE(doc.setMixLevel("Full", -9));
        ASSERT_TRUE(doc.setMixPan("Full", -0.3));
        if (GetParam().equalizer)
            ASSERT_TRUE(doc.setMixMastering("Full", {{100, 3.0}, {1000, -6.0}, {3000, 2.0}}));

        doc.setEltsStatus(false, false);
        // Sparse is kick and keys only; with pad off, the keys-pad exclusion holds.
        for (const char* t : {"kick", "keys"})
            doc.setEltStatus(t, true, false);
        // Set after Full is saved, so the +12 step belongs to Sparse.
        ASSERT_TRUE(doc.setElementLevel("keys", 12, NoMixSolver, false));
        ASSERT_TRUE(doc.saveCurrentMix("Sparse"));
        ASSERT_TRUE(doc.setMixAsDefault("Full"));
    }

    // Exports with the case's format, rate and channels. An EXPECT rather than an ASSERT lets the
    // path be returned either way.
    QString exportPiece()
    {
        const PieceCase c = GetParam();
        KStreamFormat* format = newStreamFormat();
        format->format = c.format;
        format->rate = c.rate;
        format->channels = c.channels;
        KObjProgress progress;
        const QString file = path("piece.quelm");
        EXPECT_TRUE(doc.exportToQuelmFile(file, format, &progress, KObjFile::AllTracksMix))
            << progress.getMsg().toStdString();
        freeStreamFormat(&format);
        return file;
    }

    // The program's render of a mix of the document read from the file, as
    // 32-bit float stereo.
    Render programRender(LoadedDocument& loaded, const QString& mix, const QString& target)
    {
        // The mix is made current before the tracks are attached, so getPlayedTracks gives that
        // mix's tracks.
        loaded.document->setCurrentMix(mix);
        // Track files are written into this directory, which lasts until the function returns and
        // so covers the export below.
        QTemporaryDir tracks;
        attachContainerTracks(loaded, loaded.document->getPlayedTracks(), tracks.path());
        KStreamFormat* format = newStreamFormat();
        format->format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
        format->rate = GetParam().rate;
        // Float stereo at the case's rate, so it can be compared directly with the core's output.
        format->channels = 2;
        KObjProgress progress;
        const bool ok = loaded.document->exportQlmixToAudioFile(mix, target, format, &progress);
        freeStreamFormat(&format);
        EXPECT_TRUE(ok) << progress.getMsg().toStdString();
        // A failed export gives an empty Render, which expectSame rejects with an ASSERT.
        return ok ? readRender(target) : Render{};
    }

    void expectSame(const Render& program, const Render& core, const std::string& what)
    {
        ASSERT_FALSE(program.samples.empty()) << what;
        // The lengths must match exactly; differenceDb only compares the shared prefix.
        EXPECT_EQ(program.frames(), core.frames()) << what;
        const double difference = differenceDb(program, core);
        // Prints one line per comparison with the case, what was compared, the frame count and the
        // difference.
        std::printf("[ listener ] %-14s %-10s %7d frames %8.1f dB\n", GetParam().name,
                    what.c_str(), static_cast<int>(program.frames()), difference);
        EXPECT_LE(difference, -90.0) << what;
    }
};

} // namespace

TEST_P(RenderAgreement, EveryNamedMixSoundsAsTheProgramRendersIt)
{
    buildPiece();
    const QString file = exportPiece();
    LoadedDocument loaded = loadDocument(file);
    ASSERT_TRUE(loaded.document);
    for (const QString& mix : loaded.document->getMixNames()) {
        const Render program = programRender(loaded, mix, path("program.wav"));
        // The UTF-8 bytes are kept in a named QByteArray so the pointer given to the lambda stays
        // valid during coreRender.
        const QByteArray name = mix.toUtf8();
        const Render core = coreRender(file, GetParam().rate, [&](quelm_player* player) {
            return quelm_player_select_mix(player, name.constData());
        });
        expectSame(program, core, "mix " + name.toStdString());
    }
}

TEST_P(RenderAgreement, EverySeedDrawsAndSoundsAsInTheProgram)
{
    buildPiece();
    const QString file = exportPiece();
    LoadedDocument loaded = loadDocument(file);
    ASSERT_TRUE(loaded.document);
    ToolDocument& program = *loaded.document;
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        // The program's version of the seed: the tracks its solver draws
        // with the core's generator, every element at its default level.
        QStringList drawn;
        // The program's solver draws the tracks for this seed; the core must draw the same for the
        // same seed.
        ASSERT_TRUE(KSelectionSolver(program).draw(seed, drawn));
        const QString mix = QStringLiteral("seed%1").arg(seed);
        // Builds and saves a mix named seedN from the drawn tracks, every element at its default
        // level, so it can be rendered like a named mix.
        program.setEltsStatus(false, false);
        for (const QString& track : drawn)
            program.setEltStatus(track, true, false);
        for (const QString& element : program.getElementNames())
            program.setEltLevel(element, program.getDefEltLevel(element));
        ASSERT_TRUE(program.saveCurrentMix(mix));

        quelm_player* player = nullptr;
        ASSERT_EQ(quelm_player_open_file(file.toUtf8().constData(), &player), QUELM_OK);
        ASSERT_EQ(quelm_player_select_seed(player, seed), QUELM_OK);
        QStringList played;
        // Tracks are collected in the program's track order, and the list equality also requires
        // `drawn` in that order.
        for (const QString& track : program.getTrackNames())
            if (quelm_player_element_on(player, track.toUtf8().constData()) == 1)
                played.append(track);
        quelm_player_close(player);
        EXPECT_EQ(played, drawn) << "seed " << seed;

        // The program.wav file is overwritten by each seed's render.
        const Render expected = programRender(loaded, mix, path("program.wav"));
        const Render core = coreRender(file, GetParam().rate, [&](quelm_player* p) {
            return quelm_player_select_seed(p, seed);
        });
        expectSame(expected, core, "seed " + std::to_string(seed));
    }
}

// Eight pieces cover 8 to 96 kHz, mono and stereo, several containers and sample formats, with and
// without an equaliser; tests are named after each case.
INSTANTIATE_TEST_SUITE_P(
    Pieces, RenderAgreement,
    ::testing::Values(
        PieceCase{"float_8k_m", 8000, 1, SF_FORMAT_WAV | SF_FORMAT_FLOAT, false},
        PieceCase{"float_44k_s_eq", 44100, 2, SF_FORMAT_WAV | SF_FORMAT_FLOAT, true},
        PieceCase{"pcm24_48k_s", 48000, 2, SF_FORMAT_AIFF | SF_FORMAT_PCM_24, true},
        PieceCase{"pcm16_22k_m", 22050, 1, SF_FORMAT_WAV | SF_FORMAT_PCM_16, false},
        PieceCase{"caf_96k_m_eq", 96000, 1, SF_FORMAT_CAF | SF_FORMAT_FLOAT, true},
        PieceCase{"au16_32k_s", 32000, 2, SF_FORMAT_AU | SF_FORMAT_PCM_16, false},
        PieceCase{"ogg_44k_s_eq", 44100, 2, QLX_FMT_OGG | 0x105, true},
        PieceCase{"ogg_16k_m", 16000, 1, QLX_FMT_OGG | 0x102, false}),
    [](const ::testing::TestParamInfo<PieceCase>& info) { return std::string(info.param.name); });
