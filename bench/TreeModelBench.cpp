// The structure model on a project of 2 000 tracks in 200 groups: building
// it, following one rename and following a group that changes parent.
#include "KCtrlFile.h"
#include "KTreeModel.h"

#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sndfile.h>

#include <vector>

namespace {

constexpr int GROUPS = 200;
constexpr int TRACKS_PER_GROUP = 10;

// One short WAV every track points at: the model cost is what is measured.
QString writeWave(const QTemporaryDir& folder)
{
    QString path = folder.filePath(QStringLiteral("tone.wav"));
    SF_INFO info{};
    info.samplerate = 44100;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* file = sf_open(path.toLocal8Bit().constData(), SFM_WRITE, &info);
    std::vector<short> samples(4410, 0);
    sf_write_short(file, samples.data(), static_cast<sf_count_t>(samples.size()));
    sf_close(file);
    return path;
}

void buildProject(KCtrlFile& document, const QString& wave)
{
    for (int g = 0; g < GROUPS; ++g) {
        QStringList members;
        for (int t = 0; t < TRACKS_PER_GROUP; ++t)
            members << document.addTrack(wave, QStringLiteral("Track %1-%2").arg(g).arg(t));
        // The list of track names collected in this pass is turned into "Group g", so group g
        // holds "Track g-0" to "Track g-9"; with the constants above that is 200 × 10 = 2 000
        // tracks.
        document.createGroupWithRemovingElements(QStringLiteral("Group %1").arg(g), members, 0,
                                                 TRACKS_PER_GROUP);
    }
}

void BM_ModelBuild(benchmark::State& state)
{
    QTemporaryDir folder;
    KCtrlFile document;
    buildProject(document, writeWave(folder));
    // Each iteration builds a fresh model over the same document; passing rowCount to
    // DoNotOptimize keeps the built model from being thrown away unused.
    for (auto _ : state) {
        KTreeModel model(&document);
        benchmark::DoNotOptimize(model.rowCount());
    }
}

void BM_ModelFollowsOneRename(benchmark::State& state)
{
    QTemporaryDir folder;
    KCtrlFile document;
    buildProject(document, writeWave(folder));
    // Built once, outside the timed loop, so each iteration measures the rename and the model
    // following it.
    KTreeModel model(&document);
    int i = 0;
    for (auto _ : state) {
        // Even iterations rename "Track 100-5" to "Track 100-b" and odd ones rename it back, so
        // the document returns to its built state every two iterations; no built name ends in "b",
        // so the new name is never taken.
        const QString from = QStringLiteral("Track 100-%1").arg(i % 2 ? QStringLiteral("b") : QStringLiteral("5"));
        const QString to = QStringLiteral("Track 100-%1").arg(i % 2 ? QStringLiteral("5") : QStringLiteral("b"));
        document.renameElt(from, to);
        ++i;
    }
}

// One iteration puts a group of ten tracks into another group, the next
// takes it back to the top.
void BM_ModelFollowsOneGroupMove(benchmark::State& state)
{
    QTemporaryDir folder;
    KCtrlFile document;
    buildProject(document, writeWave(folder));
    KTreeModel model(&document);
    const QString moved = QStringLiteral("Group 100");
    const QString target = QStringLiteral("Group 5");
    bool inside = false;
    for (auto _ : state) {
        if (inside)
            document.removeEltFromGroup(target, moved);
        else
            document.addEltInGroup(target, moved);
        // The first iteration puts "Group 100" into "Group 5", the second takes it out again.
        inside = !inside;
    }
}

} // namespace

BENCHMARK(BM_ModelBuild)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ModelFollowsOneRename)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ModelFollowsOneGroupMove)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    // A platform set by the caller is kept; otherwise Qt runs offscreen, so the benchmarks need no
    // display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
