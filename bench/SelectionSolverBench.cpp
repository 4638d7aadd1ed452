// The selection solver on a piece of 2 000 tracks in 200 groups with about
// a hundred rules: taking the snapshot, the satisfiability check, one random
// draw, one repair, and naming the clash of a piece whose rules cannot hold.
#include "AudioFixtures.h"
#include "KCtrlFile.h"
#include "KSelectionSolver.h"

#include <QRandomGenerator>
#include <benchmark/benchmark.h>
#include <sndfile.h>

#include <memory>

namespace
{

constexpr int SECTIONS = 20;
constexpr int GROUPS_PER_SECTION = 10; // the section itself and 9 groups inside it
constexpr int TRACKS_PER_GROUP = 10;

struct Piece {
    TempFolder folder;
    KCtrlFile document;
    QStringList tracks;
    QStringList groups;
};

// 20 sections at the top, each with 10 tracks and 9 groups of 10 tracks;
// then 20 "always on" tracks, 40 implications and 40 exclusions drawn with
// a fixed seed. With `clash`, a group {2, 2} at the top over two exclusive
// tracks makes the rules impossible.
std::unique_ptr<Piece> buildPiece(bool clash)
{
    auto piece = std::make_unique<Piece>();
    Tone tone;
    tone.channels = 1;
    tone.frames = 441;
    const QString wave = QString::fromStdString(
        writeSndFileTone(piece->folder.path(), "tone.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, tone));
    KCtrlFile& doc = piece->document;
    QRandomGenerator random(42);
    auto newTracks = [&](const QString& prefix) {
        QStringList made;
        for (int t = 0; t < TRACKS_PER_GROUP; ++t)
            made << doc.addTrack(wave, QStringLiteral("%1 t%2").arg(prefix).arg(t));
        piece->tracks += made;
        return made;
    };
    for (int s = 0; s < SECTIONS; ++s) {
        QStringList members;
        for (int g = 1; g < GROUPS_PER_SECTION; ++g) {
            const QString name = QStringLiteral("S%1 G%2").arg(s).arg(g);
            const int minPlay = random.bounded(4) == 0 ? 1 : 0;
            doc.createGroupWithRemovingElements(name, newTracks(name), minPlay,
                                                minPlay + 1 + random.bounded(3));
            members << name;
            piece->groups << name;
        }
        const QString section = QStringLiteral("S%1").arg(s);
        members += newTracks(section);
        doc.createGroupWithRemovingElements(section, members, random.bounded(2), 8);
        piece->groups << section;
    }
    auto any = [&](const QStringList& from) {
        return from[random.bounded(static_cast<int>(from.size()))];
    };
    for (int i = 0; i < 20; ++i)
        doc.setEltNotMute(any(piece->tracks), true);
    const QStringList elements = piece->tracks + piece->groups;
    for (int i = 0; i < 40; ++i)
        doc.createImply(any(piece->tracks), {any(elements)}, QString());
    for (int i = 0; i < 40; ++i)
        doc.createExclu({any(elements), any(elements), any(piece->tracks)}, QString());
    if (clash) {
        const QStringList pair = newTracks(QStringLiteral("Clash")).mid(0, 2);
        doc.createGroupWithRemovingElements(QStringLiteral("Clash"), pair, 2, 2);
        doc.createExclu(pair, QString());
    }
    return piece;
}

const Piece& piece()
{
    static const std::unique_ptr<Piece> built = buildPiece(false);
    return *built;
}

const Piece& clashingPiece()
{
    static const std::unique_ptr<Piece> built = buildPiece(true);
    return *built;
}

void BM_Snapshot(benchmark::State& state)
{
    const Piece& p = piece();
    for (auto _ : state) {
        KSelectionSolver solver(p.document);
        benchmark::DoNotOptimize(solver);
    }
}

void BM_IsSatisfiable(benchmark::State& state)
{
    const KSelectionSolver solver(piece().document);
    bool satisfiable = false;
    for (auto _ : state)
        satisfiable = solver.isSatisfiable();
    state.counters["satisfiable"] = satisfiable;
}

void BM_RandomDraw(benchmark::State& state)
{
    const KSelectionSolver solver(piece().document);
    QStringList tracks;
    quint32 seed = 1;
    for (auto _ : state)
        solver.draw(seed++, tracks);
    state.counters["tracks"] = static_cast<double>(tracks.size());
    state.counters["valid"] = solver.violatedRules(tracks).isEmpty();
}

// A listener's selection of 300 tracks taken anywhere, most of it against
// the rules, brought back within them.
void BM_Repair(benchmark::State& state)
{
    const Piece& p = piece();
    const KSelectionSolver solver(p.document);
    QRandomGenerator random(2);
    QStringList wanted;
    for (int i = 0; i < 300; ++i)
        wanted << p.tracks[random.bounded(static_cast<int>(p.tracks.size()))];
    QStringList tracks;
    for (auto _ : state)
        solver.draw(random.generate(), tracks, wanted);
    state.counters["tracks"] = static_cast<double>(tracks.size());
    state.counters["valid"] = solver.violatedRules(tracks).isEmpty();
}

void BM_ConflictingRules(benchmark::State& state)
{
    const KSelectionSolver solver(clashingPiece().document);
    QStringList clash;
    for (auto _ : state)
        clash = solver.conflictingRules();
    state.counters["rules"] = static_cast<double>(clash.size());
}

} // namespace

BENCHMARK(BM_Snapshot)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IsSatisfiable)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RandomDraw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Repair)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConflictingRules)->Unit(benchmark::kMillisecond);
