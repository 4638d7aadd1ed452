// The mixing desk on a level of 40 playing tracks: building the row of
// strips, and one fader move reaching the document.
#include "AudioFixtures.h"
#include "KCtrlFile.h"
#include "KSliderVol.h"
#include "KSuperUI.h"
#include "KVolumeUI.h"
#include "KVolumeWdg.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <sndfile.h>

namespace
{

// The checks after each loop compare against 4 × 10 = 40 tracks.
constexpr int GROUPS = 4;
constexpr int TRACKS_PER_GROUP = 10;

// 40 tracks in 4 groups, all playing: depth 1 of the structure holds them.
struct DeskProject {
    TempFolder folder;
    KCtrlFile document;
    DeskProject()
    {
        Tone tone;
        tone.channels = 1;
        // One short mono tone file is written once, and all 40 tracks share it.
        tone.frames = 4410;
        const QString wave = QString::fromStdString(
            writeSndFileTone(folder.path(), "tone.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, tone));
        for (int g = 0; g < GROUPS; ++g) {
            QStringList members;
            for (int t = 0; t < TRACKS_PER_GROUP; ++t)
                members << document.addTrack(wave, QStringLiteral("Track %1-%2").arg(g).arg(t));
            // Each group is made from the 10 tracks just added, before the next group's tracks
            // exist.
            document.createGroupWithRemovingElements(QStringLiteral("Group %1").arg(g), members, 0,
                                                     TRACKS_PER_GROUP);
        }
        document.setEltsStatus(true, false);
    }
};

void BM_BuildLevelOf40Strips(benchmark::State& state)
{
    DeskProject project;
    KSuperUI desk(&project.document, 184, KVirtualUI::MixMode);
    desk.resize(1200, 400);
    desk.show();
    // Each pass rebuilds level 1 and then runs pending events, so the timing includes work done
    // through the event loop.
    for (auto _ : state) {
        desk.setLevel(1);
        QCoreApplication::processEvents();
    }
    // If the level does not hold all 40 strips, the timings measured an incomplete row, so the run
    // is marked as failed.
    if (desk.getVolumeUI()->getNbElt() != GROUPS * TRACKS_PER_GROUP)
        state.SkipWithError("the level does not hold every track");
}
BENCHMARK(BM_BuildLevelOf40Strips)->Unit(benchmark::kMillisecond);

void BM_FaderMoveReachesTheDocument(benchmark::State& state)
{
    DeskProject project;
    KSuperUI desk(&project.document, 184, KVirtualUI::MixMode);
    desk.setRulesMix(true);
    desk.activeExternConnections(true);
    desk.setLevel(1);
    const QString track = QStringLiteral("Track 2-5");
    auto* fader =
        desk.getVolumeUI()->strip(track)->findChild<KSliderVol*>(QStringLiteral("levelSlider"));
    int level = -100;
    for (auto _ : state) {
        // The level alternates between -100 and -101, so each pass sets a value different from the
        // one before.
        level = level == -100 ? -101 : -100;
        fader->setValue(level);
        // Reading the level inside the loop times the move all the way to the document, and
        // DoNotOptimize keeps the read from being dropped.
        benchmark::DoNotOptimize(project.document.getElementLevel(track));
    }
    // After the loop, level holds the last value set, so the document must match it.
    if (project.document.getElementLevel(track) != level)
        state.SkipWithError("the fader did not reach the document");
}
BENCHMARK(BM_FaderMoveReachesTheDocument)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    // When no platform is chosen, the offscreen platform is used; a platform already set in the
    // environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
