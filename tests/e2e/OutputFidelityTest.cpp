// What the listener gets is what the author heard: a Qlmix rendered from the
// project and the same Qlmix rendered from the exported interactive file
// agree in length, level, pan and timing, at every rate and layout; and
// levels come back as the same step through every file the program writes.
#include "AudioFixtures.h"
#include "ContainerTracks.h"
#include "DocumentLoader.h"
#include "KLevel.h"
#include "KObjProgress.h"
#include "KQuelmFile.h"
#include "KResampler.h"
#include "KStreamFormat.h"
#include "KXml.h"
#include "QuelmOLib.h"
#include "TestFiles.h"
#include "ToolDocument.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace
{

struct Render {
    int rate = 0;
    int channels = 0;
    std::vector<float> samples;
    int64_t frames() const
    {
        return channels ? static_cast<int64_t>(samples.size()) / channels : 0;
    }
};

Render readRender(const QString& path)
{
    SF_INFO info{};
    SNDFILE* file = sf_open(path.toUtf8().constData(), SFM_READ, &info);
    Render render;
    if (!file)
        return render;
    render.rate = info.samplerate;
    render.channels = info.channels;
    render.samples.resize(static_cast<size_t>(info.frames * info.channels));
    sf_readf_float(file, render.samples.data(), info.frames);
    sf_close(file);
    return render;
}

// Energy of the difference over the energy of the signal, in dB, on the
// frames [from, to) of two renders of the same shape.
double differenceDb(const Render& a, const Render& b, int64_t from, int64_t to)
{
    double signal = 0.0;
    double error = 0.0;
    for (int64_t i = from * a.channels; i < to * a.channels; ++i) {
        const double x = a.samples[static_cast<size_t>(i)];
        const double d = x - b.samples[static_cast<size_t>(i)];
        signal += x * x;
        error += d * d;
    }
    if (error == 0.0)
        return -300.0;
    return 10.0 * std::log10(error / std::max(signal, 1e-30));
}

struct FidelityCase {
    const char* name;
    int rate;     // export and render rate
    int channels; // of the stems and of the export
    int format;   // export format code
    double limitDb;
};

std::ostream& operator<<(std::ostream& out, const FidelityCase& c)
{
    return out << c.name;
}

class OutputFidelity : public ::testing::TestWithParam<FidelityCase>
{
protected:
    TempFolder folder;
    ToolDocument doc;

    QString path(const char* name) const { return QString::fromStdString(folder.file(name)); }

    QString stem(const char* name, int rate, double frequency, double seconds)
    {
        Tone tone;
        tone.rate = rate;
        tone.channels = GetParam().channels;
        tone.frames = std::lround(rate * seconds);
        tone.frequency = frequency;
        tone.amplitude = 0.4;
        return QString::fromStdString(
            writeSndFileTone(folder.path(), name, SF_FORMAT_WAV | SF_FORMAT_FLOAT, tone));
    }

    // Two stems at other rates than the output (one at the output rate when
    // it is 44.1 kHz), of lengths that end off any block boundary, in a
    // group; levels at odd steps, a pan, the mix's master level, pan and
    // equaliser.
    void buildPiece()
    {
        const int rate = GetParam().rate;
        const int other = rate == 48000 ? 22050 : 48000;
        ASSERT_EQ(doc.addTrack(stem("lead.wav", 44100, 330.0, 0.61), "lead"), "lead");
        ASSERT_EQ(doc.addTrack(stem("pad.wav", other, 1250.0, 0.43), "pad"), "pad");
        ASSERT_TRUE(doc.createGroupWithRemovingElements("Band", {"lead", "pad"}, 0, 2));
        doc.setEltStatus("lead", true, false);
        doc.setEltStatus("pad", true, false);
        ASSERT_TRUE(doc.setElementLevel("lead", -15, NoMixSolver, false));
        ASSERT_TRUE(doc.setElementLevel("pad", -29, NoMixSolver, false));
        ASSERT_TRUE(doc.setElementLevel("Band", 7, NoMixSolver, false));
        ASSERT_TRUE(doc.setPan("pad", -0.6));
        ASSERT_TRUE(doc.setPan("lead", 0.35));
        ASSERT_TRUE(doc.saveCurrentMix("Mix"));
        ASSERT_TRUE(doc.setMixLevel("Mix", -9));
        ASSERT_TRUE(doc.setMixPan("Mix", 0.2));
        ASSERT_TRUE(doc.setMixMastering("Mix", {{100, 3.0}, {1000, -6.0}, {3000, 2.0}}));
    }

    // The mix rendered as 32-bit float stereo at the case's rate.
    static Render render(KObjFile& from, const QString& target)
    {
        KStreamFormat* format = newStreamFormat();
        format->format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
        format->rate = GetParam().rate;
        format->channels = 2;
        KObjProgress progress;
        const bool ok = from.exportQlmixToAudioFile("Mix", target, format, &progress);
        freeStreamFormat(&format);
        EXPECT_TRUE(ok) << progress.getMsg().toStdString();
        return ok ? readRender(target) : Render{};
    }
};

} // namespace

TEST_P(OutputFidelity, MixFromTheFileIsTheMixFromTheProject)
{
    const FidelityCase c = GetParam();
    buildPiece();
    const Render project = render(doc, path("project.wav"));

    KStreamFormat* format = newStreamFormat();
    format->format = c.format;
    format->rate = c.rate;
    format->channels = c.channels;
    KObjProgress progress;
    ASSERT_TRUE(
        doc.exportToQuelmFile(path("piece.quelm"), format, &progress, KObjFile::AllTracksMix))
        << progress.getMsg().toStdString();
    freeStreamFormat(&format);

    LoadedDocument loaded = loadDocument(path("piece.quelm"));
    ASSERT_TRUE(loaded.document);
    loaded.document->setCurrentMix("Mix");
    QTemporaryDir tracks;
    attachContainerTracks(loaded, loaded.document->getPlayedTracks(), tracks.path());
    const Render file = render(*loaded.document, path("file.wav"));

    // The lead lasts round(0.61 s x rate) frames, and so does the mix.
    ASSERT_EQ(project.frames(), file.frames()) << c;
    EXPECT_EQ(project.frames(), resampledLength(std::lround(44100 * 0.61), 44100, c.rate)) << c;
    const int64_t frames = project.frames();
    const int64_t edge = c.rate / 50; // 20 ms
    const double whole = differenceDb(project, file, 0, frames);
    const double start = differenceDb(project, file, 0, edge);
    const double end = differenceDb(project, file, frames - edge, frames);
    std::printf("[ fidelity ] %-12s %6d frames  whole %7.1f dB  start %7.1f dB  end %7.1f dB\n",
                c.name, static_cast<int>(frames), whole, start, end);
    EXPECT_LE(whole, c.limitDb) << c;
    // A stem shifted in time would show at its start and its end first.
    EXPECT_LE(start, c.limitDb) << c;
    EXPECT_LE(end, c.limitDb) << c;
}

// Limits: 16-bit PCM leaves its rounding (about -85 to -90 dB here), 24-bit
// and float much less; Vorbis at its best quality stays below -37 dB on
// these tones, while the same mix one frame late is at about -23 dB.
INSTANTIATE_TEST_SUITE_P(
    RatesAndLayouts, OutputFidelity,
    ::testing::Values(
        FidelityCase{"wav16_8k_m", 8000, 1, SF_FORMAT_WAV | SF_FORMAT_PCM_16, -80.0},
        FidelityCase{"wav16_22k_s", 22050, 2, SF_FORMAT_WAV | SF_FORMAT_PCM_16, -80.0},
        FidelityCase{"wav16_44k_m", 44100, 1, SF_FORMAT_WAV | SF_FORMAT_PCM_16, -80.0},
        FidelityCase{"aiff24_48k_s", 48000, 2, SF_FORMAT_AIFF | SF_FORMAT_PCM_24, -120.0},
        FidelityCase{"caffloat_96k_m", 96000, 1, SF_FORMAT_CAF | SF_FORMAT_FLOAT, -120.0},
        FidelityCase{"au16_96k_s", 96000, 2, SF_FORMAT_AU | SF_FORMAT_PCM_16, -80.0},
        FidelityCase{"ogg_8k_s", 8000, 2, QLX_FMT_OGG | 0x10A, -32.0},
        FidelityCase{"ogg_22k_m", 22050, 1, QLX_FMT_OGG | 0x10A, -32.0},
        FidelityCase{"ogg_44k_s", 44100, 2, QLX_FMT_OGG | 0x10A, -32.0},
        FidelityCase{"ogg_48k_m", 48000, 1, QLX_FMT_OGG | 0x10A, -32.0}),
    [](const auto& info) { return std::string(info.param.name); });

// Every step from -240 to 60 is stored in a Qlmix, applied, written in a
// project file, an interactive file and a mix file, read back and applied
// again: the step comes back unchanged each time. (The steps go in batches:
// an interactive file's description must fit in one page.)
TEST(LevelRoundTrip, EveryStepSurvivesEveryFile)
{
    TempFolder folder;
    Tone tone;
    tone.frames = 441;
    tone.channels = 1;
    const QString audio = QString::fromStdString(
        writeSndFileTone(folder.path(), "a.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, tone));
    auto mixName = [](int step) { return QStringLiteral("m%1").arg(step); };
    for (int first = QLX_STEP_MIN; first <= QLX_STEP_MAX; first += 61) {
        ToolDocument doc;
        ASSERT_EQ(doc.addTrack(audio, "a"), "a");
        ASSERT_TRUE(doc.createGroupWithRemovingElements("G", {"a"}, 0, 1));
        doc.setEltStatus("a", true, false);
        std::vector<int> steps;
        for (int step = first; step < first + 61 && step <= QLX_STEP_MAX; ++step) {
            steps.push_back(step);
            ASSERT_TRUE(doc.setElementLevel("a", step, NoMixSolver, false));
            ASSERT_TRUE(doc.saveCurrentMix(mixName(step)));
        }
        auto checkAll = [&](KCtrlFile& d, const char* where) {
            for (int step : steps) {
                ASSERT_TRUE(d.setCurrentMix(mixName(step))) << where << " " << step;
                EXPECT_EQ(d.getElementLevel("a"), step) << where;
            }
        };
        checkAll(doc, "applied");

        KXml root(QStringLiteral("VANTREL_PROJECT"), QString());
        KXml* description = doc.exportToXmlDesc(false);
        const QString project = QString::fromStdString(folder.file("levels.qlprj"));
        ASSERT_TRUE(description && root.addSubObject(description) &&
                    QuelmOLib::writeStreamInFile(project, root.exportToStream()));
        checkAll(*loadDocument(project).document, "project");

        KStreamFormat* format = newStreamFormat();
        format->format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
        format->rate = 44100;
        format->channels = 1;
        KObjProgress progress;
        const QString interactive = QString::fromStdString(folder.file("levels.quelm"));
        ASSERT_TRUE(doc.exportToQuelmFile(interactive, format, &progress, KObjFile::AllTracksMix))
            << progress.getMsg().toStdString();
        freeStreamFormat(&format);
        checkAll(*loadDocument(interactive).document, "interactive file");

        for (int step : steps) {
            const QString mixFile = QString::fromStdString(folder.file("levels.qlmix"));
            ASSERT_GE(exportQuelmMixToFile(doc.engineFile(), mixFile.toUtf8().constData(),
                                           mixName(step).toUtf8().constData(), 1),
                      1)
                << step;
            const LoadedDocument loaded = loadDocument(mixFile);
            ASSERT_EQ(loaded.mixes.size(), 1);
            ASSERT_EQ(loaded.mixes[0].tracks.size(), 1);
            EXPECT_EQ(stepOfGain(loaded.mixes[0].tracks[0].second), step) << "mix file";
        }
    }
}
